// The fake clock, timers and mouse hover, which only move when a test moves the clock.
#include <win/input.h>
#include <winsim/clock.h>
#include <winsim/windows.h>
#include <algorithm>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
    auto& state = user();
    if (window && !find(window)) {
        return 0;
    }
    if (!window) {
        // Without a window the id passed in is ignored and a fresh one is taken from the counter,
        // so each such call adds a new timer instead of restarting one.
        id = state.nextTimerId++;
    }
    elapse = std::max<UINT>(elapse, 10);  // USER_TIMER_MINIMUM
    auto it = std::find_if(state.timers.begin(), state.timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    Timer timer{window, id, elapse, callback, state.now + elapse};
    if (it != state.timers.end()) {
        *it = timer;  // setting an existing timer again restarts it
    } else {
        state.timers.push_back(timer);
    }
    // Zero would mean failure, so a window timer with id 0 reports 1.
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    auto& timers = user().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers.end()) {
        return FALSE;
    }
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount() {
    // The cast keeps the low 32 bits, so this count wraps to 0 after about 49.7 days of simulated
    // time.
    return static_cast<DWORD>(user().now);
}

ULONGLONG GetTickCount64() {
    return user().now;
}

UINT GetDoubleClickTime() {
    return 500;
}

namespace winsim::clock {

// Moves from event to event, so handlers see the clock at the time their event is due. From 0 with
// one timer of 100, advance(250) stops at 100 and 200 and ends at 250, with the next tick due at
// 300. Timers set by a handler take part if they fall due within the same step.
void advance(DWORD milliseconds) {
    auto& state = user();
    ULONGLONG end = state.now + milliseconds;
    for (;;) {
        // The next event: the earliest timer or hover due within the step.
        ULONGLONG next = end + 1;
        for (const auto& t : state.timers) {
            next = std::min(next, t.due);
        }
        for (const auto& [window, t] : state.tracking) {
            if (t.flags & TME_HOVER) {
                next = std::min(next, t.hoverStart + t.hoverTime);
            }
        }
        if (next > end) {
            break;
        }
        state.now = std::max(state.now, next);
        for (auto& t : state.timers) {
            if (t.due <= state.now) {
                // The next tick is counted from now, so an overdue timer fires once and doesn't
                // catch up on missed ticks. As elapse is at least 10, the due time always moves
                // ahead and the outer loop can finish.
                t.due = state.now + t.elapse;
                PostMessageW(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.callback));
            }
        }
        for (auto& [window, t] : state.tracking) {
            if ((t.flags & TME_HOVER) && t.hoverStart + t.hoverTime <= state.now) {
                // A hover is reported once per request. If the flag stayed set, the same hover
                // would be found due on each pass and the loop would not end.
                t.flags &= ~TME_HOVER;
                POINT p = state.cursorPos;
                ScreenToClient(window, &p);
                WPARAM keys = ((state.keys[VK_LBUTTON] & 0x80) ? MK_LBUTTON : 0) |
                              ((state.keys[VK_RBUTTON] & 0x80) ? MK_RBUTTON : 0);
                PostMessageW(window, WM_MOUSEHOVER, keys, MAKELPARAM(p.x, p.y));
            }
        }
        // Handlers run here, after both loops, because they may set or kill timers and so change
        // the list that was being walked.
        winsim::pump();
    }
    state.now = end;
    // A last pump with the clock at its final value handles what is still queued or waiting to be
    // painted, even if no event was due.
    winsim::pump();
}

DWORD now() {
    return static_cast<DWORD>(user().now);
}

std::vector<TimerInfo> timers() {
    std::vector<TimerInfo> out;
    for (const auto& t : user().timers) {
        out.push_back({t.window, t.id, t.elapse, t.due});
    }
    return out;
}

}  // namespace winsim::clock
