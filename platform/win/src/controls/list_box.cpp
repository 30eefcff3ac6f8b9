// The list box: items with text, data and height, the selection, the top index, owner-drawn
// painting through WM_DRAWITEM, and its notifications.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

struct ListBoxData : ItemListData {};

ListBoxData& data(HWND window) {
    return controlData<ListBoxData>(window);
}

bool ownerDraw(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// A list that draws itself needs texts, so it has them whatever LBS_HASSTRINGS says; an
// owner-drawn list has them only with that style. This decides whether lParam is read as a string
// or as item data.
bool hasStrings(DWORD style) {
    return !ownerDraw(style) || (style & LBS_HASSTRINGS);
}

int heightOf(const ListBoxData& d, DWORD style, int index) {
    return d.heightOf((style & LBS_OWNERDRAWVARIABLE) != 0, index);
}

// The largest top index that still fills the client area, as the list scrolls no further.
int maxTop(HWND window, const ListBoxData& d, DWORD style) {
    RECT client;
    GetClientRect(window, &client);
    int sum = 0;
    int count = static_cast<int>(d.items.size());
    // Adds heights from the last item upwards until they exceed the client area. With five items
    // of 20 and a client height of 50, the sum passes 50 at item 2, so the result is 3 and items 3
    // and 4 are shown whole. The min covers a last item taller than the client area, where i + 1
    // would be the count. If all items fit, or there are none, the result is 0.
    for (int i = count - 1; i >= 0; --i) {
        sum += heightOf(d, style, i);
        if (sum > client.bottom) {
            return std::min(count - 1, i + 1);
        }
    }
    return 0;
}

// Measures from the top item in either direction, since heights may vary. With top 3 and heights
// of 20, item 1 gets a y of -40, above the client area; its rectangle runs from -40 to -20.
RECT itemRect(HWND window, const ListBoxData& d, DWORD style, int index) {
    RECT client;
    GetClientRect(window, &client);
    int y = 0;
    if (index >= d.top) {
        for (int i = d.top; i < index; ++i) {
            y += heightOf(d, style, i);
        }
    } else {
        for (int i = index; i < d.top; ++i) {
            y -= heightOf(d, style, i);
        }
    }
    return {0, y, client.right, y + heightOf(d, style, index)};
}

void paint(HWND window, HDC dc) {
    auto* r = find(window);
    auto& d = data(window);
    RECT client = clientRect(*r);
    bool drawn = ownerDraw(r->style);
    if (!drawn) {
        // The parent chooses the background brush and may set up the DC while answering. An
        // owner-drawn list skips this fill and leaves its items to WM_DRAWITEM.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(r->parent ? r->parent : window, WM_CTLCOLORLISTBOX,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
        FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    }
    HGDIOBJ oldFont = SelectObject(dc, controlFont(window));
    for (int i = d.top; i < static_cast<int>(d.items.size()); ++i) {
        RECT rect = itemRect(window, d, r->style, i);
        // Rows run downwards, so the first one starting at or below the client's bottom ends the
        // loop; a row that is only partly visible is still drawn.
        if (rect.top >= client.bottom) {
            break;
        }
        const auto& item = d.items[static_cast<std::size_t>(i)];
        bool selected = i == d.current;
        if (drawn) {
            UINT state =
                (selected ? ODS_SELECTED : 0) | (GetFocus() == window && selected ? ODS_FOCUS : 0);
            DRAWITEMSTRUCT dis{ODT_LISTBOX,
                               static_cast<UINT>(r->id),
                               static_cast<UINT>(i),
                               ODA_DRAWENTIRE,
                               state,
                               window,
                               dc,
                               rect,
                               item.data};
            SendMessageW(r->parent, WM_DRAWITEM, r->id, reinterpret_cast<LPARAM>(&dis));
            // The WM_DRAWITEM handler is the parent's code and may destroy this window, so the
            // record is looked up again before its style and id are used for the next row.
            if (!(r = find(window))) {
                break;
            }
            continue;
        }
        if (selected) {
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = rect;
        text.left += 2;
        DrawTextW(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}

// Changes the selection, with index -1 for none. Selecting the current item again neither repaints
// nor notifies. Only a change made by the user, by mouse or key, reaches the parent, and only with
// LBS_NOTIFY; changes by message pass byUser as false. The new index is stored before the
// notification, so a parent asking for the selection from its handler gets the new one.
void select(HWND window, int index, bool byUser) {
    auto& d = data(window);
    if (index == d.current) {
        return;
    }
    d.current = index;
    InvalidateRect(window, nullptr, TRUE);
    if (byUser && (find(window)->style & LBS_NOTIFY)) {
        notifyParent(window, LBN_SELCHANGE);
    }
}

LRESULT insert(HWND window, int index, LPARAM lParam) {
    auto* r = find(window);
    auto& d = data(window);
    // Built before the position is settled, because sorting compares the new item's text.
    ListItem item = newItem(hasStrings(r->style), lParam);
    int count = static_cast<int>(d.items.size());
    // LB_ADDSTRING passes -2 to ask for a position. Without strings there is nothing to sort by,
    // so such an item goes to the end even with LBS_SORT. LB_INSERTSTRING names its place, with -1
    // for the end, and does not sort.
    if (index == -2) {  // added: sorted or at the end
        index = (r->style & LBS_SORT) && hasStrings(r->style) ? sortedPosition(d.items, item.text)
                                                              : count;
    } else if (index == -1) {
        index = count;
    } else if (index < 0 || index > count) {
        return LB_ERR;
    }
    return placeItem(window, ODT_LISTBOX, (r->style & LBS_OWNERDRAWVARIABLE) != 0, d, index,
                     std::move(item));
}

}  // namespace

LRESULT listBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto* r = find(window);
    auto& d = data(window);
    int count = static_cast<int>(d.items.size());
    // The cast to int turns a wParam of -1 back into -1 on 64-bit too. index and valid are worked
    // out for each message but mean something only where wParam carries an item index.
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < count;
    switch (message) {
        case WM_CREATE: {
            d.itemHeight = fontHeight(window);
            // Fixed owner-drawn items share one height, so the parent is asked once, with the font
            // height as the starting value. With LBS_OWNERDRAWVARIABLE, placeItem asks for each
            // item as it is added instead.
            if (r->style & LBS_OWNERDRAWFIXED) {
                int height = d.itemHeight;
                measureItem(window, ODT_LISTBOX, 0, height, 0);
                data(window).itemHeight = height;
            }
            return 0;
        }
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return paintOnRequest(window, wParam, paint);
        case WM_ERASEBKGND:
            // Reports the background as erased without drawing; paint fills it when the list draws
            // itself.
            return 1;
        case LB_ADDSTRING:
            return insert(window, -2, lParam);
        case LB_INSERTSTRING:
            return insert(window, index, lParam);
        case LB_DELETESTRING: {
            if (!valid) {
                return LB_ERR;
            }
            d.erase(index);
            // Keeps top on an existing item: when the last of five items goes while top is 4, top
            // becomes 3. An empty list gets 0.
            d.top = std::min(d.top, std::max(0, static_cast<int>(d.items.size()) - 1));
            InvalidateRect(window, nullptr, TRUE);
            return static_cast<LRESULT>(d.items.size());
        }
        case LB_RESETCONTENT:
            d.items.clear();
            d.current = -1;
            d.top = 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case LB_GETCOUNT:
            return count;
        case LB_GETTEXT: {
            if (!valid) {
                return LB_ERR;
            }
            return copyItemText(d.items[static_cast<std::size_t>(index)], hasStrings(r->style),
                                lParam);
        }
        case LB_GETTEXTLEN:
            return valid
                       ? static_cast<LRESULT>(d.items[static_cast<std::size_t>(index)].text.size())
                       : LB_ERR;
        case LB_GETITEMDATA:
            return valid ? static_cast<LRESULT>(d.items[static_cast<std::size_t>(index)].data)
                         : LB_ERR;
        case LB_SETITEMDATA:
            if (!valid) {
                return LB_ERR;
            }
            d.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
            return 0;
        case LB_GETCURSEL:
            return d.current;
        case LB_SETCURSEL:
            // A selection of -1 clears and returns LB_ERR even though it worked, so that result
            // alone does not tell a caller that the index was wrong. An index out of range clears
            // the selection too.
            if (index != -1 && !valid) {
                select(window, -1, false);
                return LB_ERR;
            }
            select(window, index, false);
            return index == -1 ? LB_ERR : index;
        case LB_GETSEL:
            return valid ? (index == d.current ? 1 : 0) : LB_ERR;
        case LB_GETTOPINDEX:
            return d.top;
        case LB_SETTOPINDEX:
            // Index 0 is accepted for an empty list, where no index is valid.
            if (!valid && !(index == 0 && count == 0)) {
                return LB_ERR;
            }
            d.top = std::min(index, maxTop(window, d, r->style));
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case LB_GETITEMHEIGHT:
            if (r->style & LBS_OWNERDRAWVARIABLE) {
                return valid ? heightOf(d, r->style, index) : LB_ERR;
            }
            return d.itemHeight;
        case LB_SETITEMHEIGHT: {
            // The height is the low word of lParam and must be 1 to 255. With variable heights it
            // applies to the item in wParam; otherwise wParam is ignored and the shared height
            // changes.
            int height = LOWORD(lParam);
            if (height <= 0 || height > 255) {
                return LB_ERR;
            }
            if (r->style & LBS_OWNERDRAWVARIABLE) {
                if (!valid) {
                    return LB_ERR;
                }
                d.items[static_cast<std::size_t>(index)].height = height;
            } else {
                d.itemHeight = height;
            }
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case LB_GETITEMRECT:
            if (!valid || !lParam) {
                return LB_ERR;
            }
            *reinterpret_cast<RECT*>(lParam) = itemRect(window, d, r->style, index);
            return 1;
        case LB_ITEMFROMPOINT: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int hit = d.itemAt((r->style & LBS_OWNERDRAWVARIABLE) != 0, p.y);
            // The low word is the item and the high word tells whether the point missed. Below the
            // last row of a five-item list the answer is item 4 with 1; an empty list gives item 0
            // with 1. Only y is tested.
            return hit < 0 ? MAKELRESULT(std::max(0, count - 1), 1) : MAKELRESULT(hit, 0);
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return lParam ? findItem(d.items, index, reinterpret_cast<LPCWSTR>(lParam),
                                     message == LB_FINDSTRINGEXACT)
                          : LB_ERR;
        case LB_SELECTSTRING: {
            // Matches by prefix, starting after index. When nothing matches, the selection stays
            // as it was and -1, the value of LB_ERR, is returned.
            int found =
                lParam ? findItem(d.items, index, reinterpret_cast<LPCWSTR>(lParam), false) : -1;
            if (found >= 0) {
                select(window, found, false);
            }
            return found;
        }
        case LB_GETCARETINDEX:
            // No separate caret is kept: it follows the selection, and is 0 when there is none.
            return d.current < 0 ? 0 : d.current;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A double click selects as a press does, then tells the parent.
            SetFocus(window);
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // SetFocus sends messages that can run the parent's code, so the state and style are
            // fetched again here instead of using d and r from above.
            int hit = data(window).itemAt((find(window)->style & LBS_OWNERDRAWVARIABLE) != 0, p.y);
            if (hit >= 0) {
                select(window, hit, true);
            }
            // select may have notified the parent, whose handler can destroy the window, so find
            // is tested before the style is read.
            if (message == WM_LBUTTONDBLCLK && find(window) && (find(window)->style & LBS_NOTIFY)) {
                notifyParent(window, LBN_DBLCLK);
            }
            return 0;
        }
        case WM_KEYDOWN: {
            int next = keyedIndex(wParam, d.current, count);
            // The count test matters for an empty list, where Home and Up give 0 while the
            // selection is -1. Other keys return the current index and so change nothing.
            if (next != d.current && count > 0) {
                select(window, next, true);
            }
            return 0;
        }
        case WM_SETFOCUS:
            focusChanged(window, (r->style & LBS_NOTIFY) != 0, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focusChanged(window, (r->style & LBS_NOTIFY) != 0, LBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog manager to pass arrow keys and characters to the list; otherwise the
            // arrows would move the focus between the dialog's controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
