// The button: push buttons, check boxes, radio buttons and group boxes, owner-drawn or painted
// in the system colours; check and push states, BM_CLICK, and BN_CLICKED when a press is let go
// over it. With BS_NOTIFY it also reports focus and double clicks.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// Implements the button window procedure and the state behind it. Mouse, keyboard and BM_ messages
// change the check and pushed state in ButtonData and invalidate the window, and paint later draws
// from that state or hands the drawing to the parent. A mouse release over the button, the space
// key and BM_CLICK all end in clicked, which updates the automatic kinds first and then notifies
// the parent. Calls that reach other windows can destroy this one, so records and data are looked
// up again where they are needed afterwards.
struct ButtonData : ControlData {
    int check = BST_UNCHECKED;
    // The pressed look, which BM_SETSTATE can also set.
    bool pushed = false;
    // True only between a mouse press and its release, so a pushed look set by BM_SETSTATE does
    // not turn a stray release into a click.
    bool pressing = false;
    // Slot 1 holds the icon and slot 0 the image of any other kind.
    HANDLE image[2]{};
};

ButtonData& data(HWND window) {
    return controlData<ButtonData>(window);
}

// Compare the result as a whole, never bit by bit: BS_AUTOCHECKBOX is 3, which contains the bits
// of BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2).
DWORD kind(DWORD style) {
    return style & BS_TYPEMASK;
}

bool isCheck(DWORD k) {
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

bool isRadio(DWORD k) {
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}

void paint(HWND window, HDC dc) {
    auto* r = find(window);
    auto& d = data(window);
    RECT client = clientRect(*r);
    DWORD k = kind(r->style);
    bool focused = GetFocus() == window;
    if (k == BS_OWNERDRAW) {
        // The flags add up: a pressed button with the focus gets ODS_SELECTED | ODS_FOCUS, 0x11.
        UINT state = (d.pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : ODS_DISABLED) |
                     (d.check == BST_CHECKED ? ODS_CHECKED : 0);
        DRAWITEMSTRUCT dis{
            ODT_BUTTON, static_cast<UINT>(r->id), 0, ODA_DRAWENTIRE, state, window, dc, client, 0};
        SendMessageW(r->parent, WM_DRAWITEM, r->id, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(r->parent ? r->parent : window,
                                                       WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(window)));
    // The parent's handler may have destroyed the window, which would leave r pointing at a dead
    // record.
    if (!(r = find(window))) {
        return;
    }
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, controlFont(window));
    int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    std::wstring text = r->text;
    RECT textRect = client;
    if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON) {
        RECT face = client;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (d.pushed ? DFCS_PUSHED : 0));
        DrawTextW(dc, text.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (focused) {
            // Keeps the focus rectangle inside the drawn edge: an 80 by 24 button gets one from
            // (3, 3) to (77, 21).
            InflateRect(&textRect, -3, -3);
            DrawFocusRect(dc, &textRect);
        }
    } else if (isCheck(k) || isRadio(k)) {
        int box = 13;
        // Centres the mark vertically: with a client height of 20 the top is (20 - 13) / 2 = 3 and
        // the bottom 16. The text then starts at x = 17.
        RECT mark{0, (client.bottom - box) / 2, box, (client.bottom - box) / 2 + box};
        UINT state = (isRadio(k) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                     (d.check ? DFCS_CHECKED : 0) | (d.pushed ? DFCS_PUSHED : 0);
        DrawFrameControl(dc, &mark, DFC_BUTTON, state);
        textRect.left = box + 4;
        DrawTextW(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else if (k == BS_GROUPBOX) {
        RECT frame = client;
        // Lowers the top line so that it runs behind the caption instead of above it.
        frame.top += 7;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        // An opaque background lets the caption blot out the frame line beneath it, so the frame
        // must be drawn first. The saved mode is restored at the end.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        textRect.left = 8;
        DrawTextW(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    SetBkMode(dc, mode);
    SelectObject(dc, oldFont);
}

// Repaints only on a real change and sends no notification, so a parent can call BM_SETCHECK from
// its BN_CLICKED handler without causing another one.
void setCheck(HWND window, int check) {
    auto& d = data(window);
    if (d.check != check) {
        d.check = check;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// What a click does to the button's own state before BN_CLICKED goes out.
void clicked(HWND window) {
    // The record is not checked for null, so call this only while the window exists. Kinds without
    // automatic behaviour keep their check state and just notify.
    auto* r = find(window);
    DWORD k = kind(r->style);
    auto& d = data(window);
    if (k == BS_AUTOCHECKBOX) {
        setCheck(window, d.check ? BST_UNCHECKED : BST_CHECKED);
    } else if (k == BS_AUTO3STATE) {
        // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        setCheck(window, (d.check + 1) % 3);
    } else if (k == BS_AUTORADIOBUTTON) {
        if (auto* parent = find(r->parent)) {
            for (HWND sibling : parent->children) {
                auto* s = find(sibling);
                // Only automatic radio buttons of the same class under the same parent are
                // cleared. Without a parent record the loop is skipped and the button still checks
                // itself.
                if (sibling != window && s && s->cls == r->cls &&
                    kind(s->style) == BS_AUTORADIOBUTTON) {
                    setCheck(sibling, BST_UNCHECKED);
                }
            }
        }
        setCheck(window, BST_CHECKED);
    }
    // Comes last so that a handler reading BM_GETCHECK sees the new state, and because the handler
    // may destroy the window.
    notifyParent(window, BN_CLICKED);
}

}  // namespace

LRESULT buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An answer here ends the message; the code below uses r and d without checking them.
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto* r = find(window);
    auto& d = data(window);
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return paintOnRequest(window, wParam, paint);
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case BM_GETCHECK:
            return d.check;
        case BM_SETCHECK:
            setCheck(window, static_cast<int>(wParam) & 3);
            return 0;
        case BM_GETSTATE:
            // The parts occupy separate bits: checked with the focus gives 1 | 8 = 9.
            return d.check | (d.pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
        case BM_SETSTATE:
            d.pushed = wParam != 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case BM_SETSTYLE:
            // Only the low 16 bits, the button's own styles, are replaced; the window styles above
            // stay. 0x50010003 with wParam 9 becomes 0x50010009.
            r->style = (r->style & ~0xffffu) | (static_cast<DWORD>(wParam) & 0xffff);
            if (LOWORD(lParam)) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case BM_CLICK:
            clicked(window);
            return 0;
        case BM_SETIMAGE: {
            UINT which = wParam == IMAGE_ICON ? 1 : 0;
            // The old handle is returned to the sender, and nothing here deletes it.
            HANDLE old = d.image[which];
            d.image[which] = reinterpret_cast<HANDLE>(lParam);
            InvalidateRect(window, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(d.image[wParam == IMAGE_ICON ? 1 : 0]);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The extra notification does not replace the press: the code goes on, so the release
            // that follows can still click.
            if (message == WM_LBUTTONDBLCLK && (r->style & BS_NOTIFY)) {
                notifyParent(window, BN_DOUBLECLICKED);
            }
            SetFocus(window);
            // With the capture, the release arrives here even when the mouse has left the button.
            SetCapture(window);
            // Focus and capture changes send messages whose handlers may destroy the window, so
            // the data is fetched afresh instead of through d.
            if (find(window)) {
                data(window).pressing = true;
                data(window).pushed = true;
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_LBUTTONUP: {
            // Saved and cleared before the capture is released and the parent notified, so code
            // run by either finds the press already over.
            bool wasPressing = d.pressing;
            d.pressing = false;
            d.pushed = false;
            InvalidateRect(window, nullptr, TRUE);
            if (GetCapture() == window) {
                ReleaseCapture();
            }
            RECT client;
            GetClientRect(window, &client);
            // The coordinates are signed because a captured mouse can be left of or above the
            // button: a low word of 0xFFFB is x = -5, which PtInRect rejects, so dragging off
            // cancels the click.
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (wasPressing && PtInRect(&client, p)) {
                clicked(window);
            }
            return 0;
        }
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                clicked(window);
            }
            return 0;
        case WM_SETFOCUS:
            // Passes on whether BS_NOTIFY is set, since the parent hears about focus only with
            // that style.
            focusChanged(window, (r->style & BS_NOTIFY) != 0, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focusChanged(window, (r->style & BS_NOTIFY) != 0, BN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_BUTTON;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
