// Update areas, WM_PAINT, and device contexts over windows.
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>

#include "gdi/gdi_state.h"
#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

namespace {

// The update area is one rectangle, so each addition grows it to the bounding box of old and new:
// {0,0,10,10} plus {50,50,60,60} gives {0,0,60,60}. An area that misses the client rectangle
// changes nothing, not even the erase flag.
void addInvalid(WindowRecord& r, const RECT& area, bool erase) {
    RECT client = clientRect(r);
    RECT clipped;
    if (!IntersectRect(&clipped, &area, &client)) {
        return;
    }
    UnionRect(&r.invalid, &r.invalid, &clipped);
    // The erase request is sticky: a later invalidation without erase does not cancel an earlier
    // one with it.
    r.eraseNeeded = r.eraseNeeded || erase;
}

// Works in the client coordinates of the given window, with a null rect standing for the whole
// client area. Only the children are tested for WS_VISIBLE; the starting window collects an update
// area even while hidden, and paintWindow holds back its WM_PAINT.
void invalidateTree(HWND window, const RECT* rect, bool erase, bool children) {
    auto* r = find(window);
    if (!r) {
        return;
    }
    RECT area = rect ? *rect : clientRect(*r);
    addInvalid(*r, area, erase);
    if (!children) {
        return;
    }
    for (HWND child : r->children) {
        auto* c = find(child);
        if (!c || !(c->style & WS_VISIBLE)) {
            continue;
        }
        RECT overlap;
        // A child's rect is in its parent's client coordinates, so it compares directly with area.
        // With area {0,0,50,50}, a child at {20,30,120,130} and insets of 2, the overlap
        // {20,30,50,50} becomes {-2,-2,28,18}, and addInvalid then cuts off the part over the
        // border.
        if (!IntersectRect(&overlap, &area, &c->rect)) {
            continue;
        }
        // From the parent's client coordinates to the child's.
        RECT in = clientInsets(*c);
        OffsetRect(&overlap, -(c->rect.left + in.left), -(c->rect.top + in.top));
        invalidateTree(child, &overlap, erase, true);
    }
}

// The window's client area as the raster sees it, less what its ancestors hide.
Region visibleArea(HWND window) {
    // The window must exist, as the record is used without a test; windowDc's callers look it up
    // first.
    auto* r = find(window);
    POINT offset = offsetInRoot(window);
    RECT client = clientRect(*r);
    OffsetRect(&client, offset.x, offset.y);
    Region area = Region::rect(client);
    // The walk follows parent links, not owners, and does its clipping in root coordinates.
    // Overlapping siblings are not taken out.
    for (auto* p = find(r->parent); p; p = find(p->parent)) {
        POINT po = offsetInRoot(p->handle);
        RECT pc = clientRect(*p);
        OffsetRect(&pc, po.x, po.y);
        area = area.combine(Region::rect(pc), Region::Op::And);
    }
    // Child rects are relative to this client area, so the window's own offset serves for them
    // too. The whole child is cut out, borders included.
    if (r->style & WS_CLIPCHILDREN) {
        for (HWND child : r->children) {
            auto* c = find(child);
            if (c && (c->style & WS_VISIBLE)) {
                RECT cr = c->rect;
                OffsetRect(&cr, offset.x, offset.y);
                area = area.combine(Region::rect(cr), Region::Op::Diff);
            }
        }
    }
    return area;
}

// The limit is in client coordinates and is moved to root coordinates before it narrows the clip;
// null leaves the whole visible area. The DC stays in the table until removeDc, so whoever asks
// for it must see it released.
HDC windowDc(HWND window, const RECT* limit) {
    DcRecord record;
    record.kind = DcKind::Window;
    record.window = window;
    record.origin = offsetInRoot(window);
    Region area = visibleArea(window);
    if (limit) {
        RECT l = *limit;
        OffsetRect(&l, record.origin.x, record.origin.y);
        area = area.combine(Region::rect(l), Region::Op::And);
    }
    record.system = std::move(area);
    return addDc(std::move(record));
}

// Returns true only if WM_PAINT was sent. A window hidden by itself or by an ancestor keeps its
// update area for when it is shown.
bool paintWindow(HWND window) {
    auto* r = find(window);
    if (!r || IsRectEmpty(&r->invalid) || !isVisibleChain(window)) {
        return false;
    }
    SendMessageW(window, WM_PAINT, 0, 0);
    // The handler may have destroyed the window, so the record is looked up again. Whatever the
    // handler invalidated in this same window is dropped as well.
    if ((r = find(window))) {
        // A handler that never validates would be painted for ever; the stand-in stops it.
        SetRectEmpty(&r->invalid);
        r->eraseNeeded = false;
    }
    return true;
}

// Depth first, a parent before its children, so a background is painted before what lies on it. A
// hidden window ends the search of its whole branch.
HWND firstInvalid(HWND window) {
    auto* r = find(window);
    if (!r || !(r->style & WS_VISIBLE)) {
        return nullptr;
    }
    if (!IsRectEmpty(&r->invalid)) {
        return window;
    }
    for (HWND child : r->children) {
        if (HWND found = firstInvalid(child)) {
            return found;
        }
    }
    return nullptr;
}

void updateTree(HWND window) {
    paintWindow(window);
    if (auto* r = find(window)) {
        // The list is copied because a paint handler may create or destroy children during the
        // loop. A handle that has died meanwhile fails the lookups in the next call and is passed
        // over.
        for (HWND child : std::vector<HWND>(r->children)) {
            updateTree(child);
        }
    }
}

}  // namespace

namespace winsim::detail {

// Paints at most one window per call, so a caller can handle other work in between; false means
// that no visible window is waiting.
bool paintOneWindow() {
    for (HWND top : topLevelWindows()) {
        if (HWND w = firstInvalid(top)) {
            return paintWindow(w);
        }
    }
    return false;
}

}  // namespace winsim::detail

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!find(window)) {
        return FALSE;
    }
    invalidateTree(window, rect, erase != FALSE, true);
    return TRUE;
}

// Only the region's bounding box is used, so an L-shaped region also invalidates its empty corner.
// A null or unreadable region invalidates the whole client area.
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    RECT box;
    if (region && GetRgnBox(region, &box) != ERROR) {
        return InvalidateRect(window, &box, erase);
    }
    return InvalidateRect(window, nullptr, erase);
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    if (!rect) {
        SetRectEmpty(&r->invalid);
        r->eraseNeeded = false;
        return TRUE;
    }
    RECT rest;
    // SubtractRect cuts only when the remainder is still a rectangle. Taking {0,0,100,40} from
    // {0,0,100,100} leaves {0,40,100,100}, but taking {10,10,20,20} leaves all of it invalid.
    SubtractRect(&rest, &r->invalid, rect);
    r->invalid = rest;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    if (rect) {
        *rect = r->invalid;
    }
    // The update area is copied out before this step, since the erase handler may change it.
    // Unlike BeginPaint, this leaves the area in place.
    if (erase && r->eraseNeeded && !IsRectEmpty(&r->invalid)) {
        HDC dc = windowDc(window, &r->invalid);
        if (SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) {
            if ((r = find(window))) {
                r->eraseNeeded = false;
            }
        }
        // The DC goes whether or not the handler erased, and even if the window died in it.
        removeDc(dc);
    }
    r = find(window);
    return r && !IsRectEmpty(&r->invalid) ? TRUE : FALSE;
}

// Paints this window alone, without its children, and returns TRUE even when nothing was waiting.
BOOL UpdateWindow(HWND window) {
    if (!find(window)) {
        return FALSE;
    }
    paintWindow(window);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    if (!find(window)) {
        return FALSE;
    }
    RECT box;
    // The rectangle wins over the region, and with neither the whole client area is meant.
    // Invalidation comes before validation and both before the painting, so one call can mark an
    // area and paint it at once.
    const RECT* area = rect;
    if (!area && region && GetRgnBox(region, &box) != ERROR) {
        area = &box;
    }
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        invalidateTree(window, area, (flags & RDW_ERASE) != 0, children);
    }
    if (flags & RDW_VALIDATE) {
        ValidateRect(window, area);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (children) {
            updateTree(window);
        } else {
            paintWindow(window);
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    auto* r = find(window);
    if (!r || !paint) {
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    // The area is copied and the record cleared before WM_ERASEBKGND goes out. That handler may
    // destroy the window, so the record is not touched afterwards.
    RECT area = IsRectEmpty(&r->invalid) ? RECT{0, 0, 0, 0} : r->invalid;
    bool erase = r->eraseNeeded;
    SetRectEmpty(&r->invalid);
    r->eraseNeeded = false;
    HDC dc = windowDc(window, &area);
    paint->hdc = dc;
    paint->rcPaint = area;
    paint->fErase = FALSE;
    if (erase) {
        // fErase stays TRUE when the window did not erase its background.
        paint->fErase =
            SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    return dc;
}

// BeginPaint has already emptied the update area, so only the DC is left to remove. The result is
// TRUE even for a missing structure or an unknown DC.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && findDc(paint->hdc)) {
        removeDc(paint->hdc);
    }
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!window) {
        DcRecord record;
        record.kind = DcKind::Screen;
        return addDc(std::move(record));
    }
    if (!find(window)) {
        return nullptr;
    }
    return windowDc(window, nullptr);
}

HDC GetWindowDC(HWND window) {
    return GetDC(window);
}

int ReleaseDC(HWND, HDC dc) {
    auto* r = findDc(dc);
    // Memory DCs are refused and stay in the table; the window argument plays no part.
    if (!r || r->kind == DcKind::Memory) {
        return 0;
    }
    removeDc(dc);
    return 1;
}

HWND WindowFromDC(HDC dc) {
    auto* r = findDc(dc);
    return r ? r->window : nullptr;
}
