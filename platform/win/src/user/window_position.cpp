// Showing, enabling, moving and sizing windows; coordinates; hit-testing.
#include <win/gdi.h>
#include <win/window.h>
#include <winsim/windows.h>
#include <algorithm>
#include <memory>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

namespace {

// A batch of deferred moves and the finished batches, oldest first.
struct DeferState {
    // Batches still being filled, keyed by the handle BeginDeferWindowPos gave out; an entry
    // leaves this map before its moves run.
    std::map<HDWP, std::vector<WINDOWPOS>> open;
    std::vector<std::vector<WINDOWPOS>> done;
    // Goes up by one per batch, so two batches never share a handle until resetDeferredBatches
    // starts the count over.
    std::uintptr_t next = 0x5000;
};

// A function-local static, built on first use, so callers don't depend on the initialization order
// of globals.
DeferState& defer() {
    static DeferState d;
    return d;
}

// Marks the window and the area it covers in its parent for repainting; r->rect is already in the
// parent's client coordinates, so it is passed on unchanged. A hidden window is ignored, so
// callers must run this before clearing WS_VISIBLE or after setting it.
void invalidateArea(WindowRecord* r) {
    if (!r || !(r->style & WS_VISIBLE)) {
        return;
    }
    if (r->parent) {
        RECT area = r->rect;
        InvalidateRect(r->parent, &area, TRUE);
    }
    InvalidateRect(r->handle, nullptr, TRUE);
}

// Top-level windows have no sibling list here, so for them just the topmost bit changes. A child
// is taken out of its parent's list and put back once, with the front being the top.
void placeInZOrder(WindowRecord* r, HWND after) {
    auto* p = find(r->parent);
    if (!p) {
        if (after == HWND_TOPMOST) {
            r->exStyle |= WS_EX_TOPMOST;
        } else if (after == HWND_NOTOPMOST) {
            r->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        }
        return;
    }
    auto& list = p->children;
    // Erasing comes first so the handle can't appear twice and the position found below stays
    // valid. With [A, B, C], moving A after C gives [B, C] and then [B, C, A].
    list.erase(std::remove(list.begin(), list.end(), r->handle), list.end());
    if (after == HWND_BOTTOM) {
        list.push_back(r->handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), r->handle);
    } else {
        // An insertAfter that isn't a sibling, or is the window itself, is no longer found at this
        // point, and the window goes to the top.
        auto it = std::find(list.begin(), list.end(), after);
        list.insert(it == list.end() ? list.begin() : it + 1, r->handle);
    }
}

}  // namespace

// Returns whether the window was visible before, not whether the call worked; FALSE also stands
// for an unknown handle. Every command other than SW_HIDE counts as showing.
BOOL ShowWindow(HWND window, int command) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    bool was = (r->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    if (was != show) {
        // Hiding invalidates now, while the style bit is still set, because invalidateArea skips
        // hidden windows.
        if (!show) {
            invalidateArea(r);
        }
        SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may destroy the window, so the record is looked up again
        // before it is written to.
        if ((r = find(window))) {
            if (show) {
                r->style |= WS_VISIBLE;
                invalidateArea(r);
            } else {
                r->style &= ~static_cast<DWORD>(WS_VISIBLE);
            }
        }
    }
    return was ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    bool wasDisabled = (r->style & WS_DISABLED) != 0;
    // Already in the requested state: for an enabled window and enable TRUE both sides are false,
    // and no message is sent.
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        r->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        r->style |= WS_DISABLED;
        // A disabled window must not keep the keyboard focus. Handlers may run from here on, so
        // the record pointer isn't used again.
        if (GetFocus() == window) {
            SetFocus(nullptr);
        }
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(window, nullptr, TRUE);
    return wasDisabled ? TRUE : FALSE;
}

// Applies position, size, z-order and visibility in one go, then reports what changed through
// WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE. Each message can destroy the window, so the record is
// looked up again after the sends before it is used.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
    // With SWP_NOMOVE or SWP_NOSIZE the current values replace the arguments, so pos holds real
    // numbers for the handlers and the code below needs no special case.
    if (flags & SWP_NOMOVE) {
        pos.x = r->rect.left;
        pos.y = r->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = r->rect.right - r->rect.left;
        pos.cy = r->rect.bottom - r->rect.top;
    }
    // The handler receives a pointer to pos, so a position or size it writes there is the one
    // applied.
    SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(r = find(window))) {
        return FALSE;
    }
    // Taken before the rectangle changes; the comparisons that decide on WM_MOVE and WM_SIZE need
    // them.
    RECT oldClient = clientRect(*r);
    RECT oldRect = r->rect;
    // Invalidates the place being left; the later call covers the new one.
    if (!(flags & SWP_NOREDRAW)) {
        invalidateArea(r);
    }
    // A negative size becomes zero, so the rectangle is never inverted: x = 10 with cx = -5 gives
    // left = right = 10.
    r->rect = {pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    if (!(flags & SWP_NOZORDER)) {
        placeInZOrder(r, insertAfter);
    }
    bool visibilityChanged = false;
    if ((flags & SWP_SHOWWINDOW) && !(r->style & WS_VISIBLE)) {
        r->style |= WS_VISIBLE;
        visibilityChanged = true;
    } else if ((flags & SWP_HIDEWINDOW) && (r->style & WS_VISIBLE)) {
        // Must precede the clearing of WS_VISIBLE; once the bit is gone, the call further down
        // does nothing for this window.
        invalidateArea(r);
        r->style &= ~static_cast<DWORD>(WS_VISIBLE);
        visibilityChanged = true;
    }
    // A window that has just been shown is invalidated even under SWP_NOREDRAW.
    if (!(flags & SWP_NOREDRAW) || visibilityChanged) {
        invalidateArea(r);
    }
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // The move itself is done, so a window destroyed by the handler still counts as success.
    if (!(r = find(window))) {
        return TRUE;
    }
    RECT newClient = clientRect(*r);
    if (oldRect.left != r->rect.left || oldRect.top != r->rect.top) {
        // WM_MOVE carries the client area's corner, not the window's: left = 100 with an inset of
        // 1 reports 101.
        RECT in = clientInsets(*r);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(r->rect.left + in.left, r->rect.top + in.top));
    }
    // Client rectangles start at 0, so right and bottom are the width and height. SWP_FRAMECHANGED
    // forces WM_SIZE even when neither differs.
    if ((r = find(window)) &&
        (newClient.right != oldClient.right || newClient.bottom != oldClient.bottom ||
         (flags & SWP_FRAMECHANGED))) {
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(newClient.right, newClient.bottom));
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

HDWP BeginDeferWindowPos(int count) {
    if (count < 0) {
        return nullptr;
    }
    // The count serves just as a sign check, since the vector grows as needed. The subscript below
    // creates the empty entry that makes the handle known.
    auto handle = reinterpret_cast<HDWP>(defer().next++);
    defer().open[handle];
    return handle;
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags) {
    // Nothing moves yet. An unknown window gives null, but the batch stays open with the moves
    // already queued.
    auto it = defer().open.find(batch);
    if (it == defer().open.end() || !find(window)) {
        return nullptr;
    }
    it->second.push_back(WINDOWPOS{window, insertAfter, x, y, cx, cy, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
    auto it = defer().open.find(batch);
    if (it == defer().open.end()) {
        return FALSE;
    }
    // The batch is taken out of the map before any move runs, because SetWindowPos sends messages
    // whose handlers may open or end batches themselves.
    auto moves = std::move(it->second);
    defer().open.erase(it);
    for (const auto& m : moves) {
        SetWindowPos(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags);
    }
    // Stored as requested, without adjustments made by WM_WINDOWPOSCHANGING handlers.
    defer().done.push_back(std::move(moves));
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    if (!rect) {
        return FALSE;
    }
    if (window == GetDesktopWindow()) {
        *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    *rect = clientRect(*r);
    return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    if (!rect) {
        return FALSE;
    }
    if (window == GetDesktopWindow()) {
        return GetClientRect(window, rect);
    }
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    *rect = r->rect;
    // A child's rectangle is relative to its parent's client area. A child at (5, 5, 25, 15) in a
    // parent whose client origin is (103, 120) becomes (108, 125, 128, 135).
    if (auto* p = find(r->parent)) {
        POINT base = clientOrigin(*p);
        OffsetRect(rect, base.x, base.y);
    }
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    auto* r = find(window);
    if (!r || !point) {
        // The desktop's client coordinates equal screen coordinates, so its point stays unchanged
        // and the call succeeds.
        return window == GetDesktopWindow() && point;
    }
    POINT o = clientOrigin(*r);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    auto* r = find(window);
    if (!r || !point) {
        return window == GetDesktopWindow() && point;
    }
    POINT o = clientOrigin(*r);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A handle without a record leaves its origin at (0, 0), meaning screen coordinates. From origin
// (100, 50) to origin (30, 20) the shift is (70, 30), so (1, 2) becomes (71, 32); the shift is
// also returned, packed as two 16-bit halves.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (auto* r = find(from)) {
        a = clientOrigin(*r);
    }
    if (auto* r = find(to)) {
        b = clientOrigin(*r);
    }
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(dx, dy);
}

namespace {

// The window must have a record, as it isn't checked. Children are tried from the top down and the
// first visible hit is final; a hidden child is skipped together with its descendants.
HWND deepestAt(HWND window, POINT screen) {
    auto* r = find(window);
    for (HWND child : r->children) {
        auto* c = find(child);
        if (!c || !(c->style & WS_VISIBLE)) {
            continue;
        }
        RECT rect;
        GetWindowRect(child, &rect);
        if (PtInRect(&rect, screen)) {
            return deepestAt(child, screen);
        }
    }
    return window;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
    std::vector<HWND> tops = topLevelWindows();
    // Moves topmost windows ahead while keeping newest-first order within both groups: [C, B
    // topmost, A] becomes [B, C, A].
    std::stable_partition(tops.begin(), tops.end(),
                          [](HWND w) { return (find(w)->exStyle & WS_EX_TOPMOST) != 0; });
    for (HWND top : tops) {
        auto* r = find(top);
        if (r && (r->style & WS_VISIBLE) && PtInRect(&r->rect, point)) {
            return deepestAt(top, point);
        }
    }
    return nullptr;
}

// Looks at direct children alone, hidden ones included. The point is in the parent's client
// coordinates, as are the children's rectangles; outside the client area the result is null, and
// on bare client area it is the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    auto* r = find(parent);
    if (!r) {
        return nullptr;
    }
    RECT client = clientRect(*r);
    if (!PtInRect(&client, point)) {
        return nullptr;
    }
    for (HWND child : r->children) {
        auto* c = find(child);
        if (c && PtInRect(&c->rect, point)) {
            return child;
        }
    }
    return parent;
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    // The window owns the region from now on.
    if (r->windowRegion && r->windowRegion != region) {
        DeleteObject(r->windowRegion);
    }
    r->windowRegion = region;
    if (redraw) {
        InvalidateRect(window, nullptr, TRUE);
    }
    return 1;
}

// Copies into a region the caller has already created, so the window keeps its own. The result is
// the region type from CombineRgn.
int GetWindowRgn(HWND window, HRGN region) {
    auto* r = find(window);
    if (!r || !r->windowRegion || !region) {
        return 0;  // ERROR
    }
    return CombineRgn(region, r->windowRegion, nullptr, RGN_COPY);
}

namespace winsim {

std::vector<std::vector<WINDOWPOS>> deferredBatches() {
    return defer().done;
}

// Also drops batches still open; their handles are unknown afterwards and may be given out again.
void resetDeferredBatches() {
    defer() = DeferState{};
}

}  // namespace winsim
