/*
 * Turns simulated mouse and keyboard actions into window messages. A mouse action converts its
 * point to screen coordinates, finds the window that should receive it, updates the shared input
 * state, then posts the message and pumps the queue, so the handlers have run when the call
 * returns. Keyboard actions go to the focus window in the same way. The key table has to be
 * updated before posting, because the flags in mouse messages are read from it. The last press is
 * remembered between calls to recognise double clicks, and resetInput() forgets it.
 */
#include <win/window.h>
#include <winsim/input.h>
#include <winsim/windows.h>
#include <cstdlib>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

namespace winsim::input {

namespace {

struct LastPress {
    HWND window = nullptr;
    Button button = Button::Left;
    ULONGLONG time = 0;
    POINT point{0, 0};
    bool valid = false;
};

LastPress& lastPress() {
    static LastPress p;
    return p;
}

WPARAM keyFlags() {
    auto& k = user().keys;
    return ((k[VK_LBUTTON] & 0x80) ? MK_LBUTTON : 0) | ((k[VK_RBUTTON] & 0x80) ? MK_RBUTTON : 0) |
           ((k[VK_MBUTTON] & 0x80) ? MK_MBUTTON : 0) | ((k[VK_SHIFT] & 0x80) ? MK_SHIFT : 0) |
           ((k[VK_CONTROL] & 0x80) ? MK_CONTROL : 0);
}

POINT toScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

// Where a mouse message at the screen point goes, and the point in its client coordinates.
HWND routeMouse(POINT screen, bool setCursor, UINT mouseMessage, POINT* client) {
    // A window with the capture gets the mouse input wherever the pointer is. It also skips
    // WM_SETCURSOR and the test for being enabled.
    HWND target = GetCapture();
    if (!target) {
        target = WindowFromPoint(screen);
        if (target && setCursor) {
            // Sent directly and before the test for being enabled, so a disabled window can still
            // choose the cursor.
            SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                         MAKELPARAM(HTCLIENT, mouseMessage));
        }
        if (target && !IsWindowEnabled(target)) {
            return nullptr;  // a disabled window takes no mouse input
        }
    }
    *client = screen;
    if (target) {
        ScreenToClient(target, client);
    }
    return target;
}

void postMouse(HWND window, UINT message, POINT client, WPARAM extra = 0) {
    if (window) {
        PostMessageW(window, message, keyFlags() | extra, MAKELPARAM(client.x, client.y));
    }
    // The queue is pumped even without a target, so messages posted earlier are still handled.
    winsim::pump();
}

void leaveOthers(HWND now) {
    auto& state = user();
    HWND before = state.pointerWindow;
    // The new window is recorded in every case, as TrackMouseEvent compares against it. Only the
    // window left behind may get a message, and only if it asked for one.
    state.pointerWindow = now;
    if (before == now || !before) {
        return;
    }
    auto it = state.tracking.find(before);
    if (it != state.tracking.end() && (it->second.flags & TME_LEAVE)) {
        // Clears the hover request together with the leave, since the pointer can no longer rest
        // on that window.
        it->second.flags = 0;
        PostMessageW(before, WM_MOUSELEAVE, 0, 0);
    }
}

UINT messageFor(Button b, int kind) {  // 0 down, 1 up, 2 double click
    UINT base = b == Button::Left    ? WM_LBUTTONDOWN
                : b == Button::Right ? WM_RBUTTONDOWN
                                     : WM_MBUTTONDOWN;
    // Relies on down, up and double click having consecutive numbers for each button: 0x201, 0x202
    // and 0x203 for the left one.
    return base + static_cast<UINT>(kind);
}

int vkOf(Button b) {
    return b == Button::Left ? VK_LBUTTON : b == Button::Right ? VK_RBUTTON : VK_MBUTTON;
}

}  // namespace

void moveToScreen(POINT screen) {
    auto& state = user();
    state.cursorPos = screen;
    POINT client;
    HWND target = routeMouse(screen, true, WM_MOUSEMOVE, &client);
    // The window under the pointer is looked up apart from the target. During a capture the two
    // can differ, and leaving depends on where the pointer really is.
    HWND under = WindowFromPoint(screen);
    leaveOthers(under);
    if (auto it = state.tracking.find(target); it != state.tracking.end()) {
        it->second.hoverStart = state.now;  // a move restarts the hover time
    }
    postMouse(target, WM_MOUSEMOVE, client);
}

void moveTo(HWND window, POINT client) {
    moveToScreen(toScreen(window, client));
}

void buttonDown(HWND window, POINT client, Button button) {
    POINT screen = toScreen(window, client);
    // A press at the current position makes no move message, so the second press of a double click
    // arrives without one in between.
    if (user().cursorPos.x != screen.x || user().cursorPos.y != screen.y) {
        moveToScreen(screen);
    }
    POINT at;
    HWND target = routeMouse(screen, false, messageFor(button, 0), &at);
    auto& last = lastPress();
    bool dbl = false;
    // A double click needs the same window and button, at most 500 milliseconds, and a distance of
    // no more than half the system size in each direction. With a size of 4, a shift of 2 still
    // counts.
    if (target && last.valid && last.window == target && last.button == button &&
        user().now - last.time <= GetDoubleClickTime() &&
        std::abs(last.point.x - screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(last.point.y - screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        auto* r = find(target);
        // Only window classes with CS_DBLCLKS get the double click message; for the others the
        // second press is a plain button down.
        dbl = r && (r->cls->wc.style & CS_DBLCLKS);
    }
    // Each press sets the down bit and flips the toggle bit: 0 becomes 0x81, and after a release
    // the next press turns 1 into 0x80.
    user().keys[vkOf(button)] = static_cast<BYTE>(0x80 | ((user().keys[vkOf(button)] & 1) ^ 1));
    // After a double click the record is emptied, so a third quick press starts afresh as a single
    // one. It is stored before postMouse, whose handlers may simulate input themselves.
    last = dbl ? LastPress{} : LastPress{target, button, user().now, screen, true};
    postMouse(target, messageFor(button, dbl ? 2 : 0), at);
}

void buttonUp(HWND window, POINT client, Button button) {
    POINT screen = toScreen(window, client);
    // The pointer is placed directly, so a release at another point brings no WM_MOUSEMOVE and no
    // leave.
    user().cursorPos = screen;
    POINT at;
    HWND target = routeMouse(screen, false, messageFor(button, 1), &at);
    // Clears the down bit before posting, so the flags of the up message no longer include this
    // button. The toggle bit stays.
    user().keys[vkOf(button)] &= 1;
    postMouse(target, messageFor(button, 1), at);
}

void click(HWND window, POINT client, Button button) {
    buttonDown(window, client, button);
    buttonUp(window, client, button);
}

void doubleClick(HWND window, POINT client, Button button) {
    click(window, client, button);
    click(window, client, button);
}

void wheel(HWND window, POINT client, int delta) {
    POINT screen = toScreen(window, client);
    user().cursorPos = screen;
    HWND target = GetFocus();
    if (!target) {
        target = WindowFromPoint(screen);
    }
    if (target) {
        // The wheel goes to the focus window first and carries screen coordinates, unlike the
        // other mouse messages here. The delta fills the high word, where -120 appears as 0xFF88.
        PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keyFlags()), delta),
                     MAKELPARAM(screen.x, screen.y));
    }
    winsim::pump();
}

void keyDown(UINT key) {
    // Keys from 256 up have no place in the table, but their message is still posted.
    if (key < 256) {
        user().keys[key] = static_cast<BYTE>(0x80 | ((user().keys[key] & 1) ^ 1));
    }
    if (HWND focus = GetFocus()) {
        PostMessageW(focus, WM_KEYDOWN, key, 1);
    }
    winsim::pump();
}

void keyUp(UINT key) {
    if (key < 256) {
        user().keys[key] &= 1;
    }
    if (HWND focus = GetFocus()) {
        // The two top bits say that the key was down before and is now being released; the low
        // word is a repeat count of 1.
        PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    winsim::pump();
}

// TranslateMessage makes no characters here, so WM_CHAR is posted by hand for these four keys,
// between down and up. Other keys send none; text goes through type().
void key(UINT key) {
    keyDown(key);
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK || key == VK_TAB) {
        wchar_t c = key == VK_RETURN   ? L'\r'
                    : key == VK_ESCAPE ? L'\x1b'
                    : key == VK_BACK   ? L'\b'
                                       : L'\t';
        // The focus is read again because the handler of WM_KEYDOWN may have moved it, as Tab
        // often does.
        if (HWND focus = GetFocus()) {
            PostMessageW(focus, WM_CHAR, static_cast<WPARAM>(c), 1);
        }
        winsim::pump();
    }
    keyUp(key);
}

// Posts characters without key down or key up messages. Each one is pumped before the next, so a
// handler that moves the focus redirects the rest of the text.
void type(std::wstring_view text) {
    for (wchar_t c : text) {
        if (HWND focus = GetFocus()) {
            PostMessageW(focus, WM_CHAR, static_cast<WPARAM>(c), 1);
        }
        winsim::pump();
    }
}

}  // namespace winsim::input

namespace winsim::detail {

void resetInput() {
    winsim::input::lastPress() = {};
}

}  // namespace winsim::detail
