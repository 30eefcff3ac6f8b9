// The in-memory registry and CRegKey: names without regard to case, the error codes,
// injected failures, handle bookkeeping, and saving and loading the hive.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <temp_folder.h>
#include <win/reg_key.h>
#include <win/registry.h>
#include <winsim/registry.h>

namespace {

// The tests drive the Windows registry functions and CRegKey, then look at the outcome through
// winsim::registry, which takes full key paths and needs no handle. The second route keeps a
// mistake in the handle code from hiding itself.
class RegistryHiveTest : public testing::Test {
  protected:
    void SetUp() override { winsim::registry::reset(); }
    // Counting has to come before the reset, which invalidates open handles and brings the count
    // to zero.
    void TearDown() override {
        EXPECT_EQ(winsim::registry::openHandles(), 0u) << "a handle was left open";
        winsim::registry::reset();
    }

    // The size is given in bytes and includes the terminator: "first" is stored as (5 + 1) *
    // sizeof(wchar_t). The error code goes back to the caller so that refused writes can be tested
    // too.
    static LONG setString(HKEY key, const wchar_t* name, const std::wstring& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
};

TEST_F(RegistryHiveTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // One call makes the missing levels Software and Maker as well, and the disposition tells
    // whether the last level was new.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Maker\\App", 0, nullptr, 0,
                              KEY_READ | KEY_WRITE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(setString(key, L"Title", L"first"), ERROR_SUCCESS);
    // This replaces the data of the value above and adds no second one; the name stays as first
    // written, Title.
    ASSERT_EQ(setString(key, L"TITLE", L"second"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\maker\\APP", 0, nullptr, 0, KEY_READ,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    wchar_t text[16] = {};
    // The size counts bytes in both directions. It goes in as the room of 16 characters and comes
    // back as 7, "second" with its terminator.
    DWORD size = sizeof(text);
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"title", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(text, L"second");
    EXPECT_EQ(size, 7 * sizeof(wchar_t));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // A single entry in each list shows that the other spellings made no duplicates, and its
    // spelling is that of the first creation.
    EXPECT_EQ(winsim::registry::subkeys(L"HKEY_CURRENT_USER\\software\\MAKER"),
              std::vector<std::wstring>{L"App"});
    EXPECT_EQ(winsim::registry::valueNames(L"HKEY_CURRENT_USER\\Software\\Maker\\App"),
              std::vector<std::wstring>{L"Title"});
}

TEST_F(RegistryHiveTest, ErrorCodes) {
    // Creating A\B creates A too, which gives the tests below a key that has both a subkey and a
    // value.
    winsim::registry::putKey(L"HKEY_CURRENT_USER\\A\\B");
    winsim::registry::putString(L"HKEY_CURRENT_USER\\A", L"text", L"abcdef");
    HKEY key = nullptr;

    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Missing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // A leading backslash or an empty level is an error of the path itself, reported as such
    // although A and A\B exist.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"\\A", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A\\\\B", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x77), L"A", 0, KEY_READ, &key),
              ERROR_INVALID_HANDLE);
    // A key that still has subkeys is not deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A\\Missing"), ERROR_FILE_NOT_FOUND);

    // The rights asked for here matter further down: with KEY_READ alone, setting and deleting are
    // refused.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"a", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Too small a buffer: 234 with the size needed, the buffer untouched.
    wchar_t small[3] = {L'x', L'x', L'x'};
    // Three characters are offered where "abcdef" needs seven with its terminator, and the call
    // writes the needed byte count back into size.
    DWORD size = sizeof(small);
    EXPECT_EQ(
        RegQueryValueExW(key, L"text", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 7 * sizeof(wchar_t));
    EXPECT_EQ(small[0], L'x');
    // A null buffer asks only about the value, and a missing one is still reported as not found.
    EXPECT_EQ(RegQueryValueExW(key, L"other", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // The handle was opened for reading only.
    EXPECT_EQ(setString(key, L"text", L"no"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(key, L"text"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Closed handles are no handles.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(key, L"text", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
}

TEST_F(RegistryHiveTest, DeletedKeyAndPredefinedRoots) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The key is deleted while a handle to it is open. That handle remains valid for closing and
    // still counts as open, but a write through it is answered with ERROR_KEY_DELETED.
    EXPECT_EQ(RegDeleteKeyExW(HKEY_CURRENT_USER, L"GONE", 0, 0), ERROR_SUCCESS);
    EXPECT_FALSE(winsim::registry::keyExists(L"HKEY_CURRENT_USER\\Gone"));
    EXPECT_EQ(setString(key, L"v", L"x"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // An empty path hands a predefined key back as itself; closing it is harmless.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, HKEY_CURRENT_USER);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    // Writing still works after the root was closed, so closing a predefined key has no effect on
    // it. The empty name addresses the unnamed value.
    EXPECT_EQ(setString(HKEY_CURRENT_USER, L"", L"default"), ERROR_SUCCESS);
    EXPECT_EQ(winsim::registry::value(L"HKEY_CURRENT_USER", L"")->text(), L"default");
}

TEST_F(RegistryHiveTest, InjectedFailuresHitOnlyTheirKeys) {
    // A rule consists of an operation, the code to return and a key; it covers that key and
    // everything below it, whatever the case of the name.
    winsim::registry::fail(winsim::registry::Operation::Create, ERROR_ACCESS_DENIED,
                           L"HKEY_CURRENT_USER\\Locked");
    winsim::registry::fail(winsim::registry::Operation::Set, ERROR_INVALID_DATA,
                           L"HKEY_CURRENT_USER\\ReadOnly");
    HKEY key = nullptr;
    // The outer level is refused before the inner one is reached, so not even Locked is left
    // behind.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"locked\\inner", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_FALSE(winsim::registry::keyExists(L"HKEY_CURRENT_USER\\Locked"));
    // "LockedOut" is not below "Locked".
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"LockedOut", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The rule for ReadOnly concerns setting only, so creating the key succeeds and the failure
    // shows at the first write.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"ReadOnly", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(setString(key, L"v", L"x"), ERROR_INVALID_DATA);
    // An injected failure stops the operation itself and does more than change the returned code,
    // so no value appears.
    EXPECT_FALSE(winsim::registry::value(L"HKEY_CURRENT_USER\\ReadOnly", L"v"));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    winsim::registry::clearFailures();
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Locked", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// The reset brings the count from 1 to 0 and the old handle is refused afterwards, so it needs no
// closing. This is also why the fixtures check for leaks before they reset.
TEST_F(RegistryHiveTest, ResetInvalidatesOpenHandles) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(winsim::registry::openHandles(), 1u);
    winsim::registry::reset();
    EXPECT_EQ(winsim::registry::openHandles(), 0u);
    EXPECT_EQ(setString(key, L"v", L"x"), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(winsim::registry::keyExists(L"HKEY_CURRENT_USER\\K"));
}

TEST_F(RegistryHiveTest, SavedHiveLoadsBackExactly) {
    // The path holds a blank, a percent sign and two characters outside ASCII, all of which have
    // to survive the text file.
    const std::wstring path = L"HKEY_CURRENT_USER\\Software\\100% sure\\\u8BBE\u7F6E";
    // A blank at the end of a name and a line break inside the data would be lost or misread if
    // they were written raw into a file of lines.
    winsim::registry::putString(path, L"name with trailing blank ", L"line1\nline2");
    winsim::registry::putString(path, L"", L"%TEMP%\\x", REG_EXPAND_SZ);
    winsim::registry::putDword(path, L"count", 42);
    const double real = 2.5;
    winsim::registry::putValue(path, L"real", REG_BINARY, &real, sizeof(real));
    // Empty data is not the same as an absent value, so it has to be saved as a value of its own.
    winsim::registry::putValue(path, L"empty", REG_BINARY, nullptr, 0);
    // A key without values, under another root, shows that keys are saved for themselves and not
    // just as the place of a value.
    winsim::registry::putKey(L"HKEY_LOCAL_MACHINE\\Empty\\Key");

    const std::string file = (testsupport::processTempFolder() / "registry_test.reg").string();
    ASSERT_TRUE(winsim::registry::save(file));
    // The hive is emptied in between, so whatever is found afterwards came from the file.
    winsim::registry::reset();
    ASSERT_TRUE(winsim::registry::load(file));

    EXPECT_EQ(winsim::registry::value(path, L"NAME WITH TRAILING BLANK ")->text(), L"line1\nline2");
    // The lookup ignores case, so the stored name is compared separately to see that spelling and
    // trailing blank came back.
    EXPECT_EQ(winsim::registry::value(path, L"name with trailing blank ")->name,
              L"name with trailing blank ");
    const auto expand = winsim::registry::value(path, L"");
    ASSERT_TRUE(expand);
    EXPECT_EQ(expand->type, REG_EXPAND_SZ);
    EXPECT_EQ(expand->text(), L"%TEMP%\\x");
    EXPECT_EQ(winsim::registry::value(path, L"count")->dword(), 42u);
    const auto binary = winsim::registry::value(path, L"real");
    ASSERT_TRUE(binary);
    // The size is asserted before the bytes are read as a double, since shorter data would be read
    // past its end.
    ASSERT_EQ(binary->data.size(), sizeof(double));
    EXPECT_EQ(*reinterpret_cast<const double*>(binary->data.data()), 2.5);
    EXPECT_TRUE(winsim::registry::value(path, L"empty")->data.empty());
    EXPECT_TRUE(winsim::registry::keyExists(L"HKEY_LOCAL_MACHINE\\Empty\\Key"));

    // A damaged file leaves the hive as it is.
    {
        // The bad line is appended after well-formed ones. Loading therefore meets good content
        // first and must not apply it before the whole file has been accepted.
        std::ofstream out(file, std::ios::app);
        out << "value 1 ZZ broken\n";
    }
    // This key was made after saving and is not in the file; it would vanish if a failed load had
    // cleared or replaced the hive.
    winsim::registry::putDword(L"HKEY_CURRENT_USER\\Kept", L"v", 1);
    EXPECT_FALSE(winsim::registry::load(file));
    EXPECT_TRUE(winsim::registry::value(L"HKEY_CURRENT_USER\\Kept", L"v"));
    EXPECT_FALSE(winsim::registry::load(file + ".missing"));
    std::remove(file.c_str());
}

// The inner block ends the three objects before the last count, so that the count covers what
// their destructors release.
TEST_F(RegistryHiveTest, RegKeyOwnsItsHandle) {
    {
        CRegKey first;
        ASSERT_EQ(first.Create(HKEY_CURRENT_USER, L"Owned"), ERROR_SUCCESS);
        EXPECT_EQ(winsim::registry::openHandles(), 1u);
        CRegKey second(first);  // takes the key over
        // Copying empties the source, which leaves one owner for the handle. Closing the emptied
        // object still reports success, so a repeated close does no harm.
        EXPECT_EQ(first.m_hKey, nullptr);
        EXPECT_EQ(first.Close(), ERROR_SUCCESS);
        EXPECT_EQ(second.SetStringValue(L"s", L"text"), ERROR_SUCCESS);
        CRegKey third;
        ASSERT_EQ(third.Open(HKEY_CURRENT_USER, L"Owned", KEY_READ | KEY_WOW64_64KEY),
                  ERROR_SUCCESS);
        // The registry view flag is kept in the object, apart from the other access rights.
        EXPECT_EQ(third.m_samWOW64, KEY_WOW64_64KEY);
        second = third;  // closes its own key, takes the other's
        // Two handles were open before the assignment. The one of second is closed and the one of
        // third moves over, which leaves 1.
        EXPECT_EQ(winsim::registry::openHandles(), 1u);
    }
    EXPECT_EQ(winsim::registry::openHandles(), 0u);
}

TEST_F(RegistryHiveTest, RegKeyTypedAccess) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, L"Typed"), ERROR_SUCCESS);
    // A null text is refused before anything is stored, so the value does not come into being.
    EXPECT_EQ(key.SetStringValue(L"s", nullptr), ERROR_INVALID_DATA);
    EXPECT_FALSE(winsim::registry::value(L"HKEY_CURRENT_USER\\Typed", L"s"));
    ASSERT_EQ(key.SetStringValue(L"s", L"abc"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(L"d", 7), ERROR_SUCCESS);

    wchar_t text[8] = {};
    // Here the count is in characters, unlike the byte size of RegQueryValueExW, and it includes
    // the terminator: "abc" gives 4.
    ULONG chars = 8;
    ASSERT_EQ(key.QueryStringValue(L"S", text, &chars), ERROR_SUCCESS);
    EXPECT_STREQ(text, L"abc");
    EXPECT_EQ(chars, 4u);
    // Room for 2 is too little, and the count comes back as the 4 that are needed. Since the call
    // overwrites it, it has to be set again before the next query.
    chars = 2;
    EXPECT_EQ(key.QueryStringValue(L"s", text, &chars), ERROR_MORE_DATA);
    EXPECT_EQ(chars, 4u);
    chars = 8;
    EXPECT_EQ(key.QueryStringValue(L"d", text, &chars), ERROR_INVALID_DATA);

    DWORD number = 0;
    ASSERT_EQ(key.QueryDWORDValue(L"d", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    // Four bytes would fill a DWORD exactly, yet the query is refused: the stored type counts, not
    // the size. The number keeps the 0 set before the call.
    ASSERT_EQ(key.SetBinaryValue(L"d4", "\1\2\3\4", 4), ERROR_SUCCESS);
    number = 0;
    EXPECT_EQ(key.QueryDWORDValue(L"d4", number), ERROR_INVALID_DATA);
    EXPECT_EQ(number, 0u);

    // A stored text without its terminator is refused.
    winsim::registry::putValue(L"HKEY_CURRENT_USER\\Typed", L"raw", REG_SZ, L"ab",
                               2 * sizeof(wchar_t));
    chars = 8;
    EXPECT_EQ(key.QueryStringValue(L"raw", text, &chars), ERROR_INVALID_DATA);

    CRegKey sub;
    ASSERT_EQ(sub.Create(key, L"Child"), ERROR_SUCCESS);
    EXPECT_EQ(sub.Close(), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteSubKey(L"child"), ERROR_SUCCESS);
    // The second deletion finds nothing, which confirms that the first one, spelled with a small
    // c, removed Child.
    EXPECT_EQ(key.DeleteSubKey(L"child"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.DeleteValue(L"s"), ERROR_SUCCESS);
    EXPECT_EQ(key.DeleteValue(L"s"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
