// Device contexts: their table, attributes, selected objects, saved states and clipping.
#include <winsim/gdi.h>
#include <algorithm>
#include <map>

#include "gdi/draw_log.h"
#include "gdi/gdi_state.h"
#include "user/window_table.h"

namespace winsim::detail {

void resetGdiTemporaries();
void resetIcons();
void resetImageLists();

namespace {

// DCs by handle, and one surface for each root window. DCs on windows under the same root
// therefore draw into the same pixels.
struct Dcs {
    std::map<HDC, DcRecord> live;
    std::uintptr_t next = 0x50000;
    std::map<HWND, std::shared_ptr<Surface>> windowSurfaces;
};

Dcs& dcs() {
    static Dcs d;
    return d;
}

}  // namespace

// The pointer stays good while other DCs come and go, since map entries do not move, but not past
// removeDc for this handle.
DcRecord* findDc(HDC dc) {
    auto it = dcs().live.find(dc);
    return it == dcs().live.end() ? nullptr : &it->second;
}

// Handles run 0x50000, 0x50008 and so on and are not reused, even after resetDcs. The pen, brush
// and font in the given record are overwritten with the stock ones.
HDC addDc(DcRecord record) {
    auto handle = reinterpret_cast<HDC>(dcs().next);
    dcs().next += 8;
    record.handle = handle;
    auto& st = record.state;
    st.pen = stockObject(BLACK_PEN);
    st.brush = stockObject(WHITE_BRUSH);
    st.font = stockObject(SYSTEM_FONT);
    if (record.kind == DcKind::Memory) {
        st.bitmap = stockObject(-1);
    }
    // The record is moved away here, so its handle and state have to be filled in first.
    dcs().live.emplace(handle, std::move(record));
    return handle;
}

void removeDc(HDC dc) {
    auto* record = findDc(dc);
    if (!record) {
        return;
    }
    // The bitmap outlives the DC; clearing the mark lets another memory DC take it.
    if (auto* bitmap = findObject(record->state.bitmap)) {
        bitmap->selectedInto = nullptr;
    }
    dcs().live.erase(dc);
}

// Finds or creates the surface for a root window and keeps it at the window's current size. Null
// for an unknown window.
std::shared_ptr<Surface> windowSurface(HWND root) {
    auto* r = find(root);
    if (!r) {
        return nullptr;
    }
    // An empty window still gets one pixel, so the surface is never zero-sized.
    int w = std::max<int>(1, r->rect.right - r->rect.left);
    int h = std::max<int>(1, r->rect.bottom - r->rect.top);
    auto& slot = dcs().windowSurfaces[root];
    if (!slot || slot->width != w || slot->height != h) {
        auto fresh = std::make_shared<Surface>(w, h, 32);
        if (slot) {
            // What both sizes share is kept: going from 100 by 80 to 120 by 60 copies 100 by 60
            // pixels.
            for (int y = 0; y < std::min(h, slot->height); ++y) {
                for (int x = 0; x < std::min(w, slot->width); ++x) {
                    fresh->at(x, y) = slot->at(x, y);
                }
            }
        }
        slot = fresh;
    }
    return slot;
}

// The surface a DC draws on: the selected bitmap's for a memory DC, the root window's for a window
// DC. Null means there is nothing to draw on, and callers have to check.
Surface* target(DcRecord& dc) {
    if (dc.kind == DcKind::Memory) {
        auto* bitmap = findObject(dc.state.bitmap);
        return bitmap ? bitmap->surface.get() : nullptr;
    }
    if (dc.kind == DcKind::Window) {
        HWND root = rootOf(dc.window);
        if (!root) {
            return nullptr;
        }
        // The map keeps the surface alive after the temporary pointer goes. A later call that
        // finds a new window size replaces it, so the raw pointer should not be held for long.
        return windowSurface(root).get();
    }
    return nullptr;
}

// The pixels a DC may touch, in surface coordinates: the surface's bounds, cut by the system
// region and then by the clip region.
Region drawableArea(DcRecord& dc) {
    Surface* s = target(dc);
    if (!s) {
        return {};
    }
    Region area = Region::rect({0, 0, s->width, s->height});
    if (dc.system) {
        area = area.combine(*dc.system, Region::Op::And);
    }
    if (dc.state.clip) {
        // A copy, since the stored clip is relative to the DC's origin and must stay so.
        Region clip = *dc.state.clip;
        clip.offset(dc.origin.x, dc.origin.y);
        area = area.combine(clip, Region::Op::And);
    }
    return area;
}

// Logical to surface coordinates by shifts alone, without scaling. For x = 10, a window origin of
// 5, a viewport origin of 20 and a DC origin of 100 give 125.
POINT toRaster(const DcRecord& dc, int x, int y) {
    const auto& st = dc.state;
    return {x - st.windowOrg.x + st.viewportOrg.x + dc.origin.x,
            y - st.windowOrg.y + st.viewportOrg.y + dc.origin.y};
}

void resetDcs() {
    dcs().live.clear();
    dcs().windowSurfaces.clear();
}

}  // namespace winsim::detail

using namespace winsim::detail;

HDC CreateCompatibleDC(HDC) {
    DcRecord record;
    record.kind = DcKind::Memory;
    HDC dc = addDc(std::move(record));
    findObject(findDc(dc)->state.bitmap)->selectedInto = dc;
    return dc;
}

BOOL DeleteDC(HDC dc) {
    auto* record = findDc(dc);
    // A window DC is refused here and stays in the table.
    if (!record || record->kind != DcKind::Memory) {
        return FALSE;
    }
    removeDc(dc);
    return TRUE;
}

// The returned depth counts from 1 and can be handed to RestoreDC; 0 means failure.
int SaveDC(HDC dc) {
    auto* r = findDc(dc);
    if (!r) {
        return 0;
    }
    r->saved.push_back(r->state);
    return static_cast<int>(r->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    int depth = static_cast<int>(r->saved.size());
    // A positive number names a level and a negative one counts back from the top. At depth 3, 1
    // gives index 0 and -1 gives index 2. Zero gives -1 and is refused.
    int index = saved < 0 ? depth + saved : saved - 1;
    if (index < 0 || index >= depth) {
        return FALSE;
    }
    HGDIOBJ oldBitmap = r->state.bitmap;
    r->state = r->saved[static_cast<std::size_t>(index)];
    // The restored level goes too, along with those saved after it.
    r->saved.resize(static_cast<std::size_t>(index));
    // The restored state may name another bitmap, so the selection marks have to move with it.
    if (oldBitmap != r->state.bitmap) {
        if (auto* b = findObject(oldBitmap)) {
            b->selectedInto = nullptr;
        }
        if (auto* b = findObject(r->state.bitmap)) {
            b->selectedInto = dc;
        }
    }
    return TRUE;
}

// Writes a setter and a getter for one plain attribute. The setter returns the previous value;
// both return the failure value for an unknown DC.
#define DC_ATTRIBUTE(type, getter, setter, field, failure) \
    type setter(HDC dc, type value) {                      \
        auto* r = findDc(dc);                              \
        if (!r) {                                          \
            return failure;                                \
        }                                                  \
        type old = r->state.field;                         \
        r->state.field = value;                            \
        return old;                                        \
    }                                                      \
    type getter(HDC dc) {                                  \
        auto* r = findDc(dc);                              \
        return r ? r->state.field : failure;               \
    }

DC_ATTRIBUTE(COLORREF, GetTextColor, SetTextColor, text, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, GetBkColor, SetBkColor, background, CLR_INVALID)
DC_ATTRIBUTE(int, GetBkMode, SetBkMode, bkMode, 0)
DC_ATTRIBUTE(int, GetROP2, SetROP2, rop2, 0)
DC_ATTRIBUTE(UINT, GetTextAlign, SetTextAlign, textAlign, GDI_ERROR)
#undef DC_ATTRIBUTE

int SetPolyFillMode(HDC dc, int mode) {
    auto* r = findDc(dc);
    if (!r) {
        return 0;
    }
    // The swap leaves the old mode in the parameter, which is then returned.
    std::swap(r->state.polyFill, mode);
    return mode;
}

int SetStretchBltMode(HDC dc, int mode) {
    auto* r = findDc(dc);
    if (!r) {
        return 0;
    }
    std::swap(r->state.stretchMode, mode);
    return mode;
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    auto* r = findDc(dc);
    if (!r) {
        return CLR_INVALID;
    }
    std::swap(r->state.dcBrush, color);
    return color;
}

COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    auto* r = findDc(dc);
    if (!r) {
        return CLR_INVALID;
    }
    std::swap(r->state.dcPen, color);
    return color;
}

namespace {

// Shared by the origin functions, with the member pointer choosing which origin. The old value is
// written out before the change. Relative mode adds: (10, 5) moved by (3, -2) becomes (13, 3).
BOOL setOrigin(HDC dc, POINT DcState::*field, int x, int y, POINT* old, bool relative) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    POINT& p = r->state.*field;
    if (old) {
        *old = p;
    }
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL getOrigin(HDC dc, POINT DcState::*field, POINT* out) {
    auto* r = findDc(dc);
    if (!r || !out) {
        return FALSE;
    }
    *out = r->state.*field;
    return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
    return setOrigin(dc, &DcState::windowOrg, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC dc, POINT* org) {
    return getOrigin(dc, &DcState::windowOrg, org);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    return setOrigin(dc, &DcState::viewportOrg, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC dc, POINT* org) {
    return getOrigin(dc, &DcState::viewportOrg, org);
}
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    return setOrigin(dc, &DcState::viewportOrg, x, y, old, true);
}

// The object's kind decides which slot it goes into. The object it displaces is returned, so the
// caller can select it back before deleting its own.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    auto* r = findDc(dc);
    auto* o = findObject(object);
    if (!r || !o) {
        return nullptr;
    }
    auto& st = r->state;
    auto swap = [&](HGDIOBJ& slot) {
        HGDIOBJ old = slot;
        slot = object;
        return old;
    };
    switch (o->kind) {
        case ObjectKind::Pen:
            return swap(st.pen);
        case ObjectKind::Brush:
            return swap(st.brush);
        case ObjectKind::Font:
            return swap(st.font);
        case ObjectKind::Bitmap: {
            // Selecting a bitmap again into the DC that already holds it is allowed.
            if (r->kind != DcKind::Memory || (o->selectedInto && o->selectedInto != dc)) {
                return nullptr;  // a bitmap goes into one memory DC at a time
            }
            HGDIOBJ old = swap(st.bitmap);
            // The old mark is cleared before the new one is set. When the same bitmap is selected
            // again, the reverse order would leave it unmarked while still in use.
            if (auto* previous = findObject(old)) {
                previous->selectedInto = nullptr;
            }
            o->selectedInto = dc;
            return old;
        }
        case ObjectKind::Region: {
            // For a region the answer is the kind of the resulting clip, not a previous handle,
            // because the DC keeps a copy and no handle.
            int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
            return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
        }
        default:
            return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
    auto* r = findDc(dc);
    if (!r) {
        return nullptr;
    }
    switch (kind) {
        case OBJ_PEN:
            return r->state.pen;
        case OBJ_BRUSH:
            return r->state.brush;
        case OBJ_FONT:
            return r->state.font;
        case OBJ_BITMAP:
            return r->state.bitmap;
        default:
            return nullptr;
    }
}

namespace {

// Emptiness is tested first, so an empty region is reported as such whatever isRect says about it.
int regionKind(const Region& region) {
    if (region.empty()) {
        return NULLREGION;
    }
    return region.isRect() ? SIMPLEREGION : COMPLEXREGION;
}

// The DC's whole area in device coordinates, the clip region's starting point.
Region wholeDevice(DcRecord& r) {
    if (r.system) {
        // The system region is in surface coordinates; taking off the DC's origin brings it into
        // the space the clip is stored in.
        Region area = *r.system;
        area.offset(-r.origin.x, -r.origin.y);
        return area;
    }
    Surface* s = target(r);
    return s ? Region::rect({0, 0, s->width, s->height}) : Region{};
}

int combineClip(HDC dc, const Region& with, Region::Op op) {
    auto* r = findDc(dc);
    if (!r) {
        return ERROR;
    }
    // No clip means no limit, which differs from an empty clip that hides everything. The first
    // combination therefore starts from the whole area: excluding a rectangle from an unclipped DC
    // leaves all but that rectangle.
    Region current = r->state.clip ? *r->state.clip : wholeDevice(*r);
    r->state.clip = current.combine(with, op);
    return regionKind(*r->state.clip);
}

// Logical corners to the clip's coordinates. toRaster includes the DC's origin, which is taken off
// again because drawableArea adds it later.
RECT deviceRect(const DcRecord& r, int left, int top, int right, int bottom) {
    POINT a = toRaster(r, left, top);
    POINT b = toRaster(r, right, bottom);
    return {a.x - r.origin.x, a.y - r.origin.y, b.x - r.origin.x, b.y - r.origin.y};
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    auto* r = findDc(dc);
    if (!r) {
        return ERROR;
    }
    auto* o = findObject(region);
    if (!o) {
        // Copying from no region removes the clip. Other modes need a region to combine with.
        if (mode == RGN_COPY) {
            r->state.clip.reset();
            return SIMPLEREGION;
        }
        return ERROR;
    }
    if (mode == RGN_COPY) {
        r->state.clip = o->region;  // a copy: the caller keeps and deletes its region
        return regionKind(*r->state.clip);
    }
    // A mode not named here, RGN_DIFF among them, takes the region away from the clip.
    Region::Op op = mode == RGN_AND   ? Region::Op::And
                    : mode == RGN_OR  ? Region::Op::Or
                    : mode == RGN_XOR ? Region::Op::Xor
                                      : Region::Op::Diff;
    return combineClip(dc, o->region, op);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    auto* r = findDc(dc);
    if (!r) {
        return ERROR;
    }
    // AND can only shrink the clip, so repeated calls narrow it further.
    return combineClip(dc, Region::rect(deviceRect(*r, left, top, right, bottom)), Region::Op::And);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    auto* r = findDc(dc);
    if (!r) {
        return ERROR;
    }
    return combineClip(dc, Region::rect(deviceRect(*r, left, top, right, bottom)),
                       Region::Op::Diff);
}

int GetClipBox(HDC dc, LPRECT rect) {
    auto* r = findDc(dc);
    if (!r || !rect) {
        return ERROR;
    }
    // This is the area that can really be drawn on, cut by the surface and the system region too,
    // and not just the clip that was set.
    Region area = drawableArea(*r);
    RECT box = area.bounds();
    // The surface position of logical (0, 0). Since the mapping only shifts, subtracting it
    // converts back: with zero.x at 125, a left edge of 130 becomes 5.
    POINT zero = toRaster(*r, 0, 0);
    OffsetRect(&box, -zero.x, -zero.y);
    *rect = box;
    return regionKind(area);
}

// Returns -1 for a bad handle, 0 when no clip is set and 1 after copying. The region must already
// exist, as its contents are replaced. The copy is in device coordinates.
int GetClipRgn(HDC dc, HRGN region) {
    auto* r = findDc(dc);
    auto* o = findObject(region);
    if (!r || !o) {
        return -1;
    }
    if (!r->state.clip) {
        return 0;
    }
    o->region = *r->state.clip;
    return 1;
}

BOOL RectVisible(HDC dc, const RECT* rect) {
    auto* r = findDc(dc);
    if (!r || !rect) {
        return FALSE;
    }
    POINT a = toRaster(*r, rect->left, rect->top);
    POINT b = toRaster(*r, rect->right, rect->bottom);
    // One shared pixel is enough to count as visible.
    return drawableArea(*r).combine(Region::rect({a.x, a.y, b.x, b.y}), Region::Op::And).empty()
               ? FALSE
               : TRUE;
}

BOOL PtVisible(HDC dc, int x, int y) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    POINT p = toRaster(*r, x, y);
    return drawableArea(*r).contains(p.x, p.y) ? TRUE : FALSE;
}

namespace winsim {

// A copy of the handles, so a caller can delete DCs while walking the list. They come in ascending
// order.
std::vector<HDC> liveDcs() {
    std::vector<HDC> out;
    for (auto& [handle, record] : detail::dcs().live) {
        out.push_back(handle);
    }
    return out;
}

// The DCs go before the objects, since their states hold the handles of selected pens, brushes,
// fonts and bitmaps.
void resetGdi() {
    detail::resetDcs();
    detail::resetGdiTemporaries();
    detail::resetIcons();
    detail::resetImageLists();
    detail::resetGdiObjects();
    clearDrawLog();
    gdiLog().clear();
}

}  // namespace winsim
