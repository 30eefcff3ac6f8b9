// CMoEdRegistry: value paths of every form, environment expansion, bounds, reals and booleans
// as text, handing keys over, and the locale switch.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>

#include <hostsim/transcript.h>
#include <plinthos/registry.h>
#include <win/locale.h>
#include <winsim/environment.h>
#include <winsim/locale.h>
#include <winsim/registry.h>

#include "settings/value_path.h"

namespace {

// The full path of the key that m_key holds; winsim::registry wants the root in front, while
// openSubKey starts from it. The two spellings must name the same key.
const std::wstring kBase = L"HKEY_CURRENT_USER\\Software\\Test";

// m_key stays open on the base key throughout a test. Data is written through CMoEdRegistry and
// inspected through winsim::registry, or the other way round, so that an error shared by a setter
// and its getter does not go unnoticed.
class RegistryTest : public testing::Test {
  protected:
    void SetUp() override {
        winsim::registry::reset();
        winsim::environment::reset();
        // m_key already exists when this runs, and constructing a CMoEdRegistry switches the
        // locale, so the reset gives the locale tests a known start.
        winsim::locale::reset();
        // The registry is empty here, so this creates the base key as well as opening it. A fatal
        // failure in SetUp keeps the test body from running without a key.
        ASSERT_EQ(CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Test", m_key), 0);
    }
    // As a member of the fixture, m_key outlives TearDown, so it has to be closed by hand before
    // the handles are counted.
    void TearDown() override {
        m_key.close();
        EXPECT_EQ(winsim::registry::openHandles(), 0u) << "a key was left open";
        winsim::registry::reset();
        winsim::environment::reset();
    }

    // An empty subkey stands for the base key. A missing value gives a marker text, so the
    // comparison fails with a readable message and nothing absent is dereferenced.
    static std::wstring text(const std::wstring& subkey, const std::wstring& name) {
        const auto value =
            winsim::registry::value(subkey.empty() ? kBase : kBase + L"\\" + subkey, name);
        return value ? value->text() : L"<absent>";
    }

    CMoEdRegistry m_key;
};

TEST(ValuePathTest, Parsing) {
    struct Case {
        const wchar_t* name;
        int result;
        const wchar_t* subkey;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"v", 0, L"", L"v"},  {L"a\\b\\v", 0, L"a\\b", L"v"},   {L"a\\", 0, L"a", L""},
        {L"\\a", 2, L"", L""}, {L"a\\\\b", 2, L"", L""},         {L"", 3, L"", L""},
        {L" ", 0, L"", L" "},  {L"a b\\c d", 0, L"a b", L"c d"},
    };
    for (const Case& c : cases) {
        std::wstring subkey;
        std::wstring value;
        EXPECT_EQ(settings::detail::parseValuePath(c.name, subkey, value), c.result)
            << hostsim::utf8(c.name);
        // The two outputs are compared just for accepted names; what a refused one leaves in them
        // is not laid down.
        if (c.result == 0) {
            EXPECT_EQ(subkey, c.subkey) << hostsim::utf8(c.name);
            EXPECT_EQ(value, c.value) << hostsim::utf8(c.name);
        }
    }
    std::wstring subkey;
    std::wstring value;
    EXPECT_EQ(settings::detail::parseValuePath(nullptr, subkey, value), 3);
}

// Every form written and read through each kind of name: the setter's result, where the
// value lands, and what the getter gives back.
TEST_F(RegistryTest, ValuePathsOfEveryForm) {
    // A null subkey marks a name the setter must refuse, so there is no place to look for the
    // value. It differs from "", which stands for the base key.
    struct Name {
        const wchar_t* name;
        int result;
        const wchar_t* subkey;  // where the value lands, below the base key ("": the base)
        const wchar_t* value;
    };
    const Name names[] = {
        {L"a\\b\\v", 0, L"a\\b", L"v"},   {L"a\\", 0, L"a", L""},     {L"\\a", 2, nullptr, nullptr},
        {L"a\\\\b", 2, nullptr, nullptr}, {L"", 3, nullptr, nullptr}, {L" ", 0, L"", L" "},
    };
    struct Form {
        const char* what;
        std::function<int(CMoEdRegistry&, const wchar_t*)> set;
        // Reads back: true when the value written came back, false when the default did.
        std::function<bool(CMoEdRegistry&, const wchar_t*)> readsBack;
        // The getter reads a blank name as the unnamed value, while the setter writes the
        // name as it is: what " " writes is not what " " reads.
        bool blankReadsUnnamed;
    };
    // In each form the value written differs from the default passed to the getter, so the
    // comparison tells which of them came back. The reals 2.5 and 1.25 are exact in binary, which
    // makes == reliable even after a trip through text.
    const Form forms[] = {
        {"S", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueS(n, L"text"); },
         [](CMoEdRegistry& k, const wchar_t* n) {
             // This getter reports success by its result and fills the string separately, so the
             // two are checked against each other before the result is used.
             CString value(L"untouched");
             const int found = k.GetValueS(n, value);
             EXPECT_EQ(found == TRUE, value == L"text");
             return found == TRUE;
         },
         true},
        {"S buffer", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueS(n, L"text"); },
         [](CMoEdRegistry& k, const wchar_t* n) {
             wchar_t buffer[32];
             return std::wstring(k.GetValueS(n, buffer, L"default", 32)) == L"text";
         },
         true},
        {"I", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueI(n, -7); },
         [](CMoEdRegistry& k, const wchar_t* n) { return k.GetValueI(n, 99) == -7; }, false},
        {"DW", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueI(n, 7); },
         [](CMoEdRegistry& k, const wchar_t* n) { return k.GetValueDW(n, 5, 0, 10) == 7; }, false},
        {"D", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueD(n, 2.5, 8); },
         [](CMoEdRegistry& k, const wchar_t* n) { return k.GetValueD(n, -1.0, 8) == 2.5; }, false},
        {"F", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueF(n, 1.25); },
         [](CMoEdRegistry& k, const wchar_t* n) { return k.GetValueF(n, -1.0) == 1.25; }, true},
        {"B", [](CMoEdRegistry& k, const wchar_t* n) { return k.SetValueB(n, 1); },
         [](CMoEdRegistry& k, const wchar_t* n) { return k.GetValueB(n, 0) == 1; }, true},
    };
    // Seven forms times six names make 42 rounds, each on an empty registry, so that no round
    // reads what an earlier one stored.
    for (const Form& form : forms) {
        for (const Name& name : names) {
            // The reset invalidates the handle inside m_key, which is why the key has to be opened
            // again before it is used.
            winsim::registry::reset();
            ASSERT_EQ(CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Test", m_key),
                      0);
            // If the getter found the value before it was written, the check after writing would
            // prove nothing.
            EXPECT_FALSE(form.readsBack(m_key, name.name))
                << form.what << " '" << hostsim::utf8(name.name) << "' before writing";
            EXPECT_EQ(form.set(m_key, name.name), name.result)
                << form.what << " '" << hostsim::utf8(name.name) << "'";
            const bool blank = std::wstring(name.name) == L" ";
            // A value comes back if its name was accepted and is read the way it was written. For
            // " " the integer getter returns -7, while the text getter looks at the unnamed value,
            // finds none and gives the default.
            EXPECT_EQ(form.readsBack(m_key, name.name),
                      name.result == 0 && !(blank && form.blankReadsUnnamed))
                << form.what << " '" << hostsim::utf8(name.name) << "'";
            if (name.subkey != nullptr) {
                const std::wstring where =
                    *name.subkey == L'\0' ? kBase : kBase + L"\\" + name.subkey;
                EXPECT_TRUE(winsim::registry::value(where, name.value))
                    << form.what << " '" << hostsim::utf8(name.name) << "'";
            } else {
                // A refused name must leave no trace: for a\\b not even the subkey a may have been
                // created before the error was noticed.
                EXPECT_TRUE(winsim::registry::subkeys(kBase).empty()) << form.what;
                EXPECT_TRUE(winsim::registry::valueNames(kBase).empty()) << form.what;
            }
            if (blank && form.blankReadsUnnamed) {
                // The same data as the unnamed value is what " " reads.
                const auto written = winsim::registry::value(kBase, L" ");
                ASSERT_TRUE(written) << form.what;
                // Copying type and bytes to the unnamed value makes the same read succeed. This
                // shows that the getter looks there and does not simply fail on a blank name.
                winsim::registry::putValue(kBase, L"", written->type, written->data.data(),
                                           written->data.size());
                EXPECT_TRUE(form.readsBack(m_key, name.name)) << form.what << " unnamed";
            }
            // Subkeys opened on the way to a\b have to be closed again by the setter and the
            // getter, even when the call fails.
            EXPECT_EQ(winsim::registry::openHandles(), 1u) << "only the base key stays open";
        }
    }
}

TEST_F(RegistryTest, BlankNamesMeanTheDefaultValueForTextGetters) {
    winsim::registry::putString(kBase, L"", L"unnamed");
    winsim::registry::putString(kBase, L" ", L"blank");
    // From here on the name made of one blank holds a number. A text getter that took the name
    // literally would find the wrong type, so "unnamed" can only come from the unnamed value.
    winsim::registry::putDword(kBase, L" ", 3);
    CString value;
    EXPECT_EQ(m_key.GetValueS(L" ", value), TRUE);
    EXPECT_EQ(value, L"unnamed");
    wchar_t buffer[32];
    // Two blanks behave like one, so the rule covers blank names in general and not one particular
    // spelling.
    EXPECT_STREQ(m_key.GetValueS(L"  ", buffer, L"d", 32), L"unnamed");
    // The integer forms take the name as it is; so do setters.
    EXPECT_EQ(m_key.GetValueI(L" ", 0), 3);
    EXPECT_EQ(m_key.SetValueS(L" ", L"written"), 0);
    // The setter replaces the number under " " with text and leaves the unnamed value alone.
    EXPECT_EQ(text(L"", L" "), L"written");
    EXPECT_EQ(text(L"", L""), L"unnamed");
}

TEST_F(RegistryTest, TextsOfOtherTypesOrTooLongGiveTheDefault) {
    winsim::registry::putString(kBase, L"expand", L"%X%", REG_EXPAND_SZ);
    winsim::registry::putDword(kBase, L"number", 1);
    winsim::registry::putString(kBase, L"long", std::wstring(300, L'x'));
    // 259 characters and the terminator fill the 260 of the buffer used below exactly, making this
    // the longest text that can come back.
    winsim::registry::putString(kBase, L"fits", std::wstring(259, L'y'));
    CString value(L"untouched");
    EXPECT_EQ(m_key.GetValueS(L"expand", value), TRUE);
    EXPECT_EQ(value, L"%X%");  // not expanded
    // On a wrong type the string keeps what it held, here the text of the successful read before.
    EXPECT_EQ(m_key.GetValueS(L"number", value), FALSE);
    EXPECT_EQ(value, L"%X%");
    // The CString form has no fixed buffer, so 300 characters come back in full where the buffer
    // form below gives up.
    EXPECT_EQ(m_key.GetValueS(L"long", value), TRUE);
    EXPECT_EQ(value.GetLength(), 300);

    wchar_t buffer[260];
    // A stored text that is too long is not cut; the default takes its place, so a caller does not
    // receive part of a path.
    EXPECT_STREQ(m_key.GetValueS(L"long", buffer, L"default", 260), L"default");
    EXPECT_EQ(std::wcslen(m_key.GetValueS(L"fits", buffer, L"default", 260)), 259u);
    EXPECT_STREQ(m_key.GetValueS(L"number", buffer, L"default", 260), L"default");
    // The default is cut to the buffer too.
    wchar_t small[4];
    // Unlike stored text, a long default is shortened: room for 4 leaves three characters and the
    // terminator.
    EXPECT_STREQ(m_key.GetValueS(L"missing", small, L"default", 4), L"def");
    // A null default is allowed and reads as an empty text.
    EXPECT_STREQ(m_key.GetValueS(L"missing", buffer, nullptr, 260), L"");
}

// Expansion applies to a variable that opens the text once surrounding blanks are gone; anywhere
// else the percent signs stay. An unset variable, or one whose value is too long to read, leaves
// the text as it was stored.
TEST_F(RegistryTest, LeadingEnvironmentVariableIsExpanded) {
    winsim::environment::set(L"VAR", L"C:\\Values");
    // V is set so that ab%V% staying unchanged can only be due to the variable's position.
    winsim::environment::set(L"V", L"v");
    winsim::environment::set(L"LONG", std::wstring(300, L'L'));
    // 259 characters fit the 260 the value is read into; 260 do not.
    winsim::environment::set(L"FITS", std::wstring(259, L'F'));
    winsim::environment::set(L"OVER", std::wstring(260, L'O'));
    struct Case {
        const wchar_t* stored;
        std::wstring read;
    };
    // Two rows traced: "  %VAR%\x  " loses its blanks and becomes C:\Values\x, and %FITS%\x would
    // be 259 + 2 = 261 characters, of which the buffer of 260 keeps the first 259.
    const Case cases[] = {
        {L"%VAR%\\x", L"C:\\Values\\x"},
        {L"%var%", L"C:\\Values"},
        {L"  %VAR%\\x  ", L"C:\\Values\\x"},
        {L"ab%V%", L"ab%V%"},
        {L"%UNSET%\\x", L"%UNSET%\\x"},
        {L"%", L"%"},
        {L"%%", L"%%"},
        {L"x%VAR%", L"x%VAR%"},
        {L"%LONG%\\x", L"%LONG%\\x"},  // a value that does not fit counts as not set
        {L"%FITS%", std::wstring(259, L'F')},
        {L"%FITS%\\x", std::wstring(259, L'F')},  // cut to the buffer
        {L"%OVER%", L"%OVER%"},
    };
    for (const Case& c : cases) {
        winsim::registry::putString(kBase, L"path", c.stored);
        wchar_t buffer[260];
        EXPECT_EQ(m_key.GetValueS(L"path", buffer, L"", 260), c.read) << hostsim::utf8(c.stored);
    }
    // The default is expanded as well, and the result cut to the buffer.
    wchar_t small[8];
    // The expanded default C:\Values\abc has 13 characters; a buffer of 8 leaves room for the
    // first 7 and the terminator.
    EXPECT_STREQ(m_key.GetValueS(L"missing", small, L"%VAR%\\abc", 8), L"C:\\Valu");
}

// Both bounds belong to the range, and a number outside it gives the default instead of the
// nearest bound: 11 in 1 to 10 reads as 5, not 10.
TEST_F(RegistryTest, BoundedIntegers) {
    struct Case {
        DWORD stored;
        unsigned long low;
        unsigned long high;
        unsigned long read;
    };
    const Case cases[] = {
        {11, 1, 10, 5},
        {10, 1, 10, 10},
        {1, 1, 10, 1},
        {0, 1, 10, 5},
        {0xFFFFFFFFu, 0, 0xFFFFFFFFul, 0xFFFFFFFFul},
        {0xFFFFFFFFu, 0, 10, 5},  // unsigned comparison: -1 is large
    };
    for (const Case& c : cases) {
        winsim::registry::putDword(kBase, L"n", c.stored);
        EXPECT_EQ(m_key.GetValueDW(L"n", 5, c.low, c.high), c.read) << c.stored;
    }
    // The text "7" would lie within the bounds, but it is not a number by type and is not
    // converted, so the default is returned.
    winsim::registry::putString(kBase, L"n", L"7");
    EXPECT_EQ(m_key.GetValueDW(L"n", 5, 1, 10), 5u);
    EXPECT_EQ(m_key.GetValueDW(L"absent", 5, 1, 10), 5u);
}

TEST_F(RegistryTest, RealsAndBooleansAsText) {
    struct Real {
        const wchar_t* stored;  // null: absent
        double read;
    };
    // Text that is no number reads as 0.0 and not as the default. The default of -1.0 comes back
    // for an absent value and for the marker *error* in either case.
    const Real reals[] = {
        {L"abc", 0.0},     {L"*error*", -1.0}, {L"*ERROR*", -1.0}, {L"1.500000000000000", 1.5},
        {L"-2.25", -2.25}, {nullptr, -1.0},
    };
    for (const Real& r : reals) {
        // Starting afresh in each round makes the value truly absent for the row with null.
        winsim::registry::reset();
        ASSERT_EQ(CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Test", m_key), 0);
        if (r.stored != nullptr) {
            winsim::registry::putString(kBase, L"f", r.stored);
        }
        EXPECT_EQ(m_key.GetValueF(L"f", -1.0), r.read)
            << (r.stored ? hostsim::utf8(r.stored) : "-");
    }
    EXPECT_EQ(m_key.SetValueF(L"f", 1.5), 0);
    // Reals are stored with fifteen digits after the point, whatever the value needs.
    EXPECT_EQ(text(L"", L"f"), L"1.500000000000000");

    struct Bool {
        const wchar_t* stored;
        int defaultValue;
        int read;
    };
    // In the rows with text the default is the opposite of the expected result, so falling back to
    // it would show. Only "true" in any case counts as true; "1" and "yes" read as 0. The last two
    // rows return the default itself.
    const Bool bools[] = {
        {L"True", 0, 1}, {L"TRUE", 0, 1}, {L"true", 0, 1}, {L"False", 1, 0},
        {L"yes", 1, 0},  {L"1", 1, 0},    {nullptr, 1, 1}, {nullptr, 0, 0},
    };
    for (const Bool& b : bools) {
        winsim::registry::reset();
        ASSERT_EQ(CMoEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software\\Test", m_key), 0);
        if (b.stored != nullptr) {
            winsim::registry::putString(kBase, L"b", b.stored);
        }
        EXPECT_EQ(m_key.GetValueB(L"b", b.defaultValue), b.read)
            << (b.stored ? hostsim::utf8(b.stored) : "-") << " default " << b.defaultValue;
    }
    // Any non-zero number is stored as True, so the 7 itself cannot be read back.
    EXPECT_EQ(m_key.SetValueB(L"b", 7), 0);
    EXPECT_EQ(text(L"", L"b"), L"True");
    EXPECT_EQ(m_key.SetValueB(L"b", 0), 0);
    EXPECT_EQ(text(L"", L"b"), L"False");
}

TEST_F(RegistryTest, RawDoublesNeverPassEightBytes) {
    // This pair stores the bytes of the double as binary data, in contrast to SetValueF, which
    // writes text. A value stored by one is therefore of the wrong type for the other.
    EXPECT_EQ(m_key.SetValueD(L"d", 2.5, 8), 0);
    const auto stored = winsim::registry::value(kBase, L"d");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, REG_BINARY);
    EXPECT_EQ(stored->data.size(), 8u);
    EXPECT_EQ(m_key.GetValueD(L"d", -1.0, 8), 2.5);
    // A size above 8 is lowered to 8 when reading, so the call cannot write past the double.
    EXPECT_EQ(m_key.GetValueD(L"d", -1.0, 64), 2.5);  // read as 8
    // Asking for 4 bytes of a value of 8 gives the default and not half of a number.
    EXPECT_EQ(m_key.GetValueD(L"d", -1.0, 4), -1.0);  // stored data longer than asked
    // The setter refuses a size above 8 instead of lowering it, as it would have to read past the
    // double. The earlier 2.5 stays stored.
    EXPECT_EQ(m_key.SetValueD(L"d", 3.5, 9), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_key.GetValueD(L"d", -1.0, 8), 2.5);
    // The four bytes of a DWORD would fit, but the type is not binary, so the default is returned.
    winsim::registry::putDword(kBase, L"dword", 1);
    EXPECT_EQ(m_key.GetValueD(L"dword", -1.0, 8), -1.0);
}

TEST_F(RegistryTest, SettersReportWhatFailed) {
    // The null text has to be noticed before the path is followed; otherwise the subkey a would be
    // left behind empty.
    EXPECT_EQ(m_key.SetValueS(L"a\\v", nullptr), ERROR_INVALID_DATA);
    EXPECT_TRUE(winsim::registry::subkeys(kBase).empty());  // nothing written, no key made
    // This failure strikes while the subkey is being made, before any value is set, and its code
    // reaches the caller unchanged.
    winsim::registry::fail(winsim::registry::Operation::Create, ERROR_ACCESS_DENIED,
                           kBase + L"\\locked");
    EXPECT_EQ(m_key.SetValueI(L"locked\\v", 1), ERROR_ACCESS_DENIED);
    // 1234 stands out from the codes used elsewhere in the test, so its return shows that the
    // setter passes on what it was given. The rule applies to the base key and to the keys below
    // it.
    winsim::registry::fail(winsim::registry::Operation::Set, 1234, kBase);
    EXPECT_EQ(m_key.SetValueI(L"v", 1), 1234);
    EXPECT_EQ(m_key.SetValueS(L"free\\v", L"x"), 1234);  // the subkey lies below the base

    // An object constructed without a key refuses writes with an error, while its getters fall
    // back to the default.
    CMoEdRegistry closed;
    EXPECT_EQ(closed.SetValueI(L"v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.GetValueI(L"v", 4), 4);
}

TEST_F(RegistryTest, DeletingValuesAndSubkeys) {
    ASSERT_EQ(m_key.SetValueS(L"v", L"x"), 0);
    ASSERT_EQ(m_key.SetValueS(L"a\\b\\v", L"x"), 0);
    EXPECT_EQ(m_key.DeleteValue(L"v"), 0);
    EXPECT_EQ(m_key.DeleteValue(L"v"), ERROR_FILE_NOT_FOUND);
    // The whole text is taken as a value name in the base key, where none is called that, although
    // the setter put a value at this path.
    EXPECT_EQ(m_key.DeleteValue(L"a\\b\\v"), ERROR_FILE_NOT_FOUND);  // no subkey path here
    EXPECT_EQ(m_key.DeleteSubKey(L"a"), ERROR_ACCESS_DENIED);        // a still has b
    // Deleting a subkey does follow a path, and the value v inside b does not prevent it. Nested
    // keys have to go from the innermost outwards, because a key that has subkeys is refused.
    EXPECT_EQ(m_key.DeleteSubKey(L"a\\b"), 0);
    EXPECT_EQ(m_key.DeleteSubKey(L"a"), 0);
    EXPECT_TRUE(winsim::registry::subkeys(kBase).empty());
}

TEST_F(RegistryTest, KeysAreHandedOverNotShared) {
    // Copying moves the handle: the source is left without a key and its writes fail, while the
    // number of open handles stays at 1.
    CMoEdRegistry copy(m_key);
    EXPECT_EQ(m_key.SetValueI(L"v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(copy.SetValueI(L"v", 2), 0);
    EXPECT_EQ(winsim::registry::openHandles(), 1u);

    // openSubKey closes what the target held, whether or not it succeeds.
    CMoEdRegistry sub;
    ASSERT_EQ(copy.openSubKey(L"Child", sub), 0);
    EXPECT_EQ(winsim::registry::openHandles(), 2u);
    // Without a path the failure is not tied to one key, so creating Other is refused as well.
    winsim::registry::fail(winsim::registry::Operation::Create, ERROR_ACCESS_DENIED);
    EXPECT_EQ(copy.openSubKey(L"Other", sub), ERROR_ACCESS_DENIED);
    // The count falls from 2 to 1 because sub gave up Child although the new key could not be
    // opened. A caller must not count on the old key after a failure.
    EXPECT_EQ(winsim::registry::openHandles(), 1u);
    EXPECT_EQ(sub.SetValueI(L"v", 1), ERROR_INVALID_HANDLE);
    winsim::registry::clearFailures();
    // A key can be opened into itself.
    ASSERT_EQ(copy.openSubKey(L"Child", copy), 0);
    // The value lands under Child, so copy now stands one level lower. The parent handle has to
    // stay usable until the subkey is open and be closed after that, which keeps the count at 1.
    EXPECT_EQ(copy.SetValueI(L"w", 3), 0);
    EXPECT_TRUE(winsim::registry::value(kBase + L"\\Child", L"w"));
    EXPECT_EQ(winsim::registry::openHandles(), 1u);

    EXPECT_EQ(copy.close(), 0);
    // Closing twice reports success both times, so the destructor may follow an explicit close.
    EXPECT_EQ(copy.close(), 0);
    EXPECT_EQ(winsim::registry::openHandles(), 0u);

    // open() opens root\path without creating it.
    CMoEdRegistry root = CMoEdRegistry::REG_HKEY_CURRENT_USER();
    EXPECT_EQ(root.open(L"Software\\Test\\Child"), 0);
    EXPECT_EQ(root.GetValueI(L"w", 0), 3);
    EXPECT_EQ(root.open(L"Software\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(winsim::registry::keyExists(L"HKEY_CURRENT_USER\\Software\\Missing"));
}

TEST_F(RegistryTest, LocaleComesBackInAnyOrder) {
    // The starting locale is read rather than spelled out, so the test holds whatever the reset
    // chooses.
    const std::wstring first = winsim::locale::current(LC_CTYPE);
    const std::wstring chinese = L"Chinese (Simplified)_China.936";
    {
        CMoEdRegistry outer;
        EXPECT_EQ(winsim::locale::current(LC_CTYPE), chinese);
        { CMoEdRegistry inner; }
        // The end of the inner object must not switch back, as the outer one still relies on the
        // Chinese locale.
        EXPECT_EQ(winsim::locale::current(LC_CTYPE), chinese);
    }
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);

    // Ended out of order: the locale returns when the last one ends.
    auto* a = new CMoEdRegistry;
    // Both objects live on the heap because scopes would end them in reverse order, and the point
    // here is to end the older one first.
    auto* b = new CMoEdRegistry;
    // The object that made the switch goes first. The locale to return to must outlast it, since b
    // is the one that brings it back.
    delete a;
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), chinese);
    delete b;
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);

    // Copies, values returned by static functions and taken-over switches all give it back.
    {
        // The block mixes owners of every kind: an original, its copy, a returned object and three
        // bare switches, one copied and one assigned. A switch counted twice or forgotten would
        // leave the wrong locale behind after the brace.
        CMoEdRegistry original;
        CMoEdRegistry copy(original);
        CMoEdRegistry returned = CMoEdRegistry::REG_HKEY_LOCAL_MACHINE();
        CMoAutoSetLocale alone;
        CMoAutoSetLocale taken(alone);
        CMoAutoSetLocale assigned;
        assigned = taken;
    }
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);
    // The returned objects are not kept, so they end with their statements and must have given the
    // locale back by the check below.
    CMoEdRegistry::GetCurrentConfig();
    CMoEdRegistry::RegDialogSettingRoot();
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);

    // A locale set between two switches is what the later one gives back.
    {
        CMoEdRegistry outer;
        // The change bypasses the class. The inner object then finds English as the current
        // locale, switches to Chinese and has to return to English, while the outer one later goes
        // back to where it started.
        _wsetlocale(LC_CTYPE, L"english");
        {
            CMoEdRegistry inner;
            EXPECT_EQ(winsim::locale::current(LC_CTYPE), chinese);
        }
        // The short name "english" is reported under its full name, so the comparison needs the
        // long form.
        EXPECT_EQ(winsim::locale::current(LC_CTYPE), L"English_United States.1252");
    }
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);
}

// Taking over the key does not end the source's share in the locale: source and copy each hold the
// switch, and it is undone when the second of them ends, whichever that is.
TEST_F(RegistryTest, CopiesKeepTheLocaleUntilTheLastOneEnds) {
    const std::wstring first = winsim::locale::current(LC_CTYPE);
    const std::wstring chinese = L"Chinese (Simplified)_China.936";
    for (const bool copyEndsFirst : {true, false}) {
        SCOPED_TRACE(copyEndsFirst ? "copy ends first" : "source ends first");
        auto* source = new CMoEdRegistry;
        auto* copy = new CMoEdRegistry(*source);
        // The two conditions mirror each other, so each object is deleted exactly once in either
        // round, and the check in between sees one survivor.
        delete (copyEndsFirst ? copy : source);
        EXPECT_EQ(winsim::locale::current(LC_CTYPE), chinese);
        delete (copyEndsFirst ? source : copy);
        EXPECT_EQ(winsim::locale::current(LC_CTYPE), first);
    }
}

}  // namespace
