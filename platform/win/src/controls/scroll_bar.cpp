// The scroll-bar control: range, page and position, painting, and the WM_VSCROLL or
// WM_HSCROLL its arrows, page areas and thumb send to the parent.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// Runs a scroll bar as a window procedure over one ScrollData record per window. Set messages
// change range, page and position and clamp the result, and layout turns these numbers into pixels
// for both painting and hit testing. A press is sorted by where it lands and reported to the
// parent through notify; a press on the thumb starts a drag that lasts until WM_LBUTTONUP. Mouse
// input never changes nPos, so the thumb stays put until the parent answers by setting a position.
struct ScrollData : ControlData {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    int dragOffset = -1;  // pointer's distance into the thumb while dragging
};

ScrollData& data(HWND window) {
    return controlData<ScrollData>(window);
}

bool vertical(HWND window) {
    return (find(window)->style & SBS_VERT) != 0;
}

// Lengths along the bar: the arrow size, the track between the arrows, and the thumb.
struct Layout {
    int length;
    int arrow;
    int thumbStart;
    int thumbLength;
};

// Works in one dimension, so the same sums serve both orientations. Take a vertical bar 16 wide
// and 200 high, range 0 to 99, page 10, position 45: the arrows are 16, the track is 168, the
// thumb is 168 * 10 / 100 = 16, the position can travel over a span of 90, and the thumb starts at
// 16 + 152 * 45 / 90 = 92.
Layout layout(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    bool v = vertical(window);
    int length = v ? client.bottom : client.right;
    int across = v ? client.right : client.bottom;
    // Capped at half the length, so in a very short bar the arrows meet instead of overlapping and
    // the track is 0.
    int arrow = std::min(across, length / 2);
    int track = std::max(0, length - 2 * arrow);
    const auto& s = data(window).info;
    int range = std::max(1, s.nMax - s.nMin + 1);
    // With no page there is nothing to be proportional to, so the thumb is as long as an arrow.
    // Otherwise it gets at least 8 pixels, unless the track itself is shorter.
    int thumb = s.nPage
                    ? std::max(8, static_cast<int>(static_cast<long long>(track) * s.nPage / range))
                    : arrow;
    thumb = std::min(thumb, track);
    int span = std::max(1, range - std::max<int>(static_cast<int>(s.nPage), 1));
    int pos = s.nPos - s.nMin;
    int start = arrow + static_cast<int>(static_cast<long long>(track - thumb) *
                                         std::clamp(pos, 0, span) / span);
    return {length, arrow, start, thumb};
}

// The highest position is the one that shows the last page: range 0 to 99 with page 10 stops at
// 90. When the page exceeds the range, top falls below nMin; raising it to nMin keeps the bounds
// in order, which std::clamp requires, and pins the position to nMin.
void clampPosition(SCROLLINFO& s) {
    int top = s.nMax - std::max<int>(static_cast<int>(s.nPage) - 1, 0);
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, top));
}

void paint(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    bool v = vertical(window);
    Layout l = layout(window);
    FillRect(dc, &client, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT first = v ? RECT{0, 0, client.right, l.arrow} : RECT{0, 0, l.arrow, client.bottom};
    RECT last = v ? RECT{0, l.length - l.arrow, client.right, l.length}
                  : RECT{l.length - l.arrow, 0, l.length, client.bottom};
    DrawFrameControl(dc, &first, DFC_SCROLL, v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    DrawFrameControl(dc, &last, DFC_SCROLL, v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    if (l.thumbLength > 0 && IsWindowEnabled(window)) {
        RECT thumb = v ? RECT{0, l.thumbStart, client.right, l.thumbStart + l.thumbLength}
                       : RECT{l.thumbStart, 0, l.thumbStart + l.thumbLength, client.bottom};
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// Sends synchronously, so the parent may change or destroy this window before the call returns.
// MAKEWPARAM keeps only the low 16 bits of pos: 70000 arrives as 4464. A parent with larger ranges
// can read the whole value with SBM_GETSCROLLINFO and SIF_TRACKPOS.
void notify(HWND window, int code, int pos = 0) {
    auto* r = find(window);
    UINT message = vertical(window) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(r->parent, message, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(window));
}

// The inverse of layout for a thumb start given in pixels. With the numbers used there, 92 gives
// (92 - 16) * 90 / 152 = 45. Points beyond the track are clamped, so dragging past an end holds
// the end position.
int positionAt(HWND window, int along) {
    Layout l = layout(window);
    const auto& s = data(window).info;
    int range = std::max(1, s.nMax - s.nMin + 1 - std::max<int>(static_cast<int>(s.nPage), 1));
    int track = std::max(1, l.length - 2 * l.arrow - l.thumbLength);
    return s.nMin + static_cast<int>(static_cast<long long>(std::clamp(along - l.arrow, 0, track)) *
                                     range / track);
}

}  // namespace

LRESULT scrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto& d = data(window);
    auto& s = d.info;
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return paintOnRequest(window, wParam, paint);
        case WM_ERASEBKGND:
            return 1;
        case SBM_SETSCROLLINFO: {
            auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
            if (!info) {
                return s.nPos;
            }
            if (info->fMask & SIF_RANGE) {
                s.nMin = info->nMin;
                s.nMax = info->nMax;
            }
            if (info->fMask & SIF_PAGE) {
                s.nPage = info->nPage;
            }
            if (info->fMask & SIF_POS) {
                s.nPos = info->nPos;
            }
            // Clamped once, after all masked fields are in, so a position is judged against the
            // range and page sent with it.
            clampPosition(s);
            if (wParam) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return s.nPos;
        }
        case SBM_GETSCROLLINFO: {
            auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
            if (!info) {
                return FALSE;
            }
            if (info->fMask & SIF_RANGE) {
                info->nMin = s.nMin;
                info->nMax = s.nMax;
            }
            if (info->fMask & SIF_PAGE)
                info->nPage = s.nPage;
            if (info->fMask & SIF_POS)
                info->nPos = s.nPos;
            if (info->fMask & SIF_TRACKPOS)
                info->nTrackPos = s.nTrackPos;
            return TRUE;
        }
        case SBM_SETPOS: {
            int old = s.nPos;
            s.nPos = static_cast<int>(wParam);
            clampPosition(s);
            if (lParam) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return old;
        }
        case SBM_GETPOS:
            return s.nPos;
        case SBM_SETRANGE: {
            // The answer is the previous position, not the previous range. No repaint is requested
            // here, unlike the redraw flags of the two messages above.
            int old = s.nPos;
            s.nMin = static_cast<int>(wParam);
            s.nMax = static_cast<int>(lParam);
            clampPosition(s);
            return old;
        }
        case SBM_GETRANGE:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = s.nMin;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = s.nMax;
            return 0;
        case WM_LBUTTONDOWN: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int along = vertical(window) ? p.y : p.x;
            Layout l = layout(window);
            // Capture keeps moves and the release coming here even when the pointer leaves the
            // bar.
            SetCapture(window);
            // The tests run outward in, so the thumb is what remains. The vertical code names
            // serve horizontal bars too, since SB_LINEUP equals SB_LINELEFT and SB_PAGEUP equals
            // SB_PAGELEFT.
            if (along < l.arrow) {
                notify(window, SB_LINEUP);
            } else if (along >= l.length - l.arrow) {
                notify(window, SB_LINEDOWN);
            } else if (along < l.thumbStart) {
                notify(window, SB_PAGEUP);
            } else if (along >= l.thumbStart + l.thumbLength) {
                notify(window, SB_PAGEDOWN);
            } else {
                data(window).dragOffset = along - l.thumbStart;
                data(window).info.nTrackPos = data(window).info.nPos;
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            // An offset of 0 is a real drag, held by the thumb's first pixel, so only -1 means
            // idle.
            if (d.dragOffset >= 0) {
                POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                int along = (vertical(window) ? p.y : p.x) - d.dragOffset;
                s.nTrackPos = positionAt(window, along);
                notify(window, SB_THUMBTRACK, s.nTrackPos);
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window) {
                ReleaseCapture();
            }
            // Releasing capture and notifying can both run other code that destroys the window,
            // hence the repeated lookups and the freshly fetched data.
            if (find(window)) {
                auto& dd = data(window);
                if (dd.dragOffset >= 0) {
                    // Reset before notifying, so a mouse move handled inside the parent's reply is
                    // not taken for more dragging.
                    dd.dragOffset = -1;
                    notify(window, SB_THUMBPOSITION, dd.info.nTrackPos);
                }
                if (find(window)) {
                    notify(window, SB_ENDSCROLL);
                }
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
