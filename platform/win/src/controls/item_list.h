// The items of a list box or a combo box: texts, data and heights, the selection, insertion
// and removal, the texts and keys both controls answer, and the string searches.
#pragma once

#include <win/types.h>
#include <optional>
#include <string>
#include <vector>

#include "user/window_table.h"

namespace winsim::detail {

struct ListItem {
    std::wstring text;
    ULONG_PTR data = 0;
    int height = 0;
};

// What a list box and a combo box keep of their items.
struct ItemListData : ControlData {
    std::vector<ListItem> items;
    int current = -1;  // the selection, -1 for none
    int top = 0;       // the first item shown
    int itemHeight = 0;

    // The item's own height when heights vary, else itemHeight.
    int heightOf(bool variable, int index) const;
    // The item whose row holds y, measured from the top of the first item shown; -1 below
    // the last.
    int itemAt(bool variable, int y) const;
    // Removes the item (index must be one); the selection stays on its item. True when the
    // selected item was removed, which leaves no selection.
    bool erase(int index);
};

// A new item from the lParam of an add or insert: its text, or with no strings its data.
ListItem newItem(bool hasStrings, LPARAM lParam);
// Asks the parent (WM_MEASUREITEM) for the height of a control's item; type is ODT_LISTBOX
// or ODT_COMBOBOX, index -1 the combo's selection field.
void measureItem(HWND control, UINT type, int index, int& height, ULONG_PTR itemData);
// Inserts the item at index (0 to the count), of itemHeight or, when heights vary, of what the
// parent measures; the selection stays on its item. Repaints; the index.
LRESULT placeItem(HWND control, UINT type, bool variable, ItemListData& d, int index,
                  ListItem item);
// Copies the item's text, with its terminating zero, into the buffer lParam points at (the
// data, without strings); the length copied.
LRESULT copyItemText(const ListItem& item, bool hasStrings, LPARAM lParam);
// The item that the arrow keys, Home and End select next; current for any other key.
int keyedIndex(WPARAM key, int current, int count);

// The position a sorted control gives a new text: after every item that does not sort after
// it, comparing case-insensitively (CompareStringW with NORM_IGNORECASE).
int sortedPosition(const std::vector<ListItem>& items, const std::wstring& text);
// First item after `start` (wrapping round; -1 searches from the top) whose text begins with
// (or, exact, equals) `text`, ignoring case; -1 when none.
int findItem(const std::vector<ListItem>& items, int start, const std::wstring& text, bool exact);

// A failure injected for the next messages of one number sent to one control.
std::optional<LRESULT> injectedFailure(HWND control, UINT message);
void resetInjectedFailures();

// Control texts and the parent's colours.
HFONT controlFont(HWND control);
int fontHeight(HWND control);

}  // namespace winsim::detail
