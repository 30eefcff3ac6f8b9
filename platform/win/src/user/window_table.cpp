/*
 * Keeps one process-wide map from handle to window record and works out the geometry that follows
 * from a record's styles and parents. add assigns the handle, find returns null for an unknown
 * one, and remove frees the record, so a pointer from find lasts only until then. Geometry rests
 * on clientInsets: clientRect subtracts the insets from the size, clientOrigin adds them at each
 * level up to the top window, and offsetInRoot combines clientOrigin with rootOf.
 */
#include "user/window_table.h"

#include <algorithm>
#include <cwctype>

namespace winsim::detail {

namespace {

struct Table {
    std::map<HWND, std::unique_ptr<WindowRecord>> windows;
    std::uintptr_t nextHandle = 0x10010;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

WindowRecord* find(HWND window) {
    auto& windows = table().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
}

WindowRecord& add(std::unique_ptr<WindowRecord> record) {
    auto& t = table();
    record->handle = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    auto* raw = record.get();
    t.windows.emplace(raw->handle, std::move(record));
    return *raw;
}

void remove(HWND window) {
    table().windows.erase(window);
}

std::vector<HWND> allWindows() {
    std::vector<HWND> out;
    for (auto& [handle, record] : table().windows) {
        out.push_back(handle);
    }
    return out;
}

// Relies on handles only growing: the map is sorted by handle, so it runs from oldest to newest
// before the reversal.
std::vector<HWND> topLevelWindows() {
    std::vector<HWND> out;
    for (auto& [handle, record] : table().windows) {
        if (!record->parent) {
            out.push_back(handle);
        }
    }
    // The newest on top.
    std::reverse(out.begin(), out.end());
    return out;
}

RECT clientInsets(const WindowRecord& r) {
    int edge = 0;
    if (r.exStyle & WS_EX_CLIENTEDGE) {
        edge += 2;
    }
    if (r.exStyle & WS_EX_STATICEDGE) {
        edge += 1;
    }
    // One frame style sets the width, added to the edges above: WS_THICKFRAME alone with
    // WS_EX_CLIENTEDGE gives 4 + 2 = 6 on each side.
    if ((r.style & WS_CAPTION) == WS_CAPTION || (r.style & WS_DLGFRAME)) {
        edge += 3;
    } else if (r.style & WS_THICKFRAME) {
        edge += 4;
    } else if (r.style & WS_BORDER) {
        edge += 1;
    }
    RECT insets{edge, edge, edge, edge};
    // WS_CAPTION consists of two bits, so both are compared; a window with just WS_BORDER gets no
    // caption height.
    if ((r.style & WS_CAPTION) == WS_CAPTION) {
        insets.top += GetSystemMetrics(SM_CYCAPTION);
    }
    if ((r.style & WS_VSCROLL) && r.scrollShown[SB_VERT]) {
        insets.right += GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((r.style & WS_HSCROLL) && r.scrollShown[SB_HORZ]) {
        insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    }
    return insets;
}

RECT clientRect(const WindowRecord& r) {
    RECT in = clientInsets(r);
    int w = std::max<int>(0, (r.rect.right - r.rect.left) - in.left - in.right);
    int h = std::max<int>(0, (r.rect.bottom - r.rect.top) - in.top - in.bottom);
    return {0, 0, w, h};
}

POINT clientOrigin(const WindowRecord& r) {
    RECT in = clientInsets(r);
    POINT p{r.rect.left + in.left, r.rect.top + in.top};
    if (auto* parent = find(r.parent)) {
        POINT base = clientOrigin(*parent);
        p.x += base.x;
        p.y += base.y;
    }
    return p;
}

HWND rootOf(HWND window) {
    auto* r = find(window);
    while (r && r->parent) {
        auto* up = find(r->parent);
        if (!up) {
            break;
        }
        r = up;
    }
    return r ? r->handle : nullptr;
}

POINT offsetInRoot(HWND window) {
    auto* r = find(window);
    auto* root = find(rootOf(window));
    if (!r || !root) {
        return {0, 0};
    }
    POINT origin = clientOrigin(*r);
    return {origin.x - root->rect.left, origin.y - root->rect.top};
}

bool isVisibleChain(HWND window) {
    for (auto* r = find(window); r; r = find(r->parent)) {
        if (!(r->style & WS_VISIBLE)) {
            return false;
        }
    }
    // The loop also ends at once for an unknown handle, which must not count as visible.
    return find(window) != nullptr;
}

// The handle counter is kept, so old handles stay invalid after a reset.
void resetWindows() {
    table().windows.clear();
}

}  // namespace winsim::detail
