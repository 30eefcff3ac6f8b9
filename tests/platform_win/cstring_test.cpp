/*
 * Pins down CString from construction and text sharing to searching, editing, formatting and
 * loading from string resources. Positions outside the text are treated by kind of call: indexed
 * access and the buffer calls throw, while extraction, insertion and deletion clamp them or do
 * nothing. The loading tests share a simulated string table, which their fixture resets around
 * each test.
 */
#include <win/cstring.h>
#include <win/exceptions.h>
#include <win/module.h>
#include <win/resource.h>

#include <winsim/resources.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

namespace {

// Takes the stored length instead of stopping at a terminator, so embedded zeros and stray
// characters take part in a comparison.
std::wstring text(const CString& s) {
    return std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

TEST(CString, ConstructionFromWideNarrowAndCounts) {
    EXPECT_EQ(text(CString()), L"");
    EXPECT_EQ(text(CString(static_cast<const wchar_t*>(nullptr))), L"");
    // The narrow text is decoded, so a multi-byte character becomes one wide character.
    EXPECT_EQ(text(CString("中文 text")), L"中文 text");
    EXPECT_EQ(text(CString(L'x', 3)), L"xxx");
    // A negative repeat count gives an empty text, but a negative length for a pointer throws
    // below. Likewise a null pointer alone is an empty text, while null with length 2 throws.
    EXPECT_EQ(text(CString(L'x', -1)), L"");
    EXPECT_EQ(text(CString(L"abcdef", 3)), L"abc");
    // The given length wins over the embedded zero: 3 characters, not 1.
    const CString withZero(L"a\0b", 3);
    EXPECT_EQ(withZero.GetLength(), 3);
    EXPECT_THROW(CString(L"abc", -1), CInvalidArgException*);
    EXPECT_THROW(CString(static_cast<const wchar_t*>(nullptr), 2), CInvalidArgException*);

    CString assigned;
    assigned = "窄";
    EXPECT_EQ(text(assigned), L"窄");
    assigned = L'c';
    EXPECT_EQ(text(assigned), L"c");
    EXPECT_TRUE(CString().IsEmpty());
    assigned.Empty();
    EXPECT_TRUE(assigned.IsEmpty());
}

// Copies share their text until one changes: every change reaches the changed copy only,
// and a text read from one copy stays valid while another changes.
TEST(CString, CopiesChangeAlone) {
    struct Change {
        const char* name;
        void (*apply)(CString&);
    };
    // Each entry must really alter "abba", or the last check in the loop fails; Trim, for
    // instance, leaves "bb". The lambdas capture nothing, so they convert to plain function
    // pointers.
    const Change changes[] = {
        {"SetAt", [](CString& s) { s.SetAt(0, L'X'); }},
        {"GetBuffer",
         [](CString& s) {
             // The returned pointer is writable, so GetBuffer must part the copy from the shared
             // text before handing it out.
             s.GetBuffer()[0] = L'X';
             s.ReleaseBuffer();
         }},
        {"+=", [](CString& s) { s += L"!"; }},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }},
        {"Trim", [](CString& s) { s.Trim(L'a'); }},
        {"Replace", [](CString& s) { s.Replace(L'b', L'c'); }},
        {"Insert", [](CString& s) { s.Insert(0, L'-'); }},
        {"Delete", [](CString& s) { s.Delete(0); }},
        {"Empty", [](CString& s) { s.Empty(); }},
        {"Format", [](CString& s) { s.Format(L"%d", 7); }},
        {"assign", [](CString& s) { s = L"other"; }},
    };
    for (const Change& change : changes) {
        const CString original(L"abba");
        CString copy = original;
        // Taken while both objects may still share one text: a change made in place, or one that
        // freed the shared text, would be seen through this pointer.
        const wchar_t* before = original.GetString();
        change.apply(copy);
        EXPECT_EQ(original, L"abba") << change.name;
        EXPECT_STREQ(before, L"abba") << change.name;
        EXPECT_NE(copy, L"abba") << change.name;
    }
}

TEST(CString, IndexedAccessThrowsOutsideTheText) {
    CString s(L"abc");
    EXPECT_EQ(s.GetAt(0), L'a');
    EXPECT_EQ(s[2], L'c');
    EXPECT_EQ(s.GetAt(3), L'\0');  // the terminator, as in MFC
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException*);
    EXPECT_THROW(s.GetAt(4), CInvalidArgException*);
    s.SetAt(1, L'X');
    EXPECT_EQ(text(s), L"aXc");
    // Index 3 can be read as the terminator but not written, since that would leave the text
    // without its end.
    EXPECT_THROW(s.SetAt(3, L'y'), CInvalidArgException*);
    EXPECT_THROW(s.SetAt(-1, L'y'), CInvalidArgException*);

    // The thrown object is MFC's static one: catching and deleting it is safe.
    try {
        s.GetAt(-5);
        FAIL() << "no exception";
    } catch (CException* e) {
        // MFC exceptions are released through Delete, which knows whether the object was
        // allocated; a plain delete would be wrong for a static one.
        e->Delete();
    }
}

TEST(CString, BufferRoundTrip) {
    CString s(L"keep");
    // Asks for room for 10 characters and keeps the old text. The 8 characters written below fit
    // with their terminator, and ReleaseBuffer without a length then measures up to that
    // terminator.
    wchar_t* buffer = s.GetBuffer(10);
    EXPECT_EQ(std::wstring(buffer, 4), L"keep");
    std::wcscpy(buffer, L"written!");
    s.ReleaseBuffer();
    EXPECT_EQ(text(s), L"written!");

    buffer = s.GetBuffer(3);  // shorter than the text: the text stays
    EXPECT_EQ(std::wstring(buffer), L"written!");
    // An explicit length cuts the text there: the first 5 characters of "written!" remain.
    s.ReleaseBuffer(5);
    EXPECT_EQ(text(s), L"writt");

    // Sets the length to 2 at once, so both characters are filled in before the release.
    buffer = s.GetBufferSetLength(2);
    buffer[0] = L'o';
    buffer[1] = L'k';
    s.ReleaseBuffer();
    EXPECT_EQ(text(s), L"ok");

    EXPECT_THROW(s.GetBuffer(-1), CInvalidArgException*);
    // The text is 2 characters long; a release length of 3 is refused and leaves it unchanged.
    EXPECT_THROW(s.ReleaseBuffer(3), CInvalidArgException*);
    EXPECT_EQ(text(s), L"ok");
}

TEST(CString, ConcatenationAndComparison) {
    const CString a(L"ab");
    EXPECT_EQ(text(a + L"cd"), L"abcd");
    EXPECT_EQ(text(L"x" + a), L"xab");
    EXPECT_EQ(text(a + L'!'), L"ab!");
    EXPECT_EQ(text(L'<' + a), L"<ab");
    EXPECT_EQ(text(a + a), L"abab");
    CString b(a);
    b += L"c";
    b += L'd';
    b += CString(L"e");
    b += "中";
    EXPECT_EQ(text(b), L"abcde中");

    EXPECT_TRUE(a == L"ab");
    EXPECT_TRUE(L"ab" == a);
    EXPECT_TRUE(a != L"AB");
    EXPECT_TRUE(a < CString(L"b"));
    EXPECT_TRUE(a < L"abc");
    EXPECT_TRUE(a == CString(L"ab"));
    EXPECT_EQ(a.Compare(L"ab"), 0);
    EXPECT_EQ(a.Compare(L"b"), -1);
    // Null compares as an empty text: "ab" is greater, and an empty CString is equal.
    EXPECT_EQ(a.Compare(nullptr), 1);
    EXPECT_EQ(CString().Compare(nullptr), 0);
    EXPECT_EQ(CString(L"HeLLo").CompareNoCase(L"hello"), 0);
    // Folding to lower case puts '_' before letters, as _wcsicmp does.
    EXPECT_EQ(CString(L"_").CompareNoCase(L"A"), -1);
    // Folded, the texts first differ at 'c' against 'd', giving -1. Unfolded, 'a' (97) against 'A'
    // (65) would already give 1.
    EXPECT_EQ(CString(L"abc").CompareNoCase(L"ABD"), -1);
}

TEST(CString, Searching) {
    // Positions used below: commas at 1 and 5, ';' at 3, 'c' at 4, 'd' at 6, length 7.
    const CString s(L"a,b;c,d");
    EXPECT_EQ(s.Find(L','), 1);
    EXPECT_EQ(s.Find(L',', 2), 5);
    // A start equal to the length is allowed but finds no character, and a negative start gives -1
    // instead of throwing.
    EXPECT_EQ(s.Find(L',', 7), -1);
    EXPECT_EQ(s.Find(L',', -1), -1);
    EXPECT_EQ(s.Find(L"c,"), 4);
    EXPECT_EQ(s.Find(L"c,", 5), -1);
    // An empty search text matches where the search starts, even at the very end.
    EXPECT_EQ(s.Find(L"", 7), 7);
    EXPECT_EQ(s.Find(L"x", 8), -1);
    EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind(L','), 5);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    // The earliest position in the text counts, not the order of the set: ';' at 3 comes before
    // 'd' at 6.
    EXPECT_EQ(s.FindOneOf(L";d"), 3);
    EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
    EXPECT_EQ(text(CString(L"123abc").SpanIncluding(L"0123456789")), L"123");
    EXPECT_EQ(text(CString(L"abc;def").SpanExcluding(L";,")), L"abc");
    EXPECT_EQ(text(CString(L"abc").SpanExcluding(L";")), L"abc");
}

TEST(CString, ExtractionClampsPositions) {
    const CString s(L"abcdef");
    EXPECT_EQ(text(s.Left(2)), L"ab");
    EXPECT_EQ(text(s.Left(-1)), L"");
    EXPECT_EQ(text(s.Left(99)), L"abcdef");
    EXPECT_EQ(text(s.Right(2)), L"ef");
    EXPECT_EQ(text(s.Right(99)), L"abcdef");
    EXPECT_EQ(text(s.Mid(2)), L"cdef");
    EXPECT_EQ(text(s.Mid(2, 2)), L"cd");
    // The start is clamped to 0 and the count stays 2, so the negative part does not shorten the
    // result.
    EXPECT_EQ(text(s.Mid(-3, 2)), L"ab");
    EXPECT_EQ(text(s.Mid(4, 99)), L"ef");
    EXPECT_EQ(text(s.Mid(9)), L"");
    // 1 + INT_MAX overflows an int, so the count has to be limited to the 5 characters left before
    // any addition.
    EXPECT_EQ(text(s.Mid(1, INT_MAX)), L"bcdef");
}

TEST(CString, CaseAndTrimming) {
    CString s(L"MixEd 中文");
    EXPECT_EQ(text(s.MakeUpper()), L"MIXED 中文");
    EXPECT_EQ(text(s.MakeLower()), L"mixed 中文");

    // The result is held by value, because the temporary it was trimmed from is gone when the loop
    // runs.
    struct TrimCase {
        CString got;
        const wchar_t* want;
    };
    // A string argument is a set of characters, not a prefix or suffix: "=-" also trims the "-="
    // at the front. Characters inside the text stay, as the space in "a b" does.
    const TrimCase cases[] = {
        {CString(L" \t a b \r\n").Trim(), L"a b"},    {CString(L"  a  ").TrimLeft(), L"a  "},
        {CString(L"  a  ").TrimRight(), L"  a"},      {CString(L"xxaxx").Trim(L'x'), L"a"},
        {CString(L"xxaxx").TrimLeft(L'x'), L"axx"},   {CString(L"xxaxx").TrimRight(L'x'), L"xxa"},
        {CString(L"-=a=-").Trim(L"=-"), L"a"},        {CString(L"-=a=-").TrimLeft(L"=-"), L"a=-"},
        {CString(L"-=a=-").TrimRight(L"=-"), L"-=a"}, {CString(L"   ").Trim(), L""},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(text(c.got), c.want);
    }
}

TEST(CString, EditingOperations) {
    CString s(L"a.b.c");
    EXPECT_EQ(s.Replace(L'.', L'/'), 2);
    EXPECT_EQ(text(s), L"a/b/c");
    EXPECT_EQ(s.Replace(L"/", L"::"), 2);
    EXPECT_EQ(text(s), L"a::b::c");
    // A null replacement deletes the matches; an empty search text, below, matches nothing and
    // returns 0.
    EXPECT_EQ(s.Replace(L"::", nullptr), 2);
    EXPECT_EQ(text(s), L"abc");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    // Replacement text that contains the old text is not replaced again.
    CString grow(L"aa");
    // The search goes on after the inserted text. Scanning it again would find a new 'a' each time
    // and never finish.
    EXPECT_EQ(grow.Replace(L"a", L"aa"), 2);
    EXPECT_EQ(text(grow), L"aaaa");

    CString r(L"banana");
    EXPECT_EQ(r.Remove(L'a'), 3);
    EXPECT_EQ(text(r), L"bnn");

    CString i(L"ac");
    // Insert returns the new length. Position 99 is clamped to the end and -4 to the start.
    EXPECT_EQ(i.Insert(1, L'b'), 3);
    EXPECT_EQ(i.Insert(99, L"!"), 4);
    EXPECT_EQ(i.Insert(-4, L"<"), 5);
    EXPECT_EQ(text(i), L"<abc!");

    CString d(L"abcdef");
    // Delete also returns the new length: 6 - 2 = 4. Later, a count of 99 stops at the end, index
    // 5 past the end removes nothing, and index -1 removes the first character.
    EXPECT_EQ(d.Delete(1, 2), 4);
    EXPECT_EQ(text(d), L"adef");
    EXPECT_EQ(d.Delete(2, 99), 2);
    EXPECT_EQ(text(d), L"ad");
    EXPECT_EQ(d.Delete(5), 2);
    EXPECT_EQ(d.Delete(-1), 1);
    EXPECT_EQ(text(d), L"d");
}

TEST(CString, TokenizeWalksTheTokens) {
    const CString s(L";;alpha; beta;;gamma;");
    std::vector<std::wstring> tokens;
    int position = 0;
    // The end is reported by position -1, not by an empty token, so the loop tests the position.
    // Runs of delimiters are skipped and give no empty tokens.
    for (CString token = s.Tokenize(L"; ", position); position != -1;
         token = s.Tokenize(L"; ", position)) {
        tokens.push_back(text(token));
    }
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"}));

    int none = 0;
    // With no delimiters the rest of the text comes back and the position does not move, so a loop
    // waiting for -1 would not end.
    EXPECT_EQ(text(CString(L"ab").Tokenize(L"", none)), L"ab");
    EXPECT_EQ(none, 0);
    int end = 2;
    EXPECT_EQ(text(CString(L"ab").Tokenize(L",", end)), L"");
    EXPECT_EQ(end, -1);
    // A negative position throws, so a caller has to stop once it has received -1.
    int negative = -1;
    EXPECT_THROW(CString(L"ab").Tokenize(L",", negative), CInvalidArgException*);
}

TEST(CString, FormatUsesTheWideRules) {
    CString s;
    // In a wide format %s takes wide text, as on Windows, where standard C would read it as
    // narrow; %hs takes narrow text.
    s.Format(L"%s=%d", L"x", 5);
    EXPECT_EQ(text(s), L"x=5");
    s.AppendFormat(L" %hs", "more");
    EXPECT_EQ(text(s), L"x=5 more");
    // Formatting a text from itself works on a copy.
    s.Format(L"[%s]", s.GetString());
    EXPECT_EQ(text(s), L"[x=5 more]");
    EXPECT_THROW(s.Format(nullptr), CInvalidArgException*);
}

class CStringLoad : public testing::Test {
  protected:
    void SetUp() override { winsim::resources::reset(); }
    void TearDown() override { winsim::resources::reset(); }
};

TEST_F(CStringLoad, LoadsFromTheCurrentResourceHandle) {
    winsim::resources::setStrings(nullptr, {{7, L"main seven"}});
    CString s(L"unchanged");
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(text(s), L"main seven");
    // An absent id returns FALSE and leaves the previous text in place.
    EXPECT_FALSE(s.LoadString(8));
    EXPECT_EQ(text(s), L"main seven");

    HMODULE module = LoadLibraryW(L"wintest_module");
    ASSERT_NE(module, nullptr);
    // From here the one-argument LoadString looks in this module. Id 7 exists for the main program
    // and is not found through it, until the null handle is passed explicitly.
    AfxSetResourceHandle(module);
    EXPECT_TRUE(s.LoadString(2));
    EXPECT_EQ(text(s), L"模块文本");
    EXPECT_FALSE(s.LoadString(7));
    EXPECT_TRUE(s.LoadString(nullptr, 7));
    EXPECT_EQ(text(s), L"main seven");
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(CStringLoad, LongTextsAreLoadedWhole) {
    // Long enough that loading through a usual fixed-size buffer would cut it.
    const std::wstring longText(5000, L'長');
    winsim::resources::setStrings(nullptr, {{1, longText}});
    CString s;
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(text(s), longText);
}

}  // namespace
