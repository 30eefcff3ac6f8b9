// The three colour prompts. They share one loop and differ in their texts, the numbers they
// take, what Enter gives, how keywords compare, and which refusals end a script's pending
// input.
#include <cwchar>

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

struct PromptStyle {
    Refusal badNumber;
    Refusal layerBlockRefused;
    Refusal badName;
    bool negativeAllowed;    // -255 to -1 give the absolute value and sign -1
    bool enterGivesByLayer;  // else Enter keeps the colour
    bool ignoreCase;         // keyword comparison
    bool methodBeforeName;   // ByLayer/ByBlock set the method before the name is resolved
};

void refuse(const Refusal& refusal) {
    CResString text(refusal.id, refusal.fallback);
    moutPrintf(L"%s", text.Load());
    if (refusal.endsScript) {
        moedTerminalLsp(0);
    }
}

// "<3 (green)>: " for the standard colours, else "<name>: ".
CString defaultText(const OdCmColor& color) {
    CString text;
    const int index = color.colorIndex();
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
    OdCmColor resolved = start;
    if (mocmGetColorFromACIName(resolved, name) != 0) {
        return false;
    }
    color = resolved;
    return true;
}

enum class Outcome { accepted, cancelled, again };

// A typed text that is no number: a keyword or a colour name.
Outcome takeText(const wchar_t* text, OdCmColor& color, bool allowByLayerBlock,
                 const PromptStyle& style, bool& result) {
    auto is = [&](const wchar_t* keyword) { return sameKeyword(text, keyword, style.ignoreCase); };
    if (is(L"True") || is(L"TRuecolor") || is(L"TRUecolour")) {
        result = moGetTrueColorFromInput(color);
        return Outcome::accepted;
    }
    if (is(L"COlor")) {
        result = moGetBookColorFromInput(color);
        return Outcome::accepted;
    }
    OdCmColor start = color;
    const bool byLayer = is(L"BYLayer");
    if (byLayer || is(L"BYBlock")) {
        if (!allowByLayerBlock) {
            refuse(style.layerBlockRefused);
            return Outcome::again;
        }
        if (style.methodBeforeName) {
            start.setColorMethod(byLayer ? OdCmEntityColor::kByLayer : OdCmEntityColor::kByBlock);
        }
    }
    if (colourFromName(text, color, start)) {
        result = true;
        return Outcome::accepted;
    }
    refuse(style.badName);
    return Outcome::again;
}

bool runColourPrompt(const CString& prompt, OdCmColor& color, bool allowByLayerBlock, int* sign,
                     const PromptStyle& style) {
    CResString keywords(kColourKeywords, kColourKeywordsFallback);
    keywords.LoadKeywords();
    for (;;) {
        moedInitGet(MoInputControl::kArbitrary, keywords.text);
        int number = 0;
        switch (moedGetInt(prompt, &number)) {
            case RTNORM:
                if (number >= 1 && number <= 255) {
                    color.setColorIndex(static_cast<std::int16_t>(number));
                    return true;
                }
                if (style.negativeAllowed && number >= -255 && number <= -1) {
                    color.setColorIndex(static_cast<std::int16_t>(-number));
                    *sign = -1;
                    return true;
                }
                refuse(style.badNumber);
                break;
            case RTCAN:
                return false;
            case RTNONE:
                if (style.enterGivesByLayer) {
                    color.setColorIndex(OdCmEntityColor::kACIbyLayer);
                }
                return true;
            case RTKWORD: {
                wchar_t text[132] = {};
                moedGetInput(text, 132);
                bool result = false;
                if (takeText(text, color, allowByLayerBlock, style, result) == Outcome::accepted) {
                    return result;
                }
                break;
            }
            default:
                break;  // asked again
        }
    }
}

const Refusal kNumberRefused{kColourNumberRefused, L"颜色编号无效。\n", true};
const Refusal kLayerBlockRefused{kColourByLayerBlockRefused, L"无效的颜色。\n", false};
const Refusal kNameRefused{kColourNameRefused, L"需要标准颜色名或颜色编号。\n", true};

}  // namespace

bool moedSetColorPrompt(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock) {
    CResString text(kColourPrompt, L"\n新颜色 [真彩色(T)/配色系统(CO)] ");
    const CString shown = CString(prompt ? prompt : L"") + text.Load() + defaultText(color);
    const PromptStyle style{kNumberRefused, kLayerBlockRefused, kNameRefused, false, false, false,
                            false};
    return runColourPrompt(shown, color, allowByLayerBlock, nullptr, style);
}

bool moedSetColorPromptEx(wchar_t* prompt, OdCmColor& color, bool allowByLayerBlock, int& sign,
                          bool allowNegative) {
    CResString text(kColourPromptEx, L"\n新颜色 [真彩色(T)/配色系统(CO)] : ");
    const CString shown = CString(prompt ? prompt : L"") + text.Load();
    const PromptStyle style{{kColourNumberRefusedEx, L"\n颜色编号无效。\n", true},
                            {kColourByLayerBlockRefusedEx, L"\n无效的颜色。\n", true},
                            {kColourNameRefusedEx, L"\n需要标准颜色名或颜色编号。\n", true},
                            allowNegative,
                            true,
                            false,
                            false};
    return runColourPrompt(shown, color, allowByLayerBlock, &sign, style);
}

bool moedSetColorPromptExt(const wchar_t* defaultTextIn, OdCmColor& color, bool allowByLayerBlock) {
    CResString text(kColourPrompt, L"\n新颜色 [真彩色(T)/配色系统(CO)] ");
    const CString shownDefault =
        defaultTextIn ? CString(L"<") + defaultTextIn + L">: " : defaultText(color);
    const CString shown = CString(L"\n") + text.Load() + shownDefault;
    Refusal number = kNumberRefused;
    Refusal name = kNameRefused;
    number.endsScript = false;
    name.endsScript = false;
    const PromptStyle style{number, kLayerBlockRefused, name, false, false, true, true};
    return runColourPrompt(shown, color, allowByLayerBlock, nullptr, style);
}
