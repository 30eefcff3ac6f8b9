// CCmdTarget and CWnd: attaching objects to windows, creation, dispatch and reflection.
#include <win/control_messages.h>
#include <win/wnd.h>
#include <map>
#include <memory>

#include "mfc/pretranslate.h"
#include "user/window_table.h"

using winsim::detail::find;

namespace {

// The object whose CreateEx is under way, null otherwise. CreateEx fills the slot and
// attachCreatingObject empties it once a window exists to attach.
CWnd*& creatingObject() {
    static CWnd* creating = nullptr;
    return creating;
}

// Temporary objects for windows that have no permanent one.
std::map<HWND, std::unique_ptr<CWnd>>& temporaries() {
    // The map owns these objects. A pointer from FromHandle is good only until its entry is erased
    // by a later FromHandle, by Attach or by resetTemporaryObjects.
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

}  // namespace

namespace winsim::detail {

void setCreatingObject(CWnd* wnd) {
    creatingObject() = wnd;
}

// Ties a new window to the object waiting in the slot. The window's own procedure is kept in
// m_pfnSuper, where DefWindowProc finds it, and AfxWndProc takes its place. Nothing happens when
// no object is waiting or the window is not in the table.
void attachCreatingObject(HWND window) {
    CWnd* wnd = creatingObject();
    // Emptied before anything else, so a second window created while the first is still being made
    // does not get the same object.
    creatingObject() = nullptr;
    auto* r = find(window);
    if (!wnd || !r) {
        return;
    }
    wnd->m_hWnd = window;
    r->object = wnd;
    wnd->m_pfnSuper = r->proc;
    r->proc = &AfxWndProc;
}

void resetTemporaryObjects() {
    // With the handle cleared, ~CWnd skips its lookup in the window table when the map is emptied.
    for (auto& [handle, wnd] : temporaries()) {
        wnd->m_hWnd = nullptr;
    }
    temporaries().clear();
    creatingObject() = nullptr;
}

bool preTranslateWalk(MSG& msg) {
    for (HWND w = msg.hwnd; w; w = ::GetParent(w)) {
        CWnd* wnd = CWnd::FromHandlePermanent(w);
        if (wnd && wnd->PreTranslateMessage(&msg)) {
            return true;
        }
        // Looked up after PreTranslateMessage, which may have destroyed the window. The walk ends
        // at the first window that is not a child, because GetParent would go on from a popup to
        // its owner.
        auto* r = find(w);
        if (!r || !(r->style & WS_CHILD)) {
            break;
        }
    }
    return false;
}

}  // namespace winsim::detail

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // An entry with a null pfn ends the list; FindMessageEntry relies on it. The null base getter
    // in the map below ends the chain of classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches the map of the object's own class first and then each base, so a derived entry hides a
// base entry for the same message. The code must match exactly. The id is compared for WM_COMMAND
// and WM_NOTIFY only, against the range nID to nLastID inclusive; other messages may pass 0.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            // A registered message gets its number at run time, so such an entry holds in nSig the
            // address of the variable with the number, which is read at each lookup.
            UINT number = e->nMessage == WIN_REGISTERED_MESSAGE
                              ? *reinterpret_cast<const UINT*>(e->nSig)
                              : e->nMessage;
            if (number != message || e->nCode != code) {
                continue;
            }
            bool byId = message == WM_COMMAND || message == WM_NOTIFY;
            if (!byId || (id >= e->nID && id <= e->nLastID)) {
                return e;
            }
        }
    }
    return nullptr;
}

// Finds the handler by notification code and id, and returns the handler's own answer, so a
// handler can decline by returning FALSE. The wParam is rebuilt with the id in the low word and
// the code in the high word: id 5 with code 1 gives 0x00010005. The handler sees an lParam of 0,
// so no control handle.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void*, void*) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(code), id);
    if (!e) {
        return FALSE;
    }
    LRESULT result = 0;
    return e->pfn(this, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), code), 0, &result);
}

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // An object that dies with its window still alive leaves the window to the class's
    // procedure, as MFC does after it asserts.
    if (m_hWnd) {
        // A temporary object also has m_hWnd set but is not the record's object, so its end leaves
        // the window untouched.
        if (auto* r = find(m_hWnd); r && r->object == this) {
            r->object = nullptr;
            if (r->proc == &AfxWndProc) {
                r->proc = m_pfnSuper ? m_pfnSuper : &::DefWindowProcW;
            }
        }
    }
}

// Never makes an object: null means that the window is unknown or has no permanent object.
CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto* r = find(window);
    return r ? r->object : nullptr;
}

// Returns the permanent object if there is one, else a temporary one that is reused for the same
// handle while its entry lasts.
CWnd* CWnd::FromHandle(HWND window) {
    if (!window) {
        return nullptr;
    }
    if (CWnd* permanent = FromHandlePermanent(window)) {
        return permanent;
    }
    // Entries of windows that no longer exist are dropped here, on the way to a temporary object,
    // which keeps the map from growing without end.
    auto& temp = temporaries();
    for (auto it = temp.begin(); it != temp.end();) {
        it = find(it->first) ? std::next(it) : temp.erase(it);
    }
    auto& slot = temp[window];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = window;
    }
    return slot.get();
}

// Links object and window one to one: it fails for an unknown window, a window that already has an
// object, or an object that already has a window. The window procedure is not changed, so messages
// do not reach the object until SubclassWindow replaces it.
BOOL CWnd::Attach(HWND window) {
    auto* r = find(window);
    if (!r || r->object || m_hWnd) {
        return FALSE;
    }
    // The temporary object gives way to the permanent one; pointers to it are dead from here on.
    temporaries().erase(window);
    r->object = this;
    m_hWnd = window;
    return TRUE;
}

// Undoes Attach only. The window procedure and m_pfnSuper stay as they are; UnsubclassWindow puts
// the procedure back before it calls this.
HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (auto* r = find(window); r && r->object == this) {
        r->object = nullptr;
    }
    m_hWnd = nullptr;
    return window;
}

// Attaches first, then lets PreSubclassWindow run while the old procedure is still in place, and
// only then routes messages to the object.
BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window)) {
        return FALSE;
    }
    PreSubclassWindow();
    auto* r = find(window);
    // If AfxWndProc were saved as m_pfnSuper, DefWindowProc would call it again and the message
    // would go round for ever.
    if (r->proc != &AfxWndProc) {
        m_pfnSuper = r->proc;
        r->proc = &AfxWndProc;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND child = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return child ? SubclassWindow(child) : FALSE;
}

// The old procedure must go back before Detach, which clears the handle needed to find the window.
HWND CWnd::UnsubclassWindow() {
    if (auto* r = find(m_hWnd); r && m_pfnSuper) {
        r->proc = m_pfnSuper;
    }
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, CCreateContext*) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
    // Turns the rectangle into a position and a size: left 10 and right 110 give x 10 and width
    // 100. The id travels in the menu argument, which a child window reads as its control id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

// PreCreateWindow may change any field of cs before the window is made from it. This method does
// not set m_hWnd; attachCreatingObject does that while CreateWindowExW is running, so the object
// can receive messages before the call returns.
BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) {
        return FALSE;
    }
    CREATESTRUCT cs{
        param,      nullptr,   idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!PreCreateWindow(cs)) {
        // An object that deletes itself in PostNcDestroy is freed on this path too, so a caller
        // must not touch such an object after a refusal.
        PostNcDestroy();
        return FALSE;
    }
    winsim::detail::setCreatingObject(this);
    HWND window = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                    static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                    cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If creation failed before a window was attached, the object would still be waiting and the
    // next window created would be given to it. The result comes from the local handle and not
    // from m_hWnd.
    winsim::detail::setCreatingObject(nullptr);
    return window ? TRUE : FALSE;
}

// A null class name gets a default class with double clicks, the arrow cursor and the window
// colour. A system colour stands for a brush as its index plus one, so that index 0 is not taken
// for no brush.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::PreSubclassWindow() {}

// The last call on an object, from AfxWndProc after WM_NCDESTROY or from CreateEx after a refusal.
// Both callers leave the object alone afterwards, so an override may delete it.
void CWnd::PostNcDestroy() {}

// Finds the object by handle for every message. A window without an object gets the default
// procedure, and one not in the table gets 0.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd) {
        auto* r = find(window);
        return r ? ::DefWindowProcW(window, message, wParam, lParam) : 0;
    }
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is gone: the object lets go of it and may delete itself.
        if (auto* r = find(window); r && r->object == wnd) {
            // The table is checked again because the handler may have detached or deleted the
            // object. The procedure is restored while m_pfnSuper still holds it, and PostNcDestroy
            // comes last since wnd may not exist after it; the result is already in a local.
            r->proc = wnd->m_pfnSuper ? wnd->m_pfnSuper : &::DefWindowProcW;
            wnd->Detach();
            wnd->m_pfnSuper = nullptr;
            wnd->PostNcDestroy();
        }
    }
    return result;
}

// FALSE from OnWndMsg means not handled, whether no entry matched or the handler declined, and the
// message then goes to the earlier procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

// Commands and notifications go through OnCommand and OnNotify, which can reach a child first; the
// rest is looked up directly in the message maps. A handled command gives the result 1. A
// notification without a header or a sender is left unhandled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT local = 0;
    if (!result) {
        result = &local;
    }
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->hwndFrom && OnNotify(wParam, lParam, result)) {
            return TRUE;
        }
        return FALSE;
    }
    UINT lookup = message;
    // The colour messages have consecutive numbers and share one WM_CTLCOLOR entry. The handler
    // still gets the original number, which tells the kinds of control apart.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookup = WM_CTLCOLOR;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(lookup, 0, 0);
    if (!e) {
        return FALSE;
    }
    return e->pfn(this, message, wParam, lParam, result);
}

// Goes to the procedure the window had before AfxWndProc replaced it, so a subclassed control
// keeps its own behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) {
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the current message with its original parameters, so values changed by a handler do not
// count. Outside a message it returns 0.
LRESULT CWnd::Default() {
    const MSG* msg = AfxGetCurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// The low word is the id and the high word the code: 0x00010005 is id 5 with code 1. With a
// control handle in lParam the control's own object is asked first, and this window's map only if
// it declines.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control) {
        if (ReflectLastMsg(control)) {
            return TRUE;  // the control took its own notification
        }
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// The sender's object is asked first, then this window's map by code and id. The header must not
// be null; OnWndMsg checks that before it calls.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(header->hwndFrom, result)) {
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e =
        FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    return e ? e->pfn(this, WM_NOTIFY, static_cast<WPARAM>(header->idFrom), lParam, result) : FALSE;
}

// Only a permanent object can take a reflected message; a child without one gives FALSE and the
// parent carries on.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
    CWnd* wnd = FromHandlePermanent(child);
    return wnd ? wnd->SendChildNotifyLastMsg(result) : FALSE;
}

// Hands the child the message its parent is handling now, so it works only while that message is
// the current one.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result) {
    const MSG* msg = AfxGetCurrentMessage();
    if (!msg) {
        return FALSE;
    }
    MSG copy = *msg;
    return OnChildNotify(copy.message, copy.wParam, copy.lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks in the child's own map under WM_REFLECT_BASE plus the message, which keeps a reflected
// message apart from one sent to the child itself. FALSE leaves the message to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT local = 0;
    if (!result) {
        result = &local;
    }
    switch (message) {
        case WM_COMMAND: {
            const AFX_MSGMAP_ENTRY* e =
                FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
            return e ? e->pfn(this, WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, result) : FALSE;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            const AFX_MSGMAP_ENTRY* e =
                FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
            return e ? e->pfn(this, WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam, result) : FALSE;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
            // lParam is replaced by the kind of control, counted from WM_CTLCOLORMSGBOX:
            // WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6. The message number is passed
            // on without the reflection base.
            return e ? e->pfn(this, message, wParam,
                              static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX), result)
                     : FALSE;
        }
        default: {
            const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
            return e ? e->pfn(this, WM_REFLECT_BASE + message, wParam, lParam, result) : FALSE;
        }
    }
}

// The name is built from the parameters, so equal parameters give the same class. The pointer
// returned stays good because the strings live in a static map, whose elements do not move.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::map<std::wstring, std::wstring> names;
    wchar_t buffer[96];
    std::swprintf(buffer, 96, L"Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    auto& name = names[buffer];
    // The subscript above inserts an empty name for new parameters, which marks the first use.
    if (name.empty()) {
        name = buffer;
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name.c_str();
        ::RegisterClassW(&wc);
    }
    // Tests forget their classes between cases; the name comes back with the same parameters.
    WNDCLASSW existing;
    if (!::GetClassInfoW(nullptr, name.c_str(), &existing)) {
        WNDCLASSW wc{classStyle, &::DefWindowProcW, 0,       0,           nullptr, icon,
                     cursor,     background,        nullptr, name.c_str()};
        ::RegisterClassW(&wc);
    }
    return name.c_str();
}
