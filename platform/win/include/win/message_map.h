// MFC-shaped message maps: a static table per class chained to its base class's table. Each
// entry names a message (and, for commands and notifications, a code and an id range) and a
// thunk that cracks the parameters and calls the handler.
#pragma once

#include <win/message.h>
#include <win/types.h>

// Turns a list of ON_* macros into a constant table that a dispatcher can search, with one small
// function per entry to convert the raw parameters. A class puts DECLARE_MESSAGE_MAP in its
// definition and, in a source file, the entries between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP.
// Dispatch starts from the virtual GetMessageMap, compares entries up to the all-zero one, and
// goes on to the base class's table through pfnGetBaseMap. A matching entry's thunk casts the
// target to the class that owns the map, calls the handler by name, and reports through its BOOL
// whether the search is over.
class CCmdTarget;

// Returns whether the message was handled; the handler's result goes to *result.
using AFX_PMSG = BOOL (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* result);

// The macros below fill this by position, so the order of the members must not change without
// them. nID and nLastID are the two ends of an id range and are equal for a single control;
// entries that do not depend on an id leave both at 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;  // for registered messages: the address of the UINT holding the number
    AFX_PMSG pfn;
};

// The base is reached through a function because each table is a static local of its
// GetThisMessageMap. The entry array carries no length; its end is the entry with a null pfn.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages come back to the child as WM_REFLECT_BASE + the message.
#define WM_REFLECT_BASE 0xBC00
// Stands for every WM_CTLCOLOR* message in a map.
#define WM_CTLCOLOR 0x0019
// Marks an entry whose real number is known only at run time. RegisterWindowMessageW gives out
// numbers from this same value upwards, so the marker alone does not identify a message; the
// number has to be read through nSig.
#define WIN_REGISTERED_MESSAGE 0xC000

#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The virtual function finds the table of the object's actual class, while the static one lets a
// derived class name its base's table without an object. The macro leaves the access at protected,
// so members declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP()                     \
  protected:                                      \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// Opens the body of GetThisMessageMap and its entry array, which END_MESSAGE_MAP must close. The
// aliases give the later macros fixed names: ThisClass for the cast in each thunk, TheBaseClass
// for the link to the base. As the thunks are written inside a member function, they may call
// protected and private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The zero entry ends the search and also keeps the array from being empty when a map has no
// entries. Both the array and messageMap are static, so the returned address stays valid after the
// function returns.
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, 0, nullptr }                                                                    \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// The lambda captures nothing, which is what allows it to convert to the plain function pointer
// AFX_PMSG. The static_cast does no check at run time, so a table may only be applied to objects
// of its own class or one derived from it. The body must return a BOOL on every path, and a comma
// outside parentheses in it would be taken as the start of another macro argument. The casts to
// void silence warnings about parameters a body does not use.
#define WIN_MSG_THUNK(body)                                                                  \
    [](CCmdTarget* _target, UINT _message, WPARAM _w, LPARAM _l, LRESULT* _result) -> BOOL { \
        auto* self = static_cast<ThisClass*>(_target);                                       \
        (void)self;                                                                          \
        (void)_message;                                                                      \
        (void)_w;                                                                            \
        (void)_l;                                                                            \
        (void)_result;                                                                       \
        body                                                                                 \
    }

// The trailing comma belongs to the macro, so the lines of a map are written without separators.
#define WIN_MSG_ENTRY(msg, body) {msg, 0, 0, 0, 0, WIN_MSG_THUNK(body)},

// The handler gets both parameters unconverted, and its LRESULT becomes the message's result. The
// message counts as handled whatever that value is, 0 included.
#define ON_MESSAGE(message, fn) WIN_MSG_ENTRY(message, *_result = self->fn(_w, _l); return TRUE;)
// Stores the variable's address, not its value, so the table can be built before the number has
// been registered. The variable must therefore be a UINT that lives as long as the table, such as
// a global or a static member.
#define ON_REGISTERED_MESSAGE(idVariable, fn)                                     \
    {                                                                             \
        WIN_REGISTERED_MESSAGE, 0, 0, 0, reinterpret_cast<UINT_PTR>(&idVariable), \
            WIN_MSG_THUNK(*_result = self->fn(_w, _l); return TRUE;)              \
    }                                                                             \
    ,

// Commands and control notifications by id.
#define ON_COMMAND(id, fn)                                              \
    {                                                                   \
        WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), 0, \
            WIN_MSG_THUNK(self->fn(); return TRUE;)                     \
    }                                                                   \
    ,
// One handler serves every id from id to idLast and learns which one it was from the low word: a
// WPARAM of MAKEWPARAM(105, 0) calls fn(105).
#define ON_COMMAND_RANGE(id, idLast, fn)                                         \
    {                                                                            \
        WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), 0,      \
            WIN_MSG_THUNK(self->fn(static_cast<UINT>(LOWORD(_w))); return TRUE;) \
    }                                                                            \
    ,
// WM_COMMAND carries the notification code in the high word of WPARAM and the control's id in the
// low word. The handler receives neither, so one that serves several controls cannot tell them
// apart by its arguments.
#define ON_CONTROL(code, id, fn)                                                              \
    {                                                                                         \
        WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), 0, \
            WIN_MSG_THUNK(self->fn(); return TRUE;)                                           \
    }                                                                                         \
    ,
// The code names used from here on, such as BN_CLICKED and EN_CHANGE, are not defined in this
// header; they must be visible where the map is written, since macros expand there.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// The cast to UINT matters for the common-control codes, which count down from zero: -2 is stored
// as 0xFFFFFFFE, the form NMHDR::code has. The thunk does not write the result itself; the handler
// does so through its second argument.
#define ON_NOTIFY(code, id, fn)                                                              \
    {                                                                                        \
        WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), 0, \
            WIN_MSG_THUNK(self->fn(reinterpret_cast<NMHDR*>(_l), _result); return TRUE;)     \
    }                                                                                        \
    ,

// Reflected notifications, handled by the control itself.
#define ON_CONTROL_REFLECT(code, fn)                                    \
    {                                                                   \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, 0, \
            WIN_MSG_THUNK(self->fn(); return TRUE;)                     \
    }                                                                   \
    ,
// The handler's BOOL says whether the parent is spared the notification.
#define ON_CONTROL_REFLECT_EX(code, fn)                                 \
    {                                                                   \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, 0, \
            WIN_MSG_THUNK(return self->fn();)                           \
    }                                                                   \
    ,
// The entry's number is 0xBC00 + 0x004E = 0xBC4E, so it cannot be confused with a WM_NOTIFY that
// the control gets from its own children. No id is needed, because the control hears only about
// itself.
#define ON_NOTIFY_REFLECT(code, fn)                                                      \
    {                                                                                    \
        WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, 0,                   \
            WIN_MSG_THUNK(self->fn(reinterpret_cast<NMHDR*>(_l), _result); return TRUE;) \
    }                                                                                    \
    ,
#define ON_CBN_SELCHANGE_REFLECT(fn) ON_CONTROL_REFLECT(CBN_SELCHANGE, fn)
#define ON_CBN_CLOSEUP_REFLECT(fn) ON_CONTROL_REFLECT(CBN_CLOSEUP, fn)
// LPARAM holds a CTLCOLOR_* code here, not the window handle that ON_WM_CTLCOLOR expects. A null
// brush makes the thunk return FALSE, which leaves the message unhandled so that the colour can be
// chosen elsewhere; a handler that only sets text colours must still return a brush for them to
// count.
#define ON_WM_CTLCOLOR_REFLECT()                                                           \
    WIN_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                           \
                  *_result = reinterpret_cast<LRESULT>(self->CtlColor(                     \
                      CDC::FromHandle(reinterpret_cast<HDC>(_w)), static_cast<UINT>(_l))); \
                  return *_result != 0;)

// Window messages.
#define ON_WM_CREATE()                                                                        \
    WIN_MSG_ENTRY(WM_CREATE, *_result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(_l)); \
                  return TRUE;)
// Entries for handlers without a return value leave *_result untouched, so whatever the dispatcher
// stored there beforehand becomes the message's result.
#define ON_WM_DESTROY() WIN_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() WIN_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return TRUE;)
#define ON_WM_PAINT() WIN_MSG_ENTRY(WM_PAINT, self->OnPaint(); return TRUE;)
#define ON_WM_ERASEBKGND()                                                                   \
    WIN_MSG_ENTRY(WM_ERASEBKGND,                                                             \
                  *_result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(_w))); \
                  return TRUE;)
#define ON_WM_SIZE()                                                                       \
    WIN_MSG_ENTRY(WM_SIZE,                                                                 \
                  self->OnSize(static_cast<UINT>(_w), GET_X_LPARAM(_l), GET_Y_LPARAM(_l)); \
                  return TRUE;)
#define ON_WM_MOVE() \
    WIN_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(_l), GET_Y_LPARAM(_l)); return TRUE;)
// Fits messages with MK_* flags in WPARAM and a packed point in LPARAM. The ON_WM_* macros take no
// function name, so the class must have a method with exactly the name given here, such as
// OnMouseMove.
#define WIN_MOUSE_ENTRY(msg, fn) \
    WIN_MSG_ENTRY(msg, self->fn(static_cast<UINT>(_w), CPoint(_l)); return TRUE;)
#define ON_WM_MOUSEMOVE() WIN_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() WIN_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() WIN_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() WIN_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() WIN_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() WIN_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEHOVER() WIN_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() WIN_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return TRUE;)
// Needs its own entry because WPARAM holds two values: MAKEWPARAM(MK_SHIFT, -120) arrives as flags
// 4 and a delta of -120. The point is in screen coordinates, unlike that of the button and move
// messages.
#define ON_WM_MOUSEWHEEL()                                                                    \
    WIN_MSG_ENTRY(WM_MOUSEWHEEL, *_result = self->OnMouseWheel(                               \
                                     LOWORD(_w), static_cast<short>(HIWORD(_w)), CPoint(_l)); \
                  return TRUE;)
// The argument is the window that loses the focus, and for ON_WM_KILLFOCUS the one that gains it.
// Either handle can be null, for instance when the other window belongs to another application.
#define ON_WM_SETFOCUS()                                                                       \
    WIN_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(_w))); \
                  return TRUE;)
#define ON_WM_KILLFOCUS()                                                                        \
    WIN_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(_w))); \
                  return TRUE;)
#define ON_WM_TIMER() \
    WIN_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(_w)); return TRUE;)
// Splits LPARAM into the repeat count and the word with the scan code and key flags: 0xC01E0001
// gives 1 and 0xC01E. For WM_CHAR the first argument is a character code, not a virtual key.
#define WIN_KEY_ENTRY(msg, fn)                                                                     \
    WIN_MSG_ENTRY(msg, self->fn(static_cast<UINT>(_w), LOWORD(_l), static_cast<UINT>(HIWORD(_l))); \
                  return TRUE;)
#define ON_WM_KEYDOWN() WIN_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() WIN_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() WIN_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SHOWWINDOW()                                                                         \
    WIN_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(_w), static_cast<UINT>(_l)); \
                  return TRUE;)
#define ON_WM_ENABLE() WIN_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(_w)); return TRUE;)
// The handler's BOOL is the message's result, not the sign that it was handled: returning FALSE
// still ends the search through the maps. A handler that wants default treatment has to call its
// base class.
#define ON_WM_SETCURSOR()                                                                    \
    WIN_MSG_ENTRY(WM_SETCURSOR,                                                              \
                  *_result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(_w)), \
                                               LOWORD(_l), HIWORD(_l));                      \
                  return TRUE;)
// The position travels as a signed 16-bit value, so it covers -32768 to 32767 and has meaning only
// for the thumb codes. LPARAM is 0 when the message comes from the window's own scroll bar rather
// than a separate control.
#define WIN_SCROLL_ENTRY(msg, fn)                                                              \
    WIN_MSG_ENTRY(                                                                             \
        msg,                                                                                   \
        self->fn(LOWORD(_w), static_cast<short>(HIWORD(_w)),                                   \
                 reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(_l)))); \
        return TRUE;)
#define ON_WM_VSCROLL() WIN_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() WIN_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_CAPTURECHANGED()                                                          \
    WIN_MSG_ENTRY(WM_CAPTURECHANGED,                                                    \
                  self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(_l))); \
                  return TRUE;)
// The point is in screen coordinates. When the menu is asked for from the keyboard, both halves of
// LPARAM are -1, which is a signal and not a position.
#define ON_WM_CONTEXTMENU()                                                                      \
    WIN_MSG_ENTRY(WM_CONTEXTMENU,                                                                \
                  self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(_w)), CPoint(_l)); \
                  return TRUE;)
#define ON_WM_GETDLGCODE() \
    WIN_MSG_ENTRY(WM_GETDLGCODE, *_result = self->OnGetDlgCode(); return TRUE;)
// The first argument is the id of the control that needs drawing, or 0 when the item belongs to a
// menu. The record belongs to the sender, so a handler must not keep the pointer.
#define ON_WM_DRAWITEM()                                                                          \
    WIN_MSG_ENTRY(WM_DRAWITEM,                                                                    \
                  self->OnDrawItem(static_cast<int>(_w), reinterpret_cast<LPDRAWITEMSTRUCT>(_l)); \
                  return TRUE;)
#define ON_WM_MEASUREITEM()                                                                       \
    WIN_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(_w),                       \
                                                      reinterpret_cast<LPMEASUREITEMSTRUCT>(_l)); \
                  return TRUE;)
#define ON_WM_COMPAREITEM()                                                                  \
    WIN_MSG_ENTRY(WM_COMPAREITEM,                                                            \
                  *_result = self->OnCompareItem(static_cast<int>(_w),                       \
                                                 reinterpret_cast<LPCOMPAREITEMSTRUCT>(_l)); \
                  return TRUE;)
#define ON_WM_DELETEITEM()                                                                    \
    WIN_MSG_ENTRY(WM_DELETEITEM, self->OnDeleteItem(static_cast<int>(_w),                     \
                                                    reinterpret_cast<DELETEITEMSTRUCT*>(_l)); \
                  return TRUE;)
#define ON_WM_CTLCOLOR()                                                                          \
    WIN_MSG_ENTRY(WM_CTLCOLOR, *_result = reinterpret_cast<LRESULT>(                              \
                                   self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(_w)),   \
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(_l)), \
                                                    _message - WM_CTLCOLORMSGBOX));               \
                  return TRUE;)
