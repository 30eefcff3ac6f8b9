// Files and search paths: path texts, folder trees on a drive mapped onto a temporary folder,
// and the search folders with the report of a file that was not found.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plinthos/file_paths.h>

#include <host/documents.h>
#include <host_test.h>
#include <hostsim/documents.h>
#include <hostsim/environment_values.h>
#include <hostsim/screen.h>
#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <temp_drive.h>
#include <win/current_directory.h>
#include <win/files.h>
#include <winsim/paths.h>

namespace {

// Turns the host's string arrays into standard vectors, which the test framework can compare whole
// and print when they differ.
std::vector<std::wstring> toVector(const OdArray<OdString>& folders) {
    std::vector<std::wstring> result;
    for (const OdString& folder : folders) {
        result.emplace_back(folder.c_str());
    }
    return result;
}

std::vector<std::wstring> toVector(const CStringArray& paths) {
    std::vector<std::wstring> result;
    for (int i = 0; i < paths.GetSize(); ++i) {
        result.emplace_back(paths[i].GetString());
    }
    return result;
}

// Runs six path functions over one table, because they disagree on purpose. Folder and file name
// split at backslashes alone, so a/b is one name, while the last-child function also splits at a
// slash and returns b.
TEST(FilePaths, PathTextsSplitAtTheLastSeparator) {
    struct Case {
        const wchar_t* path;
        const wchar_t* dir;
        const wchar_t* name;
        int hasExt;
        const wchar_t* ext;
        const wchar_t* trimmed;
        const wchar_t* last;
    };
    const Case cases[] = {
        {L"C:\\a.b\\c", L"C:\\a.b", L"c", 0, L"", L"C:\\a.b\\c", L"c"},
        {L"x.dwg", L"", L"x.dwg", 1, L"dwg", L"x", L"x.dwg"},
        {L"C:\\a\\plan.", L"C:\\a", L"plan.", 0, L"", L"C:\\a\\plan.", L"plan."},
        {L"C:\\a\\b.tar.gz", L"C:\\a", L"b.tar.gz", 1, L"gz", L"C:\\a\\b.tar", L"b.tar.gz"},
        {L"C:\\a\\b\\", L"C:\\a\\b", L"", 0, L"", L"C:\\a\\b\\", L"b"},
        {L"a/b", L"", L"a/b", 0, L"", L"a/b", L"b"},
        {L"a/b/", L"", L"a/b/", 0, L"", L"a/b/", L""},
        {L"\\", L"", L"", 0, L"", L"\\", L""},
        {L"", L"", L"", 0, L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoGetDirNameByFilePathName(c.path), CString(c.dir)) << c.path;
        EXPECT_EQ(MoGetFileNameByFilePathName(c.path), CString(c.name)) << c.path;
        EXPECT_EQ(MoIsExistFileExt(c.path), c.hasExt) << c.path;
        EXPECT_EQ(MoGetFileExt(c.path), CString(c.ext)) << c.path;
        EXPECT_EQ(MoTrimExtOfInputFileName(c.path), CString(c.trimmed)) << c.path;
        EXPECT_EQ(MoGetLastChildDirOrFileName(c.path), CString(c.last)) << c.path;
    }
}

TEST(FilePaths, JoiningPutsExactlyOneBackslashBetween) {
    struct Case {
        const wchar_t* dir;
        const wchar_t* name;
        const wchar_t* joined;
    };
    const Case cases[] = {
        {L"C:\\a\\", L"\\b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a", L"b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a\\", L"b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a", L"\\b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a", L"", L"C:\\a\\"},
        // Without a folder the name stays as it is: relative names stay relative.
        {L"", L"b", L"b"},
        {L"", L"\\b", L"\\b"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoGetFilePathName(c.dir, c.name), CString(c.joined)) << c.dir << " + " << c.name;
    }
}

// Gives each test its own drive C:, mapped onto a temporary folder, so the file functions can
// create and delete without touching real files.
class FoldersTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // Made after the host is set up and removed before the host is torn down, so that the
        // mapping exists just as long as the test that needs it. The optional makes this timing
        // possible.
        drive.emplace();
    }
    void TearDown() override {
        drive.reset();
        HostTest::TearDown();
    }

    std::optional<TempDrive> drive;
};

TEST_F(FoldersTest, ExistenceOfFilesAndFolders) {
    drive->makeFile(L"dir\\plan.dwg");
    EXPECT_EQ(MoIsFileExist(L"C:\\dir\\plan.dwg"), 1);
    // The pattern matches plan.dwg although the case differs, so the function accepts wildcards
    // and not just plain names.
    EXPECT_EQ(MoIsFileExist(L"C:\\dir\\*.DWG"), 1);
    // A folder counts as an existing file here, whereas MoIsPathExist below refuses a file. Code
    // that needs to know which of the two it has must use the latter.
    EXPECT_EQ(MoIsFileExist(L"C:\\dir"), 1);
    EXPECT_EQ(MoIsFileExist(L"C:\\dir\\*.dxf"), 0);
    EXPECT_EQ(MoIsPathExist(L"C:\\dir"), 1);
    EXPECT_EQ(MoIsPathExist(L"C:\\dir\\"), 1);
    EXPECT_EQ(MoIsPathExist(L"C:\\"), 1);
    EXPECT_EQ(MoIsPathExist(L"C:\\dir\\plan.dwg"), 0);
    EXPECT_EQ(MoIsPathExist(L"C:\\none"), 0);
    EXPECT_EQ(MoIsPathExist(L""), 0);
}

TEST_F(FoldersTest, CreateMultiDirMakesEveryMissingLevel) {
    drive->makeFile(L"file.txt");
    // Three levels are missing, and the surplus backslashes at the end must not be taken for
    // further, empty levels.
    EXPECT_EQ(MoCreateMultiDir(L"C:\\a\\b\\c\\\\"), 1);
    EXPECT_TRUE(drive->exists(L"a\\b\\c"));
    // An existing folder: 1, and nothing is made.
    EXPECT_EQ(MoCreateMultiDir(L"C:\\a\\b"), 1);
    // Four entries in the whole drive: file.txt, a, a\b and a\b\c. A fifth would mean that the
    // call for the existing folder had made something.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(drive->host()),
                            std::filesystem::recursive_directory_iterator()),
              4);
    EXPECT_EQ(MoCreateMultiDir(L""), 0);
    // A file stands where a folder is needed, and on the next line the drive is not mapped. Both
    // give 0 and not a crash or a false success.
    EXPECT_EQ(MoCreateMultiDir(L"C:\\file.txt\\sub"), 0);
    EXPECT_EQ(MoCreateMultiDir(L"Q:\\a"), 0);
}

TEST_F(FoldersTest, DeleteDirectoryRemovesReadOnlyFilesNestedFoldersAndLinksOnly) {
    drive->makeFile(L"keep\\target\\precious.txt");
    drive->makeFile(L"keep\\plain.txt");
    drive->makeFile(L"tree\\ro.txt");
    drive->makeFile(L"tree\\a\\b\\deep.txt");
    drive->makeFolder(L"tree\\a\\empty");
    // A read-only file cannot be deleted as it is on Windows, so the function has to clear the
    // attribute first.
    ASSERT_TRUE(SetFileAttributesW(L"C:\\tree\\ro.txt", FILE_ATTRIBUTE_READONLY));
    // This file lies outside the tree and is reached through fileLink. If the attribute were
    // cleared through the link, its loss would show in the last check of the test.
    ASSERT_TRUE(SetFileAttributesW(L"C:\\keep\\plain.txt", FILE_ATTRIBUTE_READONLY));
    // A link from inside the tree to a folder outside it. Deletion that walked into the link would
    // take precious.txt along.
    ASSERT_EQ(
        symlink(drive->host(L"keep\\target").c_str(), drive->host(L"tree\\a\\dirLink").c_str()), 0);
    ASSERT_EQ(
        symlink(drive->host(L"keep\\plain.txt").c_str(), drive->host(L"tree\\fileLink").c_str()),
        0);
    ASSERT_EQ(symlink(drive->host(L"keep").c_str(), drive->host(L"keepLink").c_str()), 0);

    MoDeleteDirectory(L"C:\\tree");
    EXPECT_FALSE(drive->exists(L"tree"));
    // A link given as the folder itself is removed alone.
    MoDeleteDirectory(L"C:\\keepLink\\");
    EXPECT_FALSE(drive->exists(L"keepLink"));

    // The targets of the links must survive: one folder link, one file link and the link that was
    // given as the folder itself.
    EXPECT_TRUE(drive->exists(L"keep\\target\\precious.txt"));
    EXPECT_TRUE(drive->exists(L"keep\\plain.txt"));
    EXPECT_EQ(GetFileAttributesW(L"C:\\keep\\plain.txt"), FILE_ATTRIBUTE_READONLY);
}

TEST_F(FoldersTest, DeleteDirectoryRefusesTheEmptyPathAndDriveRoots) {
    drive->makeFile(L"work\\inner\\a.txt");
    drive->makeFile(L"top.txt");
    // Two levels deep, so that ..\.. leads to the drive's root.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\work\\inner"));
    // The spellings reach a root in different ways: C:\work\.. does so after it is resolved, and a
    // lone slash or backslash means the root of the current drive. C: without a backslash names
    // the current directory on Windows, which is why a.txt is checked as well as top.txt.
    for (const wchar_t* dir : {L"", L"C:\\", L"C:", L"\\", L"/", L"C:\\work\\..", L"..\\.."}) {
        MoDeleteDirectory(dir);
        EXPECT_TRUE(drive->exists(L"top.txt")) << dir;
        EXPECT_TRUE(drive->exists(L"work\\inner\\a.txt")) << dir;
    }
    // A relative folder is the current directory's.
    MoDeleteDirectory(L"..\\inner");
    EXPECT_FALSE(drive->exists(L"work\\inner"));
}

TEST_F(FoldersTest, AllPathsInDirAreListedDepthFirst) {
    // The folders are made out of order on purpose, z before y and b before a, so the sorted
    // result cannot come from the order of creation.
    drive->makeFolder(L"root\\b\\z");
    drive->makeFolder(L"root\\b\\y");
    drive->makeFolder(L"root\\a");
    drive->makeFile(L"root\\b\\file.txt");
    drive->makeFolder(L"root\\C");

    CStringArray paths;
    paths.Add(L"kept");
    MoGetAllPathNameInDir(L"C:\\root", paths);
    // Each folder is followed by its own subfolders before its next sibling, and siblings sort
    // without regard to case, which puts C after b. The root itself and file.txt are missing, and
    // the entry already in the array stays in front.
    EXPECT_EQ(toVector(paths),
              (std::vector<std::wstring>{L"kept", L"C:\\root\\a", L"C:\\root\\b", L"C:\\root\\b\\y",
                                         L"C:\\root\\b\\z", L"C:\\root\\C"}));

    drive->makeFolder(L"two\\e1");
    drive->makeFolder(L"two\\e2");
    CStringArray two;
    MoGetAllPathNameInDir(L"C:\\two\\", two);
    // The backslash at the end of the given folder is not doubled in the results.
    EXPECT_EQ(toVector(two), (std::vector<std::wstring>{L"C:\\two\\e1", L"C:\\two\\e2"}));
}

TEST(SearchPaths, SemicolonListsAddEachFolderOnce) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> before;
        std::vector<std::wstring> after;
        int count;
    };
    // The count is of pieces read, not of folders added: the first list has three pieces but adds
    // two folders, since C:\a comes twice. An empty piece at the front or in the middle counts,
    // while nothing after a last semicolon does, so ;C:\a gives 2 and C:\a; gives 1.
    const Case cases[] = {
        {L"C:\\a;D:\\b\\;C:\\a", {}, {L"C:\\a\\", L"D:\\b\\"}, 3},
        {L"C:\\a", {L"C:\\a\\"}, {L"C:\\a\\"}, 1},
        {L"C:\\a;", {}, {L"C:\\a\\"}, 1},
        // Empty pieces are counted and skipped, never made the drive's root.
        {L";C:\\a", {}, {L"C:\\a\\"}, 2},
        {L"C:\\a;;D:", {}, {L"C:\\a\\", L"D:\\"}, 3},
        {L";", {}, {}, 1},
        {L"", {L"X:\\"}, {L"X:\\"}, 0},
        {nullptr, {}, {}, 0},
    };
    for (const Case& c : cases) {
        OdArray<OdString> folders;
        for (const std::wstring& folder : c.before) {
            folders.append(folder.c_str());
        }
        EXPECT_EQ(SplitPahtUseSemicolon(c.text, folders), c.count) << (c.text ? c.text : L"null");
        EXPECT_EQ(toVector(folders), c.after) << (c.text ? c.text : L"null");
    }
}

// Adds the sources of search folders to the mapped drive: the current directory, two environment
// values and the host's own list. C:\work and E:\support appear in two sources each, so that a
// missing check for repeats shows up in the results.
class SearchPathsTest : public FoldersTest {
  protected:
    void SetUp() override {
        FoldersTest::SetUp();
        // The executable's folder becomes drive X:'s root, so it reads as "X:\\".
        winsim::paths::mapDrive(L'X',
                                std::filesystem::read_symlink("/proc/self/exe").parent_path());
        drive->makeFolder(L"work");
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\work"));
        hostsim::setEnvValue(L"MORL", L"E:\\support;C:\\work\\;E:\\fonts");
        hostsim::setEnvValue(L"MORLDRV", L"G:\\drivers");
        hostsim::setSearchPathList(L"F:\\list;E:\\support\\");
    }

    // Leaves this drawing as the single document. Its path is just text that the folder is taken
    // from; no such file is made.
    void openDrawing(const wchar_t* fileName) {
        hostsim::removeAllDocuments();
        hostsim::setCurrentDocument(hostsim::addDocument(fileName, db()));
    }
};

TEST_F(SearchPathsTest, AllSearchFoldersInOrderWithoutRepeats) {
    openDrawing(L"D:\\Drawings\\Plan.dwg");
    OdString text;
    GetAllSearchFilePath(text);
    EXPECT_EQ(std::wstring(text.c_str()),
              L"C:\\work\\(当前目录)\n  D:\\Drawings\\\n  E:\\support\\\n  E:\\fonts\\\n  "
              L"F:\\list\\\n  X:\\");

    // A drawing never saved has no folder: the driver path takes the host list's place.
    openDrawing(L"Drawing1.dwg");
    OdArray<OdString> folders;
    EXPECT_FALSE(GetCurrentDocPath(folders));
    EXPECT_TRUE(folders.isEmpty());
    GetAllSearchFilePath(text);
    EXPECT_EQ(std::wstring(text.c_str()),
              L"C:\\work\\(当前目录)\n  E:\\support\\\n  E:\\fonts\\\n  G:\\drivers\\\n  X:\\");
}

TEST_F(SearchPathsTest, EachSourceAlone) {
    OdArray<OdString> folders;
    EXPECT_EQ(GetSearchFilePath(folders), 3);
    EXPECT_EQ(GetDirPath(folders), 1);
    EXPECT_EQ(GetColorBookPath(folders), 2);
    EXPECT_EQ(toVector(folders),
              (std::vector<std::wstring>{L"E:\\support\\", L"C:\\work\\", L"E:\\fonts\\",
                                         L"G:\\drivers\\", L"F:\\list\\"}));
    // A value longer than the buffer the host is asked with reads as none.
    hostsim::setEnvValue(L"MORLDRV", L"G:\\" + std::wstring(300, L'd'));
    EXPECT_EQ(GetDirPath(folders), 0);
    hostsim::removeEnvValue(L"MORL");
    EXPECT_EQ(GetSearchFilePath(folders), 0);
    // The two calls that found nothing left the folders gathered so far alone.
    EXPECT_EQ(folders.size(), 5u);

    // The current folder gets one backslash, also at a drive's root.
    OdArray<OdString> current;
    GetCurrentDir(current);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    GetCurrentDir(current);
    GetCurrentDir(current);
    EXPECT_EQ(toVector(current), (std::vector<std::wstring>{L"C:\\work\\", L"C:\\"}));
}

TEST_F(SearchPathsTest, NotFoundGoesToABoxOrTheCommandLine) {
    openDrawing(L"D:\\Drawings\\Plan.dwg");
    const std::wstring folders =
        L"C:\\work\\(当前目录)\n  D:\\Drawings\\\n  E:\\support\\\n  E:\\fonts\\\n  F:\\list\\\n  "
        L"X:\\";
    struct Case {
        short fileDialogs;
        bool fromScript;
        int dialogState;
        bool box;
    };
    // The box needs three things at once: FILEDIA on, no call from a script and dialog state 0.
    // Each later row breaks one of them and must send the text to the command line.
    const Case cases[] = {
        {1, false, 0, true},
        {0, false, 0, false},
        {1, true, 0, false},
        {1, false, 1, false},
    };
    for (const Case& c : cases) {
        // The transcript and the dialog log gather entries over the whole test, so both are
        // emptied before each case to make the counts below exact.
        hostsim::clearTranscript();
        hostsim::dialogLog().clear();
        hostsim::setVariable(L"FILEDIA", c.fileDialogs);
        hostsim::commandContext(moDocManagerPtr()->curDocument()).calledFromLispOrModule =
            c.fromScript;
        hostsim::setDialogState(c.dialogState);

        MoShowSearchFilePath(L"hatch.pat");

        const std::wstring state = std::to_wstring(c.dialogState);
        // Each entry reads as the value set and the value it replaced. For state 0 that is 1 over
        // 0 and then 0 over 1: the state is switched for the duration of the call and put back,
        // whichever way the message goes.
        EXPECT_EQ(hostsim::dialogLog().argsOf("moedInitDialog"),
                  (std::vector<std::wstring>{L"1 -> " + state, state + L" -> 1"}));
        EXPECT_EQ(hostsim::dialogState(), c.dialogState);
        const auto& entries = hostsim::transcript();
        if (c.box) {
            // Stops here on a wrong count, since the next lines read the first entry and would go
            // past the end of an empty transcript.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].kind, hostsim::TranscriptEntry::Kind::alert);
            EXPECT_EQ(entries[0].text, L"\"hatch.pat\"\n在搜索路径中未找到文件:\n  " + folders);
        } else {
            ASSERT_EQ(entries.size(), 2u) << c.fileDialogs << c.fromScript << c.dialogState;
            EXPECT_EQ(entries[0].kind, hostsim::TranscriptEntry::Kind::print);
            EXPECT_EQ(entries[0].text,
                      L"\n\"hatch.pat\": 在搜索路径中未找到文件:\n  " + folders + L"\n");
            // The text screen comes up after the printing, so the user sees a list that is longer
            // than the command line shows.
            EXPECT_EQ(entries[1].kind, hostsim::TranscriptEntry::Kind::textScreen);
        }
    }
}

}  // namespace
