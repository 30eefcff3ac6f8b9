// Scroll information of a window's own bars; a scroll-bar control answers through its messages.
#include <win/control_messages.h>
#include <win/input.h>
#include <win/window.h>
#include <algorithm>

#include "user/window_table.h"

using namespace winsim::detail;

namespace {

// The bar doubles as the index into the record's scroll array, so anything but SB_HORZ and SB_VERT
// must be turned away here. The pointer leads into the window record and lasts no longer than the
// window.
SCROLLINFO* infoOf(HWND window, int bar) {
    auto* r = find(window);
    if (!r || (bar != SB_HORZ && bar != SB_VERT)) {
        return nullptr;
    }
    return &r->scroll[bar];
}

// The last position is the one where the page ends at nMax: for range 0 to 100 and page 10 it is
// 100 - 9 = 91, so 95 becomes 91. Page 0 counts like page 1. A page longer than the range would
// put top below nMin, and the inner max keeps the bounds in the order std::clamp requires.
void clampPosition(SCROLLINFO& s) {
    int top = s.nMax - std::max<int>(static_cast<int>(s.nPage) - 1, 0);
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, top));
}

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (bar == SB_CTL) {
        return static_cast<int>(
            SendMessageW(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    }
    SCROLLINFO* s = infoOf(window, bar);
    if (!s || !info) {
        return 0;
    }
    if (info->fMask & SIF_RANGE) {
        s->nMin = info->nMin;
        s->nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE) {
        s->nPage = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        s->nPos = info->nPos;
    }
    // Clamped even if only the range or page changed: a position of 80 drops to 50 when the range
    // shrinks to 0 to 50 with no page. The result is the position actually kept.
    clampPosition(*s);
    return s->nPos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    if (bar == SB_CTL) {
        return static_cast<BOOL>(
            SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    SCROLLINFO* s = infoOf(window, bar);
    if (!s || !info) {
        return FALSE;
    }
    // Fields whose bits are missing from the mask keep the caller's values.
    UINT mask = info->fMask;
    if (mask & SIF_RANGE) {
        info->nMin = s->nMin;
        info->nMax = s->nMax;
    }
    if (mask & SIF_PAGE) {
        info->nPage = s->nPage;
    }
    if (mask & SIF_POS) {
        info->nPos = s->nPos;
    }
    if (mask & SIF_TRACKPOS) {
        info->nTrackPos = s->nTrackPos;
    }
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // The old position must be read before the write. If the read fails, the 0 set above is
    // returned.
    GetScrollInfo(window, bar, &info);
    int old = info.nPos;
    // Set again because, for SB_CTL, a control was handed the structure and may have written to
    // it.
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND window, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(window, bar, &info)) {
        return FALSE;
    }
    // Either output pointer may be null when the caller wants one end only.
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    auto* r = find(window);
    if (!r) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        // For SB_CTL the window is the control itself. The comma drops ShowWindow's result, which
        // tells the earlier visibility rather than success.
        return ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE;
    }
    if (bar == SB_HORZ || bar == SB_BOTH)
        r->scrollShown[SB_HORZ] = show != FALSE;
    if (bar == SB_VERT || bar == SB_BOTH)
        r->scrollShown[SB_VERT] = show != FALSE;
    return TRUE;
}
