// Image export: the file prompt (dialog and command line), the objects, and the raster images and
// metafiles written into a temporary drive; the preview service and the background colour.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plinthos/global_var_manager.h>
#include <plinthos/screen_images.h>

#include <host/documents.h>
#include <host/selection.h>
#include <host/service.h>
#include <host_test.h>
#include <hostsim/display.h>
#include <hostsim/documents.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/selection_sets.h>
#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <picture_files.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <temp_drive.h>
#include <winsim/png.h>

namespace {

using hostsim::Answer;

// Three kinds of typed answer are expected to print exactly this: a vertical bar, blanks only, and
// a folder with no name after it.
constexpr const wchar_t* kRefusedExtension = L"未知的光栅文件类型扩展";

// Each test starts with a drawing called Plan.dwg, a temporary drive holding an empty folder named
// out, and FILEDIA off, so the file prompt starts on the command line. A test queues its answers
// with hostsim::script, calls one library function, and then checks the status, the files on the
// drive and the simulator's logs.
class ScreenImagesTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        m_drive.emplace();  // after the layers' reset, which forgets mapped drives
        // This global variable outlives a test. Left set, it would supply the default folder in
        // place of DWGPREFIX, and the expected C:\Drawings paths would no longer match.
        MoGlobalVarManager::instance()->unreg(L"lastFileDir");
        // The drawing is Plan.dwg; C:\out exists, C:\Drawings (DWGPREFIX) need not.
        MoApDocument* plan = hostsim::addDocument(L"C:\\Drawings\\Plan.dwg");
        // The document that is current after the base set-up gives up the database before Plan.dwg
        // takes it, so two documents do not hold the same one.
        moDocManagerPtr()->curDocument()->setDatabase(nullptr);
        plan->setDatabase(db());
        hostsim::setCurrentDocument(plan);
        m_drive->makeFolder(L"out");
        // Zero sends the prompt to the command line. Tests that want the dialog at once, or the
        // repeated question, set it to 1 themselves.
        hostsim::setVariable(L"FILEDIA", short(0));
        // Raster images take their size from this variable, which is where the 320 and 200 in the
        // image tests come from.
        hostsim::setVariable2d(L"SCREENSIZE", 320.0, 200.0);
    }
    void TearDown() override {
        MoGlobalVarManager::instance()->unreg(L"lastFileDir");
        HostTest::TearDown();
    }

    // The marker text tells a variable that was never stored from one stored as an empty string.
    // The tilde test begins with the first state, and the cancelled dialog case ends in the
    // second.
    static CString lastFileDir() {
        CString folder = L"(unset)";
        MoGlobalVarManager::instance()->get(L"lastFileDir", folder);
        return folder;
    }

    // What the library printed. The resource library does not lie beside a test program, so
    // the texts are the built-in ones and the failed load's own line is left out.
    static std::wstring printed() {
        static const std::wstring kLoadError = L"Error: Cannot load plinthosres.dll!\n";
        std::wstring text;
        for (const auto& entry : hostsim::transcript()) {
            if (entry.kind == hostsim::TranscriptEntry::Kind::print && entry.text != kLoadError) {
                text += entry.text;
            }
        }
        return text;
    }

    // The flag sits in the context of the document that is current now, so call this after the
    // current document has been chosen.
    static void inScript() {
        hostsim::commandContext(moDocManagerPtr()->curDocument()).calledFromLispOrModule = true;
    }

    // A 10 x 6 rectangle of lines and a circle inside.
    std::vector<OdDbObjectId> drawRoom() {
        std::vector<OdDbObjectId> ids;
        const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}};
        // The remainder closes the outline: for i = 3 the end point is corner (3 + 1) % 4 = 0, so
        // the last line runs from (0, 6) back to (0, 0).
        for (int i = 0; i < 4; ++i) {
            ids.push_back(append(new OdDbLine(corners[i], corners[(i + 1) % 4])));
        }
        auto* circle = new OdDbCircle({5, 3, 0}, 2.0);
        // Colour index 1 is red. The JPEG and metafile tests recognise the circle by it.
        circle->setColorIndex(1);
        ids.push_back(append(circle));
        return ids;
    }

    // Builds the answer to an object prompt: each id is turned into its two-number entity name and
    // listed as picked by a window. The expecting call ties the answer to moedSSGet, so it does
    // not pass for a file name.
    static Answer selecting(const std::vector<OdDbObjectId>& ids) {
        std::vector<hostsim::SelectedObject> members;
        for (const OdDbObjectId& id : ids) {
            const EntityName name = nameOf(id);
            members.push_back(hostsim::windowed({name.name[0], name.name[1]}));
        }
        return Answer::selection(members).expecting("moedSSGet");
    }

    // A copy beside the test's build folder, for a person to look at.
    void keep(const std::wstring& below, const std::string& name) const {
        std::error_code ignored;
        std::filesystem::copy_file(m_drive->host(below), std::string(PNG_DIR) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

    // Optional, so that the drive can be created inside SetUp, after the base class has done its
    // reset, and not together with the fixture object.
    std::optional<TempDrive> m_drive;
};

// Runs the prompt once per row with the dialog not forced. A full path is used as typed, a bare
// name is joined to the default folder, and the wanted extension is appended unless the name
// already ends in it.
TEST_F(ScreenImagesTest, CommandLineAnswersGivePathsOrRefusals) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        const wchar_t* ext;
        int status;
        const wchar_t* path;     // on 5100
        const wchar_t* printed;  // what the command line printed
    };
    // Rows run in order on one fixture. The bare name follows a row that typed a path in C:\out
    // and still lands in C:\Drawings, so a folder typed on the command line is not remembered.
    const Case cases[] = {
        {"Enter takes DWGPREFIX and the title",
         {Answer::enter()},
         L"png",
         RTNORM,
         L"C:\\Drawings\\Plan.png",
         L""},
        {"a trimmed full path",
         {Answer::typed(L"  C:\\out\\pic.png  ")},
         L"png",
         RTNORM,
         L"C:\\out\\pic.png",
         L""},
        {"a bare name joins the folder",
         {Answer::typed(L" pic ")},
         L"png",
         RTNORM,
         L"C:\\Drawings\\pic.png",
         L""},
        {"an extension kept in any case",
         {Answer::typed(L"C:\\out\\x.PNG")},
         L"png",
         RTNORM,
         L"C:\\out\\x.PNG",
         L""},
        {"a longer extension kept whole",
         {Answer::typed(L"C:\\out\\x.jpeg")},
         L"jpeg",
         RTNORM,
         L"C:\\out\\x.jpeg",
         L""},
        {"another extension gets ours",
         {Answer::typed(L"C:\\out\\x.jpg")},
         L"png",
         RTNORM,
         L"C:\\out\\x.jpg.png",
         L""},
        {"a vertical bar",
         {Answer::typed(L"C:\\out\\a|b")},
         L"png",
         RTERROR,
         nullptr,
         kRefusedExtension},
        {"blanks only", {Answer::typed(L"   ")}, L"png", RTERROR, nullptr, kRefusedExtension},
        {"a folder without a name",
         {Answer::typed(L"C:\\out\\")},
         L"png",
         RTERROR,
         nullptr,
         kRefusedExtension},
        {"a missing folder",
         {Answer::typed(L"C:\\nofolder\\x")},
         L"png",
         RTERROR,
         nullptr,
         L"C:\\nofolder\\x.bmp\n无法打开文件。"},
        {"cancel", {Answer::cancel()}, L"png", RTCAN, nullptr, L""},
        {"an input that fails ends the prompt", {Answer::error(0)}, L"png", RTERROR, nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, printed() would also return the messages of the rows before.
        hostsim::clearTranscript();
        for (const Answer& answer : c.answers) {
            // The table is const, so a copy of the answer is tied to the expected call.
            hostsim::script(Answer(answer).expecting("moedGetString"));
        }
        // The path starts with a value, so a success that never wrote it would show up as "old".
        CString path = L"old";
        EXPECT_EQ(CCommonFun::moGetSaveFilePath(c.ext, path, false), c.status);
        if (c.status == RTNORM) {
            EXPECT_EQ(std::wstring(path.GetString()), c.path);
        }
        EXPECT_EQ(printed(), c.printed);
        // An answer left in the queue would be handed to the next row and make that one fail for
        // the wrong reason.
        EXPECT_EQ(hostsim::pendingAnswers(), 0u);
    }
    // The prompt names the folder and the default file; blanks may be typed.
    const hostsim::InputRecord& first = hostsim::inputs().front();
    EXPECT_EQ(first.prompt, L"输入文件名 <C:\\Drawings\\Plan.png>: ");
    EXPECT_EQ(first.detail, L"flag=1");
    EXPECT_EQ(first.length, 260);
}

// A title is cut at its first dot, so my.plan.dwg gives my and then my.png. A typed name is
// treated differently: x.jpg keeps its dot and becomes x.jpg.png.
TEST_F(ScreenImagesTest, DefaultNameKeepsTheTitleUpToItsFirstDot) {
    for (auto [file, name] : {std::pair{L"C:\\Drawings\\Plan", L"Plan.png"},
                              std::pair{L"C:\\Drawings\\my.plan.dwg", L"my.png"}}) {
        // Runs in both rounds: the document that is current lets go of the database before a new
        // document with another file name receives it.
        moDocManagerPtr()->curDocument()->setDatabase(nullptr);
        hostsim::setCurrentDocument(hostsim::addDocument(file, db()));
        hostsim::script(Answer::enter());
        CString path;
        ASSERT_EQ(CCommonFun::moGetSaveFilePath(L"png", path, false), RTNORM);
        EXPECT_EQ(std::wstring(path.GetString()), std::wstring(L"C:\\Drawings\\") + name);
    }
}

// The dialog opened by a tilde supplies only a folder. The user picks C:\out\chosen.wmf, the
// command line asks again with C:\out\Plan.WMF as its default, and Enter accepts that, so the name
// chosen is dropped.
TEST_F(ScreenImagesTest, TildeOpensTheDialogAndItsFolderIsRemembered) {
    EXPECT_EQ(std::wstring(lastFileDir().GetString()), L"(unset)");
    hostsim::script({Answer::typed(L"~").expecting("moedGetString"),
                     Answer::typed(L"C:\\out\\chosen.wmf").expecting("moedGetFileNavDialog"),
                     Answer::enter().expecting("moedGetString")});
    CString path;
    ASSERT_EQ(CCommonFun::moGetSaveFilePath(L"WMF", path, false), RTNORM);
    // The extension is appended in the letter case the caller passed, here WMF.
    EXPECT_EQ(std::wstring(path.GetString()), L"C:\\out\\Plan.WMF");
    EXPECT_EQ(std::wstring(lastFileDir().GetString()), L"C:\\out\\");
    const auto& inputs = hostsim::inputs();
    // Stops the test here if a question is missing, because the next lines index the records.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[1].prompt, L"\n创建 WMF 文件 <Plan.WMF>: ");
    EXPECT_EQ(inputs[1].detail, L"default=Plan.WMF ext=WMF dialog=OutDialog flags=1");
    EXPECT_EQ(inputs[2].prompt, L"输入文件名 <C:\\out\\Plan.WMF>: ");

    // A dialog cancelled from the command line ends the prompt with its status.
    hostsim::script({Answer::typed(L"~"), Answer::cancel().expecting("moedGetFileNavDialog")});
    // Two answers are enough here: once the dialog is cancelled, the command line is not asked a
    // second time.
    EXPECT_EQ(CCommonFun::moGetSaveFilePath(L"png", path, false), RTCAN);
}

// With FILEDIA at 1 a missing folder leads to a new question and no message. With FILEDIA at 0, as
// in the command line table, the same answer prints a message and returns RTERROR.
TEST_F(ScreenImagesTest, MissingFolderIsAskedAgainWhileFileDialogsAreOn) {
    hostsim::setVariable(L"FILEDIA", short(1));
    inScript();  // so the command line asks despite FILEDIA
    // The first answer is turned down because its folder does not exist. The second is taken and
    // gets the extension: C:\out\x becomes C:\out\x.bmp.
    hostsim::script({Answer::typed(L"C:\\nofolder\\x"), Answer::typed(L"C:\\out\\x")});
    CString path;
    EXPECT_EQ(CCommonFun::moGetSaveFilePath(L"bmp", path, false), RTNORM);
    EXPECT_EQ(std::wstring(path.GetString()), L"C:\\out\\x.bmp");
    EXPECT_EQ(printed(), L"");
    // A script that runs out of answers ends the prompt rather than asking forever.
    hostsim::script({Answer::typed(L"C:\\nofolder\\x"), Answer::error(0)});
    EXPECT_EQ(CCommonFun::moGetSaveFilePath(L"bmp", path, false), RTERROR);
}

// With FILEDIA at 1 and no script running, the dialog is the first question. Its path gets the
// extension if it lacks it, and its folder part is remembered.
TEST_F(ScreenImagesTest, DialogAnswers) {
    hostsim::setVariable(L"FILEDIA", short(1));
    struct Case {
        Answer answer;
        int status;
        const wchar_t* path;
        const wchar_t* folder;
    };
    // A name without a folder, such as pic.png, comes back unchanged and leaves an empty
    // remembered folder. A cancelled dialog and one that returns no path leave it empty too.
    const Case cases[] = {
        {Answer::typed(L"C:\\out\\pic"), RTNORM, L"C:\\out\\pic.png", L"C:\\out\\"},
        {Answer::typed(L"pic.png"), RTNORM, L"pic.png", L""},
        {Answer::withStatus(RTNORM), RTERROR, nullptr, L""},  // chosen, yet no path
        {Answer::cancel(), RTCAN, nullptr, L""},
    };
    for (const Case& c : cases) {
        // Forgetting the folder in each round makes the check below see what this row stored and
        // not what an earlier one left behind.
        MoGlobalVarManager::instance()->unreg(L"lastFileDir");
        hostsim::script(Answer(c.answer).expecting("moedGetFileNavDialog"));
        CString path;
        EXPECT_EQ(CCommonFun::moGetSaveFilePath(L"png", path, false), c.status);
        if (c.path) {
            EXPECT_EQ(std::wstring(path.GetString()), c.path);
        }
        EXPECT_EQ(std::wstring(lastFileDir().GetString()), c.folder);
    }
    // A raster extension gets the general raster wording, while the WMF prompt in the tilde test
    // names its format.
    EXPECT_EQ(hostsim::inputs().front().prompt, L"\n创建光栅文件 <Plan.png>: ");
    // forceDialog opens it even with FILEDIA off.
    hostsim::setVariable(L"FILEDIA", short(0));
    hostsim::script(Answer::typed(L"C:\\out\\f").expecting("moedGetFileNavDialog"));
    CString path;
    EXPECT_EQ(CCommonFun::moGetSaveFilePath(L"png", path, true), RTNORM);
}

// The second argument says whether Enter may stand for the whole screen. If so, the call succeeds
// with the name {0, 0}; if not, Enter is an error.
TEST_F(ScreenImagesTest, ObjectsOrTheWholeScreen) {
    const std::vector<OdDbObjectId> room = drawRoom();
    // Non-zero start values prove that the two zeros checked below were written by the call.
    std::int64_t selection[2] = {7, 7};
    hostsim::script(Answer::enter().expecting("moedSSGet"));
    EXPECT_EQ(CCommonFun::moGetSaveEntNames(selection, true), RTNORM);
    EXPECT_EQ(selection[0], 0);
    EXPECT_EQ(selection[1], 0);
    EXPECT_EQ(hostsim::inputs().back().prompt, L"选择对象或 <全部对象和视口>: ");

    hostsim::script(Answer::enter());
    EXPECT_EQ(CCommonFun::moGetSaveEntNames(selection, false), RTERROR);
    hostsim::script(Answer::cancel());
    EXPECT_EQ(CCommonFun::moGetSaveEntNames(selection, true), RTCAN);

    hostsim::script(selecting({room[0], room[4]}));
    ASSERT_EQ(CCommonFun::moGetSaveEntNames(selection, false), RTNORM);
    EXPECT_EQ(hostsim::selectionMembers({selection[0], selection[1]}).size(), 2u);
    // A set returned with RTNORM belongs to the caller, who has to free it.
    moedSSFree(selection);
    // The log lists the calls in order, so entry 0 is the one that allowed the whole screen and
    // entry 1 the first that did not. Comparing rfind(text, 0) with 0 tests for a prefix, which
    // leaves the rest of each logged line open.
    const std::vector<std::wstring> modes = hostsim::selectionLog().argsOf("moedSSGet");
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[0].rfind(L"mode=\":C:$:P\" prompts=\"选择对象或 <全部对象和视口>: \"/\"\"", 0),
              0u);
    EXPECT_EQ(modes[1].rfind(L"mode=\":C\" filter", 0), 0u);
}

// One call to moOutputImageToFile asks for the file name, then for the objects, then draws and
// writes. The scripted answers have to be queued in that order.
TEST_F(ScreenImagesTest, WritesRasterFilesOfTheScreenOrTheSelection) {
    const std::vector<OdDbObjectId> room = drawRoom();
    // This places the view around the room. Ten units over 200 rows is 20 pixels a unit, so 320
    // columns show x from -3 to 13 and y from -2 to 8. Pixel (0, 0) therefore lies outside the
    // rectangle and shows plain background.
    hostsim::setVariable(L"VIEWCTR", 5.0, 3.0, 0.0);
    hostsim::setVariable(L"VIEWSIZE", 10.0);
    // The whole screen as PNG: SCREENSIZE's size, drawn on the model background.
    hostsim::script({Answer::typed(L"C:\\out\\screen"), Answer::enter().expecting("moedSSGet")});
    ASSERT_EQ(CCommonFun::moOutputImageToFile(L"png", true), RTNORM);
    const auto screen = testsupport::readPng(m_drive->host(L"out/screen.png"));
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->width, 320);
    EXPECT_EQ(screen->height, 200);
    EXPECT_EQ(screen->at(0, 0), 0x212830u);  // the host's model background
    // The whole screen is drawn without a selection set, so there is nothing to free.
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 0u);
    keep(L"out/screen.png", "export_screen.png");

    // The selected circle as JPEG, fitted into the image.
    hostsim::script({Answer::typed(L"C:\\out\\circle.jpeg"), selecting({room[4]})});
    ASSERT_EQ(CCommonFun::moOutputImageToFile(L"jpeg", true), RTNORM);
    const auto circle = testsupport::readJpeg(m_drive->host(L"out/circle.jpeg"));
    ASSERT_TRUE(circle.has_value());
    EXPECT_EQ(circle->width, 320);
    EXPECT_EQ(circle->height, 200);
    // The red circle's right side crosses the middle row near x = 260 (50 pixels a unit);
    // JPEG smears a one-pixel line, so look for its redness there and not at the centre.
    auto redness = [&](int x) {
        // Pixels are 0xRRGGBB, and the result is red minus blue. Pure red gives 255, while the
        // background 0x212830 gives 33 - 48 = -15.
        const std::uint32_t p = circle->at(x, 100);
        return int((p >> 16) & 0xff) - int(p & 0xff);
    };
    // The lowest possible difference, so the first column examined already replaces it.
    int reddest = -255;
    // The circle is 4 units across and fills the 200 rows, giving 50 pixels a unit. Its right side
    // lies 2 * 50 = 100 columns from the centre at 160, which is column 260, and the loop allows
    // five columns either way.
    for (int x = 255; x <= 265; ++x) {
        reddest = std::max(reddest, redness(x));
    }
    EXPECT_GT(reddest, 40);
    EXPECT_LT(redness(160), 10);
    // The export frees the set it obtained from the prompt; the count was still zero after the
    // whole-screen image.
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 1u);
    // The newest service call must be the drawing of the one selected entity into the full 320 x
    // 200 area.
    const winsim::CallRecord drawn = hostsim::serviceLog().records().back();
    EXPECT_EQ(drawn.name, "drawEntities");
    EXPECT_EQ(drawn.args, L"0,200,320,0 entities=1 -1,1,0,1");
    keep(L"out/circle.jpeg", "export_circle.jpeg");

    // The room as BMP.
    hostsim::script({Answer::typed(L"C:\\out\\room"), selecting(room)});
    ASSERT_EQ(CCommonFun::moOutputImageToFile(L"bmp", true), RTNORM);
    const auto bmp = testsupport::readBmp(m_drive->host(L"out/room.bmp"));
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->width, 320);
    EXPECT_EQ(bmp->height, 200);
    keep(L"out/room.bmp", "export_room.bmp");
}

TEST_F(ScreenImagesTest, WritesMetafilesOfTheSelection) {
    const std::vector<OdDbObjectId> room = drawRoom();
    hostsim::script({Answer::typed(L"C:\\out\\room"), selecting(room)});
    ASSERT_EQ(CCommonFun::moOutputImageToFile(L"wmf", false), RTNORM);
    const auto metafile = testsupport::readWmf(m_drive->host(L"out/room.wmf"));
    ASSERT_TRUE(metafile.has_value());
    // Four lines and the circle make one polyline each. The test stops here on any other number,
    // since the first one is read next.
    ASSERT_EQ(metafile->polylines.size(), 5u);
    // The members are drawn from the last to the first: the circle comes first.
    EXPECT_EQ(metafile->polylines[0].colour, RGB(255, 0, 0));
    // The metafile keeps the room's proportions: 9600 / 10 and 5760 / 6 are both 960 units per
    // drawing unit.
    EXPECT_EQ(metafile->right - metafile->left, 9600);
    EXPECT_EQ(metafile->bottom - metafile->top, 5760);
    // Metafiles are drawn from the selected members, without asking the preview service for a
    // picture of the screen.
    EXPECT_EQ(hostsim::serviceLog().count("renderView"), 0u);
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 1u);
}

// Breaks the export at successive stages and checks that no file is left behind. The renders
// column shows how far each row got: 0 if it stopped before the picture was requested, 1 if the
// picture was requested and a later step failed.
TEST_F(ScreenImagesTest, NothingIsWrittenAfterAFailure) {
    const std::vector<OdDbObjectId> room = drawRoom();
    struct Case {
        const char* what;
        const wchar_t* ext;
        bool raster;
        Answer selection;
        std::function<void()> arrange;
        int status;
        std::size_t renders;  // pictures of the whole screen asked for
    };
    const Case cases[] = {
        {"cancelled selection", L"png", true, Answer::cancel(), [] {}, RTCAN, 0},
        {"cancelled metafile selection", L"wmf", false, Answer::cancel(), [] {}, RTCAN, 0},
        {"metafile of nothing", L"wmf", false, Answer::enter(), [] {}, RTERROR, 0},
        {"SCREENSIZE unreadable", L"png", true, Answer::enter(),
         [] { hostsim::makeUnreadable(L"SCREENSIZE"); }, RTERROR, 0},
        {"no picture", L"png", true, Answer::enter(), [] { hostsim::setPreviewFailing(true); },
         RTERROR, 1},
        {"no preview service", L"png", true, Answer::enter(),
         [] { hostsim::setService(L"key_PreviewService", nullptr); }, RTERROR, 0},
        {"a format that cannot be written", L"gif", true, Answer::enter(), [] {}, RTERROR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fault has to be in place before the export runs. Rows that need none pass an empty
        // function.
        c.arrange();
        hostsim::script(
            {Answer::typed(L"C:\\out\\failed"), Answer(c.selection).expecting("moedSSGet")});
        EXPECT_EQ(CCommonFun::moOutputImageToFile(c.ext, c.raster), c.status);
        // The folder is never emptied between rows, so a file left by any row would also fail the
        // rows after it.
        EXPECT_TRUE(std::filesystem::is_empty(m_drive->host(L"out")));
        EXPECT_EQ(hostsim::serviceLog().count("renderView"), c.renders);
        // Brings back the preview service and starts its log afresh, so the render count above
        // belongs to a single row.
        hostsim::resetService();
        // Makes the variable readable again; otherwise the rows after the SCREENSIZE one would
        // fail for that reason.
        hostsim::makeUnreadable(L"SCREENSIZE", false);
    }
    // A refused file name asks for no objects.
    hostsim::script(Answer::typed(L"C:\\out\\a?b"));
    EXPECT_EQ(CCommonFun::moOutputImageToFile(L"png", true), RTERROR);
    // The selection log, unlike the service log, runs through the whole test: seven rows asked
    // once each, and the refused name added nothing.
    EXPECT_EQ(hostsim::selectionLog().count("moedSSGet"), 7u);
    // Every row answered with cancel or Enter, so no set was ever created.
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 0u);
}

TEST_F(ScreenImagesTest, ScreenOutputImageNeedsThePreviewService) {
    const std::vector<OdDbObjectId> room = drawRoom();
    EXPECT_NE(getGDIGs(), nullptr);
    ATL::CImage image;
    // A null set pointer is accepted and gives a picture of the requested size.
    EXPECT_TRUE(ScreenOutputImage(image, 30, 20, nullptr));
    EXPECT_EQ(image.GetWidth(), 30);
    // The same image object is filled again below, so its bitmap is given up first.
    image.Destroy();
    // The members fitted and upright: 12 pixels a unit, the lower edge on row 70.
    const EntityName circle = nameOf(room[4]);
    const EntityName lower = nameOf(room[0]);
    const hostsim::Name set =
        hostsim::makeSelectionSet({hostsim::windowed({circle.name[0], circle.name[1]}),
                                   hostsim::windowed({lower.name[0], lower.name[1]})});
    // The line and the circle together span 10 x 5 units. The scale is the smaller of 120 / 10 =
    // 12 and 80 / 5 = 16, so the drawing is 5 * 12 = 60 rows high with 10 rows free above and
    // below. That puts the lower edge on row 70.
    ASSERT_TRUE(ScreenOutputImage(image, 120, 80, set.data()));
    EXPECT_EQ(GetPixel(image.GetDC(), 60, 70), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(image.GetDC(), 60, 0), hostsim::currentColours().modelBackground);
    EXPECT_TRUE(winsim::savePng(image.GetDC(), std::string(PNG_DIR) + "/export_selection.png"));
    // CImage counts its GetDC calls. The three checks above made three, so three releases are
    // needed before the bitmap is destroyed.
    image.ReleaseDC();
    image.ReleaseDC();
    image.ReleaseDC();
    image.Destroy();
    // The function only reads the set; freeing it stays with the caller.
    moedSSFree(set.data());
    const std::int64_t none[2] = {0, 0};
    // A width of zero is refused even while the preview service is available.
    EXPECT_FALSE(ScreenOutputImage(image, 0, 20, none));
    hostsim::setService(L"key_PreviewService", nullptr);
    EXPECT_EQ(getGDIGs(), nullptr);
    EXPECT_FALSE(ScreenOutputImage(image, 30, 20, none));
    EXPECT_TRUE(image.IsNull());
}

// Gives the model, layout and block editor backgrounds three distinct colours, so each result
// shows which one was chosen.
TEST_F(ScreenImagesTest, BackgroundColourOfTheEditingContext) {
    hostsim::currentColours() = {0x111111, 0x222222, 0x333333};
    struct Case {
        short blockEditor;
        bool tilemode;
        bool readable;
        unsigned long colour;
    };
    // BLOCKEDITOR equal to 1 wins over TILEMODE. Another value such as 2 does not count as the
    // block editor, so {2, false} gives the layout colour 0x222222. The rows with unreadable
    // colours show the fixed fallback for each context.
    const Case cases[] = {
        {0, true, true, 0x111111},   {0, false, true, 0x222222}, {1, false, true, 0x333333},
        {1, true, true, 0x333333},   {2, false, true, 0x222222}, {0, true, false, 0x000000},
        {0, false, false, 0xFFFFFF}, {1, true, false, 0xE6E3E1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blockEditor << c.tilemode << c.readable);
        hostsim::setVariable(L"BLOCKEDITOR", c.blockEditor);
        db()->setTILEMODE(c.tilemode);
        hostsim::makeColoursUnreadable(!c.readable);
        EXPECT_EQ(GetCurrentBackColor(42), c.colour);
    }
    // The loop left BLOCKEDITOR at 1. The model colour below proves that an unreadable variable is
    // treated as being outside the block editor.
    hostsim::makeUnreadable(L"BLOCKEDITOR");
    hostsim::makeColoursUnreadable(false);
    db()->setTILEMODE(true);
    EXPECT_EQ(GetCurrentBackColor(0), 0x111111u);
}

}  // namespace
