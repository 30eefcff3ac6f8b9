// The up-down control: a range and a position, a buddy window whose text can follow the
// position, and UDN_DELTAPOS before each change the user makes (a nonzero answer refuses it).
#include <win/common_controls.h>
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>
#include <string>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// low and high are the ends as given, not sorted: low may be the larger. Code that needs a true
// minimum and maximum works them out each time. A null buddy means there is no text to keep in
// step.
struct UpDownData : ControlData {
    int low = 100;  // the control's own default range runs downwards
    int high = 0;
    int pos = 0;
    HWND buddy = nullptr;
};

UpDownData& data(HWND window) {
    return controlData<UpDownData>(window);
}

// Does nothing without a buddy or without UDS_SETBUDDYINT. The style is read at each call, so a
// later style change counts from the next update.
void showInBuddy(HWND window) {
    auto& d = data(window);
    if (d.buddy && (find(window)->style & UDS_SETBUDDYINT)) {
        SetWindowTextW(d.buddy, std::to_wstring(d.pos).c_str());
    }
}

// std::clamp needs its bounds in ascending order, and the range may run downwards, so the ends are
// sorted first. With the default 100 to 0, a position of 150 becomes 100 and -5 becomes 0.
int clampPos(const UpDownData& d, int pos) {
    return std::clamp(pos, std::min(d.low, d.high), std::max(d.low, d.high));
}

void step(HWND window, int delta) {
    auto* r = find(window);
    auto& d = data(window);
    // "Up" moves towards the range's upper end, whichever way the range runs.
    int direction = d.high >= d.low ? 1 : -1;
    // With low 100 and high 0, an up step of 1 is sent as -1, so the position falls towards high.
    NMUPDOWN nm{{window, r->id, static_cast<UINT>(UDN_DELTAPOS)}, d.pos, delta * direction};
    // The parent's handler may destroy this control, so the window is looked up again before
    // anything else is touched.
    if (SendMessageW(r->parent, WM_NOTIFY, r->id, reinterpret_cast<LPARAM>(&nm)) || !find(window)) {
        return;
    }
    // Fetched afresh, as the handler may have changed the range or position. The delta is read
    // back from nm, so a handler can also alter the size of the step.
    auto& dd = data(window);
    int next = dd.pos + nm.iDelta;
    // With a range of 0 to 10, a step up from 10 gives 11 and wraps to 0, and a step down from 0
    // gives -1 and wraps to 10. Without the style, the clamp below holds the position at the end.
    if (find(window)->style & UDS_WRAP) {
        int lo = std::min(dd.low, dd.high);
        int hi = std::max(dd.low, dd.high);
        if (next > hi)
            next = lo;
        if (next < lo)
            next = hi;
    }
    dd.pos = clampPos(dd, next);
    showInBuddy(window);
    // Setting the buddy's text can run other window procedures, so the control is looked up once
    // more before the parent hears of the new position.
    if (auto* rr = find(window)) {
        UINT scroll = (rr->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        SendMessageW(rr->parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, data(window).pos),
                     reinterpret_cast<LPARAM>(window));
    }
}

}  // namespace

LRESULT upDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A message answered here ends before the record and the control's data are looked up.
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto* r = find(window);
    auto& d = data(window);
    switch (message) {
        case WM_CREATE:
            if (r->style & UDS_AUTOBUDDY) {
                d.buddy = GetWindow(window, GW_HWNDPREV);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            RECT client;
            GetClientRect(window, &client);
            bool horizontal = (r->style & UDS_HORZ) != 0;
            RECT first = client;
            RECT second = client;
            if (horizontal) {
                // The halves share one edge: a width of 17 gives 0 to 8 and 8 to 17.
                first.right = second.left = client.right / 2;
            } else {
                first.bottom = second.top = client.bottom / 2;
            }
            DrawFrameControl(dc, &first, DFC_SCROLL, horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP);
            DrawFrameControl(dc, &second, DFC_SCROLL,
                             horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN);
            EndPaint(window, &ps);
            return 0;
        }
        case UDM_SETRANGE:
            // The low end travels in the high word. The cast to short restores the sign, so 0xFFF6
            // is read as -10.
            d.low = static_cast<short>(HIWORD(lParam));
            d.high = static_cast<short>(LOWORD(lParam));
            d.pos = clampPos(d, d.pos);
            return 0;
        case UDM_SETRANGE32:
            d.low = static_cast<int>(wParam);
            d.high = static_cast<int>(lParam);
            d.pos = clampPos(d, d.pos);
            return 0;
        case UDM_GETRANGE:
            return MAKELRESULT(d.high, d.low);
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = d.low;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = d.high;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = d.pos;
            // The older message carries a signed 16-bit position, the newer one a full int. With a
            // range of 0 to 100, a request for 250 stores 100.
            d.pos = clampPos(d, message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam))
                                                      : static_cast<int>(lParam));
            showInBuddy(window);
            return old;
        }
        case UDM_GETPOS:
            return MAKELRESULT(d.pos, 0);
        case UDM_GETPOS32:
            // The optional flag reports an error; reading the stored position has none to report.
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = FALSE;
            return d.pos;
        case UDM_SETBUDDY: {
            HWND old = d.buddy;
            // A null handle detaches the buddy. A new one gets the current text at once if the
            // style asks for it.
            d.buddy = reinterpret_cast<HWND>(wParam);
            showInBuddy(window);
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(d.buddy);
        case WM_LBUTTONDOWN: {
            RECT client;
            GetClientRect(window, &client);
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            bool horizontal = (r->style & UDS_HORZ) != 0;
            // Up is the right half of a horizontal control but the top half of a vertical one. At
            // a width of 16, x = 8 steps up and x = 7 steps down.
            bool up = horizontal ? p.x >= client.right / 2 : p.y < client.bottom / 2;
            step(window, up ? 1 : -1);
            return 0;
        }
        case WM_KEYDOWN:
            if ((r->style & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) {
                step(window, wParam == VK_UP ? 1 : -1);
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
