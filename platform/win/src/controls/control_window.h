// What the standard controls' window procedures share: the answers given before a control's
// own handling, the state each keeps on its window record, painting on WM_PAINT and
// WM_PRINTCLIENT, and the focus notifications.
#pragma once

#include <win/window.h>
#include <memory>
#include <optional>

#include "user/window_table.h"

namespace winsim::detail {

// The control's state on its window record, made on first use.
template <class Data>
Data& controlData(HWND window) {
    auto* r = find(window);
    if (!r->control) {
        r->control = std::make_unique<Data>();
    }
    return static_cast<Data&>(*r->control);
}

// What a control answers before its own handling: 0 for a window that is gone, or the failure
// injected for the message (winsim::failControlMessage); none when it handles the message.
std::optional<LRESULT> earlyAnswer(HWND window, UINT message);

using PaintFunction = void (*)(HWND, HDC);

// Paints the window between BeginPaint and EndPaint; 0.
LRESULT paintWindow(HWND window, PaintFunction paint);
// WM_PAINT and WM_PRINTCLIENT: into the DC that wParam gives, else as paintWindow; 0.
LRESULT paintOnRequest(HWND window, WPARAM wParam, PaintFunction paint);

// WM_SETFOCUS and WM_KILLFOCUS: the control repaints and, when it notifies, tells its parent.
void focusChanged(HWND window, bool notifies, UINT code);

}  // namespace winsim::detail
