/*
 * Supplies the steps that control procedures run around their own handling: a check before the
 * message is handled, painting into a given or a fresh DC, and a repaint before the parent hears
 * of a focus change.
 */
#include "controls/control_window.h"

#include <win/gdi.h>

#include "controls/item_list.h"
#include "user/user_state.h"

namespace winsim::detail {

std::optional<LRESULT> earlyAnswer(HWND window, UINT message) {
    // Tested first, since callers use the window record unchecked once no answer comes back.
    if (!find(window)) {
        return 0;
    }
    return injectedFailure(window, message);
}

LRESULT paintWindow(HWND window, PaintFunction paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint(window, dc);
    EndPaint(window, &ps);
    return 0;
}

LRESULT paintOnRequest(HWND window, WPARAM wParam, PaintFunction paint) {
    if (wParam) {
        paint(window, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return paintWindow(window, paint);
}

void focusChanged(HWND window, bool notifies, UINT code) {
    InvalidateRect(window, nullptr, TRUE);
    if (notifies) {
        notifyParent(window, code);
    }
}

}  // namespace winsim::detail
