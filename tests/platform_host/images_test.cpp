// The host's pictures: the preview service's view and entity drawings, metafiles of outlines,
// the file dialog and the current colours.
#include <deque>

#include <host/database_helpers.h>
#include <host/display.h>
#include <host/file_dialog.h>
#include <host/service.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_line.h>
#include <win/gdi.h>

#include <host_test.h>
#include <hostsim/database_helpers.h>
#include <hostsim/display.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <picture_files.h>
#include <temp_drive.h>
#include <winsim/gdi.h>
#include <winsim/png.h>

namespace {

// Draws a small scene into the database and keeps the ids in drawing order (horizontal line,
// vertical line, circle). The tests open the entities through these ids, and the metafile test
// relies on that order when it indexes its polylines.
class HostImagesTest : public HostTest {
  protected:
    CWyPreviewService& preview() {
        auto* service = dynamic_cast<CWyPreviewService*>(
            CWySystem::instance()->services()->service(L"key_PreviewService"));
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // reference; EXPECT can.
        EXPECT_NE(service, nullptr);
        return *service;
    }

    // An L of two lines from the origin, 10 long, and a circle of radius 2 at (5, 5) on a red
    // layer.
    void drawL() {
        OdDbObjectId red = addLayer(L"Red");
        withOpen<OdDbLayerTableRecord>(red, OdDb::kForWrite,
                                       [](auto* layer) { layer->setColorIndex(1); });
        m_ids.push_back(append(new OdDbLine({0, 0, 0}, {10, 0, 0})));
        m_ids.push_back(append(new OdDbLine({0, 0, 0}, {0, 10, 0})));
        auto* circle = new OdDbCircle({5, 5, 0}, 2.0);
        m_ids.push_back(append(circle));
        // The circle gets no colour of its own. It turns red through its layer, so the pictures
        // also test that layer colours are resolved.
        withOpen<OdDbCircle>(m_ids.back(), OdDb::kForWrite, [&](auto* c) { c->setLayer(red); });
    }

    std::vector<OdDbObjectId> m_ids;
};

COLORREF pixel(HDC dc, int x, int y) {
    return GetPixel(dc, x, y);
}

TEST_F(HostImagesTest, RendersTheCurrentViewOnTheCurrentBackground) {
    drawL();
    // VIEWSIZE is the height of the view in drawing units, so 100 pixels over 20 units give 5
    // pixels a unit. The centre (5, 5) falls on pixel (100, 50), which puts the origin 25 pixels
    // to the left and 25 down.
    hostsim::setVariable(L"VIEWCTR", 5.0, 5.0, 0.0);
    hostsim::setVariable(L"VIEWSIZE", 20.0);
    HBITMAP bitmap = preview().renderView(200, 100);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Pixels can be read only while the bitmap is selected into a device context. The old object
    // is kept because it must be selected back before the bitmap is deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    // 5 pixels a unit: the origin at (75, 75), the L's far ends at (125, 75) and (75, 25).
    EXPECT_EQ(pixel(dc, 0, 0), hostsim::currentColours().modelBackground);
    EXPECT_EQ(pixel(dc, 100, 75), RGB(255, 255, 255));  // white on the dark model background
    EXPECT_EQ(pixel(dc, 75, 50), RGB(255, 255, 255));
    EXPECT_EQ(pixel(dc, 100, 50), pixel(dc, 0, 0));  // inside the L, off the circle
    // The circle's rightmost point is (7, 5): 75 + 7 * 5 = 110 across and 75 - 5 * 5 = 50 down.
    EXPECT_EQ(pixel(dc, 110, 50), RGB(255, 0, 0));   // the circle's right, by its layer
    EXPECT_TRUE(winsim::savePng(dc, std::string(PNG_DIR) + "/preview_view.png"));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // A non-zero BLOCKEDITOR switches the picture to the block editor's background, which the
    // corner pixel shows.
    hostsim::setVariable(L"BLOCKEDITOR", short(1));
    bitmap = preview().renderView(20, 10);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    EXPECT_EQ(pixel(dc, 0, 0), hostsim::currentColours().blockEditorBackground);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // An empty size gives no bitmap, and the failing switch gives none even for a valid size. Both
    // calls still count in the log, which makes four.
    EXPECT_EQ(preview().renderView(0, 10), nullptr);
    hostsim::setPreviewFailing(true);
    EXPECT_EQ(preview().renderView(20, 10), nullptr);
    EXPECT_EQ(hostsim::serviceLog().count("renderView"), 4u);
    // The failing switch and the variables live outside the fixture, so they are put back here,
    // after the log has been counted.
    hostsim::resetService();
    hostsim::resetSystemVariables();
}

TEST_F(HostImagesTest, DrawsEntitiesUprightIntoTheRectangle) {
    drawL();
    // The pointers keep the entities open for as long as they are drawn. A deque never moves its
    // elements when it grows at the end, so each one stays where it was built.
    std::deque<OdDbObjectPointer<OdDbEntity>> open;
    OdDbEntityPtrArray entities;
    for (const OdDbObjectId& id : m_ids) {
        open.emplace_back(id, OdDb::kForRead);
    }
    for (const auto& entity : open) {
        entities.push_back(OdDbEntityPtr(entity.get()));
    }
    HBITMAP bitmap = CreateBitmap(64, 64, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The rectangle has its top (64) below its bottom (0), and the picture must still come out
    // upright. The margin leaves 64 - 2 * 4 = 56 pixels for 10 units.
    ASSERT_TRUE(
        preview().drawEntities(dc, RECT{0, 64, 64, 0}, entities, RGB(255, 255, 255), 1, 4, 1));
    // Fitted with a margin of 4: 5.6 pixels a unit, the origin at (4, 60).
    EXPECT_EQ(pixel(dc, 4, 60), RGB(0, 0, 0));  // black on white
    EXPECT_EQ(pixel(dc, 4, 5), RGB(0, 0, 0));   // the L's upright arm reaches the top
    EXPECT_EQ(pixel(dc, 59, 60), RGB(0, 0, 0));
    EXPECT_EQ(pixel(dc, 59, 5), RGB(255, 255, 255));
    // The circle's right side (7, 5) is at 4 + 7 * 5.6 = 43.2 across and 60 - 5 * 5.6 = 32 down.
    EXPECT_EQ(pixel(dc, 43, 32), RGB(255, 0, 0));  // the circle's right side
    EXPECT_TRUE(winsim::savePng(dc, std::string(PNG_DIR) + "/preview_entities.png"));
    // Without a device context there is nothing to draw on, so the call returns false.
    EXPECT_FALSE(preview().drawEntities(nullptr, RECT{0, 64, 64, 0}, entities, -1, 1, 0, 1));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(entities[0]->numRefs(), 2);  // the array's and the database's
}

// Replays the metafile's polylines onto white, scaled to fit, as a viewer would.
void metafilePng(const testsupport::Metafile& metafile, const std::string& path) {
    const int size = 200;
    HBITMAP bitmap = CreateBitmap(size, size, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The longer side sets the scale for both directions, which keeps the proportions and fits the
    // other side as well.
    const double across = std::max(metafile.right - metafile.left, metafile.bottom - metafile.top);
    // The 10 pixels are a border of 5 on each side: for a picture 9600 wide, x = 9600 lands on 5 +
    // 190 = 195.
    const double scale = (size - 10) / across;
    for (const auto& line : metafile.polylines) {
        std::vector<POINT> points;
        for (auto [x, y] : line.points) {
            points.push_back({LONG(5 + x * scale), LONG(5 + y * scale)});
        }
        HPEN pen = CreatePen(PS_SOLID, 1, line.colour);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Polyline(dc, points.data(), int(points.size()));
        // A pen must not be deleted while it is selected, so the old one goes back first.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    EXPECT_TRUE(winsim::savePng(dc, path));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(HostImagesTest, WritesPlaceableMetafilesOfOutlines) {
    TempDrive drive;
    drawL();
    std::deque<OdDbObjectPointer<OdDbEntity>> open;
    OdArray<OdDbEntity*> entities;
    for (const OdDbObjectId& id : m_ids) {
        open.emplace_back(id, OdDb::kForRead);
    }
    for (const auto& entity : open) {
        // These are raw pointers that own nothing, so the open list has to outlive every use of
        // the array.
        entities.push_back(entity.get());
    }
    ASSERT_EQ(modbWmfOut(drive.path(L"plan.wmf").c_str(), entities), RTNORM);
    // The same file goes by two names: path() gives the one handed to the host's function, host()
    // the one the test reads it back with.
    const auto metafile = testsupport::readWmf(drive.host(L"plan.wmf"));
    ASSERT_TRUE(metafile.has_value());
    // The L spans the picture: 9600 units each way, 1600 to the inch.
    EXPECT_EQ(metafile->right - metafile->left, 9600);
    EXPECT_EQ(metafile->bottom - metafile->top, 9600);
    EXPECT_EQ(metafile->unitsPerInch, 1600);
    ASSERT_EQ(metafile->polylines.size(), 3u);
    using Points = std::vector<std::pair<int, int>>;
    // The drawing's origin is at the bottom left, which is (0, 9600) in the metafile, and the
    // drawing's top is at 0.
    EXPECT_EQ(metafile->polylines[0].points, (Points{{0, 9600}, {9600, 9600}}));  // y runs down
    EXPECT_EQ(metafile->polylines[1].points, (Points{{0, 9600}, {0, 0}}));
    EXPECT_EQ(metafile->polylines[0].colour, RGB(0, 0, 0));
    EXPECT_EQ(metafile->polylines[2].colour, RGB(255, 0, 0));
    // The circle is written as a polyline of many short pieces, so only a lower limit on the
    // number of points is checked.
    EXPECT_GT(metafile->polylines[2].points.size(), 90u);
    metafilePng(*metafile, std::string(PNG_DIR) + "/metafile_outlines.png");

    EXPECT_EQ(modbWmfOut(drive.path(L"missing\\plan.wmf").c_str(), entities), RTERROR);
    // A single null entity makes the whole export fail, and no file is left behind.
    entities.push_back(nullptr);
    EXPECT_EQ(modbWmfOut(drive.path(L"null.wmf").c_str(), entities), RTERROR);
    EXPECT_FALSE(drive.exists(L"null.wmf"));
    EXPECT_EQ(hostsim::databaseHelperLog().count("modbWmfOut"), 3u);
}

TEST_F(HostImagesTest, FileDialogAnswers) {
    // Each case pairs a scripted answer with the expected status and path. The last one returns
    // RTNORM without a result, so callers cannot rely on the status alone and must check the
    // pointer too.
    struct Case {
        hostsim::Answer answer;
        int status;
        const wchar_t* path;  // null: no result
    };
    const Case cases[] = {
        {hostsim::Answer::typed(L"C:\\out\\a b.png"), RTNORM, L"C:\\out\\a b.png"},
        {hostsim::Answer::enter(), RTNORM, L"Plan.png"},
        {hostsim::Answer::cancel(), RTCAN, nullptr},
        {hostsim::Answer::withStatus(RTNORM), RTNORM, nullptr},
    };
    for (const Case& c : cases) {
        hostsim::script(c.answer);
        resbuf* result = nullptr;
        EXPECT_EQ(moedGetFileNavDialog(L"Title", L"Plan.png", L"png", L"OutDialog", 1, &result),
                  c.status);
        if (c.path) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->restype, RTSTR);
            EXPECT_STREQ(result->resval.rstring, c.path);
        } else {
            EXPECT_EQ(result, nullptr);
        }
        // The result list belongs to the caller. This line is also reached with null, in the cases
        // that give no path.
        odutRelRb(result);
    }
    EXPECT_EQ(moedGetFileNavDialog(L"Title", L"a", L"png", L"OutDialog", 1, nullptr), RTERROR);
    // The prompt is put together from the title and the default name, and the first recorded input
    // belongs to the first case.
    EXPECT_EQ(hostsim::inputs().front().prompt, L"\nTitle <Plan.png>: ");
}

TEST_F(HostImagesTest, CurrentColoursCanBeUnreadable) {
    MoColorSettings colours{};
    ASSERT_TRUE(moedGetCurrentColors(&colours));
    // The colours are laid out as a COLORREF, with red in the lowest byte: 0x302821 is red 0x21,
    // green 0x28, blue 0x30.
    EXPECT_EQ(colours.modelBackground, 0x302821u);
    EXPECT_EQ(colours.layoutBackground, 0xFFFFFFu);
    EXPECT_EQ(colours.blockEditorBackground, 0xE6E3E1u);
    hostsim::makeColoursUnreadable();
    // A marker value, to show that a failed read leaves the caller's structure untouched.
    colours.modelBackground = 7;
    EXPECT_FALSE(moedGetCurrentColors(&colours));
    EXPECT_EQ(colours.modelBackground, 7u);
    EXPECT_FALSE(moedGetCurrentColors(nullptr));
    hostsim::resetDisplay();
}

}  // namespace
