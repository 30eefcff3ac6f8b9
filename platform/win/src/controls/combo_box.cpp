// The combo box: items with text and data, the selection field and its drop-down list, item
// heights, sorting, searches, the extended user interface and the notifications. Only changes
// the user makes send CBN_SELCHANGE.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>
#include <winsim/controls.h>
#include <algorithm>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// itemHeight is that of the list items (index 0 for fixed heights).
struct ComboData : ItemListData {
    int fieldHeight = 0;  // the selection field (index -1)
    // The least width of the dropped list. 0 leaves the list as wide as the combo, since the
    // larger of the two is used.
    int droppedWidth = 0;
    int listHeight = 0;  // the drop-down list's height, from the height the combo was created with
    // With this set, Down opens a closed list instead of moving the selection.
    bool extendedUi = false;
    HWND list = nullptr;  // the drop-down list while dropped
    int hot = -1;         // the item under the pointer in the list
    // What WM_GETTEXT answers. It follows the selection, but in a combo that is not a drop-down
    // list WM_SETTEXT can make it differ from every item.
    std::wstring editText;
    UINT limit = 0;
};

// The space kept on each side of the selection field. The window is therefore the field height
// plus twice this: a field of 18 gives a window of 24.
constexpr int kFieldInset = 3;

// The state lives on the window record and goes with it. Code that notifies or sends to the parent
// must check find(window) before it calls this again, because the parent may have destroyed the
// combo.
ComboData& data(HWND window) {
    return controlData<ComboData>(window);
}

bool ownerDraw(DWORD style) {
    return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Without strings an item is only its data value: sorting then asks the parent, CB_FINDSTRING
// fails and the text length is the size of that value.
bool hasStrings(DWORD style) {
    return !ownerDraw(style) || (style & CBS_HASSTRINGS);
}

// The two low bits hold the combo type as a number (simple 1, drop-down 2, drop-down list 3), so
// they are compared as a whole. Testing for a shared bit would also match the other types.
bool isDropList(DWORD style) {
    return (style & 3) == CBS_DROPDOWNLIST;
}

bool variableHeights(DWORD style) {
    return (style & CBS_OWNERDRAWVARIABLE) != 0;
}

int heightOf(const ComboData& d, DWORD style, int index) {
    return d.heightOf(variableHeights(style), index);
}

// Leaves out the drop-down button at the right. A client area of 100 by 24 with a scroll bar width
// of 17 gives left 3, top 3, right 80 and bottom 21, which is a field 18 high.
RECT fieldRect(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {kFieldInset, kFieldInset, client.right - GetSystemMetrics(SM_CXVSCROLL) - kFieldInset,
            client.bottom - kFieldInset};
}

// Draws both the selection field and the rows of the list, and in both cases names the combo, not
// the list, as the control. The index may be -1 for a field with no selection; the item data is
// then 0.
void drawItem(HWND combo, HDC dc, int index, RECT rect, UINT state) {
    auto* r = find(combo);
    auto& d = data(combo);
    ULONG_PTR itemData = index >= 0 && index < static_cast<int>(d.items.size())
                             ? d.items[static_cast<std::size_t>(index)].data
                             : 0;
    if (ownerDraw(r->style)) {
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                           static_cast<UINT>(r->id),
                           static_cast<UINT>(index),
                           ODA_DRAWENTIRE,
                           state,
                           combo,
                           dc,
                           rect,
                           itemData};
        if (!IsWindowEnabled(combo)) {
            dis.itemState |= ODS_DISABLED;
        }
        // The parent draws during this call and may destroy the combo in it, so nothing of the
        // record or the state is used afterwards.
        SendMessageW(r->parent, WM_DRAWITEM, r->id, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    bool selected = (state & ODS_SELECTED) != 0;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The background is filled before this test, so a field without a selection still comes out
    // blank instead of keeping its old pixels.
    if (index < 0 || index >= static_cast<int>(d.items.size())) {
        return;
    }
    HGDIOBJ old = SelectObject(dc, controlFont(combo));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = rect;
    text.left += 2;
    DrawTextW(dc, d.items[static_cast<std::size_t>(index)].text.c_str(), -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The DC belongs to the caller, so it gets its former font back.
    SelectObject(dc, old);
}

void paintCombo(HWND window, HDC dc) {
    auto* r = find(window);
    RECT client;
    GetClientRect(window, &client);
    RECT edge = client;
    // BF_ADJUST shrinks the rectangle to the inside of the border, so the fill that follows does
    // not paint over the edge.
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &edge, GetSysColorBrush(IsWindowEnabled(window) ? COLOR_WINDOW : COLOR_BTNFACE));
    // With a client width of 100 and a scroll bar width of 17 the button runs from 81 to 98, just
    // right of the field, which ends at 80.
    RECT button{client.right - 2 - GetSystemMetrics(SM_CXVSCROLL), 2, client.right - 2,
                client.bottom - 2};
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (data(window).list ? DFCS_PUSHED : 0));
    // While the list is open it shows the highlight itself, so the field is drawn without one even
    // though the combo keeps the focus.
    bool focused = GetFocus() == window && !data(window).list;
    UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0);
    // A drop-down list or an owner-drawn combo shows the selected item. The remaining kind shows
    // editText, which need not match an item.
    if (isDropList(r->style) || ownerDraw(r->style)) {
        drawItem(window, dc, data(window).current, fieldRect(window), state);
    } else {
        RECT field = fieldRect(window);
        HGDIOBJ old = SelectObject(dc, controlFont(window));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, data(window).editText.c_str(), -1, &field,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
    }
}

void setEditTextFromSelection(HWND window) {
    auto& d = data(window);
    if (d.current >= 0 && d.current < static_cast<int>(d.items.size())) {
        d.editText = d.items[static_cast<std::size_t>(d.current)].text;
    } else {
        d.editText.clear();
    }
}

// Each change of the selection by index goes through here, which keeps the text and both windows
// in step. The index is not checked, so callers pass a valid one or -1 for none. Choosing the
// current item again neither repaints nor notifies.
void select(HWND window, int index, bool byUser) {
    auto& d = data(window);
    if (index == d.current) {
        return;
    }
    d.current = index;
    setEditTextFromSelection(window);
    InvalidateRect(window, nullptr, TRUE);
    if (d.list) {
        InvalidateRect(d.list, nullptr, TRUE);
    }
    // The notification comes last: the parent can already read the new selection and text, and the
    // combo may be gone when the call returns.
    if (byUser) {
        notifyParent(window, CBN_SELCHANGE);
    }
}

// Ends each drop-down. The parent gets CBN_CLOSEUP and then CBN_SELENDOK for a choice or
// CBN_SELENDCANCEL otherwise; the selection itself is not touched, so a caller that makes a choice
// calls select first.
void closeList(HWND window, bool chosen) {
    auto& d = data(window);
    if (!d.list) {
        return;
    }
    HWND list = d.list;
    // Cleared before the list is destroyed, so that a call arriving meanwhile, such as from
    // WM_KILLFOCUS, finds no list and does not destroy it or notify a second time.
    d.list = nullptr;
    DestroyWindow(list);
    InvalidateRect(window, nullptr, TRUE);
    notifyParent(window, CBN_CLOSEUP);
    // The parent may have destroyed the combo while it handled CBN_CLOSEUP.
    if (find(window)) {
        notifyParent(window, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    }
}

void openList(HWND window) {
    auto& d = data(window);
    if (d.list) {
        return;
    }
    // Sent before the list is measured, so that a parent which fills the combo on CBN_DROPDOWN
    // gets a list sized for the new items. The window and its state are looked up again afterwards
    // for the same reason.
    notifyParent(window, CBN_DROPDOWN);
    auto* r = find(window);
    if (!r) {
        return;
    }
    RECT rect;
    GetWindowRect(window, &rect);
    int width = std::max<int>(data(window).droppedWidth, rect.right - rect.left);
    int total = 0;
    auto& dd = data(window);
    for (int i = 0; i < static_cast<int>(dd.items.size()); ++i) {
        total += heightOf(dd, r->style, i);
    }
    // The list is as tall as its items, up to listHeight, and at least one item tall. Ten items of
    // 16 with a listHeight of 100 give 102; no items give 18. A listHeight of 0 sets no bound.
    int height =
        std::max(dd.itemHeight, std::min(total, dd.listHeight > 0 ? dd.listHeight : total)) + 2;
    HWND list =
        CreateWindowExW(WS_EX_TOOLWINDOW, L"ComboLBox", L"", WS_POPUP | WS_BORDER | WS_VISIBLE,
                        rect.left, rect.bottom, width, height, window, nullptr, nullptr, nullptr);
    if (!list) {
        return;
    }
    // comboListProc finds its combo through userData. Messages that reach the list before this is
    // set go to DefWindowProcW.
    find(list)->userData = reinterpret_cast<LONG_PTR>(window);
    data(window).list = list;
    // The list opens with the selected item highlighted; from then on the highlight follows the
    // pointer without changing the selection.
    data(window).hot = data(window).current;
    InvalidateRect(window, nullptr, TRUE);
}

// The index is -2 for CB_ADDSTRING, which sorts under CBS_SORT, -1 for the end of the list, or a
// position from 0 to the item count. A position equal to the count appends. Positions given
// outright are used even in a sorted combo.
LRESULT insert(HWND window, int index, LPARAM lParam) {
    auto* r = find(window);
    auto& d = data(window);
    ListItem item = newItem(hasStrings(r->style), lParam);
    int count = static_cast<int>(d.items.size());
    if (index == -2) {
        index = count;
        if (r->style & CBS_SORT) {
            if (hasStrings(r->style)) {
                index = sortedPosition(d.items, item.text);
            } else {
                // Items without texts sort by the parent's WM_COMPAREITEM: the new item comes
                // before the first item it compares below.
                index = 0;
                // With data 10, 20 and 30 and a parent that compares by value, a new 25 stops at
                // 30 and gets index 2. An equal item does not stop the loop, so the new one goes
                // after it, and without a stop it goes to the end.
                for (; index < count; ++index) {
                    // The new item has no place in the list yet, so its index is given as -1 and
                    // the parent has to compare by the data values.
                    COMPAREITEMSTRUCT cis{ODT_COMBOBOX,
                                          static_cast<UINT>(r->id),
                                          window,
                                          static_cast<UINT>(-1),
                                          item.data,
                                          static_cast<UINT>(index),
                                          data(window).items[static_cast<std::size_t>(index)].data,
                                          0};
                    if (SendMessageW(r->parent, WM_COMPAREITEM, r->id,
                                     reinterpret_cast<LPARAM>(&cis)) < 0) {
                        break;
                    }
                }
            }
        }
    } else if (index == -1) {
        index = count;
    } else if (index < 0 || index > count) {
        return CB_ERR;
    }
    return placeItem(window, ODT_COMBOBOX, variableHeights(find(window)->style), data(window),
                     index, std::move(item));
}

// Sets the heights before the window takes its final size, because that size depends on the field
// height the parent may have measured.
LRESULT onCreate(HWND window) {
    auto* r = find(window);
    auto& d = data(window);
    int font = fontHeight(window);
    d.itemHeight = font;
    d.fieldHeight = font + 2;
    if (ownerDraw(r->style)) {
        // The parent measures the list items (0) and the selection field (-1).
        measureItem(window, ODT_COMBOBOX, 0, d.itemHeight, 0);
        int field = d.fieldHeight;
        measureItem(window, ODT_COMBOBOX, -1, field, 0);
        data(window).fieldHeight = field;
    }
    auto& dd = data(window);
    // The height a combo is created with is that of the dropped list; the window itself is as
    // tall as its selection field.
    int created = r->rect.bottom - r->rect.top;
    // With a field height of 18, a combo created 200 high keeps 24 for itself and leaves 176 for
    // the list. One created no taller than its field gets 0, which openList takes as no bound.
    dd.listHeight = std::max(0, created - (dd.fieldHeight + 2 * kFieldInset));
    dd.droppedWidth = 0;
    // Written straight to the record, so no size or position messages are sent while the window is
    // still being created.
    r->rect.bottom = r->rect.top + dd.fieldHeight + 2 * kFieldInset;
    return 0;
}

// Called when CB_SETITEMHEIGHT changes the field, since the window is only as tall as its field.
// Width, position, stacking order and activation stay as they are.
void resizeToField(HWND window) {
    auto* r = find(window);
    int height = data(window).fieldHeight + 2 * kFieldInset;
    SetWindowPos(window, nullptr, 0, 0, r->rect.right - r->rect.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT comboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Everything below uses the window record without a null check, so a window that is gone has
    // to be answered here.
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto* r = find(window);
    auto& d = data(window);
    int count = static_cast<int>(d.items.size());
    // For the item messages wParam is an index, and the signed cast lets -1 through as the
    // selection field or no item. For other messages it means something else, and then index and
    // valid say nothing.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    bool valid = index >= 0 && index < count;
    switch (message) {
        case WM_CREATE:
            return onCreate(window);
        case WM_DESTROY:
            // The list is a window of its own, so it is closed here while the combo's state still
            // exists.
            closeList(window, false);
            return 0;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return paintOnRequest(window, wParam, paintCombo);
        case WM_ERASEBKGND:
            // paintCombo covers the background itself, so erasing first would only add flicker.
            return 1;
        case WM_SETTEXT:
            // A drop-down list can show only its items, so the text has to match one exactly.
            // Without a match the message fails and the selection stays.
            if (isDropList(r->style)) {
                int found =
                    lParam ? findItem(d.items, -1, reinterpret_cast<LPCWSTR>(lParam), true) : -1;
                if (found < 0) {
                    return CB_ERR;
                }
                select(window, found, false);
                return TRUE;
            }
            d.editText = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            int max = static_cast<int>(wParam);
            if (!buffer || max < 1) {
                return 0;
            }
            // The size in wParam includes the terminator: for the text Hello and a size of 4,
            // three characters are copied and 3 is returned.
            int n = std::min<int>(max - 1, static_cast<int>(d.editText.size()));
            d.editText.copy(buffer, static_cast<std::size_t>(n));
            buffer[n] = L'\0';
            return n;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(d.editText.size());
        case CB_ADDSTRING:
            return insert(window, -2, lParam);
        case CB_INSERTSTRING:
            return insert(window, index, lParam);
        case CB_DELETESTRING: {
            if (!valid) {
                return CB_ERR;
            }
            if (d.erase(index)) {
                setEditTextFromSelection(window);
            }
            InvalidateRect(window, nullptr, TRUE);
            return static_cast<LRESULT>(d.items.size());
        }
        // Only the items and what refers to them are reset. The shared item height, field height
        // and dropped width stay, while heights set on single items go with the items.
        case CB_RESETCONTENT:
            d.items.clear();
            d.current = -1;
            d.top = 0;
            d.editText.clear();
            InvalidateRect(window, nullptr, TRUE);
            return CB_OKAY;
        case CB_GETCOUNT:
            return count;
        case CB_GETCURSEL:
            return d.current;
        case CB_SETCURSEL:
            // An invalid index, -1 included, takes the selection away and still answers CB_ERR, so
            // that answer does not mean that nothing happened.
            if (!valid) {
                select(window, -1, false);
                return CB_ERR;
            }
            select(window, index, false);
            return index;
        case CB_GETLBTEXT: {
            if (!valid || !lParam) {
                return CB_ERR;
            }
            return copyItemText(d.items[static_cast<std::size_t>(index)], hasStrings(r->style),
                                lParam);
        }
        case CB_GETLBTEXTLEN:
            if (!valid) {
                return CB_ERR;
            }
            return hasStrings(r->style)
                       ? static_cast<LRESULT>(d.items[static_cast<std::size_t>(index)].text.size())
                       : static_cast<LRESULT>(sizeof(ULONG_PTR));
        case CB_GETITEMDATA:
            // CB_ERR is -1, so an item whose data is -1 cannot be told from a bad index by the
            // answer alone.
            return valid ? static_cast<LRESULT>(d.items[static_cast<std::size_t>(index)].data)
                         : CB_ERR;
        case CB_SETITEMDATA:
            if (!valid) {
                return CB_ERR;
            }
            d.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
            return CB_OKAY;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            // The index is where the search starts and may be -1, so it is not held against valid
            // here.
            if (!lParam || !hasStrings(r->style)) {
                return CB_ERR;
            }
            return findItem(d.items, index, reinterpret_cast<LPCWSTR>(lParam),
                            message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            int found =
                lParam ? findItem(d.items, index, reinterpret_cast<LPCWSTR>(lParam), false) : -1;
            if (found >= 0) {
                select(window, found, false);
            }
            return found;
        }
        case CB_SETITEMHEIGHT: {
            int height = static_cast<int>(lParam);
            // Only heights from 1 to 255 are taken, and the test comes before any of the three
            // cases below stores one.
            if (height <= 0 || height > 255) {
                return CB_ERR;
            }
            if (index == -1) {
                d.fieldHeight = height;
                resizeToField(window);
            } else if (r->style & CBS_OWNERDRAWVARIABLE) {
                if (!valid) {
                    return CB_ERR;
                }
                d.items[static_cast<std::size_t>(index)].height = height;
            } else {
                // Items of fixed height share one value, so the index is not checked and the
                // message works even on an empty combo.
                d.itemHeight = height;
            }
            InvalidateRect(window, nullptr, TRUE);
            return CB_OKAY;
        }
        case CB_GETITEMHEIGHT:
            if (index == -1) {
                return d.fieldHeight;
            }
            if (r->style & CBS_OWNERDRAWVARIABLE) {
                return valid ? heightOf(d, r->style, index) : CB_ERR;
            }
            return d.itemHeight;
        case CB_SETDROPPEDWIDTH:
            d.droppedWidth = std::max(0, index);
            // The answer is the width in effect, not the one stored: asking for 50 on a combo 120
            // wide stores 50 and returns 120.
            return std::max<LRESULT>(d.droppedWidth, r->rect.right - r->rect.left);
        case CB_GETDROPPEDWIDTH:
            return std::max<LRESULT>(d.droppedWidth, r->rect.right - r->rect.left);
        case CB_SETEXTENDEDUI:
            d.extendedUi = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI:
            return d.extendedUi ? TRUE : FALSE;
        case CB_SHOWDROPDOWN:
            if (wParam) {
                openList(window);
            } else {
                closeList(window, false);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return d.list ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            if (!lParam) {
                return CB_ERR;
            }
            RECT rect;
            GetWindowRect(window, &rect);
            rect.right = rect.left + std::max<int>(d.droppedWidth, rect.right - rect.left);
            // Adds the full listHeight, whether the list is open or not. openList may make the
            // list shorter when there are few items.
            rect.bottom += d.listHeight;
            *reinterpret_cast<RECT*>(lParam) = rect;
            return CB_OKAY;
        }
        case CB_GETTOPINDEX:
            return d.top;
        case CB_SETTOPINDEX:
            if (!valid) {
                return CB_ERR;
            }
            d.top = index;
            return CB_OKAY;
        case CB_LIMITTEXT:
            d.limit = static_cast<UINT>(wParam);
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Changing the focus notifies parents, which may destroy the combo, so the window is
            // checked and its state read again before the list is toggled.
            SetFocus(window);
            if (find(window)) {
                if (data(window).list) {
                    closeList(window, false);
                } else {
                    openList(window);
                }
            }
            return 0;
        case WM_KEYDOWN: {
            // F4 toggles the list in both interfaces. Down opens it only in the extended one; once
            // the list is open, Down moves the selection there too.
            if (wParam == VK_F4 || (d.extendedUi && wParam == VK_DOWN && !d.list)) {
                d.list ? closeList(window, false) : openList(window);
                return 0;
            }
            if (wParam == VK_RETURN && d.list) {
                // The arrow keys have already moved the selection, so Return only has to close the
                // list and report the choice as accepted.
                closeList(window, true);
                return 0;
            }
            if (wParam == VK_ESCAPE && d.list) {
                closeList(window, false);
                return 0;
            }
            int next = keyedIndex(wParam, d.current, count);
            if (next != d.current && count > 0) {
                select(window, next, true);
            }
            return 0;
        }
        case WM_CHAR: {
            if (!isDropList(r->style) || wParam < 0x20) {
                return 0;
            }
            std::wstring prefix(1, static_cast<wchar_t>(wParam));
            // The search starts from the current item, so typing the same letter again steps on to
            // the next item that begins with it.
            int found = findItem(d.items, d.current, prefix, false);
            if (found >= 0 && found != d.current) {
                select(window, found, true);
            }
            return 0;
        }
        case WM_SETFOCUS:
            focusChanged(window, true, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // The list closes first, so the parent hears of the close before CBN_KILLFOCUS, and it
            // may destroy the combo on hearing it.
            closeList(window, false);
            if (find(window)) {
                focusChanged(window, true, CBN_KILLFOCUS);
            }
            return 0;
        case WM_GETDLGCODE:
            // Inside a dialog the arrow keys would otherwise move between controls and not reach
            // WM_KEYDOWN.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The drop-down list: it paints the combo's items and reports the user's choice to the combo.
LRESULT comboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    auto combo = reinterpret_cast<HWND>(r->userData);
    // The list can get messages before it is tied to a combo or after the combo is gone; the
    // default handling is enough for those.
    if (!find(combo)) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto& d = data(combo);
    DWORD style = find(combo)->style;
    auto hit = [&](POINT p) { return d.itemAt(variableHeights(style), p.y); };
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
            int y = 0;
            // Rows are stacked from the top item until the window is full: with a top of 2 and
            // heights of 16, item 2 takes 0 to 16 and item 3 takes 16 to 32. The state is read
            // afresh each round because an owner-drawing parent can change the items.
            for (int i = d.top; i < static_cast<int>(data(combo).items.size()) && y < client.bottom;
                 ++i) {
                int h = heightOf(data(combo), style, i);
                RECT rect{0, y, client.right, y + h};
                UINT state = i == data(combo).hot ? ODS_SELECTED | ODS_FOCUS : 0;
                drawItem(combo, dc, i, rect, state);
                // The parent may destroy the combo while drawing a row. Leaving the loop, not the
                // function, still lets EndPaint match BeginPaint.
                if (!find(combo)) {
                    break;
                }
                y += h;
            }
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE: {
            int at = hit({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Away from the items the last highlight stays, and the list repaints only when the
            // highlight moves to another item.
            if (at >= 0 && at != d.hot) {
                d.hot = at;
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            int at = hit({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (at >= 0) {
                // Selecting before closing means the parent can read the new item when
                // CBN_SELENDOK arrives. A click on the item already selected sends no
                // CBN_SELCHANGE but still closes the list.
                select(combo, at, true);
                if (find(combo)) {
                    closeList(combo, true);
                }
            }
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail

namespace winsim {

HWND comboDropList(HWND combo) {
    auto* r = detail::find(combo);
    if (!r || !r->control) {
        return nullptr;
    }
    // The handle may belong to another kind of control, so the type is checked at run time and a
    // null pointer is returned for anything but a combo.
    auto* d = dynamic_cast<detail::ComboData*>(r->control.get());
    return d ? d->list : nullptr;
}

}  // namespace winsim
