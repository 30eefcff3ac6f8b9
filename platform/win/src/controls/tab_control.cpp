// The tab control: tabs with text, image and data, the current tab, and TCN_SELCHANGING and
// TCN_SELCHANGE when the user picks another tab.
#include <win/common_controls.h>
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// Keeps an ordered list of tabs and the index of the current one, and edits both through TCM_
// messages. Tab positions are not stored: tabRect measures the texts each time, and painting, hit
// testing and TCM_GETITEMRECT all rely on it, so they agree. A click on another tab asks the
// parent first, then switches, then reports the change; selection changes made by message send no
// notification.
struct Tab {
    std::wstring text;
    int image = -1;
    LPARAM data = 0;
};

struct TabData : ControlData {
    std::vector<Tab> tabs;
    // Is -1 while there are no tabs; insertion and deletion adjust it so that it follows the
    // selected tab.
    int current = -1;
    LPARAM imageList = 0;
};

TabData& data(HWND window) {
    return controlData<TabData>(window);
}

constexpr int kTabHeight = 22;
constexpr int kTabPadding = 12;

// Tabs lie side by side from x = 2, each as wide as its text plus the padding. Texts 30 and 40
// wide give 2 to 44 and 44 to 96. Finding one tab means measuring all those before it. A negative
// index gives an empty rectangle, and one past the end gives the last tab's.
RECT tabRect(HWND window, int index) {
    auto& d = data(window);
    HDC dc = GetDC(nullptr);
    // Measuring must use the font that paint draws with, or the text would not fit its tab.
    HGDIOBJ old = SelectObject(dc, controlFont(window));
    int x = 2;
    RECT out{0, 0, 0, 0};
    for (int i = 0; i <= index && i < static_cast<int>(d.tabs.size()); ++i) {
        SIZE size{};
        const auto& text = d.tabs[static_cast<std::size_t>(i)].text;
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        out = {x, 2, x + size.cx + kTabPadding, kTabHeight};
        x = out.right;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return out;
}

// The header lives on the stack, so the parent may use it only during the call. The parent's
// answer is passed back because TCN_SELCHANGING depends on it.
LRESULT notify(HWND window, int code) {
    auto* r = find(window);
    NMHDR header{window, r->id, static_cast<UINT>(code)};
    return SendMessageW(r->parent, WM_NOTIFY, r->id, reinterpret_cast<LPARAM>(&header));
}

void paint(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT body{0, kTabHeight, client.right, client.bottom};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    auto& d = data(window);
    HGDIOBJ old = SelectObject(dc, controlFont(window));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(d.tabs.size()); ++i) {
        RECT r = tabRect(window, i);
        if (i == data(window).current) {
            // The current tab grows by 2 on each side but its bottom gains only 1, from 22 to 23,
            // so it covers the first row of the body's top edge and looks joined to it.
            InflateRect(&r, 2, 2);
            r.bottom -= 1;
        }
        DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
        DrawTextW(dc, data(window).tabs[static_cast<std::size_t>(i)].text.c_str(), -1, &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
}

// Writes only the fields the mask asks for. cchTextMax counts the terminator, so a buffer of 5
// receives "Sett" from "Settings". wstring::copy adds no terminator, hence the explicit one.
void fillItem(const Tab& tab, TCITEMW* item) {
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        int n = std::min<int>(item->cchTextMax - 1, static_cast<int>(tab.text.size()));
        tab.text.copy(item->pszText, static_cast<std::size_t>(n));
        item->pszText[n] = L'\0';
    }
    if (item->mask & TCIF_IMAGE)
        item->iImage = tab.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = tab.data;
}

// Fields outside the mask, and a null text pointer, leave the tab's old values in place.
void setItem(Tab& tab, const TCITEMW* item) {
    if ((item->mask & TCIF_TEXT) && item->pszText)
        tab.text = item->pszText;
    if (item->mask & TCIF_IMAGE)
        tab.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        tab.data = item->lParam;
}

}  // namespace

LRESULT tabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto& d = data(window);
    int count = static_cast<int>(d.tabs.size());
    // Worked out for every message, but index and valid mean something only where wParam carries a
    // tab index.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    bool valid = index >= 0 && index < count;
    switch (message) {
        case WM_PAINT:
            return paintWindow(window, paint);
        case WM_ERASEBKGND:
            return 1;
        case TCM_INSERTITEMW: {
            auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item || index < 0) {
                return -1;
            }
            // An index past the end appends.
            index = std::min(index, count);
            Tab tab;
            setItem(tab, item);
            d.tabs.insert(d.tabs.begin() + index, tab);
            // The first tab becomes current. Later, inserting at or before the current tab moves
            // its index up, so the same tab stays selected: current 2 with an insert at 1 becomes
            // 3.
            if (d.current < 0) {
                d.current = 0;
            } else if (d.current >= index && count > 0) {
                ++d.current;
            }
            InvalidateRect(window, nullptr, TRUE);
            return index;
        }
        case TCM_DELETEITEM:
            if (!valid) {
                return FALSE;
            }
            d.tabs.erase(d.tabs.begin() + index);
            // Deleting the current tab selects the one that slides into its place, or the new last
            // tab: removing index 2 of three leaves current 1. Deleting an earlier tab moves the
            // index down by one.
            if (d.current == index) {
                d.current =
                    d.tabs.empty() ? -1 : std::min(index, static_cast<int>(d.tabs.size()) - 1);
            } else if (d.current > index) {
                --d.current;
            }
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case TCM_DELETEALLITEMS:
            d.tabs.clear();
            d.current = -1;
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEMCOUNT:
            return count;
        case TCM_GETITEMW:
            if (!valid || !lParam) {
                return FALSE;
            }
            fillItem(d.tabs[static_cast<std::size_t>(index)], reinterpret_cast<TCITEMW*>(lParam));
            return TRUE;
        case TCM_SETITEMW:
            if (!valid || !lParam) {
                return FALSE;
            }
            setItem(d.tabs[static_cast<std::size_t>(index)],
                    reinterpret_cast<const TCITEMW*>(lParam));
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case TCM_GETCURSEL:
            return d.current;
        case TCM_SETCURSEL: {
            int old = d.current;
            if (!valid) {
                return -1;
            }
            d.current = index;
            InvalidateRect(window, nullptr, TRUE);
            return old;
        }
        case TCM_GETITEMRECT:
            if (!valid || !lParam) {
                return FALSE;
            }
            *reinterpret_cast<RECT*>(lParam) = tabRect(window, index);
            return TRUE;
        // The margins are 4 at the sides and bottom and 24 at the top. A window of 0, 0, 200, 100
        // has the display area 4, 24, 196, 96, and the other direction restores it.
        case TCM_ADJUSTRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (rect) {
                // TRUE: from a display area to the window; FALSE: from the window to its display
                // area.
                if (wParam) {
                    rect->left -= 4;
                    rect->top -= kTabHeight + 2;
                    rect->right += 4;
                    rect->bottom += 4;
                } else {
                    rect->left += 4;
                    rect->top += kTabHeight + 2;
                    rect->right -= 4;
                    rect->bottom -= 4;
                }
            }
            return 0;
        }
        case TCM_SETIMAGELIST: {
            // The previous list is handed back, not destroyed.
            LPARAM old = d.imageList;
            d.imageList = lParam;
            return old;
        }
        case TCM_GETIMAGELIST:
            return d.imageList;
        case WM_LBUTTONDOWN: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (int i = 0; i < count; ++i) {
                RECT r = tabRect(window, i);
                // PtInRect leaves out the right and bottom edges, so a point on a shared border
                // hits only the later tab. Pressing the current tab sends nothing.
                if (PtInRect(&r, p) && i != d.current) {
                    // A nonzero answer to TCN_SELCHANGING keeps the current tab.
                    if (!notify(window, TCN_SELCHANGING) && find(window)) {
                        // Goes through data(window) again because the parent ran during the
                        // notification; leaving the loop afterwards avoids further use of d.
                        data(window).current = i;
                        InvalidateRect(window, nullptr, TRUE);
                        notify(window, TCN_SELCHANGE);
                    }
                    break;
                }
            }
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
