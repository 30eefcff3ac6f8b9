// The standard and common control classes beyond the static, list and combo boxes, and the
// dialog class.
#include <win/common_controls.h>
#include <win/control_messages.h>
#include <win/window.h>

namespace winsim::detail {

// Sets up the window classes for the button, edit, scroll bar, tab, list view, tool tip and
// up-down controls by pairing each class name with its window procedure, then registers the dialog
// class.
LRESULT buttonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT editProc(HWND, UINT, WPARAM, LPARAM);
LRESULT scrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT tabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT listViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT toolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT upDownProc(HWND, UINT, WPARAM, LPARAM);
void registerControlClass(const wchar_t* name, WNDPROC proc, UINT style);
void registerDialogClass();

void registerOtherControls() {
    registerControlClass(WC_BUTTON, &buttonProc, CS_DBLCLKS);
    registerControlClass(WC_EDIT, &editProc, CS_DBLCLKS);
    // Without CS_DBLCLKS a quick second press arrives as another WM_LBUTTONDOWN, so fast clicks on
    // an arrow each send their own line step.
    registerControlClass(WC_SCROLLBAR, &scrollBarProc, 0);
    registerControlClass(WC_TABCONTROL, &tabControlProc, CS_DBLCLKS);
    registerControlClass(WC_LISTVIEW, &listViewProc, CS_DBLCLKS);
    registerControlClass(TOOLTIPS_CLASS, &toolTipProc, 0);
    registerControlClass(UPDOWN_CLASS, &upDownProc, 0);
    registerDialogClass();
}

}  // namespace winsim::detail
