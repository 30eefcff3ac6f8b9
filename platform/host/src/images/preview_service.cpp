// The preview service: pictures of the current view and of given entities, drawn with GDI.
#include <host/display.h>
#include <host/documents.h>
#include <host/service.h>
#include <host/system_variables.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <win/gdi.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "hostsim/service.h"
#include "images/entity_outlines.h"
#include "service/preview_failure.h"

namespace {

using hostsim::detail::Outline;
using hostsim::detail::WorldToDevice;

// Special values for the background argument of drawEntities; others are taken as a COLORREF. This
// one fills with the colour of the editing context.
constexpr int kCurrentBackground = -1;
// Leaves the existing pixels in place, with contrast judged by the device context's background
// colour.
constexpr int kNoBackground = -2;

OdDbDatabase* currentDrawing() {
    MoApDocument* document = moDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

// The background of the editing context: the block editor's, a layout's or the model's.
COLORREF currentBackground() {
    MoColorSettings colours{};
    if (!moedGetCurrentColors(&colours)) {
        return RGB(0, 0, 0);
    }
    resbuf editor{};
    // Asked before the layout test, because the block editor's colour wins whatever TILEMODE says.
    if (moedGetVar(L"BLOCKEDITOR", &editor) == RTNORM && editor.restype == RTSHORT &&
        editor.resval.rint == 1) {
        return colours.blockEditorBackground;
    }
    const OdDbDatabase* db = currentDrawing();
    // TILEMODE off means a layout is current. Without a drawing the model colour is used.
    return db && !db->getTILEMODE() ? colours.layoutBackground : colours.modelBackground;
}

// The world box the current view shows in a device box of that shape; false when the view
// cannot be read.
bool viewBox(const RECT& rect, OdGePoint2d& min, OdGePoint2d& max) {
    resbuf centre{};
    resbuf size{};
    if (moedGetVar(L"VIEWCTR", &centre) != RTNORM || moedGetVar(L"VIEWSIZE", &size) != RTNORM ||
        size.restype != RTREAL || !(size.resval.rreal > 0.0)) {
        return false;
    }
    const double deviceWidth = std::abs(double(rect.right - rect.left));
    const double deviceHeight = std::abs(double(rect.bottom - rect.top));
    const double height = size.resval.rreal;
    // VIEWSIZE gives only the height, and the width follows from the device's shape. Size 10 on
    // 400 by 200 pixels gives width 20; centred on 5,5 the box runs from -5,0 to 15,10. With no
    // device height the box is square.
    const double width = deviceHeight > 0.0 ? height * deviceWidth / deviceHeight : height;
    const double x = centre.resval.rpoint[0];
    const double y = centre.resval.rpoint[1];
    min.set(x - width / 2.0, y - height / 2.0);
    max.set(x + width / 2.0, y + height / 2.0);
    return true;
}

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    // The edges are put in order because a rectangle may come with its top greater than its
    // bottom, as the one in renderView does.
    const RECT area{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                    std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void draw(HDC dc, const std::vector<Outline>& outlines, const WorldToDevice& toDevice,
          int lineWidth) {
    for (const Outline& outline : outlines) {
        std::vector<POINT> points;
        points.reserve(outline.points.size());
        for (const OdGePoint2d& p : outline.points) {
            points.push_back(toDevice(p));
        }
        HPEN pen = CreatePen(PS_SOLID, lineWidth, outline.colour);
        HGDIOBJ old = SelectObject(dc, pen);
        // Polyline needs at least two points, so a single one is set as a pixel.
        if (points.size() == 1) {
            SetPixelV(dc, points[0].x, points[0].y, outline.colour);
        } else {
            Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        // The old pen goes back first, since a GDI pen must not be deleted while it is selected.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

// Draws the outlines into the rectangle, framed by their own box or by the current view.
void drawFramed(HDC dc, const RECT& rect, const std::vector<Outline>& outlines, bool fit,
                int margin, int lineWidth) {
    OdGePoint2d min;
    OdGePoint2d max;
    // Fitting an empty list fails, as does a view that cannot be read; nothing is drawn then.
    const bool framed =
        fit ? hostsim::detail::outlineBox(outlines, min, max) : viewBox(rect, min, max);
    if (!framed) {
        return;
    }
    // The rectangle's top is the device y of the world's lower edge. With {0, height, width, 0}
    // world y therefore runs towards device y 0; with top less than bottom, larger world y gives
    // larger device y. The margin counts only when fitting.
    const WorldToDevice toDevice(min, max, {rect.left, rect.top}, {rect.right, rect.bottom},
                                 fit ? margin : 0);
    draw(dc, outlines, toDevice, lineWidth);
}

std::wstring rectText(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

}  // namespace

// Returns a new bitmap that the caller must delete, or null when a side is below 1, there is no
// current drawing, previewFailing() holds or the bitmap cannot be created. The call is logged in
// each case.
HBITMAP CWyPreviewService::renderView(int width, int height) {
    hostsim::serviceLog().add("renderView",
                              std::to_wstring(width) + L"x" + std::to_wstring(height));
    OdDbDatabase* db = currentDrawing();
    if (hostsim::detail::previewFailing() || width < 1 || height < 1 || db == nullptr) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes a top-down bitmap, whose first row in memory is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    const COLORREF background = currentBackground();
    // Chosen before the entities are read, because outlinesOf stores it in the outlines as their
    // colour.
    const COLORREF foreground = hostsim::detail::foregroundFor(background);
    std::vector<Outline> outlines;
    OdDbObjectPointer<OdDbBlockTableRecord> space(db->currentSpaceId(), OdDb::kForRead);
    // If the space cannot be opened, the bitmap still comes back with the bare background. Single
    // entities that do not open are left out.
    if (space.openStatus() == eOk) {
        for (auto it = space->newIterator(); it && !it->done(); it->step()) {
            OdDbObjectPointer<OdDbEntity> entity(it->objectId(), OdDb::kForRead);
            if (entity.openStatus() == eOk) {
                auto more = hostsim::detail::outlinesOf(*entity.get(), foreground);
                outlines.insert(outlines.end(), more.begin(), more.end());
            }
        }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT rect{0, height, width, 0};
    fill(dc, rect, background);
    drawFramed(dc, rect, outlines, false, 0, 1);
    // Deselected before the device context goes, so that the caller gets a bitmap it can select
    // elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

bool CWyPreviewService::drawEntities(HDC dc, const RECT& rect, const OdDbEntityPtrArray& entities,
                                     int background, int fit, int margin, int lineWidth) {
    hostsim::serviceLog().add(
        "drawEntities", rectText(rect) + L" entities=" + std::to_wstring(entities.size()) + L" " +
                            std::to_wstring(background) + L"," + std::to_wstring(fit) + L"," +
                            std::to_wstring(margin) + L"," + std::to_wstring(lineWidth));
    if (hostsim::detail::previewFailing() || dc == nullptr) {
        return false;
    }
    const COLORREF fillColour =
        background == kCurrentBackground ? currentBackground() : static_cast<COLORREF>(background);
    // With kNoBackground the fill colour computed above is not used: contrast comes from
    // GetBkColor and the fill is skipped.
    const COLORREF foreground =
        hostsim::detail::foregroundFor(background == kNoBackground ? GetBkColor(dc) : fillColour);
    if (background != kNoBackground) {
        fill(dc, rect, fillColour);
    }
    std::vector<Outline> outlines;
    for (const OdDbEntityPtr& entity : entities) {
        if (!entity.isNull()) {
            auto more = hostsim::detail::outlinesOf(*entity, foreground);
            outlines.insert(outlines.end(), more.begin(), more.end());
        }
    }
    // Only a fit of 1 frames by the entities' own box; other values use the current view. The
    // result is true even when nothing could be framed.
    drawFramed(dc, rect, outlines, fit == 1, margin, lineWidth);
    return true;
}
