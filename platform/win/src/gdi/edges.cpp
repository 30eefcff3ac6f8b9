// Three-dimensional edges, frame controls and DrawState, drawn in the system colours.
#include <win/icon.h>
#include <win/window.h>
#include <algorithm>
#include <cwchar>

#include "gdi/draw_log.h"
#include "gdi/gdi_state.h"

using namespace winsim::detail;

namespace {

// Goes through FillRect, so each strip or arrow row adds a FillRect entry to the log after that of
// the control itself. Right and bottom are exclusive.
void fill(HDC dc, int l, int t, int r, int b, int colourIndex) {
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, GetSysColorBrush(colourIndex));
}

// One ring of an edge: light on the top and left, dark on the bottom and right.
void ring(HDC dc, RECT& r, int light, int dark, UINT flags) {
    // Sides are painted in this order because they overlap at the corners: the dark bottom and
    // right come last and take the top right and bottom left corner pixels from the light sides.
    if (flags & BF_TOP)
        fill(dc, r.left, r.top, r.right, r.top + 1, light);
    if (flags & BF_LEFT)
        fill(dc, r.left, r.top, r.left + 1, r.bottom, light);
    if (flags & BF_BOTTOM)
        fill(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
    if (flags & BF_RIGHT)
        fill(dc, r.right - 1, r.top, r.right, r.bottom, dark);
    // The rectangle shrinks only after all sides are painted, since they share its corners, and
    // only on the sides that were asked for. The next ring then nests inside this one, while a
    // side left out stays flush with the original edge.
    if (flags & BF_TOP)
        ++r.top;
    if (flags & BF_LEFT)
        ++r.left;
    if (flags & BF_BOTTOM)
        --r.bottom;
    if (flags & BF_RIGHT)
        --r.right;
}

}  // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    auto* r = findDc(dc);
    if (!r || !rect) {
        return FALSE;
    }
    logCall(
        *r, "DrawEdge",
        rectArgs(*rect) + L" edge=" + std::to_wstring(edge) + L" flags=" + std::to_wstring(flags));
    // Each ring shrinks this copy, so the caller's rectangle stays unchanged unless BF_ADJUST asks
    // for the remaining interior.
    RECT work = *rect;
    // Flat and mono edges are a single ring in one colour, drawn only if an outer bit is set;
    // inner bits add nothing here. BF_MONO wins when both flags are given.
    if (flags & (BF_FLAT | BF_MONO)) {
        int colour = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
            ring(dc, work, colour, colour, flags);
        }
    } else {
        // The outer ring must come first, as it moves the rectangle in for the inner one.
        // EDGE_RAISED with BF_RECT on (0, 0, 20, 20) paints the outer ring there, the inner on (1,
        // 1, 19, 19), and leaves (2, 2, 18, 18) for BF_MIDDLE.
        if (edge & BDR_RAISEDOUTER) {
            ring(dc, work, COLOR_3DLIGHT, COLOR_3DDKSHADOW, flags);
        } else if (edge & BDR_SUNKENOUTER) {
            ring(dc, work, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, flags);
        }
        if (edge & BDR_RAISEDINNER) {
            ring(dc, work, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, flags);
        } else if (edge & BDR_SUNKENINNER) {
            ring(dc, work, COLOR_3DDKSHADOW, COLOR_3DLIGHT, flags);
        }
    }
    if (flags & BF_MIDDLE) {
        FillRect(dc, &work, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (flags & BF_ADJUST) {
        *rect = work;
    }
    return TRUE;
}

namespace {

// A filled triangle pointing in a direction (0 up, 1 down, 2 left, 3 right) centred in rect.
void arrow(HDC dc, const RECT& rect, int direction, int colourIndex) {
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    // The triangle's depth is a quarter of the shorter side, but at least 2 so that it keeps a
    // visible shape in tiny boxes.
    int size = std::max<int>(2, std::min<int>(rect.right - rect.left, rect.bottom - rect.top) / 4);
    // Each step paints one row or column, 2 * i + 1 pixels long, starting at the tip. A 16 by 16
    // box gives size 4 and lengths 1, 3, 5 and 7. Up and left advance from the tip by adding i,
    // down and right by subtracting it.
    for (int i = 0; i < size; ++i) {
        int half = i;
        switch (direction) {
            case 0:
                fill(dc, cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1,
                     colourIndex);
                break;
            case 1:
                fill(dc, cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1,
                     colourIndex);
                break;
            case 2:
                fill(dc, cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1,
                     colourIndex);
                break;
            default:
                fill(dc, cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1,
                     colourIndex);
                break;
        }
    }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    auto* r = findDc(dc);
    if (!r || !rect) {
        return FALSE;
    }
    logCall(
        *r, "DrawFrameControl",
        rectArgs(*rect) + L" type=" + std::to_wstring(type) + L" state=" + std::to_wstring(state));
    // DrawEdge is called with BF_ADJUST on this copy, so later steps draw inside the edge and the
    // caller's rectangle is not changed.
    RECT work = *rect;
    bool pushed = (state & DFCS_PUSHED) != 0;
    int text = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT;
    switch (type) {
        case DFC_BUTTON: {
            // The low five bits select the control within its type; the pushed, checked and
            // inactive flags lie above them and would spoil the comparison.
            UINT kind = state & 0x1f;
            if (kind == DFCS_BUTTONPUSH) {
                DrawEdge(dc, &work, pushed ? EDGE_SUNKEN : EDGE_RAISED,
                         BF_RECT | BF_MIDDLE | BF_ADJUST);
                return TRUE;
            }
            // Check boxes and radio buttons: a sunken white square, marked when checked.
            DrawEdge(dc, &work, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            FillRect(dc, &work, GetSysColorBrush(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
            if (state & DFCS_CHECKED) {
                RECT mark = work;
                // A negative inflation shrinks the box: a 12 by 12 interior loses 3 on each side
                // and leaves a 6 by 6 mark.
                InflateRect(&mark, -(work.right - work.left) / 4, -(work.bottom - work.top) / 4);
                FillRect(dc, &mark, GetSysColorBrush(text));
            }
            return TRUE;
        }
        case DFC_SCROLL: {
            DrawEdge(dc, &work, pushed ? EDGE_SUNKEN : EDGE_RAISED,
                     BF_RECT | BF_MIDDLE | BF_ADJUST);
            UINT kind = state & 0x1f;
            // Down is the fallback, so any scroll kind not named here also gets the down arrow.
            int direction = kind == DFCS_SCROLLUP      ? 0
                            : kind == DFCS_SCROLLLEFT  ? 2
                            : kind == DFCS_SCROLLRIGHT ? 3
                                                       : 1;
            arrow(dc, work, direction, text);
            return TRUE;
        }
        case DFC_MENU:
            if ((state & 0x1f) == DFCS_MENUCHECK) {
                RECT mark = work;
                InflateRect(&mark, -(work.right - work.left) / 3, -(work.bottom - work.top) / 3);
                FillRect(dc, &mark, GetSysColorBrush(COLOR_MENUTEXT));
            } else {
                arrow(dc, work, 3, COLOR_MENUTEXT);
            }
            return TRUE;
        default:
            DrawEdge(dc, &work, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            return TRUE;
    }
}

BOOL DrawStateW(HDC dc, HBRUSH, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx,
                int cy, UINT flags) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    UINT kind = flags & 0x000f;
    bool disabled = (flags & DSS_DISABLED) != 0;
    // A callback takes over the drawing completely, whatever kind the flags name, and its result
    // is returned as it is.
    if (proc) {
        return proc(dc, data, wData, cx, cy);
    }
    if (kind == DST_TEXT) {
        auto* text = reinterpret_cast<LPCWSTR>(data);
        // A zero length means the text is null-terminated and is measured with wcslen; otherwise
        // wData is the count and no terminator is needed.
        int count = wData ? static_cast<int>(wData) : -1;
        // The background must be transparent, or the second pass of disabled text would paint over
        // the highlight left by the first. The mode and the text colour are both put back before
        // returning.
        int mode = SetBkMode(dc, TRANSPARENT);
        COLORREF colour = GetTextColor(dc);
        if (disabled) {
            // Embossed: a highlight one pixel down and right, the shadow on top.
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            TextOutW(dc, x + 1, y + 1, text,
                     count < 0 ? static_cast<int>(std::wcslen(text)) : count);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        }
        TextOutW(dc, x, y, text, count < 0 ? static_cast<int>(std::wcslen(text)) : count);
        SetTextColor(dc, colour);
        SetBkMode(dc, mode);
        return TRUE;
    }
    if (kind == DST_ICON) {
        return DrawIconEx(dc, x, y, reinterpret_cast<HICON>(data), cx, cy, 0, nullptr, DI_NORMAL);
    }
    if (kind == DST_BITMAP) {
        auto bitmap = reinterpret_cast<HBITMAP>(data);
        BITMAP bm{};
        // Supplies the size used when cx or cy is zero, and rejects a handle that does not yield a
        // bitmap before a memory DC is made.
        if (!GetObjectW(bitmap, sizeof(bm), &bm)) {
            return FALSE;
        }
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, x, y, cx ? cx : bm.bmWidth, cy ? cy : bm.bmHeight, memory, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory DC before that DC is deleted, since GDI lets a
        // bitmap be selected into only one DC at a time and the caller still owns it.
        SelectObject(memory, old);
        DeleteDC(memory);
        return TRUE;
    }
    return FALSE;
}
