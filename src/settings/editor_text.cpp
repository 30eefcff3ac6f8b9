// Small text functions of the editor: reals and points as text, trimming character sets,
// and the number test of typed angles and values.
#include <cwchar>

#include <host/units.h>
#include <plinthos/system_variables.h>

namespace {

// Room of one converted real, as the host's conversion is asked for it.
constexpr int kRealRoom = 255;

// wcschr also finds a set's terminator, so without the first test the end of the text would count
// as a member and the left trim would run past it.
bool inSet(wchar_t c, const wchar_t* set) {
    return c != L'\0' && std::wcschr(set, c) != nullptr;
}

// Null means a blank; an empty set stays empty and trims nothing.
const wchar_t* setOrBlank(const wchar_t* set) {
    return set != nullptr ? set : L" ";
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

}  // namespace

// The status of modbRToS is not looked at; the zeroed buffer makes the result an empty text if
// nothing is written.
OdString moUtReal2String(double value, int unit, int precision) {
    wchar_t text[kRealRoom] = {};
    modbRToS(value, unit, precision, text, kRealRoom);
    return OdString(text);
}

OdString moUt2dPoint2String(double point[2], int unit, int precision) {
    OdString text;
    // The temporary strings live until the end of this statement, long enough for format to read
    // them.
    text.format(L"%s,%s", moUtReal2String(point[0], unit, precision).c_str(),
                moUtReal2String(point[1], unit, precision).c_str());
    return text;
}

OdString moUt3dPoint2String(double point[3], int unit, int precision) {
    OdString text;
    text.format(L"%s,%s,%s", moUtReal2String(point[0], unit, precision).c_str(),
                moUtReal2String(point[1], unit, precision).c_str(),
                moUtReal2String(point[2], unit, precision).c_str());
    return text;
}

void moUtTrimLeftString(wchar_t* text, const wchar_t* set) {
    if (text == nullptr) {
        return;
    }
    set = setOrBlank(set);
    std::size_t skip = 0;
    while (inSet(text[skip], set)) {
        ++skip;
    }
    if (skip != 0) {
        // Source and target overlap, hence wmemmove. The + 1 moves the terminator too: two blanks
        // before "ab" shift three characters.
        std::wmemmove(text, text + skip, std::wcslen(text + skip) + 1);
    }
}

void moUtTrimRightString(wchar_t* text, const wchar_t* set) {
    if (text == nullptr) {
        return;
    }
    set = setOrBlank(set);
    std::size_t length = std::wcslen(text);
    while (length != 0 && inSet(text[length - 1], set)) {
        --length;
    }
    text[length] = L'\0';
}

// The right end goes first, so the left trim has fewer characters to move.
void moUtTrimString(wchar_t* text, const wchar_t* set) {
    moUtTrimRightString(text, set);
    moUtTrimLeftString(text, set);
}

namespace wyutads {

// The comparison is strict: with a tolerance of 0 even equal values give false.
bool IsEqual(const double& a, const double& b, const double& tolerance) {
    const double difference = b - a;
    return (difference < 0 ? -difference : difference) < tolerance;
}

// Accepts a leading minus, digits and one point, as in "-12.5" or ".5". A plus sign, an exponent
// or a blank makes it false, which sends angleS2F on to its other readings.
bool isNumber(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return false;
    }
    // A leading point uses up the single one allowed, so ".5.1" fails at the second.
    bool point = text[0] == L'.';
    if (!isDigit(text[0]) && text[0] != L'-' && !point) {
        return false;
    }
    for (const wchar_t* c = text + 1; *c != L'\0'; ++c) {
        if (*c == L'.' && !point) {
            point = true;
        } else if (!isDigit(*c)) {
            return false;
        }
    }
    return true;
}

}  // namespace wyutads
