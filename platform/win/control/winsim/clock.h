// Control face of the fake clock: GetTickCount, timers and mouse hover move only with advance().
#pragma once

#include <win/input.h>
#include <vector>

namespace winsim::clock {

// Moves the clock, posting each due WM_TIMER (or calling its callback) and each due
// WM_MOUSEHOVER in time order and pumping after each; then pumps once more.
void advance(DWORD milliseconds);
DWORD now();

struct TimerInfo {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    ULONGLONG due;
};
std::vector<TimerInfo> timers();

}  // namespace winsim::clock
