// CWnd's default handlers and its small wrappers.
#include <win/cmenu.h>
#include <win/wnd.h>

namespace winsim::detail {
CMenu* menuHoldingItem(UINT id);
}  // namespace winsim::detail

// This handler and the plain ones below ignore their arguments and call Default, which replays the
// current message to the earlier procedure. An override that passes changed arguments to its base
// therefore does not change what that procedure sees.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}

// For a menu item hwndItem holds a menu handle, not a window, hence the cast. Other items are
// offered to the control's own object. Whatever nobody takes, including an item of a menu without
// an object, goes to Default.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    if (item && item->CtlType == ODT_MENU) {
        // A menu's items are drawn by the menu's own object.
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem))) {
            menu->DrawItem(item);
            return;
        }
    } else if (item && ReflectLastMsg(item->hwndItem)) {
        return;
    }
    Default();
}

// This structure carries no window handle, unlike the one for drawing. The menu is therefore found
// by item id, and the control by its id among this window's children.
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
    if (item && item->CtlType == ODT_MENU) {
        if (CMenu* menu = winsim::detail::menuHoldingItem(item->itemID)) {
            menu->MeasureItem(item);
            return;
        }
    } else if (item) {
        if (HWND child = ::GetDlgItem(m_hWnd, id); child && ReflectLastMsg(child)) {
            return;
        }
    }
    Default();
}

// The control's answer is the sort order, so it has to come back through result; a handled message
// alone would not tell which item goes first.
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT item) {
    LRESULT result = 0;
    if (item && ReflectLastMsg(item->hwndItem, &result)) {
        return static_cast<int>(result);
    }
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, DELETEITEMSTRUCT* item) {
    if (item && ReflectLastMsg(item->hwndItem)) {
        return;
    }
    Default();
}

// Once the control's object has handled the message its brush is returned as it is, even if null;
// Default is asked only when the object declines.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT) {
    LRESULT result = 0;
    if (window && ReflectLastMsg(window->m_hWnd, &result)) {
        return reinterpret_cast<HBRUSH>(result);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

namespace {

// Removes first and adds second, so a bit named in both ends up set. Style 6 with remove 2 and add
// 1 becomes 5. FALSE means the style was already as asked, and then nothing is written or redrawn.
BOOL modify(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style) {
        return FALSE;
    }
    ::SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(changed));
    // Flags such as SWP_FRAMECHANGED make the window take up the new style. The flags added here
    // keep its size, position, order and activation.
    if (flags) {
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return modify(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return modify(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

// The rectangle is passed as two points, left-top and right-bottom, and both are converted in
// place. A null window stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

// Null means that the window has no font set and uses the system font.
CFont* CWnd::GetFont() const {
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? CFont::FromHandle(font) : nullptr;
}

// The length leaves out the terminator, so the copy is given one more character; the buffer from
// GetBufferSetLength has room for it.
void CWnd::GetWindowText(CString& text) const {
    int length = GetWindowTextLength();
    LPWSTR buffer = text.GetBufferSetLength(length);
    ::GetWindowTextW(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(length);
}
