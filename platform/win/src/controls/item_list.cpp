/*
 * Keeps the row arithmetic, text searches and item changes that the list controls build on,
 * together with font measuring and a table of prepared answers to messages. An added item takes
 * one path: newItem reads lParam, sortedPosition may choose the place, and placeItem gets the
 * height, stores the item and shifts the selection. The functions that take an index for storing
 * or erasing do not check it, so callers must do so first. The prepared answers live in one
 * process-wide map, filled by failControlMessage, used up by injectedFailure and emptied by
 * resetInjectedFailures.
 */
#include "controls/item_list.h"

#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/string_compare.h>
#include <win/window.h>
#include <winsim/controls.h>
#include <algorithm>
#include <cstring>
#include <map>

namespace winsim::detail {

namespace {

bool beginsWith(const std::wstring& text, const std::wstring& prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    // Both lengths are the prefix's, so only the start of text is compared; the size check above
    // ensures that text has that many characters.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(),
                          static_cast<int>(prefix.size()), prefix.c_str(),
                          static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

struct Failure {
    LRESULT result;
    int count;
};

std::map<std::pair<HWND, UINT>, Failure>& failures() {
    static std::map<std::pair<HWND, UINT>, Failure> f;
    return f;
}

}  // namespace

int ItemListData::heightOf(bool variable, int index) const {
    if (variable && index >= 0 && index < static_cast<int>(items.size())) {
        return items[static_cast<std::size_t>(index)].height;
    }
    return itemHeight;
}

int ItemListData::itemAt(bool variable, int y) const {
    int rowTop = 0;
    // Rows are stacked from the top item down: with heights of 20 and top 3, y 45 lies in the
    // third row shown, which is item 5. A negative y matches no row.
    for (int i = top; i < static_cast<int>(items.size()); ++i) {
        int h = heightOf(variable, i);
        if (y >= rowTop && y < rowTop + h) {
            return i;
        }
        rowTop += h;
    }
    return -1;
}

bool ItemListData::erase(int index) {
    items.erase(items.begin() + index);
    if (current == index) {
        current = -1;
        return true;
    }
    // Items after the removed one move down a place, so with current 3 and index 1 the selection
    // becomes 2.
    if (current > index) {
        --current;
    }
    return false;
}

ListItem newItem(bool hasStrings, LPARAM lParam) {
    ListItem item;
    if (hasStrings) {
        item.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    return item;
}

void measureItem(HWND control, UINT type, int index, int& height, ULONG_PTR itemData) {
    auto* r = find(control);
    // The current height goes in with the request, so a parent that leaves itemHeight alone keeps
    // it.
    MEASUREITEMSTRUCT mis{type, static_cast<UINT>(r->id),  static_cast<UINT>(index),
                          0,    static_cast<UINT>(height), itemData};
    SendMessageW(r->parent, WM_MEASUREITEM, r->id, reinterpret_cast<LPARAM>(&mis));
    height = static_cast<int>(mis.itemHeight);
}

LRESULT placeItem(HWND control, UINT type, bool variable, ItemListData& d, int index,
                  ListItem item) {
    item.height = d.itemHeight;
    if (variable) {
        measureItem(control, type, index, item.height, item.data);
    }
    d.items.insert(d.items.begin() + index, std::move(item));
    // With current 2, an insertion at 2 pushes the selected item to 3. No selection is -1, which
    // is below a valid index and stays.
    if (d.current >= index) {
        ++d.current;
    }
    InvalidateRect(control, nullptr, TRUE);
    return index;
}

LRESULT copyItemText(const ListItem& item, bool hasStrings, LPARAM lParam) {
    if (!hasStrings) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof(item.data));
        return sizeof(item.data);
    }
    auto* out = reinterpret_cast<LPWSTR>(lParam);
    // copy writes no terminating zero, hence the next line. No buffer size is passed, so the
    // caller must provide size() + 1 characters.
    item.text.copy(out, item.text.size());
    out[item.text.size()] = L'\0';
    return static_cast<LRESULT>(item.text.size());
}

int keyedIndex(WPARAM key, int current, int count) {
    switch (key) {
        case VK_DOWN:
            // With no selection (-1), Down gives 0. In an empty list Down and End give -1 but Home
            // and Up give 0, so callers must check the count.
            return std::min(count - 1, current + 1);
        case VK_UP:
            return std::max(0, current - 1);
        case VK_HOME:
            return 0;
        case VK_END:
            return count - 1;
        default:
            return current;
    }
}

int sortedPosition(const std::vector<ListItem>& items, const std::wstring& text) {
    int position = 0;
    for (const auto& item : items) {
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item.text.c_str(), -1,
                           text.c_str(), -1) == CSTR_GREATER_THAN) {
            break;
        }
        ++position;
    }
    return position;
}

int findItem(const std::vector<ListItem>& items, int start, const std::wstring& text, bool exact) {
    int count = static_cast<int>(items.size());
    if (count == 0) {
        return -1;
    }
    // The search begins one past start and the modulo wraps it: with 5 items and start 4, first is
    // 5 and the order is 0 to 4. The start item itself is tried last.
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        const auto& t = items[static_cast<std::size_t>(i)].text;
        bool match = exact ? CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, t.c_str(), -1,
                                            text.c_str(), -1) == CSTR_EQUAL
                           : beginsWith(t, text);
        if (match) {
            return i;
        }
    }
    return -1;
}

std::optional<LRESULT> injectedFailure(HWND control, UINT message) {
    auto& f = failures();
    auto it = f.find({control, message});
    if (it == f.end()) {
        return std::nullopt;
    }
    // Read the result before the entry may be erased. A count of 2 answers two calls, and the
    // third finds nothing.
    LRESULT result = it->second.result;
    if (--it->second.count <= 0) {
        f.erase(it);
    }
    return result;
}

void resetInjectedFailures() {
    failures().clear();
}

HFONT controlFont(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int fontHeight(HWND control) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, controlFont(control));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

}  // namespace winsim::detail

namespace winsim {

void failControlMessage(HWND control, UINT message, LRESULT result, int count) {
    if (count > 0) {
        detail::failures()[{control, message}] = {result, count};
    }
}

}  // namespace winsim
