// Creating and destroying windows.
#include <win/gdi.h>
#include <win/last_error.h>
#include <win/window.h>
#include <algorithm>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

namespace {

// The window must exist on entry. WM_MOVE reports the corner of the client area, not of the
// window: left 10 with an inset of 4 gives 14.
void sendSizeAndMove(HWND window) {
    auto* r = find(window);
    RECT client = clientRect(*r);
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // The WM_SIZE handler may have destroyed the window.
    if ((r = find(window))) {
        RECT in = clientInsets(*r);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(r->rect.left + in.left, r->rect.top + in.top));
    }
}

// Goes from parent to children while all records are still in place, so a WM_DESTROY handler can
// still reach its child windows.
void sendDestroy(HWND window) {
    SendMessageW(window, WM_DESTROY, 0, 0);
    auto* r = find(window);
    if (!r) {
        return;
    }
    for (HWND child : std::vector<HWND>(r->children)) {
        // Needed because sendDestroy sends before it looks the window up, and a sibling's handler
        // may have removed this child.
        if (find(child)) {
            sendDestroy(child);
        }
    }
}

// Children go first, so a record is removed only after those below it. The child list is copied
// because each removal erases an entry from the original.
void sendNcDestroyAndRemove(HWND window) {
    auto* r = find(window);
    if (!r) {
        return;
    }
    for (HWND child : std::vector<HWND>(r->children)) {
        sendNcDestroyAndRemove(child);
    }
    SendMessageW(window, WM_NCDESTROY, 0, 0);
    if (!(r = find(window))) {
        return;
    }
    // Timers and tracking entries are keyed by handle and must not outlive the window.
    auto& timers = user().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.window == window; }),
                 timers.end());
    user().tracking.erase(window);
    if (auto* parent = find(r->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    // The window owns its region, so the region is deleted with it. After remove the record
    // pointer must not be used.
    if (r->windowRegion) {
        DeleteObject(r->windowRegion);
    }
    remove(window);
}

bool inSubtree(HWND window, HWND root) {
    for (HWND w = window; w; w = GetParent(w)) {
        if (w == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    const ClassRecord* cls = className ? findClass(className) : nullptr;
    if (!cls) {
        SetLastError(1407);  // ERROR_CANNOT_FIND_WND_CLASS
        // Each refusal before the window exists clears the creating object, so none is left over
        // from a failed call.
        setCreatingObject(nullptr);
        return nullptr;
    }
    if (parent && !find(parent)) {
        SetLastError(1400);  // ERROR_INVALID_WINDOW_HANDLE
        setCreatingObject(nullptr);
        return nullptr;
    }
    if ((style & WS_CHILD) && !parent) {
        SetLastError(1406);  // ERROR_TLW_WITH_WSCHILD
        setCreatingObject(nullptr);
        return nullptr;
    }
    // A default x overrides y as well, and a default width overrides the height.
    if (x == CW_USEDEFAULT) {
        x = y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    auto record = std::make_unique<WindowRecord>();
    record->cls = cls;
    record->style = style;
    record->exStyle = exStyle;
    record->proc = cls->wc.lpfnWndProc;
    record->instance = instance;
    record->rect = {x, y, x + width, y + height};
    // The menu argument carries the control id of a child window. For other windows parent means
    // the owner, raised to its root window, and they join no child list.
    if (style & WS_CHILD) {
        record->parent = parent;
        record->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        record->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    }
    for (auto& info : record->scroll) {
        info.cbSize = sizeof(SCROLLINFO);
        info.nMax = 100;
    }
    // The record is in the table and linked to its parent before the first message, so handlers
    // can already use the handle.
    HWND window = add(std::move(record)).handle;
    if (auto* p = find(parent); p && (style & WS_CHILD)) {
        p->children.push_back(
            window);  // new children go to the bottom, so creation order is tab order
    }
    attachCreatingObject(window);

    CREATESTRUCTW cs{
        param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        text,  className, exStyle};
    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window. Any of these handlers may
    // also destroy it, hence the repeated lookups down to the return.
    if (!SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!find(window) || SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!find(window)) {
        return nullptr;
    }
    sendSizeAndMove(window);
    if (find(window) && (style & WS_VISIBLE)) {
        InvalidateRect(window, nullptr, TRUE);
    }
    return find(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window) {
    auto* r = find(window);
    if (!r) {
        SetLastError(1400);
        return FALSE;
    }
    // A handler that destroys its window again during the teardown gets TRUE, and the outer call
    // finishes the work.
    if (r->destroying) {
        return TRUE;
    }
    r->destroying = true;
    // Owned pop-ups go first, as they would take their owner with them.
    for (HWND other : allWindows()) {
        // Looked up afresh, since destroying one pop-up may have removed others on the list.
        auto* o = find(other);
        if (o && o->owner == window && !o->destroying) {
            DestroyWindow(other);
        }
    }
    auto& state = user();
    if (state.capture && inSubtree(state.capture, window)) {
        ReleaseCapture();
    }
    if (state.focus && inSubtree(state.focus, window)) {
        r = find(window);
        // Focus passes to the parent, or to nothing for a top-level window. A focus handler may
        // put it back inside the dying branch, so that is checked afterwards and cleared.
        HWND next = r && r->parent ? r->parent : nullptr;
        SetFocus(next);
        if (user().focus && inSubtree(user().focus, window)) {
            user().focus = nullptr;
        }
    }
    if (state.active == window) {
        state.active = nullptr;
    }
    // Done while the record still holds the rectangle, which is already in the parent's client
    // coordinates.
    if (auto* rec = find(window); rec && (rec->style & WS_VISIBLE) && rec->parent) {
        RECT area = rec->rect;
        InvalidateRect(rec->parent, &area, TRUE);
    }
    // Two passes: WM_DESTROY runs down the whole tree first, and only then does WM_NCDESTROY run
    // upwards and remove the records.
    sendDestroy(window);
    sendNcDestroyAndRemove(window);
    // The pointer may have been over a descendant, so the test is whether that window still
    // exists, not whether it is this one.
    if (state.pointerWindow && !find(state.pointerWindow)) {
        state.pointerWindow = nullptr;
    }
    return TRUE;
}
