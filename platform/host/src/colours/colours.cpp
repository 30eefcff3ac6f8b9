/*
 * Answers three colour lookups, by index name, by "r,g,b" text and by colour book, from state held
 * in memory. Each lookup first takes an injected result if one is waiting, then refuses null
 * arguments, then parses or searches, and leaves through finish, which logs the call with its
 * result. The caller's colour is written only after the whole input has been accepted. Book
 * entries, injected results and the log live in one shared state, so they carry over between calls
 * until resetColours clears them.
 */
#include <host/colours.h>

#include <cwctype>
#include <map>
#include <optional>
#include <vector>

#include "hostsim/colours.h"

namespace hostsim {

namespace {

struct BookColour {
    std::wstring book;
    std::wstring colour;
    std::uint8_t rgb[3];
};

struct ColourState {
    std::vector<BookColour> books;
    std::map<std::string, int> failures;  // function -> result of its next call
    winsim::CallLog log;
};

ColourState& state() {
    // Built on first use and shared by the whole process; nothing here locks it.
    static ColourState s;
    return s;
}

bool sameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) {
            return false;
        }
    }
    // Both texts must end together, otherwise a mere prefix such as "red" would match "redder".
    return i == a.size() && b[i] == L'\0';
}

// The injected result of this call, if any (taken: it applies once).
std::optional<int> injected(const char* function) {
    auto found = state().failures.find(function);
    if (found == state().failures.end()) {
        return std::nullopt;
    }
    // The code is copied out before the erase, which invalidates the iterator.
    const int code = found->second;
    state().failures.erase(found);
    return code;
}

int finish(const char* function, const std::wstring& args, int result) {
    state().log.add(function, args + L" -> " + std::to_wstring(result));
    return result;
}

// A decimal number 0 to 255 at text[i] after optional blanks; i moves past it and the
// blanks after it.
std::optional<int> component(const wchar_t* text, std::size_t& i) {
    while (text[i] == L' ' || text[i] == L'\t') {
        ++i;
    }
    int value = 0;
    std::size_t digits = 0;
    while (std::iswdigit(static_cast<wint_t>(text[i]))) {
        value = value * 10 + (text[i] - L'0');
        ++i;
        // Stopping at the fourth digit or above 255 keeps value from overflowing on long input.
        // "256" fails by value, "0255" by its digit count.
        if (++digits > 3 || value > 255) {
            return std::nullopt;
        }
    }
    while (text[i] == L' ' || text[i] == L'\t') {
        ++i;
    }
    // Blank or non-numeric text ends here, so an empty component never passes for 0.
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

// Tries the seven names, then ByLayer and ByBlock, then a plain number. The position in the table
// gives the index: "green" is at 2 and yields 3.
std::optional<int> aciFromName(const wchar_t* name) {
    static const wchar_t* const kNames[] = {L"red",  L"yellow",  L"green", L"cyan",
                                            L"blue", L"magenta", L"white"};
    for (int i = 0; i < 7; ++i) {
        if (sameIgnoringCase(kNames[i], name)) {
            return i + 1;
        }
    }
    if (sameIgnoringCase(L"ByLayer", name)) {
        return OdCmEntityColor::kACIbyLayer;
    }
    if (sameIgnoringCase(L"ByBlock", name)) {
        return OdCmEntityColor::kACIbyBlock;
    }
    std::size_t i = 0;
    auto number = component(name, i);
    // The number must fill the rest of the text, so "12 " gives 12 but "1 2" fails. 0 is refused,
    // leaving 1 to 255.
    if (number && name[i] == L'\0' && *number >= 1) {
        return *number;
    }
    return std::nullopt;
}

}  // namespace

// Duplicates are kept; the lookup searches in order of addition, so the earliest match wins.
void addBookColour(const std::wstring& book, const std::wstring& colour, std::uint8_t red,
                   std::uint8_t green, std::uint8_t blue) {
    state().books.push_back({book, colour, {red, green, blue}});
}

// Applies to the next call of the named function only; a second code set before that call replaces
// the first. A code of 0 also counts: the call then returns 0 without touching the colour.
void failColourFunction(const std::string& function, int code) {
    state().failures[function] = code;
}

winsim::CallLog& colourLog() {
    return state().log;
}

void resetColours() {
    state().books.clear();
    state().failures.clear();
    state().log.clear();
}

}  // namespace hostsim

using hostsim::finish;

// An injected result comes before the null check, so it is returned even for a null name.
int mocmGetColorFromACIName(OdCmColor& color, const wchar_t* name) {
    const char* function = "mocmGetColorFromACIName";
    const std::wstring args = name ? name : L"(null)";
    if (auto code = hostsim::injected(function)) {
        return finish(function, args, *code);
    }
    if (!name) {
        return finish(function, args, MoColourResult::kInvalidInput);
    }
    auto index = hostsim::aciFromName(name);
    if (!index) {
        return finish(function, args, MoColourResult::kBadName);
    }
    color.setColorIndex(static_cast<std::int16_t>(*index));
    return finish(function, args, 0);
}

int mocmGetColorFromRGBName(OdCmColor& color, const wchar_t* text) {
    const char* function = "mocmGetColorFromRGBName";
    const std::wstring args = text ? text : L"(null)";
    if (auto code = hostsim::injected(function)) {
        return finish(function, args, *code);
    }
    if (!text) {
        return finish(function, args, MoColourResult::kInvalidInput);
    }
    int rgb[3] = {};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        auto value = hostsim::component(text, i);
        // A comma must follow the first two components and the end of text the third. "10, 20,30"
        // passes because component skips blanks, while "1,2,3," fails at its last comma.
        const wchar_t expected = k < 2 ? L',' : L'\0';
        if (!value || text[i] != expected) {
            return finish(function, args, MoColourResult::kBadName);
        }
        // Values are gathered first, so a bad third component leaves the caller's colour
        // unchanged.
        rgb[k] = *value;
        if (k < 2) {
            ++i;
        }
    }
    color.setRGB(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                 static_cast<std::uint8_t>(rgb[2]));
    return finish(function, args, 0);
}

int mocmGetColorFromColorBookName(OdCmColor& color, const wchar_t* book, const wchar_t* colorName) {
    const char* function = "mocmGetColorFromColorBookName";
    const std::wstring args =
        std::wstring(book ? book : L"(null)") + L"|" + (colorName ? colorName : L"(null)");
    if (auto code = hostsim::injected(function)) {
        return finish(function, args, *code);
    }
    if (!book || !colorName) {
        return finish(function, args, MoColourResult::kInvalidInput);
    }
    for (const hostsim::BookColour& entry : hostsim::state().books) {
        if (hostsim::sameIgnoringCase(entry.book, book) &&
            hostsim::sameIgnoringCase(entry.colour, colorName)) {
            color.setRGB(entry.rgb[0], entry.rgb[1], entry.rgb[2]);
            // The names come from the stored entry, so the colour gets the registered spelling
            // whatever case the caller typed.
            color.setNames(entry.colour.c_str(), entry.book.c_str());
            return finish(function, args, 0);
        }
    }
    // An unknown book and an unknown colour in a known book give the same result.
    return finish(function, args, MoColourResult::kNotFound);
}
