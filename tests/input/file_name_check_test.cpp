// The file-name check against drives mapped onto temporary folders.
#include <optional>
#include <string>
#include <vector>

#include <plinthos/file_name_check.h>

#include <host_test.h>
#include <temp_drive.h>
#include <win/current_directory.h>

namespace {

using namespace wyutads;

// Gives the tests a C and a D drive with a few known folders, and a current directory on both.
// check() runs one name through MoEdCheckFileName and collects the result, the path and the
// message for comparison.
class FileNameCheckTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        c.emplace(L'C');
        d.emplace(L'D');
        c->makeFolder(L"work\\sub");
        c->makeFolder(L"abs");
        d->makeFolder(L"there\\deep");
        // The order matters. D is given its directory first, so that "D:z.dwg" completes to
        // D:\there\z.dwg; the second call then makes C:\work the current directory, which check()
        // expects to find unchanged.
        ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\there"));
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\work"));
    }
    void TearDown() override {
        // The drives go before the base fixture is torn down, in the reverse order of their
        // creation.
        d.reset();
        c.reset();
        HostTest::TearDown();
    }

    struct Outcome {
        CheckFileResult result;
        std::wstring fullPath;
        std::wstring message;
    };
    static Outcome check(const wchar_t* name, const OdArray<OdString>& extensions = {}) {
        // Both buffers start as "-", so an output that was not written can be recognised: a valid
        // name leaves the message alone, a refused one the path.
        wchar_t fullPath[kCheckFilePathSize] = L"-";
        wchar_t message[kCheckFileMessageSize] = L"-";
        const CheckFileResult result =
            MoEdCheckFileName(name, fullPath, message, extensions, L" (suffix)");
        // The current directory is the same after every call.
        wchar_t current[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, current);
        EXPECT_STREQ(current, L"C:\\work") << (name ? name : L"null");
        return {result, fullPath, message};
    }

    std::optional<TempDrive> c;
    std::optional<TempDrive> d;
};

// All these names are accepted. Blanks around the name are dropped, "/" becomes "\", and a missing
// drive or folder is filled in from the current directory of the drive concerned: "D:deep\z.dwg"
// becomes D:\there\deep\z.dwg.
TEST_F(FileNameCheckTest, NamesAreCompletedToFullPaths) {
    struct Case {
        const wchar_t* name;
        const wchar_t* fullPath;
    };
    const Case cases[] = {
        {L" a.dwg ", L"C:\\work\\a.dwg"},
        {L"sub/b.dwg", L"C:\\work\\sub\\b.dwg"},
        {L".dwg", L"C:\\work\\.dwg"},  // no extension list: an ordinary name
        {L"C:\\abs\\x.dwg", L"C:\\abs\\x.dwg"},
        {L"\\abs\\y.dwg", L"C:\\abs\\y.dwg"},
        {L"D:z.dwg", L"D:\\there\\z.dwg"},
        {L"D:deep\\z.dwg", L"D:\\there\\deep\\z.dwg"},
        // An absolute name whose folder exists; a relative one is never taken as it is, even
        // when a folder of that name exists elsewhere.
        {L"C:\\work\\sub\\c.dwg", L"C:\\work\\sub\\c.dwg"},
    };
    for (const Case& k : cases) {
        const Outcome got = check(k.name);
        EXPECT_EQ(got.result, kFileNameValid) << k.name << " " << got.message;
        EXPECT_EQ(got.fullPath, k.fullPath) << k.name;
        EXPECT_EQ(got.message, L"-") << k.name;
    }
}

TEST_F(FileNameCheckTest, RefusedNamesSayWhy) {
    OdArray<OdString> extensions;
    // The list is in mixed case on purpose: ".dwg" is refused below as a bare extension although
    // the entry reads ".DWG", so case is ignored.
    extensions.append(L".dxf");
    extensions.append(L".DWG");
    struct Case {
        const wchar_t* name;
        CheckFileResult result;
        std::wstring message;
    };
    // One character more than the message will quote: the expected text holds only the first 259.
    const std::wstring long260(260, L'n');
    // Three blanks count as invalid, not empty, and are quoted untrimmed. "dir\" and "C:" have no
    // file part, so the caller's suffix appears in the message, with "C:" gaining a backslash
    // first. A missing folder is reported by its completed path: "none\x.dwg" gives C:\work\none\.
    const Case cases[] = {
        {nullptr, kFileNameEmpty, L"文件名不能为空！"},
        {L"", kFileNameEmpty, L"文件名不能为空！"},
        {L"~x", kFileNameTilde, L"\n\"~x\":  无效文件名。"},
        {L"   ", kFileNameInvalid, L"\n\"   \":  无效文件名。"},
        {long260.c_str(), kFileNameInvalid,
         L"\n\"" + long260.substr(0, 259) + L"\":  无效文件名。"},
        {L"a*b.dwg", kFileNameInvalid, L"\n\"a*b.dwg\":  无效文件名。"},
        {L"a\"b", kFileNameInvalid, L"\n\"a\"b\":  无效文件名。"},
        {L"ab:c", kFileNameInvalid, L"\n\"ab:c\":  无效文件名。"},
        {L"\\:x", kFileNameInvalid, L"\n\"\\:x\":  无效文件名。"},
        {L".dwg", kFileNameInvalid, L"\n\".dwg\":  无效文件名。"},
        {L"dir\\", kFileNameInvalid, L"\n\"dir\\ (suffix)\":  无效文件名。"},
        {L"C:", kFileNameInvalid, L"\n\"C:\\ (suffix)\":  无效文件名。"},
        {L"C:\\none\\x.dwg", kFileFolderMissing, L"\n路径不存在: C:\\none\\ \n请给出正确路径。"},
        {L"none\\x.dwg", kFileFolderMissing, L"\n路径不存在: C:\\work\\none\\ \n请给出正确路径。"},
        {L"\\none\\x.dwg", kFileFolderMissing, L"\n路径不存在: C:\\none\\ \n请给出正确路径。"},
        {L"D:none\\x.dwg", kFileFolderMissing,
         L"\n路径不存在: D:\\there\\none\\ \n请给出正确路径。"},
        {L"Q:x.dwg", kFileFolderMissing, L"\n路径不存在: Q:\\ \n请给出正确路径。"},
    };
    for (const Case& k : cases) {
        const Outcome got = check(k.name, extensions);
        EXPECT_EQ(got.result, k.result) << (k.name ? k.name : L"null");
        EXPECT_EQ(got.message, k.message) << (k.name ? k.name : L"null");
        EXPECT_EQ(got.fullPath, L"-") << (k.name ? k.name : L"null");
    }
}

TEST_F(FileNameCheckTest, OverLongPathsAndMessagesAreCut) {
    // A name that fits, completed to a path that does not: the part to append is named.
    const std::wstring name = std::wstring(255, L'f') + L".dwg";
    const Outcome got = check(name.c_str());
    EXPECT_EQ(got.result, kFileNameInvalid);
    EXPECT_EQ(got.message, L"\n\"" + name + L"\":  无效文件名。");

    // The longest message with a long suffix still fits the documented buffer.
    const std::wstring suffix(2000, L's');
    wchar_t message[kCheckFileMessageSize];
    OdArray<OdString> none;
    EXPECT_EQ(MoEdCheckFileName2(L"dir\\", nullptr, none, suffix.c_str(), message),
              kFileNameInvalid);
    // The text fills the buffer except for one place, which holds the terminating null, so the
    // 2000-character suffix is cut, not written past the end.
    EXPECT_EQ(std::wstring(message).size(), static_cast<std::size_t>(kCheckFileMessageSize - 1));
    // Both output buffers and the suffix may be null when the caller only wants the result.
    EXPECT_EQ(MoEdCheckFileName(L"a.dwg", nullptr, nullptr, none, nullptr), kFileNameValid);
}

}  // namespace
