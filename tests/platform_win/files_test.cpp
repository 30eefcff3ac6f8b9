// The mapped file system: files and folders, searches, the current directory and the path
// functions, on a drive mapped onto a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <win/current_directory.h>
#include <win/file_find.h>
#include <win/files.h>
#include <win/shell_path.h>
#include <win/split_path.h>
#include <winsim/files.h>

#include "temp_drive.h"

namespace {

class FilesTest : public ::testing::Test {
  protected:
    // Runs after the test body's local CFileFind objects are destroyed, so a count other than 0
    // means a search was left open. The drive is still mapped at this point.
    void TearDown() override { EXPECT_EQ(winsim::files::openSearches(), 0); }

    TempDrive drive;
};

// Every entry CFileFind lists for `pattern`, as "name" or "name/" for folders.
std::vector<std::wstring> listed(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern.c_str());
    // FindFile only starts the search; the first entry becomes current with the first
    // FindNextFile. That call returns FALSE when it delivers the last entry, so the name is read
    // before the result is tested, or the last one would be lost.
    while (more) {
        more = finder.FindNextFile();
        names.push_back(std::wstring(finder.GetFileName()) + (finder.IsDirectory() ? L"/" : L""));
    }
    return names;
}

TEST_F(FilesTest, FailuresGiveWindowsErrorCodes) {
    drive.makeFolder(L"full\\inner");
    drive.makeFile(L"file.txt");
    const std::wstring full = drive.path(L"full");
    const std::wstring file = drive.path(L"file.txt");
    const std::wstring missing = drive.path(L"missing");
    const std::wstring missingBelow = drive.path(L"missing\\x");
    const std::wstring root = drive.path();
    // Each call's result and last error beside the error expected; a braced list runs the
    // calls in order.
    struct Outcome {
        BOOL result;
        DWORD error;
        DWORD expected;
    };
    // The call is evaluated as an argument before the body runs, so GetLastError reads the code
    // that this call left.
    const auto outcome = [](BOOL result, DWORD expected) {
        return Outcome{result, GetLastError(), expected};
    };
    // A missing last component gives ERROR_FILE_NOT_FOUND, as for "missing", while a missing
    // parent or an unmapped drive gives ERROR_PATH_NOT_FOUND, as for "missing\x" and "Q:\a". Using
    // the wrong call for the kind of entry has its own codes: RemoveDirectoryW on a file gives
    // ERROR_DIRECTORY, and DeleteFileW on a folder gives ERROR_ACCESS_DENIED.
    const Outcome outcomes[] = {
        outcome(CreateDirectoryW(full.c_str(), nullptr), ERROR_ALREADY_EXISTS),
        outcome(CreateDirectoryW(missingBelow.c_str(), nullptr), ERROR_PATH_NOT_FOUND),
        outcome(CreateDirectoryW(L"Q:\\a", nullptr), ERROR_PATH_NOT_FOUND),
        outcome(CreateDirectoryW(L"", nullptr), ERROR_PATH_NOT_FOUND),
        outcome(RemoveDirectoryW(full.c_str()), ERROR_DIR_NOT_EMPTY),
        outcome(RemoveDirectoryW(file.c_str()), ERROR_DIRECTORY),
        outcome(RemoveDirectoryW(root.c_str()), ERROR_ACCESS_DENIED),
        outcome(RemoveDirectoryW(missing.c_str()), ERROR_FILE_NOT_FOUND),
        outcome(DeleteFileW(full.c_str()), ERROR_ACCESS_DENIED),
        outcome(DeleteFileW(missing.c_str()), ERROR_FILE_NOT_FOUND),
        outcome(DeleteFileW(missingBelow.c_str()), ERROR_PATH_NOT_FOUND),
        outcome(DeleteFileW(nullptr), ERROR_INVALID_PARAMETER),
        outcome(SetFileAttributesW(missing.c_str(), FILE_ATTRIBUTE_NORMAL), ERROR_FILE_NOT_FOUND),
    };
    // The calls have already run; the index in the message identifies the row that failed.
    for (std::size_t i = 0; i < std::size(outcomes); ++i) {
        EXPECT_FALSE(outcomes[i].result) << "call " << i;
        EXPECT_EQ(outcomes[i].error, outcomes[i].expected) << "call " << i;
    }
    // This function reports failure through a special value instead of FALSE, so it does not fit
    // the table above.
    EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The refused calls must have left the folder and the file in place.
    EXPECT_TRUE(drive.exists(L"full\\inner"));
    EXPECT_TRUE(drive.exists(L"file.txt"));
}

TEST_F(FilesTest, FoldersAreMadeAndRemovedOneLevelAtATime) {
    EXPECT_TRUE(CreateDirectoryW(drive.path(L"a").c_str(), nullptr));
    // A forward slash is accepted as a separator, and a trailing backslash is accepted in the
    // removal below.
    EXPECT_TRUE(CreateDirectoryW((drive.path(L"a") + L"/b").c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesW(drive.path(L"a\\b").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(drive.path(L"a\\b\\").c_str()));
    // Possible only after "b" is gone, since a folder that is not empty is refused.
    EXPECT_TRUE(RemoveDirectoryW(drive.path(L"a").c_str()));
    EXPECT_FALSE(drive.exists(L"a"));
}

TEST_F(FilesTest, ReadOnlyFilesRefuseDeletionUntilMadeNormal) {
    drive.makeFile(L"r.txt");
    const std::wstring file = drive.path(L"r.txt");
    // FILE_ATTRIBUTE_NORMAL means that no other attribute is set, so setting it later clears the
    // read-only mark and allows the deletion.
    EXPECT_EQ(GetFileAttributesW(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(file.c_str()));
    EXPECT_FALSE(drive.exists(L"r.txt"));

    // Not honoured on folders, as on Windows.
    drive.makeFolder(L"d");
    // The call succeeds, yet the attribute does not appear when read back.
    EXPECT_TRUE(SetFileAttributesW(drive.path(L"d").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(drive.path(L"d").c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FilesTest, LinksAreRemovedNeverFollowed) {
    drive.makeFile(L"target\\keep.txt");
    drive.makeFile(L"plain.txt");
    // The links are made on the host side, from the host paths behind the drive.
    ASSERT_EQ(symlink(drive.host(L"target").c_str(), drive.host(L"folderLink").c_str()), 0);
    ASSERT_EQ(symlink(drive.host(L"plain.txt").c_str(), drive.host(L"fileLink").c_str()), 0);
    const std::wstring folderLink = drive.path(L"folderLink");
    const std::wstring fileLink = drive.path(L"fileLink");

    // A link shows the kind of its target plus the reparse-point mark.
    EXPECT_EQ(GetFileAttributesW(folderLink.c_str()),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so a file link carries the archive attribute
    // beside the mark.
    EXPECT_EQ(GetFileAttributesW(fileLink.c_str()),
              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT);

    // The link keeps no attributes: the file it leads to stays writable.
    EXPECT_TRUE(SetFileAttributesW(fileLink.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(drive.path(L"plain.txt").c_str()), FILE_ATTRIBUTE_NORMAL);

    // A link to a folder counts as a folder: DeleteFileW refuses it and RemoveDirectoryW takes it.
    // The target is not empty, so following the link would have failed with ERROR_DIR_NOT_EMPTY.
    EXPECT_FALSE(DeleteFileW(folderLink.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(RemoveDirectoryW(folderLink.c_str()));
    EXPECT_TRUE(DeleteFileW(fileLink.c_str()));
    EXPECT_FALSE(drive.exists(L"folderLink"));
    EXPECT_FALSE(drive.exists(L"fileLink"));
    EXPECT_TRUE(drive.exists(L"target\\keep.txt"));
    EXPECT_TRUE(drive.exists(L"plain.txt"));
}

TEST_F(FilesTest, SearchesListDotsFirstThenNamesByUpperCase) {
    drive.makeFolder(L"dir\\Sub");
    drive.makeFile(L"dir\\b.txt");
    drive.makeFile(L"dir\\A.txt");
    drive.makeFile(L"dir\\_x");
    drive.makeFile(L"dir\\c.dwg.bak");
    drive.makeFile(L"top.txt");

    const std::wstring dir = drive.path(L"dir\\");
    // Names are ordered as if in upper case: '_' (95) comes after 'S' (83), so "_x" is last.
    // Folding to lower case would put it first.
    EXPECT_EQ(listed(dir + L"*.*"), (std::vector<std::wstring>{L"./", L"../", L"A.txt", L"b.txt",
                                                               L"c.dwg.bak", L"Sub/", L"_x"}));
    // A drive's root has no dots.
    EXPECT_EQ(listed(drive.path(L"*")), (std::vector<std::wstring>{L"dir/", L"top.txt"}));

    struct Case {
        const wchar_t* pattern;
        std::vector<std::wstring> names;
    };
    // Matching ignores case. "Sub.*" also matches a name without a dot, and "*." selects names
    // without an extension, the two dot entries included. "*.bak" and "c.*" both match
    // "c.dwg.bak", as a star may span further dots. With "z*" nothing matches, so FindFile fails
    // and the list stays empty.
    const Case cases[] = {
        {L"*.TXT", {L"A.txt", L"b.txt"}},
        {L"?.txt", {L"A.txt", L"b.txt"}},
        {L"*.bak", {L"c.dwg.bak"}},
        {L"c.*", {L"c.dwg.bak"}},
        {L"sub", {L"Sub/"}},
        {L"Sub.*", {L"Sub/"}},
        {L"*.", {L"./", L"../", L"Sub/", L"_x"}},
        {L"*b*", {L"b.txt", L"c.dwg.bak", L"Sub/"}},
        {L"z*", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listed(dir + c.pattern), c.names) << c.pattern;
    }
}

TEST_F(FilesTest, FileFindReportsPathsAndAttributes) {
    drive.makeFile(L"dir\\plan.dwg", "12345");
    ASSERT_TRUE(SetFileAttributesW(drive.path(L"dir\\plan.dwg").c_str(), FILE_ATTRIBUTE_READONLY));

    CFileFind finder;
    // Before a search the accessors give an empty path and FALSE.
    EXPECT_EQ(finder.GetFilePath(), CString());
    EXPECT_FALSE(finder.IsDirectory());
    // The pattern mixes forward slashes and a "." component; the root and path reported below are
    // in normal form, "C:\dir".
    ASSERT_TRUE(finder.FindFile(L"C:/dir/./plan.*"));
    // FALSE here says that nothing follows. The single match is now current, and the accessors
    // describe it.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), CString(L"plan.dwg"));
    EXPECT_EQ(finder.GetFileTitle(), CString(L"plan"));
    EXPECT_EQ(finder.GetRoot(), CString(L"C:\\dir"));
    EXPECT_EQ(finder.GetFilePath(), CString(L"C:\\dir\\plan.dwg"));
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_TRUE(finder.IsReadOnly());
    EXPECT_FALSE(finder.IsDots());
    EXPECT_FALSE(finder.FindNextFile());

    // The same finder is reused without Close. The drive root already ends in a backslash, so the
    // path must come out as "C:\dir" without a doubled one.
    ASSERT_TRUE(finder.FindFile(L"C:\\*.*"));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFilePath(), CString(L"C:\\dir"));
    EXPECT_TRUE(finder.IsDirectory());

    ASSERT_TRUE(finder.FindFile(L"C:\\dir\\*"));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDots());
    // One search is open, so those started earlier on this finder have been closed by now.
    EXPECT_EQ(winsim::files::openSearches(), 1);
    finder.Close();
    EXPECT_EQ(winsim::files::openSearches(), 0);

    // A folder without a match and a folder that does not exist give different codes.
    EXPECT_FALSE(finder.FindFile(L"C:\\dir\\*.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(finder.FindFile(L"C:\\none\\*.*"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // A pattern ending in a backslash has no name to match and is refused; FindNextFile then has
    // no search to continue.
    EXPECT_FALSE(finder.FindFile(L"C:\\dir\\"));
    EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FilesTest, CurrentDirectoryIsKeptPerDrive) {
    TempDrive second(L'D');
    drive.makeFolder(L"work\\deep");
    second.makeFolder(L"other");
    drive.makeFile(L"work\\plain.txt");

    // The trailing backslash is dropped, leaving the 7 characters of "C:\work". A successful read
    // returns 7, while a short buffer returns 8.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\work\\"));
    wchar_t buffer[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 7u);
    EXPECT_STREQ(buffer, L"C:\\work");
    // Too small: the size needed, with the terminator, and nothing copied.
    wchar_t small[4] = L"abc";
    EXPECT_EQ(GetCurrentDirectoryW(4, small), 8u);
    EXPECT_STREQ(small, L"abc");

    // Relative paths, from the current directory.
    EXPECT_TRUE(CreateDirectoryW(L"made", nullptr));
    EXPECT_TRUE(drive.exists(L"work\\made"));
    // Resolves back to "C:\work", so the directory stays the same for the steps that follow.
    EXPECT_TRUE(SetCurrentDirectoryW(L"deep\\.."));

    // Makes D: the current drive, while C: keeps "C:\work" as its own directory.
    ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\other"));
    // "C:x" is relative to drive C:'s own directory, "\\x" to the current drive's root.
    EXPECT_TRUE(CreateDirectoryW(L"C:fromD", nullptr));
    EXPECT_TRUE(drive.exists(L"work\\fromD"));
    EXPECT_TRUE(CreateDirectoryW(L"\\atRoot", nullptr));
    EXPECT_TRUE(second.exists(L"atRoot"));
    // A drive letter alone returns to the directory remembered for that drive.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:"));
    GetCurrentDirectoryW(MAX_PATH, buffer);
    EXPECT_STREQ(buffer, L"C:\\work");

    LPWSTR filePart = nullptr;
    // The path is resolved as text: "..", taken from "C:\work", leads to the root and "."
    // disappears, giving the 10 characters of "C:\a\b.txt", although no such folder exists.
    EXPECT_EQ(GetFullPathNameW(L"..\\a\\.\\b.txt", MAX_PATH, buffer, &filePart), 10u);
    EXPECT_STREQ(buffer, L"C:\\a\\b.txt");
    EXPECT_STREQ(filePart, L"b.txt");
    // A path ending in a backslash has no file part, so the pointer left by the previous call must
    // be set to null.
    EXPECT_GT(GetFullPathNameW(L"x\\", MAX_PATH, buffer, &filePart), 0u);
    EXPECT_STREQ(buffer, L"C:\\work\\x\\");
    EXPECT_EQ(filePart, nullptr);

    EXPECT_FALSE(SetCurrentDirectoryW(L"C:\\work\\plain.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(SetCurrentDirectoryW(L"C:\\nowhere"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Neither failed change may move the current directory.
    GetCurrentDirectoryW(MAX_PATH, buffer);
    EXPECT_STREQ(buffer, L"C:\\work");
}

TEST_F(FilesTest, NothingOutsideTheMappedDrivesIsReached) {
    // The host process's folder lies on no drive, so there is no current directory, and
    // neither a relative nor a root-relative path reaches the disk.
    wchar_t buffer[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    for (const wchar_t* path : {L"Z:\\", L"Z:\\tmp", L"\\tmp", L"tmp", L"..\\.."}) {
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES)
            << std::string(path, path + std::wcslen(path));
    }
    EXPECT_FALSE(CreateDirectoryW(L"plinthos-never-made", nullptr));
    // Asks the host directly, to show that the refused call created no folder in the process's
    // real directory.
    EXPECT_EQ(access("plinthos-never-made", F_OK), -1);
}

TEST(SplitPath, SplitsDriveFolderNameAndExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* drive;
        const wchar_t* dir;
        const wchar_t* fname;
        const wchar_t* ext;
    };
    // The folder keeps its closing separator and the extension keeps its dot. Only the last dot
    // after the last separator starts the extension: "a.b/c.d.e" gives "c.d" and ".e", and the dot
    // in "a.b" does not count. A name that starts with its only dot, as ".hidden", is all
    // extension.
    const Case cases[] = {
        {L"C:\\Program Files\\host\\morl.exe", L"C:", L"\\Program Files\\host\\", L"morl", L".exe"},
        {L"C:morl", L"C:", L"", L"morl", L""},
        {L"a.b/c.d.e", L"", L"a.b/", L"c.d", L".e"},
        {L"\\dir\\", L"", L"\\dir\\", L"", L""},
        {L".hidden", L"", L"", L"", L".hidden"},
        {L"", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _wsplitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
    // Null buffers are skipped; a folder longer than its buffer is cut to fit.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'd') + L"\\f.txt";
    // The folder part is 302 characters: 300 letters and a backslash on either side. It is cut to
    // _MAX_DIR - 1 plus the terminator, and the extension is still found whole.
    wchar_t dir[_MAX_DIR];
    wchar_t ext[_MAX_EXT];
    _wsplitpath(longPath.c_str(), nullptr, dir, nullptr, ext);
    EXPECT_EQ(std::wstring(dir).size(), static_cast<std::size_t>(_MAX_DIR - 1));
    EXPECT_STREQ(ext, L".txt");
}

TEST_F(FilesTest, ShellPathFunctions) {
    drive.makeFile(L"f.txt");
    EXPECT_TRUE(PathFileExistsW(drive.path(L"f.txt").c_str()));
    // The root folder counts as existing, so the check is not limited to files.
    EXPECT_TRUE(PathFileExistsW(drive.path().c_str()));
    EXPECT_FALSE(PathFileExistsW(drive.path(L"g.txt").c_str()));
    EXPECT_FALSE(PathFileExistsW(nullptr));

    struct Case {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* result;
    };
    // An extension already present is kept, and a dot in a folder name does not count as one.
    // Neither does ". v2", because of the space after its dot. A null extension stands for ".exe".
    const Case cases[] = {
        {L"C:\\a\\plan", L".dwg", L"C:\\a\\plan.dwg"},
        {L"C:\\a\\plan.dxf", L".dwg", L"C:\\a\\plan.dxf"},
        {L"C:\\a.b\\plan", L".dwg", L"C:\\a.b\\plan.dwg"},
        {L"C:\\a\\plan. v2", L".dwg", L"C:\\a\\plan. v2.dwg"},
        {L"C:\\a\\tool", nullptr, L"C:\\a\\tool.exe"},
    };
    for (const Case& c : cases) {
        // PathAddExtensionW takes no buffer size, so the buffer has to hold MAX_PATH characters.
        wchar_t buffer[MAX_PATH];
        std::wcscpy(buffer, c.path);
        // TRUE is returned even when the path already had an extension and stays as it was.
        EXPECT_TRUE(PathAddExtensionW(buffer, c.extension)) << c.path;
        EXPECT_STREQ(buffer, c.result) << c.path;
    }
    wchar_t full[MAX_PATH];
    // MAX_PATH is 260, so this is 257 characters; ".dwg" would make 261 before the terminator. The
    // call must refuse and leave the path unchanged.
    const std::wstring nearlyFull(MAX_PATH - 3, L'n');
    std::wcscpy(full, nearlyFull.c_str());
    EXPECT_FALSE(PathAddExtensionW(full, L".dwg"));
    EXPECT_EQ(std::wstring(full), nearlyFull);
}

}  // namespace
