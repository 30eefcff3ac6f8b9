// Pixels, lines, filled shapes and rectangles.
#include <algorithm>

#include "gdi/draw_log.h"
#include "gdi/gdi_state.h"
#include "gdi/shapes.h"

using namespace winsim::detail;

namespace {

// What a drawing call needs, gathered once. It has three outcomes: no DC, a DC with no raster
// behind it, and both present. Only the last converts to true. Most callers treat the first as
// failure and the second as success with nothing drawn, so they look at dc separately from the
// bool.
struct Canvas {
    DcRecord* dc = nullptr;
    Surface* surface = nullptr;
    Region area;
    explicit operator bool() const { return dc && surface; }
};

Canvas canvas(HDC handle) {
    Canvas c;
    c.dc = findDc(handle);
    if (c.dc) {
        c.surface = target(*c.dc);
        if (c.surface) {
            c.area = drawableArea(*c.dc);
        }
    }
    return c;
}

// Folds a missing pen and a PS_NULL pen into one null result, so callers have a single test for
// "no outline".
const GdiObject* penOf(DcRecord& dc) {
    auto* pen = findObject(dc.state.pen);
    return pen && pen->pen.lopnStyle != PS_NULL ? pen : nullptr;
}

// The stock DC_PEN is shared by all DCs and its colour is held per DC in dcPen, so that one object
// is recognised by its address and its own lopnColor is passed over.
COLORREF penColour(DcRecord& dc, const GdiObject& pen) {
    return pen.stock && &pen == findObject(stockObject(DC_PEN)) ? dc.state.dcPen
                                                                : pen.pen.lopnColor;
}

// Whether the n-th pixel of a styled line is drawn.
bool styleOn(UINT style, std::size_t n) {
    // Run lengths in pixels, alternately drawn and skipped, starting with a drawn run. Each table
    // needs an even number of entries, because the parity of the index decides whether a run is
    // visible when the pattern repeats.
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const int* pattern = nullptr;
    int count = 0;
    switch (style) {
        case PS_DASH:
            pattern = dash;
            count = 2;
            break;
        case PS_DOT:
            pattern = dot;
            count = 2;
            break;
        case PS_DASHDOT:
            pattern = dashDot;
            count = 4;
            break;
        case PS_DASHDOTDOT:
            pattern = dashDotDot;
            count = 6;
            break;
        default:
            return true;
    }
    int period = 0;
    for (int i = 0; i < count; ++i) {
        period += pattern[i];
    }
    // Reduces n to a place within one period, then walks the runs to find the one holding it. For
    // PS_DASHDOT the period is 24, so pixel 40 is at 16; taking off 9 and then 6 leaves 1, which
    // falls in run 2, an even one, so it is drawn.
    int at = static_cast<int>(n % static_cast<std::size_t>(period));
    for (int i = 0; i < count; ++i) {
        if (at < pattern[i]) {
            return i % 2 == 0;
        }
        at -= pattern[i];
    }
    return true;
}

// Takes raster coordinates, so callers convert with toRaster first. The style pattern counts from
// the first pixel of this line, which means it starts afresh on each segment of a polyline or
// polygon.
void strokeLine(Canvas& c, POINT a, POINT b) {
    const GdiObject* pen = penOf(*c.dc);
    if (!pen) {
        return;
    }
    COLORREF colour = penColour(*c.dc, *pen);
    int width = std::max<int>(1, pen->pen.lopnWidth.x);
    auto pixels = linePixels(a, b);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!styleOn(pen->pen.lopnStyle, i)) {
            continue;
        }
        // Stamps a square of width by width pixels. Odd widths are centred and even ones reach one
        // pixel further right and down: width 3 covers -1 to 1, width 4 covers -1 to 2.
        for (int dy = -(width - 1) / 2; dy <= width / 2; ++dy) {
            for (int dx = -(width - 1) / 2; dx <= width / 2; ++dx) {
                plotPen(*c.dc, *c.surface, c.area, pixels[i].x + dx, pixels[i].y + dy, colour);
            }
        }
    }
}

// Sorts the corners after conversion, so a rectangle given from bottom right to top left covers
// the same pixels: (10, 10, 2, 4) with zero origins becomes (2, 4, 10, 10).
RECT rasterRect(const DcRecord& dc, int left, int top, int right, int bottom) {
    POINT a = toRaster(dc, left, top);
    POINT b = toRaster(dc, right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The pen's ring around a shape: what lies in the shape but not in the shape shrunk by the pen.
void strokeShape(Canvas& c, const Region& outer, const Region& inner) {
    const GdiObject* pen = penOf(*c.dc);
    if (!pen) {
        return;
    }
    // Taking the inner shape away keeps the pen off the interior, which drawClosedShape has
    // already filled by this time. Clipping before the loops spares visiting pixels that could not
    // be drawn.
    Region ring = outer.combine(inner, Region::Op::Diff).combine(c.area, Region::Op::And);
    COLORREF colour = penColour(*c.dc, *pen);
    for (const auto& band : ring.bands()) {
        for (int y = band.y1; y < band.y2; ++y) {
            for (const auto& span : band.spans) {
                for (int x = span.x1; x < span.x2; ++x) {
                    plotPen(*c.dc, *c.surface, c.area, x, y, colour);
                }
            }
        }
    }
}

// Shared body of Rectangle, RoundRect and Ellipse. The make argument turns a raster rectangle into
// the figure's region and may be called twice, once for the outer edge and once for the box shrunk
// by the pen, so its result must depend on the rectangle it is given.
template <class Make>
BOOL drawClosedShape(HDC dc, const char* name, int left, int top, int right, int bottom,
                     Make make) {
    Canvas c = canvas(dc);
    if (!c) {
        return c.dc ? TRUE : FALSE;
    }
    logCall(*c.dc, name, rectArgs({left, top, right, bottom}));
    RECT box = rasterRect(*c.dc, left, top, right, bottom);
    const GdiObject* pen = penOf(*c.dc);
    if (!pen) {
        // Without a pen the figure is one pixel smaller on the right and at the bottom.
        RECT filled{box.left, box.top, box.right - 1, box.bottom - 1};
        fillWithBrush(*c.dc, *c.surface, c.area, make(filled), c.dc->state.brush);
        return TRUE;
    }
    int w = std::max<int>(1, pen->pen.lopnWidth.x);
    // The pen lies wholly inside the box. A box of (0, 0, 10, 10) with a pen 3 wide leaves (3, 3,
    // 7, 7) for the brush. When the pen uses up the whole width or height, the inner region stays
    // empty and the figure is all outline; the test also keeps make from receiving an inverted
    // rectangle.
    RECT innerBox{box.left + w, box.top + w, box.right - w, box.bottom - w};
    Region outer = make(box);
    Region inner = innerBox.right > innerBox.left && innerBox.bottom > innerBox.top ? make(innerBox)
                                                                                    : Region{};
    // The brush gets only the inner region and the pen only the rest, so the two do not mix with
    // each other under a ROP2 that reads the destination.
    fillWithBrush(*c.dc, *c.surface, c.area, inner, c.dc->state.brush);
    strokeShape(c, outer, inner);
    return TRUE;
}

}  // namespace

// Reads under the same limits as drawing: a point outside the clip or visible area gives
// CLR_INVALID even if the raster has a pixel there.
COLORREF GetPixel(HDC dc, int x, int y) {
    Canvas c = canvas(dc);
    if (!c) {
        return CLR_INVALID;
    }
    POINT p = toRaster(*c.dc, x, y);
    // Surface::at does no bounds check, so inside has to come before any access.
    if (!c.surface->inside(p.x, p.y) || !c.area.contains(p.x, p.y)) {
        return CLR_INVALID;
    }
    std::uint32_t v = c.surface->at(p.x, p.y);
    if (c.surface->bits == 1) {
        return v ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return fromPixel(v);
}

// Writes straight to the raster without consulting the ROP2, and returns the colour that was
// really stored.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    Canvas c = canvas(dc);
    if (!c) {
        return CLR_INVALID;
    }
    POINT p = toRaster(*c.dc, x, y);
    if (!c.surface->inside(p.x, p.y) || !c.area.contains(p.x, p.y)) {
        return CLR_INVALID;
    }
    // On a 1-bit raster the colour is reduced by brightness, and the result reports that. Pure red
    // weighs 255 * 30 = 7650, below the limit of 12800, and comes back black; pure green weighs
    // 15045 and comes back white.
    if (c.surface->bits == 1) {
        c.surface->at(p.x, p.y) = toMono(color);
        return toMono(color) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    c.surface->at(p.x, p.y) = toPixel(color);
    return color;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    if (old) {
        *old = r->state.position;
    }
    // The position is kept in logical coordinates and converted only when a line is drawn, so
    // changing an origin in between also moves the start of the next line.
    r->state.position = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* point) {
    auto* r = findDc(dc);
    if (!r || !point) {
        return FALSE;
    }
    *point = r->state.position;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    // Copied and logged before the position changes, so the entry shows both ends of the line.
    POINT from = r->state.position;
    logCall(*r, "LineTo",
            std::to_wstring(from.x) + L"," + std::to_wstring(from.y) + L"->" + std::to_wstring(x) +
                L"," + std::to_wstring(y));
    Canvas c = canvas(dc);
    if (c) {
        strokeLine(c, toRaster(*r, from.x, from.y), toRaster(*r, x, y));
    }
    // The position advances even when there is no raster or no pen, so a chain of LineTo calls
    // keeps its geometry whether or not anything is visible.
    r->state.position = {x, y};
    return TRUE;
}

// Works through LineTo, so the log holds one LineTo entry per segment and none named Polyline. The
// current position is borrowed for the walk and put back at the end, leaving the caller's own
// position unchanged.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    if (!points || count < 2 || !findDc(dc)) {
        return FALSE;
    }
    POINT saved{};
    MoveToEx(dc, points[0].x, points[0].y, &saved);
    for (int i = 1; i < count; ++i) {
        LineTo(dc, points[i].x, points[i].y);
    }
    MoveToEx(dc, saved.x, saved.y, nullptr);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    Canvas c = canvas(dc);
    if (!c || !points || count < 2) {
        return c.dc ? TRUE : FALSE;
    }
    logCall(*c.dc, "Polygon", std::to_wstring(count));
    // The points are converted once so that the fill and the outline use identical raster corners.
    std::vector<POINT> raster(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        raster[static_cast<std::size_t>(i)] = toRaster(*c.dc, points[i].x, points[i].y);
    }
    // The interior is filled first and the edges stroked after it, so the outline lies on top
    // where both touch the same pixels.
    fillWithBrush(*c.dc, *c.surface, c.area,
                  polygonShape(raster.data(), count, c.dc->state.polyFill == WINDING),
                  c.dc->state.brush);
    // The modulo closes the figure: with three points the edges are 0-1, 1-2 and 2-0, so callers
    // need not repeat the first point.
    for (int i = 0; i < count; ++i) {
        strokeLine(c, raster[static_cast<std::size_t>(i)],
                   raster[static_cast<std::size_t>((i + 1) % count)]);
    }
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return drawClosedShape(dc, "Rectangle", left, top, right, bottom,
                           [](const RECT& r) { return Region::rect(r); });
}

// The corner size is captured by reference, which holds because drawClosedShape finishes with the
// lambda before it returns.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    return drawClosedShape(dc, "RoundRect", left, top, right, bottom,
                           [&](const RECT& r) { return roundRectShape(r, width, height); });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return drawClosedShape(dc, "Ellipse", left, top, right, bottom,
                           [](const RECT& r) { return ellipseShape(r); });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Canvas c = canvas(dc);
    if (!c.dc || !rect) {
        return 0;
    }
    // The brush lookup here serves only the log, where a handle that is not found shows as colour
    // 0. The colour is printed as a decimal COLORREF, unlike the hexadecimal colours of the state
    // text.
    auto* b = findObject(brush);
    COLORREF colour = b ? b->brush.lbColor : 0;
    logCall(*c.dc, "FillRect", rectArgs(*rect) + L" brush=" + std::to_wstring(colour));
    if (!c) {
        return 1;
    }
    int rop2 = c.dc->state.rop2;
    c.dc->state.rop2 = R2_COPYPEN;  // FillRect paints whatever the DC's mix mode
    fillWithBrush(*c.dc, *c.surface, c.area,
                  Region::rect(rasterRect(*c.dc, rect->left, rect->top, rect->right, rect->bottom)),
                  brush);
    // The mix mode belongs to the caller's DC state, so any return added between the change and
    // this line would have to restore it too.
    c.dc->state.rop2 = rop2;
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Canvas c = canvas(dc);
    if (!c.dc || !rect) {
        return 0;
    }
    logCall(*c.dc, "FrameRect", rectArgs(*rect));
    if (!c) {
        return 1;
    }
    RECT r = rasterRect(*c.dc, rect->left, rect->top, rect->right, rect->bottom);
    // The frame is one pixel thick, painted with the brush and not the pen. For (0, 0, 5, 4) the
    // inside is (1, 1, 4, 3), so 20 - 6 = 14 pixels are painted.
    RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    Region ring = Region::rect(r).combine(Region::rect(in), Region::Op::Diff);
    int rop2 = c.dc->state.rop2;
    c.dc->state.rop2 = R2_COPYPEN;
    fillWithBrush(*c.dc, *c.surface, c.area, ring, brush);
    c.dc->state.rop2 = rop2;
    return 1;
}

namespace {

// Inverting is its own undo: the same call with the same clip restores the old pixels. With
// everyOther, the parity comes from raster coordinates and not from the shape's corner, so a
// repeated call picks the same pixels.
void invertRegion(Canvas& c, const Region& shape, bool everyOther) {
    Region clipped = shape.combine(c.area, Region::Op::And);
    for (const auto& band : clipped.bands()) {
        for (int y = band.y1; y < band.y2; ++y) {
            for (const auto& span : band.spans) {
                for (int x = span.x1; x < span.x2; ++x) {
                    if (!c.surface->inside(x, y) || (everyOther && ((x + y) & 1))) {
                        continue;
                    }
                    auto& d = c.surface->at(x, y);
                    // The mask keeps the unused top byte zero, as in 0xFF8000 turning into
                    // 0x007FFF. A 1-bit pixel must stay 0 or 1, so only its lowest bit flips.
                    d = c.surface->bits == 1 ? (d ^ 1u) : (~d & 0xffffff);
                }
            }
        }
    }
}

}  // namespace

BOOL InvertRect(HDC dc, const RECT* rect) {
    Canvas c = canvas(dc);
    if (!c || !rect) {
        return c.dc && rect ? TRUE : FALSE;
    }
    logCall(*c.dc, "InvertRect", rectArgs(*rect));
    invertRegion(c,
                 Region::rect(rasterRect(*c.dc, rect->left, rect->top, rect->right, rect->bottom)),
                 false);
    return TRUE;
}

// A dotted frame drawn with XOR, so a second call takes it away.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    Canvas c = canvas(dc);
    if (!c || !rect) {
        return c.dc && rect ? TRUE : FALSE;
    }
    logCall(*c.dc, "DrawFocusRect", rectArgs(*rect));
    RECT r = rasterRect(*c.dc, rect->left, rect->top, rect->right, rect->bottom);
    RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // Only the one-pixel border is passed on, and every other pixel of it is inverted. Neither pen
    // nor brush has a part in this.
    invertRegion(c, Region::rect(r).combine(Region::rect(in), Region::Op::Diff), true);
    return TRUE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    Canvas c = canvas(dc);
    auto* o = findObject(region);
    // Region handles share one table with pens, brushes and the rest, so a handle that is found
    // may still be another kind of object.
    if (!c.dc || !o || o->kind != ObjectKind::Region) {
        return FALSE;
    }
    logCall(*c.dc, "FillRgn", rectArgs(o->region.bounds()));
    if (c) {
        // The offset is applied to a copy, because the region object belongs to the caller and
        // must keep its coordinates. Where logical (0, 0) lands in the raster gives the whole
        // shift.
        Region shape = o->region;
        POINT zero = toRaster(*c.dc, 0, 0);
        shape.offset(zero.x, zero.y);
        int rop2 = c.dc->state.rop2;
        c.dc->state.rop2 = R2_COPYPEN;
        fillWithBrush(*c.dc, *c.surface, c.area, shape, brush);
        c.dc->state.rop2 = rop2;
    }
    return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
    auto* r = findDc(dc);
    return r ? FillRgn(dc, region, static_cast<HBRUSH>(r->state.brush)) : FALSE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    Canvas c = canvas(dc);
    auto* o = findObject(region);
    if (!c.dc || !o || o->kind != ObjectKind::Region) {
        return FALSE;
    }
    logCall(*c.dc, "FrameRgn", rectArgs(o->region.bounds()));
    if (!c) {
        return TRUE;
    }
    // The frame is what the region loses when shrunk by width and height from every side.
    Region inner = o->region;
    // Shifts the region to each combination of -width, 0, width and -height, 0, height, and keeps
    // what all the copies share. A 10 by 10 square with width 2 and height 1 keeps 6 by 8, so the
    // frame has 100 - 48 = 52 pixels. The step of at least 1 stops a zero width or height from
    // looping forever.
    for (int dx = -width; dx <= width; dx += std::max(1, width)) {
        for (int dy = -height; dy <= height; dy += std::max(1, height)) {
            Region moved = o->region;
            moved.offset(dx, dy);
            inner = inner.combine(moved, Region::Op::And);
        }
    }
    Region ring = o->region.combine(inner, Region::Op::Diff);
    POINT zero = toRaster(*c.dc, 0, 0);
    ring.offset(zero.x, zero.y);
    fillWithBrush(*c.dc, *c.surface, c.area, ring, brush);
    return TRUE;
}
