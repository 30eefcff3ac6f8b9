// The one formatter with the Windows wide-printf rules. CString::Format, the host's command-line
// printing and swprintf-style calls all go through it, so a format string means the same thing
// everywhere.
//
// Rules (those of the wide printf family on Windows, not glibc's):
// - %s and %c take a wide string / wide character; %S, %C, %hs, %hc take narrow ones (UTF-8 here);
//   %ls, %ws, %lc, %wc are wide. A null string prints "(null)". A precision limits the characters
//   of a wide string and the bytes of a narrow one.
// - Integers: %d %i %u %x %X %o. No size prefix, h, hh, l and I32 read 32 bits (long is 32-bit on
//   Windows); ll, I64, I, z, j, t read 64 bits.
// - Reals: %f %F %e %E %g %G %a %A read a double (L too: long double is double on Windows);
//   exponents have at least two digits; the decimal point is always '.'.
// - %p prints the pointer as 16 upper-case hex digits; %% prints one '%'.
// - Flags "-+ 0#", widths and precisions, '*' for either (a negative '*' width means '-').
//   The '0' flag pads strings and characters with zeros too, as Windows does.
// - Anything else (an unknown conversion, %n, a conversion cut off by the end of the text) is
//   copied literally and consumes no argument. Widths and precisions above kMaxFormatField are
//   taken as kMaxFormatField, so no input can make a single field unbounded.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include <win/types.h>

namespace win {

inline constexpr int kMaxFormatField = 1 << 20;

// A null format gives an empty text.
std::wstring vformat(const wchar_t* format, va_list args);
std::wstring format(const wchar_t* format, ...);

}  // namespace win

// swprintf_s as on Windows with the invalid-parameter handler returning: the text and its
// terminator must fit in `count` characters, else the buffer becomes empty and -1 is returned.
// Returns the number of characters written, terminator excluded.
int vswprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);

template <std::size_t N>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vswprintf_s(buffer, N, format, args);
    va_end(args);
    return written;
}
