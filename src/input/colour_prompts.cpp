// The three colour prompts. They share one loop and differ in their texts, the numbers they
// take, what Enter gives, how keywords compare, and which refusals end a script's pending
// input.
#include <cwchar>
#include <optional>

#include <host/colours.h>
#include <host/command_line.h>
#include <plinthos/colour_input.h>
#include <plinthos/system_variables.h>

#include "frame/res_string.h"
#include "input/input_texts.h"

using namespace input::detail;

namespace {

struct Refusal {
    unsigned id;
    const wchar_t* fallback;
    bool endsScript;  // moedTerminalLsp after the message
};

// Takes its argument by value, so the shared constants below keep their own setting and
// moedSetColorPromptExt gets changed copies.
Refusal withoutScriptEnd(Refusal refusal) {
    refusal.endsScript = false;
    return refusal;
}

// What sets one prompt apart from another. The callers fill it with designated initialisers, so a
// flag they leave out stays false.
struct PromptStyle {
    Refusal badNumber;
    Refusal layerBlockRefused;
    Refusal badName;
    bool negativeAllowed = false;    // -255 to -1 give the absolute value and sign -1
    bool enterGivesByLayer = false;  // else Enter keeps the colour
    bool ignoreCase = false;         // keyword comparison
    bool methodBeforeName = false;   // ByLayer/ByBlock set the method before the name is resolved
};

void refuse(const Refusal& refusal) {
    CResString text(refusal.id, refusal.fallback);
    // The text goes through "%s", so a percent sign in a message is printed and not read as a
    // format.
    moutPrintf(L"%s", text.Load());
    if (refusal.endsScript) {
        moedTerminalLsp(0);
    }
}

// "<3 (green)>: " for the standard colours, else "<name>: ".
CString defaultText(const OdCmColor& color) {
    CString text;
    const int index = color.colorIndex();
    // An ACI colour outside 1 to 7, such as 30, falls through to the name alone.
    if (color.isByACI() && index >= 1 && index <= 7) {
        text.Format(L"<%d (%s)>: ", index, color.colorName().c_str());
    } else {
        text = CString(L"<") + color.colorName().c_str() + L">: ";
    }
    return text;
}

bool sameKeyword(const wchar_t* typed, const wchar_t* keyword, bool ignoreCase) {
    return (ignoreCase ? wcscasecmp(typed, keyword) : std::wcscmp(typed, keyword)) == 0;
}

// The colour that the name gives, into color only when the host resolves it.
bool colourFromName(const wchar_t* name, OdCmColor& color, const OdCmColor& start) {
    // The host works on a copy that begins as start, so a name it can't resolve leaves the
    // caller's colour unchanged.
    OdCmColor resolved = start;
    if (mocmGetColorFromACIName(resolved, name) != 0) {
        return false;
    }
    color = resolved;
    return true;
}

// A typed text that is no number: a keyword or a colour name. The prompt's result, or nothing
// when the text was refused and the prompt asks again.
std::optional<bool> takeText(const wchar_t* text, OdCmColor& color, bool allowByLayerBlock,
                             const PromptStyle& style) {
    auto is = [&](const wchar_t* keyword) { return sameKeyword(text, keyword, style.ignoreCase); };
    // These words hand over to another prompt, whose answer is final: a false from it ends this
    // prompt too and does not ask again.
    if (is(L"True") || is(L"TRuecolor") || is(L"TRUecolour")) {
        return moGetTrueColorFromInput(color);
    }
    if (is(L"COlor")) {
        return moGetBookColorFromInput(color);
    }
    // A copy, so that setting the method below does not touch color when the name then fails to
    // resolve.
    OdCmColor start = color;
    const bool byLayer = is(L"BYLayer");
    if (byLayer || is(L"BYBlock")) {
        // The refusal comes before any lookup, since the host could resolve the name even where
        // the caller does not want it.
        if (!allowByLayerBlock) {
            refuse(style.layerBlockRefused);
            return std::nullopt;
        }
        if (style.methodBeforeName) {
            start.setColorMethod(byLayer ? OdCmEntityColor::kByLayer : OdCmEntityColor::kByBlock);
        }
    }
    if (colourFromName(text, color, start)) {
        return true;
    }
    refuse(style.badName);
    return std::nullopt;
}

// Asks until it has a colour, an Enter or a cancel; true means color holds the answer. sign must
// point to an int when style.negativeAllowed is set, and may be null otherwise. It is written only
// for a negative number, so the caller has to give it a starting value.
bool runColourPrompt(const CString& prompt, OdCmColor& color, bool allowByLayerBlock, int* sign,
                     const PromptStyle& style) {
    CResString keywords(kColourKeywords, kColourKeywordsFallback);
    keywords.LoadKeywords();
    for (;;) {
        // Set again on each pass, so that a question repeated after a refusal takes the same
        // words. Arbitrary input is let through because colour names need not be in the keyword
        // list.
        moedInitGet(MoInputControl::kArbitrary, keywords.text);
        int number = 0;
        switch (moedGetInt(prompt, &number)) {
            case RTNORM:
                // Both ends count: 1 and 255 are taken, while 0 and 256 go on to the refusal.
                if (number >= 1 && number <= 255) {
                    color.setColorIndex(static_cast<std::int16_t>(number));
                    return true;
                }
                if (style.negativeAllowed && number >= -255 && number <= -1) {
                    // The index is stored without its sign: -5 sets colour 5 and reports the minus
                    // through sign.
                    color.setColorIndex(static_cast<std::int16_t>(-number));
                    *sign = -1;
                    return true;
                }
                refuse(style.badNumber);
                break;
            case RTCAN:
                return false;
            case RTNONE:
                // Without this flag Enter still succeeds, and color is simply left as the caller
                // passed it.
                if (style.enterGivesByLayer) {
                    color.setColorIndex(OdCmEntityColor::kACIbyLayer);
                }
                return true;
            case RTKWORD: {
                wchar_t text[132] = {};
                moedGetInput(text, 132);
                // The test asks whether there is a result, not whether it is true. An optional
                // holding false therefore returns false, and only an empty one repeats the
                // question.
                if (const std::optional<bool> result =
                        takeText(text, color, allowByLayerBlock, style)) {
                    return *result;
                }
                break;
            }
            default:
                break;  // asked again
        }
    }
}

// Shared by moedSetColorPrompt and moedSetColorPromptExt. The first uses them as they are, so a
// bad number or name ends the script's input there but a refused ByLayer or ByBlock does not.
const Refusal kNumberRefused{kColourNumberRefused, L"颜色编号无效。\n", true};
const Refusal kLayerBlockRefused{kColourByLayerBlockRefused, L"无效的颜色。\n", false};
const Refusal kNameRefused{kColourNameRefused, L"需要标准颜色名或颜色编号。\n", true};

}  // namespace

// Shows the current colour as the default, which is also what Enter keeps. A null prompt counts as
// empty text.
bool moedSetColorPrompt(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock) {
    CResString text(kColourPrompt, L"\n新颜色 [真彩色(T)/配色系统(CO)] ");
    const CString shown = CString(prompt ? prompt : L"") + text.Load() + defaultText(color);
    const PromptStyle style{.badNumber = kNumberRefused,
                            .layerBlockRefused = kLayerBlockRefused,
                            .badName = kNameRefused};
    return runColourPrompt(shown, color, allowByLayerBlock, nullptr, style);
}

// Shows no default, because Enter sets ByLayer here whatever color held. That holds even when
// allowByLayerBlock is false, as the flag governs typed words only. sign becomes -1 for a negative
// number and is otherwise untouched.
bool moedSetColorPromptEx(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock, int& sign,
                          bool allowNegative) {
    CResString text(kColourPromptEx, L"\n新颜色 [真彩色(T)/配色系统(CO)] : ");
    const CString shown = CString(prompt ? prompt : L"") + text.Load();
    const PromptStyle style{
        .badNumber = {kColourNumberRefusedEx, L"\n颜色编号无效。\n", true},
        .layerBlockRefused = {kColourByLayerBlockRefusedEx, L"\n无效的颜色。\n", true},
        .badName = {kColourNameRefusedEx, L"\n需要标准颜色名或颜色编号。\n", true},
        .negativeAllowed = allowNegative,
        .enterGivesByLayer = true};
    return runColourPrompt(shown, color, allowByLayerBlock, &sign, style);
}

bool moedSetColorPromptExt(const wchar_t* defaultTextIn, OdCmColor& color, bool allowByLayerBlock) {
    CResString text(kColourPrompt, L"\n新颜色 [真彩色(T)/配色系统(CO)] ");
    // Only null selects the colour's own text; an empty string is used as given and shows "<>: ".
    const CString shownDefault =
        defaultTextIn ? CString(L"<") + defaultTextIn + L">: " : defaultText(color);
    const CString shown = CString(L"\n") + text.Load() + shownDefault;
    // No refusal ends the script here: the layer/block one already has the flag off, and the other
    // two get it cleared.
    const PromptStyle style{.badNumber = withoutScriptEnd(kNumberRefused),
                            .layerBlockRefused = kLayerBlockRefused,
                            .badName = withoutScriptEnd(kNameRefused),
                            .ignoreCase = true,
                            .methodBeforeName = true};
    return runColourPrompt(shown, color, allowByLayerBlock, nullptr, style);
}
