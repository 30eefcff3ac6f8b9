// Sending, posting and pumping messages, and the default window procedure.
#include <win/gdi.h>
#include <win/window.h>
#include <winsim/windows.h>
#include <algorithm>

#include "mfc/pretranslate.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

// The one state shared by windows, input, timers and the queue. It is created on first use and
// handed out by reference, so changes are seen everywhere at once.
UserState& user() {
    static UserState state;
    return state;
}

void resetUser() {
    // Assigns a fresh state to the same object, so references obtained from user() stay valid but
    // see the initial values.
    user() = UserState{};
}

void notifyParent(HWND control, UINT code) {
    auto* r = find(control);
    if (r && r->parent) {
        // Sent and not posted, so the parent has reacted before the control goes on. The id is the
        // low word and the code the high one: id 5 with code 2 gives 0x00020005.
        SendMessageW(r->parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(r->id), code),
                     reinterpret_cast<LPARAM>(control));
    }
}

namespace {

// Keeps a message on the stack of current messages for as long as its handler runs. Handlers can
// send further messages, so entries nest, and the destructor uncovers the outer one again. A copy
// would remove an entry twice, hence no copying.
struct CurrentMessage {
    explicit CurrentMessage(const MSG& msg) { user().current.push_back(msg); }
    ~CurrentMessage() { user().current.pop_back(); }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;
};

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* r = find(window);
    if (!r || !r->proc) {
        return 0;
    }
    // The procedure is taken out of the record first, and the record isn't used after the call,
    // since the handler may destroy its own window.
    WNDPROC proc = r->proc;
    MSG msg{window, message, wParam, lParam, static_cast<DWORD>(user().now), user().cursorPos};
    if (user().logging) {
        // Logged before the handler runs, so a message stands ahead of those its handler sends.
        user().log.push_back(msg);
    }
    CurrentMessage scope(msg);
    return proc(window, message, wParam, lParam);
}

LRESULT defaultSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    auto* r = find(window);
    // The parent is asked first, and a nonzero answer from it ends the search. Parents do the same
    // in their default handling, so the outermost window has the first say.
    if (r->parent && (r->style & WS_CHILD)) {
        if (SendMessageW(r->parent, WM_SETCURSOR, wParam, lParam)) {
            return TRUE;
        }
    }
    if (LOWORD(lParam) == HTCLIENT && r->cls->wc.hCursor) {
        SetCursor(r->cls->wc.hCursor);
        return TRUE;
    }
    // Only a window without a parent falls back to the arrow. The result stays FALSE although the
    // cursor has been set.
    if (LOWORD(lParam) == HTCLIENT && !r->parent) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    return FALSE;
}

LRESULT defaultEraseBackground(HWND window, HDC dc) {
    auto* r = find(window);
    HBRUSH brush = r->cls->wc.hbrBackground;
    if (!brush) {
        return 0;
    }
    // A class brush of COLOR_x + 1 stands for that system colour.
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A value of 6 stands for colour 5, COLOR_WINDOW. Anything above the last system colour plus
    // one is used as a real brush handle.
    if (value <= COLOR_MENUBAR + 1) {
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    }
    RECT client = clientRect(*r);
    FillRect(dc, &client, brush);
    return 1;
}

// Sets the text and background colours on the device context and returns the matching brush. Edit
// controls and list boxes get the window colour, all other kinds the button face.
LRESULT defaultControlColour(UINT message, HDC dc) {
    bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = window ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace

}  // namespace winsim::detail

using namespace winsim::detail;

// Goes past the queue: the handler has finished when this returns, even if older posted messages
// are still waiting.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return deliver(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted, which timers without a window depend on for their callback.
    if (window && !find(window)) {
        return FALSE;
    }
    // The time and the pointer position are those of the moment of posting, not of handling.
    user().queue.push_back(
        MSG{window, message, wParam, lParam, static_cast<DWORD>(user().now), user().cursorPos});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // Only records the request. No message is queued, and pump() goes on until the queue is empty
    // and nothing is left to paint.
    user().quit = true;
    user().quitCode = exitCode;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
    if (!name || !*name) {
        return 0;
    }
    // Names that fold to the same key share one id, and asking again returns the id given the
    // first time.
    auto key = folded(name);
    auto& known = user().registeredMessages;
    auto it = known.find(key);
    if (it != known.end()) {
        return it->second;
    }
    UINT id = user().nextRegisteredMessage++;
    known.emplace(key, id);
    return id;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

// Takes the first match in posting order. A window filter also accepts its children, and a range
// of 0 to 0 accepts every message. Without PM_REMOVE the message stays queued and the next call
// finds it again.
BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    auto& queue = user().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        bool windowMatches = !window || it->hwnd == window || IsChild(window, it->hwnd);
        bool rangeMatches =
            (first == 0 && last == 0) || (it->message >= first && it->message <= last);
        if (windowMatches && rangeMatches) {
            if (msg) {
                *msg = *it;
            }
            if (remove & PM_REMOVE) {
                queue.erase(it);
            }
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    // A timer with a callback never reaches the window procedure, so it appears neither in the log
    // nor as the current message.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
        callback(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(user().now));
        return 0;
    }
    return deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

// Points at the innermost message being handled, or is null outside any handler. The entry goes
// away when that handler returns, so the pointer must not be kept.
const MSG* AfxGetCurrentMessage() {
    return user().current.empty() ? nullptr : &user().current.back();
}

DWORD GetMessageTime() {
    return static_cast<DWORD>(user().now);
}

DWORD GetMessagePos() {
    // The horizontal position is the low word and the vertical one the high word: 10 and 20 give
    // 0x0014000A.
    return MAKELONG(user().cursorPos.x, user().cursorPos.y);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    switch (message) {
        // The window text is set from the creation data here, so a procedure that keeps this
        // message to itself has to set the text on its own.
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            if (cs && cs->lpszName) {
                r->text = cs->lpszName;
            }
            return TRUE;
        }
        case WM_SETTEXT:
            r->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            int max = static_cast<int>(wParam);
            if (!buffer || max < 1) {
                return 0;
            }
            // The size in wParam includes the closing zero. With a size of 3, "Hello" gives "He"
            // and the result 2; copy() adds no zero, so it is written separately.
            int n = std::min<int>(max - 1, static_cast<int>(r->text.size()));
            r->text.copy(buffer, static_cast<std::size_t>(n));
            buffer[n] = L'\0';
            return n;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(r->text.size());
        case WM_SETFONT:
            r->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(r->font);
        case WM_ERASEBKGND:
            return defaultEraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Beginning and ending the paint marks the window as up to date. Without it the window
            // would stay due for painting and pump() would keep coming back to it.
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            return 0;
        case WM_SETCURSOR:
            return defaultSetCursor(window, wParam, lParam);
        case WM_NCHITTEST: {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT rect;
            GetWindowRect(window, &rect);
            // The whole window rectangle counts as client area, so no code for a caption or border
            // is returned.
            return PtInRect(&rect, p) ? HTCLIENT : HTNOWHERE;
        }
        case WM_MOUSEWHEEL:
        case WM_CONTEXTMENU:
            // Both go up to the parent when a child leaves them.
            if (r->parent && (r->style & WS_CHILD)) {
                return SendMessageW(r->parent, message, wParam, lParam);
            }
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return defaultControlColour(message, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_MOUSEACTIVATE:
            return 1;  // MA_ACTIVATE
        default:
            return 0;
    }
}

namespace winsim {

// Handles messages until none is posted and no window needs painting, and returns how many steps
// that took. After each paint the queue is looked at again, so messages posted while painting come
// before the next paint.
int pump() {
    int handled = 0;
    for (;;) {
        auto& queue = user().queue;
        if (!queue.empty()) {
            // The message is copied and removed before it is handled, so a handler can post more
            // or pump again without meeting it twice.
            MSG msg = queue.front();
            queue.pop_front();
            ++handled;
            // A true result means that the message was used up on the way and must not reach its
            // window. It counts as handled all the same.
            if (!detail::preTranslateWalk(msg)) {
                DispatchMessageW(&msg);
            }
            continue;
        }
        // Painting comes when nothing is posted, as the real queue synthesises it.
        if (!detail::paintOneWindow()) {
            break;
        }
        ++handled;
    }
    return handled;
}

// Returns a copy and leaves the queue as it is, so the messages are still handled by the next
// pump.
std::vector<MSG> postedMessages() {
    return {user().queue.begin(), user().queue.end()};
}

// Starts from an empty log, so entries from an earlier run don't mix with the new ones.
void startMessageLog() {
    user().log.clear();
    user().logging = true;
}

std::vector<MSG> messageLog() {
    return user().log;
}

// Stopping also drops the entries, so messageLog() and messagesTo() have to be called before it.
void stopMessageLog() {
    user().logging = false;
    user().log.clear();
}

}  // namespace winsim

namespace winsim {

// Lists what was delivered to this one window while logging was on, sent and posted alike, in
// order of delivery and with repeats kept.
std::vector<UINT> messagesTo(HWND window) {
    std::vector<UINT> out;
    for (const auto& msg : user().log) {
        if (msg.hwnd == window) {
            out.push_back(msg.message);
        }
    }
    return out;
}

}  // namespace winsim
