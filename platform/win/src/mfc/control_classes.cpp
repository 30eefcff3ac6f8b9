// MFC's control classes: creation through the standard classes and the owner-draw virtuals.
#include <win/control_classes.h>

namespace {

BOOL createControl(CWnd* wnd, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id) {
    return wnd->CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

// Owner-draw messages reflected to the control go to its virtuals.
BOOL ownerDrawNotify(UINT message, LPARAM lParam, LRESULT* result,
                     void (*draw)(void*, LPDRAWITEMSTRUCT), void* self) {
    (void)result;
    if (message == WM_DRAWITEM) {
        draw(self, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_STATIC, text, style, rect, parent, id);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ownerDrawNotify(
            message, lParam, result,
            [](void* s, LPDRAWITEMSTRUCT d) { static_cast<CStatic*>(s)->DrawItem(d); }, this)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_BUTTON, text, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ownerDrawNotify(
            message, lParam, result,
            [](void* s, LPDRAWITEMSTRUCT d) { static_cast<CButton*>(s)->DrawItem(d); }, this)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_EDIT, L"", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
    DWORD_PTR packed = static_cast<DWORD_PTR>(SendMessage(EM_GETSEL));
    start = LOWORD(packed);
    end = HIWORD(packed);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_LISTBOX, L"", style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const {
    int length = GetTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    LPWSTR buffer = text.GetBufferSetLength(length);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(length);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(DELETEITEMSTRUCT*) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_DRAWITEM:
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            return TRUE;
        case WM_MEASUREITEM:
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            return TRUE;
        case WM_COMPAREITEM:
            if (result) {
                *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            }
            return TRUE;
        case WM_DELETEITEM:
            DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_COMBOBOX, L"", style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const {
    int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    LPWSTR buffer = text.GetBufferSetLength(length);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(length);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(DELETEITEMSTRUCT*) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_DRAWITEM:
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            return TRUE;
        case WM_MEASUREITEM:
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            return TRUE;
        case WM_COMPAREITEM:
            if (result) {
                *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            }
            return TRUE;
        case WM_DELETEITEM:
            DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_SCROLLBAR, L"", style, rect, parent, id);
}
