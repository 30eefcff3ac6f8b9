// CMenu and its handle maps.
#include <win/cmenu.h>
#include <win/resource.h>
#include <win/wnd.h>
#include <map>
#include <memory>

#include "menus/menu_table.h"

namespace {

// Objects that own or were attached to a menu. The map does not own them: Attach enters them and
// Detach takes them out, whereas the temporaries below belong to their map.
std::map<HMENU, CMenu*>& permanent() {
    static std::map<HMENU, CMenu*> map;
    return map;
}

std::map<HMENU, std::unique_ptr<CMenu>>& temporaries() {
    static std::map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

}  // namespace

namespace winsim::detail {

// The permanent object of the menu (or of the menu above it) that holds the command.
CMenu* menuHoldingItem(UINT id) {
    for (auto& [handle, menu] : permanent()) {
        if (::GetMenuState(handle, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            Located at = locate(handle, id, MF_BYCOMMAND);
            // The item may sit in a submenu without a permanent object; the menu whose search
            // found the command is returned instead.
            if (CMenu* holder = CMenu::FromHandlePermanent(at.menu)) {
                return holder;
            }
            return menu;
        }
    }
    return nullptr;
}

void resetMenuObjects() {
    // With the handle cleared, each wrapper's destructor returns early and neither destroys the
    // menu nor searches the map being cleared.
    for (auto& [h, menu] : temporaries()) {
        menu->m_hMenu = nullptr;
    }
    temporaries().clear();
}

}  // namespace winsim::detail

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
    auto it = permanent().find(menu);
    return it == permanent().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu) {
        return nullptr;
    }
    // An attached object takes precedence, so callers get that very object and not a second
    // wrapper.
    if (CMenu* p = FromHandlePermanent(menu)) {
        return p;
    }
    auto& slot = temporaries()[menu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = menu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
    if (!menu || m_hMenu) {
        return FALSE;
    }
    // Once a permanent object takes over, the temporary goes, and pointers to it from earlier
    // FromHandle calls become invalid. Clearing its handle first keeps its destructor away from
    // the menu.
    if (auto it = temporaries().find(menu); it != temporaries().end()) {
        it->second->m_hMenu = nullptr;
        temporaries().erase(it);
    }
    m_hMenu = menu;
    permanent()[menu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    if (menu) {
        auto it = permanent().find(menu);
        // Only this object's own entry is removed; a temporary wrapper has none, and the handle
        // could be registered to another object.
        if (it != permanent().end() && it->second == this) {
            permanent().erase(it);
        }
    }
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) {
        return FALSE;
    }
    // A temporary wrapper only points at the menu; the menu stays.
    auto it = temporaries().find(m_hMenu);
    if (it != temporaries().end() && it->second.get() == this) {
        return FALSE;
    }
    // Detach takes the object off the map and empties it before the menu is destroyed, so the
    // destructor cannot destroy it twice.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(UINT id) {
    // Carries the number in the pointer value, the Windows convention for resource ids, so that
    // both overloads share one path.
    return LoadMenu(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(id)));
}

BOOL CMenu::LoadMenu(LPCWSTR name) {
    return Attach(::LoadMenuW(AfxFindResourceHandle(name, RT_MENU), name));
}

int CMenu::GetMenuString(UINT id, CString& text, UINT flags) const {
    // The call without a buffer gives the length, excluding the terminator; the second call
    // therefore passes length + 1. A length of 0 leaves text empty.
    int length = ::GetMenuStringW(m_hMenu, id, nullptr, 0, flags);
    LPWSTR buffer = text.GetBufferSetLength(length);
    ::GetMenuStringW(m_hMenu, id, buffer, length + 1, flags);
    text.ReleaseBuffer(length);
    return length;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
