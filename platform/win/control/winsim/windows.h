// Control face of the window manager: the message pump, the posted queue, a log of messages and
// a reset of every window, class, focus, capture and timer.
#pragma once

#include <win/message.h>
#include <win/window.h>
#include <vector>

namespace winsim {

// Dispatches every posted message (each through the PreTranslateMessage walk of its window and
// then its parents), then paints every window with an update area; the number handled.
int pump();
std::vector<MSG> postedMessages();

// Records every message that reaches a window procedure until stopMessageLog().
void startMessageLog();
std::vector<MSG> messageLog();
void stopMessageLog();

// The messages of the log that went to one window, or that have one number.
std::vector<UINT> messagesTo(HWND window);

// Size of the screen (and of the desktop window), 1280 by 1024 until set.
void setScreenSize(int width, int height);
// Replaces one system metric, or one system colour, until reset.
void setSystemMetric(int index, int value);
void setSysColor(int index, COLORREF color);
// What GetVersion and GetVersionExW report (6.1.7601 until set).
void setVersion(DWORD major, DWORD minor, DWORD build);

// Forgets every window (without messages), class registered by tests, timer, focus, capture,
// posted message, metric and colour override.
void resetWindows();

}  // namespace winsim

namespace winsim {

// Each EndDeferWindowPos batch, in order, with the moves it carried.
std::vector<std::vector<WINDOWPOS>> deferredBatches();
void resetDeferredBatches();

}  // namespace winsim
