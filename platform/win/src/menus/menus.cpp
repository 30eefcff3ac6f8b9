// Menu records and their operations.
#include <win/menu.h>
#include <winsim/menus.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/menu_table.h"

namespace winsim::detail {

namespace {

// One table for the process: records by handle, the next handle to give out, and the menu set on
// each window. Nothing here locks, so calls must not overlap between threads.
struct Menus {
    std::map<HMENU, std::unique_ptr<MenuRecord>> live;
    std::uintptr_t next = 0x90000;
    std::map<HWND, HMENU> windowMenus;
};

Menus& menus() {
    static Menus m;
    return m;
}

HMENU addMenu(bool popup) {
    auto handle = reinterpret_cast<HMENU>(menus().next);
    // Numbers only grow until a reset, so the handle of a destroyed menu is not given to a new
    // one: the first is 0x90000, the second 0x90004.
    menus().next += 4;
    auto record = std::make_unique<MenuRecord>();
    record->popup = popup;
    menus().live.emplace(handle, std::move(record));
    return handle;
}

}  // namespace

// Gives null for a null, unknown or destroyed handle, which is how the functions below validate
// their argument. The record stays owned by the table, and the pointer is good until that menu is
// erased or the table reset; adding other menus does not move it.
MenuRecord* findMenu(HMENU menu) {
    auto it = menus().live.find(menu);
    return it == menus().live.end() ? nullptr : it->second.get();
}

// Turns a caller's position or id into the menu that really holds the item. By position only the
// given menu is looked at; by command the result may lie in a nested submenu, so callers must go
// on with the returned menu, not the one they passed. The first match wins when ids repeat. The
// search relies on no menu being reachable from itself.
Located locate(HMENU menu, UINT item, UINT flags) {
    MenuRecord* record = findMenu(menu);
    if (!record) {
        return {};
    }
    if (flags & MF_BYPOSITION) {
        if (item >= record->items.size()) {
            return {};
        }
        return {menu, static_cast<int>(item)};
    }
    // By command: this menu first, then each submenu in turn, depth first.
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        const auto& it = record->items[i];
        // An item with a submenu has no command of its own to match; it is recognised by its
        // handle value below.
        if (!it.submenu && it.id == item) {
            return {menu, static_cast<int>(i)};
        }
        if (it.submenu) {
            if (Located found = locate(it.submenu, item, flags); found.menu) {
                return found;
            }
            // Tried after the submenu's contents, so an item inside it with an equal id takes
            // precedence.
            if (reinterpret_cast<UINT_PTR>(it.submenu) == item) {
                return {menu, static_cast<int>(i)};
            }
        }
    }
    return {};
}

// Reads the two last arguments according to the flags: id is a submenu handle with MF_POPUP and a
// command otherwise; item is caller data, a bitmap handle or a text. Only a text is copied, the
// other two are kept as values.
MenuItem makeItem(UINT flags, UINT_PTR id, LPCWSTR item) {
    MenuItem m;
    // These two bits describe the call, not the item. Whether an item opens a submenu is told by
    // its submenu field from here on.
    m.flags = flags & ~static_cast<UINT>(MF_BYPOSITION | MF_POPUP);
    if (flags & MF_POPUP) {
        m.submenu = reinterpret_cast<HMENU>(id);
    } else {
        m.id = static_cast<UINT>(id);
    }
    if (flags & MF_OWNERDRAW) {
        m.data = reinterpret_cast<ULONG_PTR>(item);
    } else if (flags & MF_BITMAP) {
        m.bitmap = reinterpret_cast<HBITMAP>(const_cast<wchar_t*>(item));
    } else if (!(flags & MF_SEPARATOR) && item) {
        m.text = item;
    }
    return m;
}

void resetMenus() {
    // Also forgets the windows' menus and starts the numbering again, so handles from before a
    // reset must not be used after it: they may name new menus.
    menus() = Menus{};
}

std::vector<HMENU> liveMenuHandles() {
    std::vector<HMENU> out;
    for (auto& [h, r] : menus().live) {
        out.push_back(h);
    }
    return out;
}

void eraseMenu(HMENU menu) {
    menus().live.erase(menu);
}

std::map<HWND, HMENU>& windowMenus() {
    return menus().windowMenus;
}

HMENU newMenu(bool popup) {
    return addMenu(popup);
}

}  // namespace winsim::detail

using namespace winsim::detail;

HMENU CreateMenu() {
    return newMenu(false);
}

HMENU CreatePopupMenu() {
    return newMenu(true);
}

BOOL DestroyMenu(HMENU menu) {
    MenuRecord* record = findMenu(menu);
    if (!record) {
        return FALSE;
    }
    // The handles are copied out because erasing the menu frees the record that lists them.
    std::vector<HMENU> submenus;
    for (const auto& item : record->items) {
        if (item.submenu) {
            submenus.push_back(item.submenu);
        }
    }
    // Erased before its submenus, so a recursion that comes back to this menu finds nothing and
    // ends. A submenu that is already gone simply returns FALSE.
    eraseMenu(menu);
    for (HMENU sub : submenus) {
        DestroyMenu(sub);
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return findMenu(menu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item) {
    MenuRecord* record = findMenu(menu);
    // With MF_POPUP the id must be the handle of a live menu, or nothing is added.
    if (!record || ((flags & MF_POPUP) && !findMenu(reinterpret_cast<HMENU>(id)))) {
        return FALSE;
    }
    record->items.push_back(makeItem(flags, id, item));
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item) {
    if ((flags & MF_POPUP) && !findMenu(reinterpret_cast<HMENU>(id))) {
        return FALSE;
    }
    if ((flags & MF_BYPOSITION) && position == static_cast<UINT>(-1)) {
        return AppendMenuW(menu, flags, id, item);
    }
    Located at = locate(menu, position, flags);
    if (!at.menu) {
        // By position past the end appends, as Windows does.
        MenuRecord* record = findMenu(menu);
        // In a menu of three items, position 7 adds a fourth at index 3. An id that is not found
        // has no such fallback and fails.
        if (record && (flags & MF_BYPOSITION)) {
            record->items.push_back(makeItem(flags, id, item));
            return TRUE;
        }
        return FALSE;
    }
    // By command this may be a submenu's list: the new item goes right before the found one, in
    // the same menu.
    auto& items = findMenu(at.menu)->items;
    items.insert(items.begin() + at.index, makeItem(flags, id, item));
    return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR item) {
    Located at = locate(menu, position, flags);
    if (!at.menu) {
        return FALSE;
    }
    auto& slot = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    // Kept before the slot is overwritten. Giving the same submenu again must not destroy it,
    // hence the comparison after the assignment.
    HMENU oldSub = slot.submenu;
    // The item is replaced as a whole: former text, state bits, data and bitmap do not carry over.
    slot = makeItem(flags, id, item);
    // A submenu replaced by something else is destroyed, as with DeleteMenu.
    if (oldSub && oldSub != slot.submenu) {
        DestroyMenu(oldSub);
    }
    return TRUE;
}

namespace {

// Shared by DeleteMenu and RemoveMenu, which differ only in what happens to an attached submenu.
BOOL removeItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
    Located at = locate(menu, position, flags);
    if (!at.menu) {
        return FALSE;
    }
    auto& items = findMenu(at.menu)->items;
    // Read first, since erasing shifts the later items into this place.
    HMENU sub = items[static_cast<std::size_t>(at.index)].submenu;
    items.erase(items.begin() + at.index);
    if (destroySubmenu && sub) {
        DestroyMenu(sub);
    }
    return TRUE;
}

}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return removeItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    // The submenu stays live but detached, so the caller needs its handle, for instance from
    // GetSubMenu, to use or destroy it later.
    return removeItem(menu, position, flags, false);
}

int GetMenuItemCount(HMENU menu) {
    MenuRecord* record = findMenu(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuRecord* record = findMenu(menu);
    if (!record || position < 0 || position >= static_cast<int>(record->items.size())) {
        return static_cast<UINT>(-1);
    }
    const auto& item = record->items[static_cast<std::size_t>(position)];
    // Submenu items answer -1, the same as a bad position, and separators answer 0 even if an id
    // was stored with them.
    if (item.submenu) {
        return static_cast<UINT>(-1);
    }
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuRecord* record = findMenu(menu);
    if (!record || position < 0 || position >= static_cast<int>(record->items.size())) {
        return nullptr;
    }
    // Null for a plain item too, so null does not tell it from a bad position.
    return record->items[static_cast<std::size_t>(position)].submenu;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    Located at = locate(menu, id, flags);
    if (!at.menu) {
        return static_cast<UINT>(-1);
    }
    const auto& item = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    UINT state = item.flags & 0xffff;
    if (item.submenu) {
        int count = GetMenuItemCount(item.submenu);
        // The item count moves into the second byte and only the low state byte is kept: an
        // otherwise plain item whose submenu has three items gives 0x310, with MF_POPUP being
        // 0x10.
        return ((static_cast<UINT>(count) & 0xff) << 8) | (state & 0xff) | MF_POPUP;
    }
    return state;
}

int GetMenuStringW(HMENU menu, UINT id, LPWSTR buffer, int max, UINT flags) {
    Located at = locate(menu, id, flags);
    if (!at.menu) {
        return 0;
    }
    const auto& item = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    std::wstring text =
        (item.flags & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) ? std::wstring() : item.text;
    // Without a buffer the full length is returned, terminator not counted, so a caller can size
    // one. Items that carry no text give 0, as does an item that is not found.
    if (!buffer || max <= 0) {
        return static_cast<int>(text.size());
    }
    // One place is kept for the terminator: "Hello" with max 4 is stored as "Hel" and returns 3.
    int n = std::min<int>(max - 1, static_cast<int>(text.size()));
    text.copy(buffer, static_cast<std::size_t>(n));
    buffer[n] = L'\0';
    return n;
}

// Fills only the fields that fMask asks for and leaves the others as the caller had them.
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
    Located at = locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!at.menu || !info) {
        return FALSE;
    }
    const auto& m = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
        // MF_ and MFT_ names share their bit values, so the one stored flags word serves for type
        // here and for state below.
        info->fType = m.flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW |
                                 MFT_RADIOCHECK | MFT_SEPARATOR | MFT_RIGHTJUSTIFY);
    }
    if (info->fMask & MIIM_STATE) {
        info->fState = m.flags & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
    }
    if (info->fMask & MIIM_ID) {
        // A submenu item reports its handle value as id, the same value by which locate finds it
        // by command.
        info->wID = m.submenu ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(m.submenu)) : m.id;
    }
    if (info->fMask & MIIM_SUBMENU) {
        info->hSubMenu = m.submenu;
    }
    if (info->fMask & MIIM_DATA) {
        info->dwItemData = m.data;
    }
    if (info->fMask & MIIM_BITMAP) {
        info->hbmpItem = m.bitmap;
    }
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        bool hasText = !(m.flags & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP));
        std::wstring text = hasText ? m.text : std::wstring();
        // cch goes in as the buffer size and comes out as the number of characters: "Hello" with
        // cch 4 stores "Hel" and sets 3, and without a buffer it sets 5. A caller that reuses the
        // structure must set it again.
        if (info->dwTypeData && info->cch > 0) {
            UINT n = std::min<UINT>(info->cch - 1, static_cast<UINT>(text.size()));
            text.copy(info->dwTypeData, n);
            info->dwTypeData[n] = L'\0';
            info->cch = n;
        } else {
            info->cch = static_cast<UINT>(text.size());
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    Located at = locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!at.menu || !info) {
        return FALSE;
    }
    auto& m = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    constexpr UINT typeBits = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW |
                              MFT_RADIOCHECK | MFT_SEPARATOR | MFT_RIGHTJUSTIFY;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
        // Type and state live in one word, so each group clears and sets only its own bits; a new
        // type leaves a check mark in place.
        m.flags = (m.flags & ~typeBits) | (info->fType & typeBits);
    }
    if (info->fMask & MIIM_STATE) {
        constexpr UINT stateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
        m.flags = (m.flags & ~stateBits) | (info->fState & stateBits);
    }
    if (info->fMask & MIIM_ID) {
        m.id = info->wID;
    }
    if (info->fMask & MIIM_SUBMENU) {
        // The former submenu is only detached here, not destroyed as ModifyMenuW does.
        m.submenu = info->hSubMenu;
    }
    if (info->fMask & MIIM_DATA) {
        m.data = info->dwItemData;
    }
    if (info->fMask & MIIM_BITMAP) {
        m.bitmap = info->hbmpItem;
    }
    // Runs after the type was applied, so the new type decides: an item just made owner-drawn or a
    // bitmap keeps its old text.
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && info->dwTypeData &&
        !(m.flags & (MF_OWNERDRAW | MF_BITMAP))) {
        m.text = info->dwTypeData;
    }
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    // The same argument says how to look the item up and what state it gets.
    Located at = locate(menu, id, check);
    if (!at.menu) {
        return static_cast<DWORD>(-1);
    }
    auto& m = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    // The former state is returned, and -1 for a missing item, which cannot be mistaken for 0 or
    // MF_CHECKED.
    DWORD old = m.flags & MF_CHECKED;
    m.flags = (m.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    Located at = locate(menu, id, enable);
    if (!at.menu) {
        return -1;
    }
    auto& m = findMenu(at.menu)->items[static_cast<std::size_t>(at.index)];
    BOOL old = static_cast<BOOL>(m.flags & (MF_GRAYED | MF_DISABLED));
    // MF_ENABLED is zero, so passing it clears both bits.
    m.flags = (m.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) |
              (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    MenuRecord* record = findMenu(menu);
    if (!record) {
        return FALSE;
    }
    // A menu has at most one default among its own items, so all are cleared first; an item of -1
    // stops there and leaves none. By command the new default may lie in a submenu, whose other
    // items are not cleared.
    for (auto& m : record->items) {
        m.flags &= ~static_cast<UINT>(MF_DEFAULT);
    }
    if (item == static_cast<UINT>(-1)) {
        return TRUE;
    }
    Located at = locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!at.menu) {
        return FALSE;
    }
    findMenu(at.menu)->items[static_cast<std::size_t>(at.index)].flags |= MF_DEFAULT;
    return TRUE;
}

HMENU GetMenu(HWND window) {
    auto it = windowMenus().find(window);
    return it == windowMenus().end() ? nullptr : it->second;
}

BOOL SetMenu(HWND window, HMENU menu) {
    if (menu && !findMenu(menu)) {
        return FALSE;
    }
    // A null menu is stored as such, and GetMenu answers null for it as for an unknown window. The
    // menu set before is not destroyed and stays with its caller.
    windowMenus()[window] = menu;
    return TRUE;
}

namespace winsim {

int liveMenus() {
    // Submenus count as well, attached or not, so the number returns to zero only when each menu
    // was destroyed or the table reset.
    return static_cast<int>(detail::liveMenuHandles().size());
}

}  // namespace winsim
