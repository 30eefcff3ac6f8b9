/*
 * Checks the wide string class: building it from narrow, wide and CString text, comparing,
 * formatting, searching and editing. Null text reads as empty, and positions or counts outside the
 * text are clamped or give an empty result instead of failing. Case changes and caseless
 * comparison touch ASCII letters only.
 */
#include <sdk/od_string.h>

#include <gtest/gtest.h>
#include <win/cstring.h>

namespace {

// The parameter type is the point: passing a CString compiles only if it converts to OdString.
int lengthOf(const OdString& s) {
    return s.getLength();
}

TEST(OdString, ConstructsFromEveryKindOfText) {
    EXPECT_TRUE(OdString(static_cast<const OdChar*>(nullptr)).isEmpty());
    EXPECT_TRUE(OdString(static_cast<const char*>(nullptr)).isEmpty());
    // The bytes are one, two and three byte UTF-8 sequences, and each becomes a single wide
    // character.
    EXPECT_EQ(OdString("a\xC3\xA4\xE6\x96\x87"), L"a\u00e4\u6587");  // UTF-8
    EXPECT_EQ(OdString(L"abcdef", 3), L"abc");
    EXPECT_EQ(OdString(L"ab", 10), L"ab");  // stops at the terminator
    EXPECT_EQ(OdString(L'x', 3), L"xxx");

    const CString text(L"from CString");
    const OdString copied = text;
    EXPECT_EQ(copied, L"from CString");
    EXPECT_EQ(lengthOf(text), 12);  // a CString passes where an OdString is expected
    EXPECT_TRUE(copied == text);
    EXPECT_TRUE(text == copied);
    EXPECT_FALSE(copied < text);
}

TEST(OdString, ComparesInOrderAndWithoutCase) {
    const OdString b(L"b");
    EXPECT_LT(b.compare(L"c"), 0);
    EXPECT_GT(b.compare(nullptr), 0);  // null reads as empty
    EXPECT_TRUE(L"a" < b);             // a literal on the left compares text, not addresses
    EXPECT_TRUE(b > L"a");
    EXPECT_TRUE(b != L"B");
    EXPECT_EQ(OdString(L"Layer0").iCompare(L"LAYER0"), 0);
    EXPECT_LT(OdString(L"abc").iCompare(L"ABD"), 0);
    // With the case folded, the shorter text is a prefix of the longer one and sorts first.
    EXPECT_GT(OdString(L"abc").iCompare(L"AB"), 0);
    EXPECT_NE(OdString(L"\u00e4").iCompare(L"\u00c4"), 0);  // ASCII folding only
}

TEST(OdString, FormatsWithWideStringRules) {
    OdString s;
    // In a wide format, %s takes wide text and %S takes narrow text. Swapping them would misread
    // the argument.
    s.format(L"%s=%d %S", L"n", 42, "narrow");
    EXPECT_EQ(s, L"n=42 narrow");
    EXPECT_EQ(OdString().format(L"%.3f", 1.5), L"1.500");
}

TEST(OdString, ChangesCaseOfAsciiLettersOnly) {
    EXPECT_EQ(OdString(L"aB\u00e4z").makeUpper(), L"AB\u00e4Z");
    EXPECT_EQ(OdString(L"aB\u00c4Z").makeLower(), L"ab\u00c4z");
}

TEST(OdString, Trims) {
    EXPECT_EQ(OdString(L" \t x y \n").trim(), L"x y");
    EXPECT_EQ(OdString(L"  x ").trimLeft(), L"x ");
    EXPECT_EQ(OdString(L"  x ").trimRight(), L"  x");
    EXPECT_EQ(OdString(L"   ").trim(), L"");
    // The argument lists the characters to strip in place of white space.
    EXPECT_EQ(OdString(L"--x--").trimLeft(L"-").trimRight(L"-"), L"x");
}

TEST(OdString, FindsAndCuts) {
    // The backslashes are at 2 and 6, the name starts at 7 and the extension at 12. A search from
    // 3 therefore skips the first backslash and finds the one at 6.
    const OdString s(L"C:\\dir\\file.dwg");
    EXPECT_EQ(s.find(L'\\'), 2);
    EXPECT_EQ(s.find(L'\\', 3), 6);
    EXPECT_EQ(s.find(L"file"), 7);
    EXPECT_EQ(s.find(L"none"), -1);
    EXPECT_EQ(s.find(L'x', 99), -1);
    EXPECT_EQ(s.reverseFind(L'\\'), 6);
    EXPECT_EQ(s.left(2), L"C:");
    EXPECT_EQ(s.right(3), L"dwg");
    EXPECT_EQ(s.mid(7, 4), L"file");
    EXPECT_EQ(s.mid(12), L"dwg");
    // Out-of-range counts and positions are clamped, never read past the text.
    EXPECT_EQ(s.left(-1), L"");
    EXPECT_EQ(s.left(100), s);
    EXPECT_EQ(s.right(100), s);
    EXPECT_EQ(s.mid(100), L"");
    // The start is clamped to 0 and the count stays 2, so the result is the first two characters.
    EXPECT_EQ(s.mid(-5, 2), L"C:");
}

TEST(OdString, ConcatenatesAndEdits) {
    OdString s(L"a");
    s += L"b";
    s += OdString(L"c");
    s += L'd';
    EXPECT_EQ(s, L"abcd");
    EXPECT_EQ(L"<" + s + L">", L"<abcd>");
    EXPECT_EQ(s + L'!', L"abcd!");
    EXPECT_EQ(s.getAt(1), L'b');
    // Reading past the end gives 0, where OdArray would throw.
    EXPECT_EQ(s.getAt(10), 0);
    // Writing 0 over the c at index 2 also drops the d after it, and the length is counted anew.
    s.setAt(2, 0);  // a terminator cuts the text
    EXPECT_EQ(s, L"ab");
    EXPECT_EQ(s.getLength(), 2);
    EXPECT_STREQ(static_cast<const OdChar*>(s), L"ab");
}

}  // namespace
