// MFC's CMenu: a C++ object over an HMENU, with the permanent handle map that the owner-draw
// messages of menus use to find their object.
#pragma once

#include <win/cstring.h>
#include <win/menu.h>
#include <win/resource.h>
#include <win/runtime_class.h>

// Wraps an HMENU in a C++ object whose inline methods pass m_hMenu to the Win32 menu functions of
// the same names. The handle starts null, so a creating, loading or attaching call has to come
// before the item calls. Both creating methods go through Attach, and GetSubMenu leads from a
// handle back to an object through FromHandle. DrawItem and MeasureItem are virtual so that a
// derived menu can size and paint its owner-drawn items.
class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
  public:
    CMenu() = default;
    // Destroys the menu it still holds.
    ~CMenu() override;
    // A copy would share the HMENU, and both destructors would destroy it.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }  // NOLINT: implicit as in MFC
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The permanent object, else a temporary one owned by the stand-in.
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCWSTR name);
    BOOL DestroyMenu();

    // With MF_POPUP in flags, id carries the submenu's HMENU, hence its pointer width.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCWSTR item = nullptr) {
        return ::AppendMenuW(m_hMenu, flags, id, item);
    }
    // position is a command id unless flags contain MF_BYPOSITION, which makes it a zero-based
    // index.
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCWSTR item = nullptr) {
        return ::InsertMenuW(m_hMenu, position, flags, id, item);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCWSTR item = nullptr) {
        return ::ModifyMenuW(m_hMenu, position, flags, id, item);
    }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    // Unlike DeleteMenu, this leaves a popup's submenu alive, so its handle still needs an owner.
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    // A failed count of -1 becomes 0xFFFFFFFF through the cast, so check it before using it as a
    // loop bound.
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    int GetMenuString(UINT id, LPWSTR buffer, int max, UINT flags) const {
        return ::GetMenuStringW(m_hMenu, id, buffer, max, flags);
    }
    int GetMenuString(UINT id, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE) {
        return ::GetMenuItemInfoW(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE) {
        return ::SetMenuItemInfoW(m_hMenu, item, byPosition, info);
    }
    UINT CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }
    UINT EnableMenuItem(UINT id, UINT enable) {
        return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable));
    }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
};
