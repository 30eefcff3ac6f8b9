/*
 * Runs win::format and swprintf_s with fixed arguments and compares what comes back with literal
 * text or sizes. Table tests hand pairs of result and expectation to expectAll, while the field
 * limit, the embedded zero and the buffer cases are checked directly. The tests share no state, so
 * their order doesn't matter. Expectations follow Windows conventions, such as a wide argument for
 * %s and 32 bits for %ld, whatever the host's own printf does.
 */
#include <win/format.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

struct FormatCase {
    std::wstring got;
    std::wstring want;
};

// EXPECT rather than ASSERT lets the later rows run after a mismatch. The index printed counts
// from 0 in the order of the caller's list.
void expectAll(const std::vector<FormatCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    }
}

// %s and %c take wide arguments here, while %S, %C and the h prefix take narrow ones. Narrow
// Chinese text has to be decoded, not widened byte by byte. A negative * width means left
// alignment, so -4 with "a" gives "a" and three spaces; a negative * precision counts as none
// given.
TEST(Format, StringsAndCharactersFollowTheWideRules) {
    const wchar_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    // The whole list is built first, so every format call has returned before the first
    // comparison.
    expectAll({
        {win::format(L"%s", L"wide"), L"wide"},
        {win::format(L"%ls|%ws", L"l", L"w"), L"l|w"},
        {win::format(L"%S|%hs", "narrow", "h"), L"narrow|h"},
        {win::format(L"%hs", "中文"), L"中文"},
        {win::format(L"%s", L"选择对象"), L"选择对象"},
        {win::format(L"%s|%S", nullWide, nullNarrow), L"(null)|(null)"},
        {win::format(L"%c%c", L'A', L'中'), L"A中"},
        {win::format(L"%C%hc", 'n', 'h'), L"nh"},
        {win::format(L"[%5s][%-5s]", L"ab", L"ab"), L"[   ab][ab   ]"},
        {win::format(L"[%05s][%3c]", L"ab", L'x'), L"[000ab][  x]"},
        {win::format(L"[%.2s][%.2hs]", L"abcdef", "abcdef"), L"[ab][ab]"},
        {win::format(L"[%*s][%-*s]", 4, L"a", 3, L"b"), L"[   a][b  ]"},
        {win::format(L"[%*s]", -4, L"a"), L"[a   ]"},
        {win::format(L"[%.*s]", 3, L"abcdef"), L"[abc]"},
        {win::format(L"[%.*s]", -1, L"abcdef"), L"[abcdef]"},
    });
}

TEST(Format, PrecisionNeverReadsPastItsLimit) {
    // Not terminated: a precision must be enough.
    const wchar_t wide[3] = {L'a', L'b', L'c'};
    const char narrow[3] = {'x', 'y', 'z'};
    EXPECT_EQ(win::format(L"%.3s|%.3hs", wide, narrow), L"abc|xyz");
}

// The h sizes keep only the low bits: 70000 - 65536 = 4464 for %hd, and 300 - 256 = 44 for %hhd.
// Precision sets a minimum of digits apart from width, so %8.3d of -5 is "-005" behind four
// spaces, and %.0d of 0 prints nothing.
TEST(Format, IntegersUseWindowsSizes) {
    // Needs more than 32 bits, so a conversion that read only 32 would print another number.
    const long long big = 1234567890123LL;
    expectAll({
        {win::format(L"%d %i %u", -5, 7, 4000000000u), L"-5 7 4000000000"},
        {win::format(L"%x %X %o", 255, 255, 8), L"ff FF 10"},
        {win::format(L"%#x %#X %#o", 255, 255, 8), L"0xff 0XFF 010"},
        {win::format(L"%I64d %I64u %lld", big, 18446744073709551615ULL, -big),
         L"1234567890123 18446744073709551615 -1234567890123"},
        {win::format(L"%Id %Iu %zu", std::intptr_t{-3}, std::size_t{3}, std::size_t{9}), L"-3 3 9"},
        // long is 32 bits on Windows: %ld and %lu read 32 bits.
        {win::format(L"%ld %lu %lx", -2, 4294967295u, 0xABCDu), L"-2 4294967295 abcd"},
        {win::format(L"%I32d", -7), L"-7"},
        {win::format(L"%hd %hu %hhd", 70000, 70000, 300), L"4464 4464 44"},
        {win::format(L"[%5d][%-5d][%05d][%+d][% d]", 42, 42, -42, 42, 42),
         L"[   42][42   ][-0042][+42][ 42]"},
        {win::format(L"[%.3d][%8.3d][%.0d]", 5, -5, 0), L"[005][    -005][]"},
        {win::format(L"[%*d]", 6, 1), L"[     1]"},
        {win::format(L"%d", INT_MIN), L"-2147483648"},
    });
}

// 2.5 under %.0f gives 2 because the tie goes to the even digit. %p prints 16 uppercase digits
// without 0x, so a width of 20 adds four spaces.
TEST(Format, RealsAndPointers) {
    expectAll({
        {win::format(L"%f %.2f %.0f", 1.5, 3.14159, 2.5), L"1.500000 3.14 2"},
        {win::format(L"%0.15f", 1.5), L"1.500000000000000"},
        {win::format(L"%e %E", 12345.678, 0.000123), L"1.234568e+04 1.230000E-04"},
        {win::format(L"%g %G %g", 0.0001, 1e20, 100.0), L"0.0001 1E+20 100"},
        {win::format(L"[%8.3f][%-8.2f][%+.1f][%08.2f]", 3.14159, 2.5, 1.0, -1.5),
         L"[   3.142][2.50    ][+1.0][-0001.50]"},
        {win::format(L"%Lf", 2.0), L"2.000000"},
        {win::format(L"%#.0f", 3.0), L"3."},
        {win::format(L"%p", reinterpret_cast<void*>(0x12FF7C)), L"000000000012FF7C"},
        {win::format(L"[%20p]", reinterpret_cast<void*>(0xAB)), L"[    00000000000000AB]"},
    });
}

// The arguments show that nothing was consumed: in "%n%d" the 5 must still reach %d. "%5%" ignores
// its width and gives a single percent sign.
TEST(Format, PercentAndUnknownConversionsAreLiteral) {
    expectAll({
        {win::format(L"100%%"), L"100%"},
        {win::format(L"%5%|%d", 3), L"%|3"},
        // Unknown conversions are copied and consume no argument.
        {win::format(L"%y %d", 7), L"%y 7"},
        {win::format(L"%-08k|%s", L"next"), L"%-08k|next"},
        {win::format(L"%n%d", 5), L"%n5"},
        {win::format(L"%I6d", 1), L"%I6d"},
        // A conversion cut off by the end of the text.
        {win::format(L"end %"), L"end %"},
        {win::format(L"end %-5"), L"end %-5"},
        {win::format(L"end %ll"), L"end %ll"},
        {win::format(L"plain"), L"plain"},
        {win::format(L""), L""},
    });
}

TEST(Format, HugeFieldsAreBounded) {
    // A width written in the text saturates at the field limit instead of overflowing.
    const std::wstring huge = win::format(L"%99999999999999999999d", 1);
    EXPECT_EQ(huge.size(), static_cast<std::size_t>(win::kMaxFormatField));
    // The padding goes on the left, so the digit has to be the last character.
    EXPECT_EQ(huge.back(), L'1');
    EXPECT_EQ(win::format(L"%*d", INT_MAX, 1).size(),
              static_cast<std::size_t>(win::kMaxFormatField));
    // INT_MIN asks for left alignment, but its magnitude doesn't fit an int, so a plain negation
    // would overflow before the limit applied.
    EXPECT_EQ(win::format(L"%*d", INT_MIN, 1).size(),
              static_cast<std::size_t>(win::kMaxFormatField));
    // The limit applies to the digits after the point; the extra 2 are the leading "1.".
    EXPECT_EQ(win::format(L"%.*f", INT_MAX, 1.0).size(),
              static_cast<std::size_t>(win::kMaxFormatField) + 2);
}

TEST(Format, EmbeddedZeroCharacterIsKept) {
    const std::wstring text = win::format(L"a%cb", L'\0');
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[1], L'\0');
}

TEST(Format, NullFormatGivesEmptyText) {
    EXPECT_EQ(win::format(nullptr), L"");
}

TEST(Format, SwprintfSFitsOrEmptiesTheBuffer) {
    wchar_t buffer[8];
    EXPECT_EQ(swprintf_s(buffer, L"%s-%d", L"ab", 12), 5);
    EXPECT_STREQ(buffer, L"ab-12");
    // Seven characters and the terminator fill the buffer exactly.
    EXPECT_EQ(swprintf_s(buffer, 8, L"%s", L"1234567"), 7);
    EXPECT_STREQ(buffer, L"1234567");
    // Eight characters need nine places with the terminator. The buffer must end up empty rather
    // than hold a cut text or the previous one.
    EXPECT_EQ(swprintf_s(buffer, 8, L"%s", L"12345678"), -1);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(swprintf_s(buffer, 0, L"x"), -1);
    EXPECT_EQ(swprintf_s(nullptr, 8, L"x"), -1);
}

}  // namespace
