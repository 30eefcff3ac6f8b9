// Thread-wide state of the window manager: focus, capture, the posted queue, the message being
// handled, the pointer, keys, mouse tracking, the screen, the clock and its timers.
#pragma once

#include <win/input.h>
#include <win/message.h>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace winsim::detail {

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC callback = nullptr;
    ULONGLONG due = 0;
};

struct MouseTracking {
    DWORD flags = 0;
    DWORD hoverTime = 0;
    ULONGLONG hoverStart = 0;
};

struct UserState {
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    std::deque<MSG> queue;
    std::vector<MSG> current;  // messages being handled, innermost last
    std::map<std::wstring, UINT> registeredMessages;
    UINT nextRegisteredMessage = 0xC000;
    POINT cursorPos{0, 0};
    HCURSOR cursor = nullptr;
    BYTE keys[256]{};  // bit 7 down, bit 0 toggled
    std::map<HWND, MouseTracking> tracking;
    HWND pointerWindow = nullptr;  // window under the pointer after the last move
    ULONGLONG now = 1'000'000;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7000;
    bool logging = false;
    std::vector<MSG> log;  // messages sent or dispatched while logging
    bool quit = false;
    int quitCode = 0;
};

UserState& user();
void resetUser();

// Sends a control's notification to its parent: WM_COMMAND with (id, code) and the control.
void notifyParent(HWND control, UINT code);

}  // namespace winsim::detail
