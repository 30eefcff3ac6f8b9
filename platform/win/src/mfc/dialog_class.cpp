// CDialog and its modal loop, data exchange of controls, and property pages.
#include <win/dialog.h>
#include <winsim/modal.h>
#include <winsim/windows.h>
#include <deque>

namespace winsim::detail {
// Tells whether EndDialog was called for the window and, if so, stores the value it was given.
bool dialogEnded(HWND dialog, INT_PTR* result);
void setCreatingObject(CWnd* wnd);
}  // namespace winsim::detail

namespace {

// One queue serves all modal dialogs, and run counts those whose window was actually created.
struct ModalState {
    std::deque<winsim::modal::Driver> drivers;
    int run = 0;
};

ModalState& modalState() {
    static ModalState m;
    return m;
}

}  // namespace

namespace winsim::modal {

// Each driver plays the user for one modal dialog, in the order queued.
void queueDriver(Driver driver) {
    modalState().drivers.push_back(std::move(driver));
}

int queuedDrivers() {
    return static_cast<int>(modalState().drivers.size());
}

int dialogsRun() {
    return modalState().run;
}

// Drops unused drivers as well as the count, so neither carries over into the next test.
void reset() {
    modalState() = ModalState{};
}

}  // namespace winsim::modal

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // Exchanges run repeatedly, in both directions, but a control is to be subclassed once. A
    // window handle already set makes later passes do nothing.
    if (!control.m_hWnd && exchange && exchange->m_pDlgWnd) {
        control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd);
    }
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)),
      m_nIDHelp(templateId),
      m_pParentWnd(parent) {}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

// Returns null if there is no template name, no such resource or no window. DoModal turns that
// into -1 and Create into FALSE.
HWND CDialog::createFromTemplate(HWND parent) {
    if (!m_lpszTemplateName) {
        return nullptr;
    }
    HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC found = FindResourceW(module, m_lpszTemplateName, RT_DIALOG);
    if (!found) {
        return nullptr;
    }
    auto* dialogTemplate =
        static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
    // The object is attached as the dialog window is made, so WM_INITDIALOG reaches it.
    winsim::detail::setCreatingObject(this);
    HWND dialog = CreateDialogIndirectParamW(module, dialogTemplate, parent, nullptr, 0);
    // Cleared whether or not creation succeeded, so this object does not stay registered for a
    // later window.
    winsim::detail::setCreatingObject(nullptr);
    return dialog;
}

// Runs the dialog without waiting for input: it is created and painted, one queued driver acts on
// it, and the result is collected. A return of -1 means that no window could be made.
INT_PTR CDialog::DoModal() {
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    // Remembered so that a parent which was already disabled, for example by an outer dialog, is
    // not enabled at the end.
    bool parentWasEnabled = parent && ::IsWindowEnabled(parent);
    if (parentWasEnabled) {
        ::EnableWindow(parent, FALSE);
    }
    m_nModalResult = -1;
    HWND dialog = createFromTemplate(parent);
    INT_PTR result = -1;
    if (dialog) {
        ++modalState().run;
        ::ShowWindow(dialog, SW_SHOW);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // A dialog that ended itself during initialisation needs no driver, and the queued one is
        // left for the next dialog.
        if (!winsim::detail::dialogEnded(dialog, &result) && !modalState().drivers.empty()) {
            // Taken off the queue before it runs, because the driver may open a nested dialog that
            // needs the next one.
            auto driver = std::move(modalState().drivers.front());
            modalState().drivers.pop_front();
            driver(dialog);
            // Handles messages the driver posted, such as a button command, before the result is
            // read.
            winsim::pump();
        }
        // A dialog nobody ended, or whose window is gone, counts as cancelled, so a missing driver
        // cannot block the run.
        if (!::IsWindow(dialog) || !winsim::detail::dialogEnded(dialog, &result)) {
            result = IDCANCEL;
        }
        m_nModalResult = static_cast<int>(result);
        if (::IsWindow(dialog)) {
            ::DestroyWindow(dialog);
        }
    }
    // The driver may have destroyed the parent in the meantime, hence the second check.
    if (parentWasEnabled && ::IsWindow(parent)) {
        ::EnableWindow(parent, TRUE);
        ::SetActiveWindow(parent);
    }
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

// Modeless: the parent stays enabled, no driver is used and the window remains open on return.
BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent) {
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    return createFromTemplate(parent ? parent->m_hWnd : nullptr) ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// Fills the controls from the members and, through DDX_Control, binds control objects. Overrides
// should call this before using them. TRUE leaves the initial focus to the system.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // The controls are read while the window still exists, so the members hold the input once
    // DoModal returns.
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Stores the result and marks the dialog as ended; DoModal destroys the window later. The global
// function needs its :: prefix, or this method would call itself.
void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    ::EndDialog(m_hWnd, result);
}

// One pass in the direction of save: TRUE copies controls to members, FALSE members to controls.
// The exchange object lives only for this call.
BOOL CDialog::UpdateData(BOOL save) {
    CDataExchange exchange(this, save);
    DoDataExchange(&exchange);
    return TRUE;
}

// Nothing to exchange by default; derived dialogs list their fields here, for both directions.
void CDialog::DoDataExchange(CDataExchange*) {}

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

// Leaving a page stores its input in the members, just as OnOK does for a dialog.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// Clears the modified mark, as nothing is pending once the changes are applied.
BOOL CPropertyPage::OnApply() {
    SetModified(FALSE);
    return TRUE;
}

void CPropertyPage::OnReset() {}
