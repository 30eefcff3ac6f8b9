// The menu records behind HMENU handles.
#pragma once

#include <win/menu.h>
#include <map>
#include <string>
#include <vector>

namespace winsim::detail {

struct MenuItem {
    UINT flags = 0;  // MF_ type and state bits
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;  // owner-draw data
    HBITMAP bitmap = nullptr;
};

struct MenuRecord {
    bool popup = false;
    std::vector<MenuItem> items;
};

MenuRecord* findMenu(HMENU menu);
HMENU newMenu(bool popup);

// The menu that holds an item and its position there; null when none.
struct Located {
    HMENU menu = nullptr;
    int index = -1;
};
Located locate(HMENU menu, UINT item, UINT flags);

void resetMenus();
std::vector<HMENU> liveMenuHandles();

}  // namespace winsim::detail
