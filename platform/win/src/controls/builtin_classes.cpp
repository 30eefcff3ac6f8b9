// The standard control classes and the static control.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>

#include "controls/item_list.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

// Registers the built-in control classes and implements the static control. Registration goes
// through one helper that pairs a class name with its window procedure, and the list and combo
// procedures are only declared here. For a static control, messages change the text in the window
// record or the images in its StaticData and then invalidate the window; the next paint reads both
// back. Painting consults the parent, which either draws the whole control or supplies the
// background brush.
LRESULT listBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT comboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT comboListProc(HWND, UINT, WPARAM, LPARAM);
void registerOtherControls();

namespace {

struct StaticData : ControlData {
    // Indexed by IMAGE_BITMAP, IMAGE_ICON and IMAGE_CURSOR (0 to 2), so check a kind from a
    // message against IMAGE_CURSOR before using it.
    HANDLE image[3]{};
};

// Creates the data on first use. The cast holds only for records of static windows, because
// r.control could hold another control's type elsewhere.
StaticData& staticData(WindowRecord& r) {
    if (!r.control) {
        r.control = std::make_unique<StaticData>();
    }
    return static_cast<StaticData&>(*r.control);
}

void paintStatic(HWND window, HDC dc) {
    auto* r = find(window);
    RECT client = clientRect(*r);
    // The types are whole values, not flags, so the other style bits are masked off before
    // comparing.
    DWORD type = r->style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{
            ODT_STATIC, static_cast<UINT>(r->id), 0, ODA_DRAWENTIRE, 0, window, dc, client, 0};
        if (!IsWindowEnabled(window)) {
            dis.itemState |= ODS_DISABLED;
        }
        // The parent draws everything, so no background is filled, and r is not used again after
        // its handler has run.
        SendMessageW(r->parent, WM_DRAWITEM, r->id, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // The parent's handler may also set colours on the DC before it returns a brush. A window
    // without a parent is asked itself.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(r->parent ? r->parent : window, WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    if (!brush) {
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    FillRect(dc, &client, brush);
    // The handler can run any code, including destroying this window, so the record is looked up
    // again before it is used.
    if ((r = find(window)) == nullptr) {
        return;
    }
    if (type == SS_BITMAP) {
        auto bitmap = static_cast<HBITMAP>(staticData(*r).image[IMAGE_BITMAP]);
        BITMAP bm{};
        // GetObjectW supplies the size: the bitmap is copied unscaled to the top left corner, and
        // without a bitmap only the background shows.
        if (bitmap && GetObjectW(bitmap, sizeof(bm), &bm)) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
            // The bitmap must be out of the memory DC before that DC is deleted, and so that it
            // can be selected elsewhere later.
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        return;
    }
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if (type == SS_CENTER) {
        format |= DT_CENTER;
    } else if (type == SS_RIGHT) {
        format |= DT_RIGHT;
    }
    if (r->style & SS_CENTERIMAGE) {
        // DT_VCENTER works only with DT_SINGLELINE, so word breaking is dropped. SS_CENTER with
        // SS_CENTERIMAGE ends as DT_EXPANDTABS, DT_CENTER, DT_SINGLELINE and DT_VCENTER.
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    }
    HGDIOBJ old = SelectObject(dc, controlFont(window));
    int mode = SetBkMode(dc, TRANSPARENT);
    // Set after the parent's handler has run, so grey wins over a text colour chosen there.
    if (!IsWindowEnabled(window)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    std::wstring text = r->text;
    DrawTextW(dc, text.c_str(), -1, &client, format);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

LRESULT staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            // A DC in wParam is painted on instead of the window.
            if (wParam) {
                paintStatic(window, reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            paintStatic(window, dc);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the erase as done, because painting covers the background itself; erasing
            // here as well would flicker.
            return 1;
        case WM_SETTEXT:
            // The default procedure stores the new text, so it runs before the repaint is
            // requested.
            DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case WM_LBUTTONDOWN:
            if (r->style & SS_NOTIFY) {
                notifyParent(window, STN_CLICKED);
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            if (r->style & SS_NOTIFY) {
                notifyParent(window, STN_DBLCLK);
            }
            return 0;
        case STM_SETIMAGE:
        case STM_SETICON: {
            // The two messages differ in layout: STM_SETICON carries the handle in wParam, while
            // STM_SETIMAGE carries the kind there and the handle in lParam.
            UINT kind = message == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
            if (kind > IMAGE_CURSOR) {
                return 0;
            }
            HANDLE image = reinterpret_cast<HANDLE>(
                message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
            HANDLE old = staticData(*r).image[kind];
            staticData(*r).image[kind] = image;
            InvalidateRect(window, nullptr, TRUE);
            // The previous handle goes back to the sender; nothing is deleted here.
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
        case STM_GETICON: {
            UINT kind = message == STM_GETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
            return kind > IMAGE_CURSOR ? 0 : reinterpret_cast<LRESULT>(staticData(*r).image[kind]);
        }
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void add(const wchar_t* name, WNDPROC proc, UINT style, int cursor) {
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // The cursor is a numeric resource id passed in the pointer argument, and the null module
    // selects the system's own cursors.
    wc.hCursor =
        LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(cursor)));
    wc.lpszClassName = name;
    registerClass(&wc, true);
}

}  // namespace

void registerBuiltInClasses() {
    add(WC_STATIC, &staticProc, 0, 32512);
    // CS_DBLCLKS is what makes a second quick press arrive as WM_LBUTTONDBLCLK instead of another
    // WM_LBUTTONDOWN.
    add(WC_LISTBOX, &listBoxProc, CS_DBLCLKS, 32512);
    add(WC_COMBOBOX, &comboBoxProc, CS_DBLCLKS, 32512);
    add(L"ComboLBox", &comboListProc, 0, 32512);
    registerOtherControls();
}

// Gives code outside this unnamed namespace access to add, with the same cursor as the classes
// above.
void registerControlClass(const wchar_t* name, WNDPROC proc, UINT style) {
    add(name, proc, style, 32512);
}

}  // namespace winsim::detail
