// Keyboard focus, activation, mouse capture, key state and cursors.
#include <win/control_messages.h>
#include <win/input.h>
#include <win/resource.h>
#include <win/window.h>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

// Returns the window that had the focus before, or null for an unknown window, in which case
// nothing changes. Setting the focus where it already is sends no messages.
HWND SetFocus(HWND window) {
    auto& state = user();
    if (window && !find(window)) {
        return nullptr;
    }
    HWND previous = state.focus;
    if (previous == window) {
        return previous;
    }
    // The focus moves first, then the old window hears of it, then the new one.
    state.focus = window;
    if (previous && find(previous)) {
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // The handler of WM_KILLFOCUS may have moved the focus again or destroyed the new window. In
    // either case WM_SETFOCUS would be wrong, so both are checked once more.
    if (window && state.focus == window && find(window)) {
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND GetFocus() {
    return user().focus;
}

HWND GetActiveWindow() {
    return user().active;
}

HWND SetActiveWindow(HWND window) {
    HWND previous = user().active;
    if (!window || find(window)) {
        // A child window makes its top-level window the active one. Null clears the activation,
        // and an unknown window leaves it as it was.
        user().active = window ? rootOf(window) : nullptr;
    }
    return previous;
}

HWND SetCapture(HWND window) {
    auto& state = user();
    HWND previous = state.capture;
    // A null or unknown window doesn't release the capture; that is left to ReleaseCapture.
    // Capturing the same window again sends no message.
    if (!find(window) || previous == window) {
        return previous;
    }
    // The new owner is stored before the message goes out, so a handler that calls GetCapture
    // already sees it.
    state.capture = window;
    if (previous && find(previous)) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

BOOL ReleaseCapture() {
    auto& state = user();
    HWND previous = state.capture;
    // Cleared before the message, so a handler of WM_CAPTURECHANGED that calls ReleaseCapture
    // again finds no owner and the calls don't recurse.
    state.capture = nullptr;
    if (previous && find(previous)) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    return user().capture;
}

SHORT GetKeyState(int key) {
    if (key < 0 || key > 255) {
        return 0;
    }
    BYTE k = user().keys[key];
    // Bit 0x80 of the table means down and bit 1 is the toggle state. The down bit moves to the
    // sign bit, so 0x81 becomes 0x8001 and a pressed key gives a negative result.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int key) {
    return static_cast<SHORT>(GetKeyState(key) & 0x8000);
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance) {
        return static_cast<HCURSOR>(LoadImageW(instance, name, IMAGE_CURSOR, 0, 0, 0));
    }
    // Without a module the name carries a number and not a text, so it must not be read through.
    // IDC_ARROW is 32512, or 0x7F00, and gives the handle 0x77F00.
    auto id = reinterpret_cast<std::uintptr_t>(name);
    if (id < 32512 || id > 32650) {
        return nullptr;
    }
    // Each standard cursor is one shared handle of its own.
    return reinterpret_cast<HCURSOR>(0x70000 + id);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = user().cursor;
    user().cursor = cursor;
    return previous;
}

HCURSOR GetCursor() {
    return user().cursor;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) {
        return FALSE;
    }
    *point = user().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    user().cursorPos = {x, y};
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT request) {
    if (!request || request->cbSize != sizeof(TRACKMOUSEEVENT)) {
        return FALSE;
    }
    auto& tracking = user().tracking;
    // Cancelling takes away just the kinds named in the request and leaves the entry in place. It
    // succeeds even for a window that isn't tracked.
    if (request->dwFlags & TME_CANCEL) {
        auto it = tracking.find(request->hwndTrack);
        if (it != tracking.end()) {
            it->second.flags &= ~(request->dwFlags & (TME_HOVER | TME_LEAVE));
        }
        return TRUE;
    }
    if (!find(request->hwndTrack)) {
        return FALSE;
    }
    auto& t = tracking[request->hwndTrack];
    // Kinds add up over several requests: asking for hover keeps an earlier request for leave.
    // Each request also restarts the hover time.
    t.flags |= request->dwFlags & (TME_HOVER | TME_LEAVE);
    t.hoverTime = request->dwHoverTime == HOVER_DEFAULT ? 400 : request->dwHoverTime;
    t.hoverStart = user().now;
    // The pointer already elsewhere: the leave comes at once.
    if ((t.flags & TME_LEAVE) && user().pointerWindow != request->hwndTrack) {
        // A leave is reported once, so the request is used up here and the window has to ask
        // again.
        t.flags &= ~TME_LEAVE;
        PostMessageW(request->hwndTrack, WM_MOUSELEAVE, 0, 0);
    }
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT request) {
    return TrackMouseEvent(request);
}

namespace winsim {

std::vector<HWND> trackedWindows() {
    std::vector<HWND> out;
    for (auto& [window, t] : user().tracking) {
        // Entries stay in the map after their flags have been used up or cancelled, so those
        // without flags are skipped.
        if (t.flags) {
            out.push_back(window);
        }
    }
    return out;
}

}  // namespace winsim
