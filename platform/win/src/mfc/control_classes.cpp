// MFC's control classes: creation through the standard classes and the owner-draw virtuals.
#include <win/control_classes.h>

namespace {

// Shared by the Create methods below. WS_CHILD is added here, so callers need not pass it, and no
// extended style is set.
BOOL createControl(CWnd* wnd, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id) {
    return wnd->CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

// Owner-draw messages reflected to the control go to its virtuals: drawing for every
// owner-drawn control, and measuring, comparing and deleting for those with items. False for
// any other message.
template <class Control>
bool reflectDraw(Control& control, UINT message, LPARAM lParam) {
    if (message != WM_DRAWITEM) {
        return false;
    }
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return true;
}

// Handles the three item messages itself and hands the rest to reflectDraw, so a list control
// needs just this one call. True means the message was consumed, even when the virtual it reached
// does nothing.
template <class Control>
bool reflectItemMessage(Control& control, UINT message, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_MEASUREITEM:
            control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            return true;
        case WM_COMPAREITEM:
            // Comparing is useful only for its answer, so without a place to store it CompareItem
            // is not called, yet the message still counts as handled.
            if (result) {
                *result = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            }
            return true;
        case WM_DELETEITEM:
            control.DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
            return true;
        default:
            return reflectDraw(control, message, lParam);
    }
}

// An item's text through the control's own text message; empty for a length below 0.
void itemText(const CWnd& control, UINT textMessage, int index, int length, CString& text) {
    // The list messages report a bad index as -1, and GetBufferSetLength throws on a negative
    // length, so this case is settled first.
    if (length < 0) {
        text.Empty();
        return;
    }
    // The buffer holds exactly the text, and the terminator written by the message falls on the
    // string's own terminating position. For "abc" the length is 3 and four characters are
    // written.
    LPWSTR buffer = text.GetBufferSetLength(length);
    control.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    // The length is passed explicitly, so the text is not cut at the first null character as it
    // would be for a negative argument.
    text.ReleaseBuffer(length);
}

}  // namespace

// Each line gives its class the runtime type record used by IsKindOf, with CWnd as the base.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_STATIC, text, style, rect, parent, id);
}

// Empty by default: a derived class overrides it to paint a control with an owner-draw style.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

// A reflected WM_DRAWITEM ends here with TRUE, whether or not DrawItem was overridden. Other
// messages keep the base class behaviour.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (reflectDraw(*this, message, lParam)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_BUTTON, text, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Same path as for CStatic: only drawing is intercepted, as a button has no items to measure,
// compare or delete.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (reflectDraw(*this, message, lParam)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_EDIT, L"", style, rect, parent, id);
}

// EM_GETSEL returns both ends in one value, the start in the low word and the end in the high
// word. A result of 0x00050002 gives start 2 and end 5.
void CEdit::GetSel(int& start, int& end) const {
    DWORD_PTR packed = static_cast<DWORD_PTR>(SendMessage(EM_GETSEL));
    start = LOWORD(packed);
    end = HIWORD(packed);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_LISTBOX, L"", style, rect, parent, id);
}

// The length is asked for first and sizes the buffer; an index the list rejects leaves the text
// empty.
void CListBox::GetText(int index, CString& text) const {
    itemText(*this, LB_GETTEXT, index, GetTextLen(index), text);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means that the two items rank equal, so a sorted owner-drawn list needs an override to get
// a meaningful order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(DELETEITEMSTRUCT*) {}

// All four owner-draw messages are taken here before the base class sees them. The result pointer
// is written only for WM_COMPAREITEM.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (reflectItemMessage(*this, message, lParam, result)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_COMBOBOX, L"", style, rect, parent, id);
}

// Works as CListBox::GetText does, with the combo box's own messages, because the two controls
// number them differently.
void CComboBox::GetLBText(int index, CString& text) const {
    itemText(*this, CB_GETLBTEXT, index, GetLBTextLen(index), text);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Equal rank by default, as in CListBox.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(DELETEITEMSTRUCT*) {}

// Shares reflectItemMessage with CListBox, so a change there affects both controls.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (reflectItemMessage(*this, message, lParam, result)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WC_SCROLLBAR, L"", style, rect, parent, id);
}
