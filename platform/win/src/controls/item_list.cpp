#include "controls/item_list.h"

#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/string_compare.h>
#include <win/window.h>
#include <winsim/controls.h>
#include <map>

namespace winsim::detail {

namespace {

bool beginsWith(const std::wstring& text, const std::wstring& prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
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
