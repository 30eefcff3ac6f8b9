/*
 * Expands printf-style wide format strings, with the Windows length prefixes, into a std::wstring.
 * vformat copies plain text, lets parseSpec fill a Conversion for each percent sign, takes star
 * widths and precisions from the arguments and hands over to appendConversion, which chooses a
 * routine by the conversion character. Integers and floating-point values go through snprintf,
 * while strings, characters and pointers are padded here. All routines advance one shared va_list,
 * so a value read with the wrong size would shift the ones after it. The buffer functions at the
 * end run the same path and then check the space.
 */
#include <win/format.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

#include <locale.h>

#include "kernel/text_encoding.h"

namespace win {

namespace detail {
namespace {

enum class Length { none, hh, h, l, ll, I32, I64, I, L, w, z, j, t };

// One parsed conversion. A width or precision of -1 means none was given; the Arg flags mark a
// star, whose value vformat fills in before the conversion is formatted.
struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alt = false;
    int width = -1;
    bool widthArg = false;
    int precision = -1;
    bool precisionArg = false;
    Length length = Length::none;
    wchar_t conversion = 0;
};

// Digits saturate at the field limit, so no width written in the text overflows an int.
int readNumber(const wchar_t*& p) {
    int value = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (value < kMaxFormatField) {
            value = value * 10 + (*p - L'0');
        }
        // Digits beyond the limit are still skipped, so that the characters after them are parsed
        // correctly. Without any digit the result is 0, so a lone dot means precision 0, and
        // parseSpec compares pointers to tell a missing width from a written one.
        ++p;
    }
    return value < kMaxFormatField ? value : kMaxFormatField;
}

// A 0 counts as a flag only before the width, because parseSpec calls this until it fails and then
// reads the number: %010d gives the zero flag and width 10.
bool readFlag(wchar_t c, Conversion& conv) {
    switch (c) {
        case L'-':
            conv.left = true;
            return true;
        case L'+':
            conv.plus = true;
            return true;
        case L' ':
            conv.space = true;
            return true;
        case L'0':
            conv.zero = true;
            return true;
        case L'#':
            conv.alt = true;
            return true;
        default:
            return false;
    }
}

Length readLength(const wchar_t*& p) {
    switch (*p) {
        case L'h':
            if (p[1] == L'h') {
                p += 2;
                return Length::hh;
            }
            ++p;
            return Length::h;
        case L'l':
            if (p[1] == L'l') {
                p += 2;
                return Length::ll;
            }
            ++p;
            return Length::l;
        case L'I':
            // Checked left to right, so p[2] is read only after p[1] has matched and the lookahead
            // cannot run past the terminator. The longer forms come before the bare I.
            if (p[1] == L'6' && p[2] == L'4') {
                p += 3;
                return Length::I64;
            }
            if (p[1] == L'3' && p[2] == L'2') {
                p += 3;
                return Length::I32;
            }
            ++p;
            return Length::I;
        case L'L':
            ++p;
            return Length::L;
        case L'w':
            ++p;
            return Length::w;
        case L'z':
            ++p;
            return Length::z;
        case L'j':
            ++p;
            return Length::j;
        case L't':
            ++p;
            return Length::t;
        default:
            return Length::none;
    }
}

// Reads the conversion after a '%' (p points behind it) and leaves p behind the conversion
// character. False when the text ends inside the conversion.
bool parseSpec(const wchar_t*& p, Conversion& conv) {
    while (readFlag(*p, conv)) {
        ++p;
    }
    if (*p == L'*') {
        conv.widthArg = true;
        ++p;
    } else {
        const wchar_t* digits = p;
        const int width = readNumber(p);
        if (p != digits) {
            conv.width = width;
        }
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            conv.precisionArg = true;
            ++p;
        } else {
            conv.precision = readNumber(p);
        }
    }
    conv.length = readLength(p);
    // The terminator is not consumed, so the loop in vformat still sees it and ends.
    if (*p == 0) {
        return false;
    }
    conv.conversion = *p++;
    return true;
}

bool isKnownConversion(wchar_t c) {
    // wcschr also matches the terminating null of its list, so 0 has to be excluded separately.
    return c != 0 && std::wcschr(L"diuxXocCsSpfFeEgGaA%", c) != nullptr;
}

// Lengths whose integer argument is read as 64 bits. A plain l is left out because long has 32
// bits on Windows, so %ld reads an int.
bool isLong(Length length) {
    switch (length) {
        case Length::ll:
        case Length::I64:
        case Length::I:
        case Length::L:
        case Length::z:
        case Length::j:
        case Length::t:
            return true;
        default:
            return false;
    }
}

long long readSigned(Length length, va_list& args) {
    if (isLong(length)) {
        return va_arg(args, long long);
    }
    // Variadic arguments narrower than int arrive promoted to int, so the value is read as int and
    // cut back afterwards: %hhd with 300 gives 44.
    const int value = va_arg(args, int);
    if (length == Length::hh) {
        return static_cast<signed char>(value);
    }
    if (length == Length::h) {
        return static_cast<short>(value);
    }
    return value;
}

unsigned long long readUnsigned(Length length, va_list& args) {
    if (isLong(length)) {
        return va_arg(args, unsigned long long);
    }
    // The same promotion applies here: -1 passed to %hu is cut to 65535.
    const unsigned value = va_arg(args, unsigned);
    if (length == Length::hh) {
        return static_cast<unsigned char>(value);
    }
    if (length == Length::h) {
        return static_cast<unsigned short>(value);
    }
    return value;
}

// The numeric conversions are handed to the C library in its "C" locale (the caller's thread
// locale could otherwise turn the decimal point into a comma).
template <class T>
void appendCFormatted(std::wstring& out, const Conversion& conv, const char* lengthText, T value) {
    // Rebuilds the conversion in narrow form with a length that fits T, so %-8.3I64d becomes
    // %-8.3lld. Star values are already plain numbers by now.
    std::string cspec = "%";
    if (conv.left) {
        cspec += '-';
    }
    if (conv.plus) {
        cspec += '+';
    }
    if (conv.space) {
        cspec += ' ';
    }
    if (conv.alt) {
        cspec += '#';
    }
    if (conv.zero) {
        cspec += '0';
    }
    if (conv.width >= 0) {
        cspec += std::to_string(conv.width);
    }
    if (conv.precision >= 0) {
        cspec += '.';
        cspec += std::to_string(conv.precision);
    }
    cspec += lengthText;
    cspec += static_cast<char>(conv.conversion);

    // Created once and kept. uselocale switches the calling thread only, and the previous locale
    // has to be restored before returning.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(cLocale);
    // The first call only measures. The second writes the characters plus a null, which lands on
    // the string's own terminator; a negative size, meaning an error, leaves the text empty.
    const int size = std::snprintf(nullptr, 0, cspec.c_str(), value);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) {
        std::snprintf(text.data(), text.size() + 1, cspec.c_str(), value);
    }
    uselocale(previous);
    for (const char c : text) {
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
}

void appendPadded(std::wstring& out, std::wstring_view body, const Conversion& conv) {
    const std::size_t width = conv.width > 0 ? static_cast<std::size_t>(conv.width) : 0;
    if (body.size() >= width) {
        out += body;
        return;
    }
    // For width 6 and body abc, pad is 3. Left alignment puts three spaces behind the body and
    // ignores the zero flag; otherwise the fill goes in front.
    const std::size_t pad = width - body.size();
    if (conv.left) {
        out += body;
        out.append(pad, L' ');
    } else {
        out.append(pad, conv.zero ? L'0' : L' ');
        out += body;
    }
}

// In the wide functions an unsized %s/%c is wide and %S/%C narrow; h forces narrow, l and w wide.
bool takesWideArgument(const Conversion& conv) {
    if (conv.length == Length::h) {
        return false;
    }
    if (conv.length == Length::l || conv.length == Length::w) {
        return true;
    }
    // With any other length, or none, the case of the letter decides.
    return conv.conversion == L's' || conv.conversion == L'c';
}

void appendString(std::wstring& out, const Conversion& conv, va_list& args) {
    if (takesWideArgument(conv)) {
        const wchar_t* text = va_arg(args, const wchar_t*);
        if (text == nullptr) {
            // The precision applies to this replacement too, so %.3s with a null pointer gives
            // (nu.
            text = L"(null)";
        }
        // The precision limits the scan as well as the output, so text that has no terminator
        // within that many characters is not read beyond them.
        const std::size_t length = conv.precision >= 0
                                       ? wcsnlen(text, static_cast<std::size_t>(conv.precision))
                                       : std::wcslen(text);
        appendPadded(out, std::wstring_view(text, length), conv);
        return;
    }
    const char* text = va_arg(args, const char*);
    if (text == nullptr) {
        text = "(null)";
    }
    const std::size_t length = conv.precision >= 0
                                   ? strnlen(text, static_cast<std::size_t>(conv.precision))
                                   : std::strlen(text);
    // Here the precision counts narrow bytes and cuts before widening, while the field width is
    // measured on the widened text.
    appendPadded(out, widen(std::string_view(text, length)), conv);
}

void appendCharacter(std::wstring& out, const Conversion& conv, va_list& args) {
    const int value = va_arg(args, int);
    // A narrow character is reduced to its low 8 bits and used directly as the wide code, without
    // going through widen: 0xE9 becomes U+00E9.
    const wchar_t c = takesWideArgument(conv)
                          ? static_cast<wchar_t>(value)
                          : static_cast<wchar_t>(static_cast<unsigned char>(value));
    appendPadded(out, std::wstring_view(&c, 1), conv);
}

void appendPointer(std::wstring& out, const Conversion& conv, va_list& args) {
    const auto value = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
    wchar_t digits[2 * sizeof(value)];
    // Goes from the highest nibble down and keeps leading zeros: with 8-byte pointers, 0x1A2B
    // gives 0000000000001A2B.
    for (std::size_t i = 0; i < std::size(digits); ++i) {
        const unsigned nibble = (value >> (4 * (std::size(digits) - 1 - i))) & 0xF;
        digits[i] = L"0123456789ABCDEF"[nibble];
    }
    Conversion padding = conv;
    // The digits already have their full count, so a wider field is filled with spaces even under
    // the zero flag.
    padding.zero = false;
    appendPadded(out, std::wstring_view(digits, std::size(digits)), padding);
}

void appendConversion(std::wstring& out, const Conversion& conv, va_list& args) {
    switch (conv.conversion) {
        case L'd':
        case L'i':
            // readSigned has applied the original length already, so the value is always passed on
            // as long long with a matching ll.
            appendCFormatted(out, conv, "ll", readSigned(conv.length, args));
            break;
        case L'u':
        case L'x':
        case L'X':
        case L'o':
            appendCFormatted(out, conv, "ll", readUnsigned(conv.length, args));
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            // The length is not consulted: %Lf reads a double as well, since long double has the
            // same format as double in Microsoft's C.
            appendCFormatted(out, conv, "", va_arg(args, double));
            break;
        case L'p':
            appendPointer(out, conv, args);
            break;
        case L'c':
        case L'C':
            appendCharacter(out, conv, args);
            break;
        case L's':
        case L'S':
            appendString(out, conv, args);
            break;
        default:
            break;
    }
}

}  // namespace
}  // namespace detail

std::wstring vformat(const wchar_t* format, va_list args) {
    std::wstring out;
    if (format == nullptr) {
        return out;
    }
    va_list ap;
    // The copy leaves the caller's list where it was. It also gives the helpers a real va_list to
    // bind by reference; on platforms where that type is an array, the parameter itself is only a
    // pointer.
    va_copy(ap, args);
    const wchar_t* p = format;
    while (*p != 0) {
        if (*p != L'%') {
            const wchar_t* end = p;
            while (*end != 0 && *end != L'%') {
                ++end;
            }
            out.append(p, end);
            p = end;
            continue;
        }
        const wchar_t* start = p++;
        detail::Conversion conv;
        if (!detail::parseSpec(p, conv) || !detail::isKnownConversion(conv.conversion)) {
            // An unknown or cut-off conversion is copied as written, percent sign included, and
            // takes no argument, not even for a star: %y stays %y.
            out.append(start, p);
            continue;
        }
        // Flags, width and precision before the second percent sign are dropped, so %5% gives a
        // single one.
        if (conv.conversion == L'%') {
            out.push_back(L'%');
            continue;
        }
        // Star values are taken before the value they apply to, width first and then precision,
        // which is the order the caller passes them in.
        if (conv.widthArg) {
            const int width = va_arg(ap, int);
            if (width < 0) {
                conv.left = true;
                // A star argument of -8 means left alignment in width 8. The limit is tested
                // before negating, so the smallest int is never negated.
                conv.width = width < -kMaxFormatField ? kMaxFormatField : -width;
            } else {
                conv.width = width < kMaxFormatField ? width : kMaxFormatField;
            }
        }
        if (conv.precisionArg) {
            const int precision = va_arg(ap, int);
            // A negative star precision counts as none given.
            conv.precision = precision < 0                 ? -1
                             : precision < kMaxFormatField ? precision
                                                           : kMaxFormatField;
        }
        detail::appendConversion(out, conv, ap);
    }
    va_end(ap);
    return out;
}

std::wstring format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = vformat(format, args);
    va_end(args);
    return text;
}

}  // namespace win

int vswprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args) {
    if (buffer == nullptr || count == 0) {
        return -1;
    }
    if (format == nullptr) {
        buffer[0] = 0;
        return -1;
    }
    const std::wstring text = win::vformat(format, args);
    // The terminator needs a place too: with count 4, abc fits and abcd does not. Text that is too
    // long is not shortened; the buffer becomes an empty string and the result is -1.
    if (text.size() >= count) {
        buffer[0] = 0;
        return -1;
    }
    std::wmemcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}

int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vswprintf_s(buffer, count, format, args);
    va_end(args);
    return written;
}
