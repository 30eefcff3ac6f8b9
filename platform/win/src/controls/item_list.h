// The items of a list box or a combo box: texts, data and heights, sorted insertion and the
// string searches both controls answer.
#pragma once

#include <win/types.h>
#include <optional>
#include <string>
#include <vector>

namespace winsim::detail {

struct ListItem {
    std::wstring text;
    ULONG_PTR data = 0;
    int height = 0;
};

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
