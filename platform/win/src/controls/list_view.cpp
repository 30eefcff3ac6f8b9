// The list view in report view: columns, items with sub-item texts, states, images and data,
// the rectangles of items and sub-items, and LVN_ITEMCHANGED when a state changes.
#include <win/common_controls.h>
#include <win/gdi.h>
#include <win/window.h>
#include <algorithm>
#include <string>
#include <vector>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

struct Column {
    std::wstring text;
    int width = 0;
    int format = 0;
};

// texts can be shorter than the column list, since a column appended later adds nothing to
// existing rows. Readers must check the size and take a missing text as empty. state holds LVIS_
// bits, and an image of -1 means none was set.
struct Row {
    std::vector<std::wstring> texts;  // one per column; 0 is the item's own
    UINT state = 0;
    int image = -1;
    LPARAM data = 0;
};

// top is the index of the first row shown, and the vertical positions of rows are relative to it.
// The image lists are kept as plain LPARAM values that are handed back on request; nothing here
// frees them.
struct ListViewData : ControlData {
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD extended = 0;
    LPARAM imageLists[3]{};
    int top = 0;
};

ListViewData& data(HWND window) {
    return controlData<ListViewData>(window);
}

// With a font height of 16 the header takes 24 pixels. With LVS_NOCOLUMNHEADER it takes 0, which
// starts the rows at the client's top and makes paint skip the header.
int headerHeight(HWND window) {
    return (find(window)->style & LVS_NOCOLUMNHEADER) ? 0 : fontHeight(window) + 8;
}

// Rows share one height, which lets subItemRect multiply and the mouse handler divide to convert
// between rows and pixels. Both must use this same value, or clicks would land on the wrong row.
int rowHeight(HWND window) {
    return fontHeight(window) + 4;
}

// Adds the widths of the columns before this one: widths 100, 50 and 80 put column 2 at 150.
// Passing the number of columns is allowed and gives the total width, 230 here, which serves as
// the right edge of the last column.
int columnLeft(const ListViewData& d, int column) {
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(d.columns.size()); ++i) {
        x += d.columns[static_cast<std::size_t>(i)].width;
    }
    return x;
}

// With a header of 24, rows of 20 and top 2, item 5 spans 24 + 3 * 20 = 84 to 104. Items above top
// come out higher than the first visible row, without clipping. A column past the last gets a
// width of 0, which also covers column 0 in a list that has no columns yet.
RECT subItemRect(HWND window, int item, int column) {
    auto& d = data(window);
    int top = headerHeight(window) + (item - d.top) * rowHeight(window);
    int left = columnLeft(d, column);
    int width = column < static_cast<int>(d.columns.size())
                    ? d.columns[static_cast<std::size_t>(column)].width
                    : 0;
    return {left, top, left + width, top + rowHeight(window)};
}

// Tells the parent about a state change that has already been stored. item must still be a valid
// row, because its data is read to fill lParam; the structure is zeroed first, so the fields not
// set here are 0.
void notifyChange(HWND window, int item, UINT oldState, UINT newState) {
    auto* r = find(window);
    NMLISTVIEW nm{};
    nm.hdr = {window, r->id, static_cast<UINT>(LVN_ITEMCHANGED)};
    nm.iItem = item;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = data(window).rows[static_cast<std::size_t>(item)].data;
    SendMessageW(r->parent, WM_NOTIFY, r->id, reinterpret_cast<LPARAM>(&nm));
}

void setState(HWND window, int item, UINT state, UINT mask) {
    auto& rows = data(window).rows;
    UINT old = rows[static_cast<std::size_t>(item)].state;
    // Only bits in mask change. With LVIS_FOCUSED 1 and LVIS_SELECTED 2, an old state of 3 with
    // state 0 and mask 2 becomes 1: the selection goes and the focus stays.
    UINT next = (old & ~mask) | (state & mask);
    if (next != old) {
        // Stored before the parent is told, so its handler reads the new state. A call that
        // changes no bits sends nothing, so the parent hears only of real changes.
        rows[static_cast<std::size_t>(item)].state = next;
        InvalidateRect(window, nullptr, TRUE);
        notifyChange(window, item, old, next);
    }
}

// Writes the fields named in item.mask into a row; inserting an item, setting an item and setting
// a text all come through here. The row first gets a text for each column, and at least one, so
// that the item's own text has a place even without columns.
void setItem(Row& row, const LVITEMW& item, std::size_t columns) {
    if (row.texts.size() < std::max<std::size_t>(columns, 1)) {
        row.texts.resize(std::max<std::size_t>(columns, 1));
    }
    // A pointer of -1 is the list view's mark for text supplied by callback, not the address of a
    // string, so it must not be read. The stored text is then left as it is.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.pszText != reinterpret_cast<LPWSTR>(-1)) {
        if (static_cast<std::size_t>(item.iSubItem) >= row.texts.size()) {
            row.texts.resize(static_cast<std::size_t>(item.iSubItem) + 1);
        }
        row.texts[static_cast<std::size_t>(item.iSubItem)] = item.pszText;
    }
    // Image, data and state belong to the whole row, so they are taken only when the structure
    // addresses the item itself; a sub-item has only a text.
    if (item.iSubItem == 0) {
        if (item.mask & LVIF_IMAGE)
            row.image = item.iImage;
        if (item.mask & LVIF_PARAM)
            row.data = item.lParam;
        if (item.mask & LVIF_STATE)
            row.state = (row.state & ~item.stateMask) | (item.state & item.stateMask);
    }
}

void copyText(const std::wstring& text, LPWSTR out, int max) {
    if (!out || max <= 0) {
        return;
    }
    // max counts the terminating zero: "abcdef" with a max of 5 gives "abcd" and the zero. With no
    // buffer or no room, nothing is written.
    int n = std::min<int>(max - 1, static_cast<int>(text.size()));
    text.copy(out, static_cast<std::size_t>(n));
    out[n] = L'\0';
}

void paint(HWND window, HDC dc) {
    auto& d = data(window);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, controlFont(window));
    SetBkMode(dc, TRANSPARENT);
    int header = headerHeight(window);
    // A header height of 0 ends this loop at once. Each cell's right edge is the left edge of the
    // next column.
    for (std::size_t c = 0; header && c < d.columns.size(); ++c) {
        RECT r{columnLeft(d, static_cast<int>(c)), 0, columnLeft(d, static_cast<int>(c + 1)),
               header};
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        r.left += 4;
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, d.columns[c].text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER);
    }
    for (int i = d.top; i < static_cast<int>(d.rows.size()); ++i) {
        const Row& row = d.rows[static_cast<std::size_t>(i)];
        bool selected = (row.state & LVIS_SELECTED) != 0;
        RECT line{0, subItemRect(window, i, 0).top, client.right, subItemRect(window, i, 0).bottom};
        if (line.top >= client.bottom) {
            break;
        }
        if (selected) {
            // Without LVS_EX_FULLROWSELECT the highlight covers only the first column; with it,
            // the whole client width, past the last column. The text colour below follows the same
            // rule, so light text appears only on the highlight.
            RECT band = line;
            if (!(d.extended & LVS_EX_FULLROWSELECT)) {
                band.right = subItemRect(window, i, 0).right;
            }
            FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        for (std::size_t c = 0;
             c < row.texts.size() && c < std::max<std::size_t>(d.columns.size(), 1); ++c) {
            RECT cell = subItemRect(window, i, static_cast<int>(c));
            cell.left += 4;
            bool highlighted = selected && (c == 0 || (d.extended & LVS_EX_FULLROWSELECT));
            SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            DrawTextW(dc, row.texts[c].c_str(), -1, &cell,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }
    SelectObject(dc, old);
}

}  // namespace

LRESULT listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto& d = data(window);
    int count = static_cast<int>(d.rows.size());
    // Going through INT_PTR keeps the sign, so a wParam of -1 arrives as -1, which
    // LVM_SETITEMSTATE takes as all rows and LVM_GETNEXTITEM as a start before the first.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    bool valid = index >= 0 && index < count;
    switch (message) {
        case WM_PAINT:
            return paintWindow(window, paint);
        case WM_ERASEBKGND:
            return 1;
        case LVM_INSERTCOLUMNW: {
            auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
            if (!column || index < 0) {
                return -1;
            }
            // An index past the end appends, and the index really used is returned.
            index = std::min(index, static_cast<int>(d.columns.size()));
            Column c;
            if ((column->mask & LVCF_TEXT) && column->pszText)
                c.text = column->pszText;
            if (column->mask & LVCF_WIDTH)
                c.width = column->cx;
            if (column->mask & LVCF_FMT)
                c.format = column->fmt;
            d.columns.insert(d.columns.begin() + index, c);
            for (auto& row : d.rows) {
                // Moves later texts along with their columns: inserting at 1 turns {a, b, c} into
                // {a, "", b, c}. Rows whose texts end before the new column need no change.
                if (static_cast<std::size_t>(index) < row.texts.size() && index > 0) {
                    row.texts.insert(row.texts.begin() + index, std::wstring());
                }
            }
            InvalidateRect(window, nullptr, TRUE);
            return index;
        }
        case LVM_DELETECOLUMN:
            if (index < 0 || index >= static_cast<int>(d.columns.size())) {
                return FALSE;
            }
            d.columns.erase(d.columns.begin() + index);
            for (auto& row : d.rows) {
                // Removes the text of the same number so that later texts stay under their own
                // columns; a row too short to have one is left alone.
                if (static_cast<std::size_t>(index) < row.texts.size()) {
                    row.texts.erase(row.texts.begin() + index);
                }
            }
            return TRUE;
        case LVM_GETCOLUMNWIDTH:
            return index >= 0 && index < static_cast<int>(d.columns.size())
                       ? d.columns[static_cast<std::size_t>(index)].width
                       : 0;
        case LVM_SETCOLUMNWIDTH:
            if (index < 0 || index >= static_cast<int>(d.columns.size())) {
                return FALSE;
            }
            d.columns[static_cast<std::size_t>(index)].width = LOWORD(lParam);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case LVM_INSERTITEMW: {
            auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            // An insertion creates a whole row, so a structure that names a sub-item is refused. A
            // position past the end is brought back to the count: 100 in a list of three gives 3,
            // and that is the returned index.
            if (!item || item->iItem < 0 || item->iSubItem != 0) {
                return -1;
            }
            int at = std::min(item->iItem, count);
            Row row;
            setItem(row, *item, d.columns.size());
            d.rows.insert(d.rows.begin() + at, std::move(row));
            InvalidateRect(window, nullptr, TRUE);
            return at;
        }
        case LVM_SETITEMW: {
            auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item || item->iItem < 0 || item->iItem >= count) {
                return FALSE;
            }
            setItem(d.rows[static_cast<std::size_t>(item->iItem)], *item, d.columns.size());
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETITEMW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item || item->iItem < 0 || item->iItem >= count) {
                return FALSE;
            }
            const Row& row = d.rows[static_cast<std::size_t>(item->iItem)];
            // Fills only what the caller's mask asks for. A sub-item without a stored text reads
            // as empty, while image, data and state come from the row whichever sub-item is named.
            // Only state bits in the caller's stateMask are returned.
            if (item->mask & LVIF_TEXT) {
                std::size_t sub = static_cast<std::size_t>(std::max(0, item->iSubItem));
                copyText(sub < row.texts.size() ? row.texts[sub] : std::wstring(), item->pszText,
                         item->cchTextMax);
            }
            if (item->mask & LVIF_IMAGE)
                item->iImage = row.image;
            if (item->mask & LVIF_PARAM)
                item->lParam = row.data;
            if (item->mask & LVIF_STATE)
                item->state = row.state & item->stateMask;
            return TRUE;
        }
        case LVM_SETITEMTEXTW: {
            auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!valid || !item) {
                return FALSE;
            }
            // For this message wParam names the row and the structure supplies only the sub-item
            // and the text. The mask is replaced in a copy, so setItem takes the text and ignores
            // the other fields, which the caller may not have set; the caller's structure stays
            // unchanged.
            LVITEMW copy = *item;
            copy.mask = LVIF_TEXT;
            setItem(d.rows[static_cast<std::size_t>(index)], copy, d.columns.size());
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!valid || !item) {
                return 0;
            }
            const Row& row = d.rows[static_cast<std::size_t>(index)];
            std::size_t sub = static_cast<std::size_t>(std::max(0, item->iSubItem));
            std::wstring text = sub < row.texts.size() ? row.texts[sub] : std::wstring();
            copyText(text, item->pszText, item->cchTextMax);
            // Returns the characters copied without the zero, not the full length: a text of 10
            // with cchTextMax 5 gives 4. The inner max keeps a size of 0 from becoming -1 and then
            // a huge unsigned number.
            return static_cast<LRESULT>(
                std::min<std::size_t>(text.size(), std::max(0, item->cchTextMax - 1)));
        }
        case LVM_SETITEMSTATE: {
            auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item) {
                return FALSE;
            }
            // An index of -1 applies the change to all rows. Each row goes through setState, so
            // the parent gets a separate notification for each one that changes.
            if (index == -1) {
                for (int i = 0; i < count; ++i) {
                    setState(window, i, item->state, item->stateMask);
                }
                return TRUE;
            }
            if (!valid) {
                return FALSE;
            }
            setState(window, index, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            return valid ? static_cast<LRESULT>(d.rows[static_cast<std::size_t>(index)].state &
                                                static_cast<UINT>(lParam))
                         : 0;
        case LVM_GETNEXTITEM: {
            UINT flags = LOWORD(lParam);
            // The search starts after index and does not wrap, so a caller can pass back each
            // result until it gets -1. With both flags a row must be selected and focused; with
            // neither, the next row is returned.
            for (int i = index + 1; i < count; ++i) {
                UINT s = d.rows[static_cast<std::size_t>(i)].state;
                if ((!(flags & LVNI_SELECTED) || (s & LVIS_SELECTED)) &&
                    (!(flags & LVNI_FOCUSED) || (s & LVIS_FOCUSED))) {
                    return i;
                }
            }
            return -1;
        }
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(d.rows.begin(), d.rows.end(),
                                 [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; });
        case LVM_GETITEMCOUNT:
            return count;
        case LVM_DELETEITEM:
            if (!valid) {
                return FALSE;
            }
            d.rows.erase(d.rows.begin() + index);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case LVM_DELETEALLITEMS:
            d.rows.clear();
            d.top = 0;
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case LVM_GETITEMRECT:
        case LVM_GETSUBITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!valid || !rect) {
                return FALSE;
            }
            // The caller's rectangle is also input: top holds the column for LVM_GETSUBITEMRECT,
            // and left the part wanted. Both must be read before the result overwrites them.
            int column = message == LVM_GETSUBITEMRECT ? rect->top : 0;
            // Column 0 is accepted even when there are no columns, since the item itself still has
            // a row.
            if (column < 0 || (column > 0 && column >= static_cast<int>(d.columns.size()))) {
                return FALSE;
            }
            RECT cell = subItemRect(window, index, column);
            // The bounds of an item, or of column 0, cover the row across all columns: widths 100,
            // 50 and 80 give 0 to 230. Other columns, and the other part codes, keep the single
            // cell.
            if (rect->left == LVIR_BOUNDS && (message == LVM_GETITEMRECT || column == 0)) {
                cell.left = 0;
                cell.right = columnLeft(d, static_cast<int>(d.columns.size()));
            }
            *rect = cell;
            return TRUE;
        }
        case LVM_ENSUREVISIBLE:
            if (valid && index < d.top) {
                d.top = index;
            }
            return valid ? TRUE : FALSE;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = d.extended;
            // A mask of 0 means that all bits are replaced. Otherwise bits outside it survive:
            // 0x21 with mask 0x20 and lParam 0 becomes 0x01. The return value is the style before
            // the change.
            DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xffffffffu;
            d.extended = (d.extended & ~mask) | (static_cast<DWORD>(lParam) & mask);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return d.extended;
        case LVM_SETIMAGELIST: {
            // There are three slots, so a larger number is brought down to the last instead of
            // reaching past the array. The previous value is returned to the caller.
            std::size_t which = std::min<std::size_t>(wParam, 2);
            LPARAM old = d.imageLists[which];
            d.imageLists[which] = lParam;
            return old;
        }
        case WM_LBUTTONDOWN: {
            SetFocus(window);
            int y = GET_Y_LPARAM(lParam) - headerHeight(window);
            // With a header of 24, rows of 20 and top 2, a click at y 70 gives 46 / 20 = 2, so row
            // 4. Clicks on the header are sorted out before dividing, because -5 / 20 rounds to 0
            // and would hit the top row.
            int hit = y < 0 ? -1 : data(window).top + y / rowHeight(window);
            if (hit >= 0 && hit < static_cast<int>(data(window).rows.size())) {
                if (find(window)->style & LVS_SINGLESEL) {
                    // The other rows are cleared before the new one is set, so the parent does not
                    // see two selected rows on the way. Each change notifies the parent, whose
                    // handler may alter the list, so the row count is read again on every pass.
                    for (int i = 0; i < static_cast<int>(data(window).rows.size()); ++i) {
                        if (i != hit) {
                            setState(window, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
                        }
                    }
                }
                setState(window, hit, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            }
            // The notifications above may have led the parent to destroy the window, so its record
            // is looked up again. NM_CLICK goes out even when the click hit no row.
            if (auto* rr = find(window)) {
                NMHDR header{window, rr->id, static_cast<UINT>(NM_CLICK)};
                SendMessageW(rr->parent, WM_NOTIFY, rr->id, reinterpret_cast<LPARAM>(&header));
            }
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail
