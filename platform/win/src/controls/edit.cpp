// The edit control: its text and selection, typing, read-only and password modes, a text
// limit, the clipboard, and the notifications. EN_CHANGE follows every edit the user makes,
// and WM_SETTEXT only in a single-line control.
#include <win/control_messages.h>
#include <win/gdi.h>
#include <win/window.h>
#include <winsim/controls.h>
#include <algorithm>
#include <cwctype>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

struct EditData : ControlData {
    std::wstring text;
    // The selection lies between start and end, which are equal when there is only a caret.
    // EM_SETSEL can leave start after end, so code that needs the bounds takes the smaller and the
    // larger.
    int start = 0;
    int end = 0;
    // 0 shows the text as it is; any other character is drawn in place of each one and also blocks
    // copying and cutting.
    wchar_t password = 0;
    // Applies to typing, pasting and EM_REPLACESEL. The creation text and WM_SETTEXT may exceed
    // it.
    UINT limit = 30000;
    bool modified = false;
};

// One text shared by all edit controls and by clipboardText and setClipboardText, made on the
// first call. The system clipboard is not involved.
std::wstring& clipboard() {
    static std::wstring text;
    return text;
}

// Used in place of controlData because the starting state depends on the style: ES_PASSWORD is
// read once, when the state is made, and later only EM_SETPASSWORDCHAR changes the character.
EditData& data(HWND window) {
    auto* r = find(window);
    if (!r->control) {
        auto d = std::make_unique<EditData>();
        if (r->style & ES_PASSWORD) {
            d->password = L'*';
        }
        r->control = std::move(d);
    }
    return static_cast<EditData&>(*r->control);
}

// The parent may destroy the window on either notification, so callers do nothing more with the
// control's state after this.
void changed(HWND window) {
    notifyParent(window, EN_UPDATE);
    if (find(window)) {
        notifyParent(window, EN_CHANGE);
    }
}

// Replaces the selection; false when the limit leaves no room.
bool replaceSelection(HWND window, const std::wstring& with) {
    auto& d = data(window);
    int from = std::min(d.start, d.end);
    int to = std::max(d.start, d.end);
    std::wstring insert = with;
    DWORD style = find(window)->style;
    if (style & ES_UPPERCASE) {
        for (auto& c : insert)
            c = static_cast<wchar_t>(std::towupper(c));
    } else if (style & ES_LOWERCASE) {
        for (auto& c : insert)
            c = static_cast<wchar_t>(std::towlower(c));
    }
    // With a limit of 10, 8 characters and 3 of them selected, 5 remain and there is room for 5.
    // The inner minimum keeps the unsigned subtraction from wrapping when the text is already over
    // the limit; the room is then 0.
    std::size_t room = d.limit - std::min<std::size_t>(
                                     d.limit, d.text.size() - static_cast<std::size_t>(to - from));
    // Seven characters with room for 5 are cut to 5, and those still go in after EN_MAXTEXT. An
    // empty replacement is never longer than the room, so deleting works even in a text over the
    // limit.
    if (insert.size() > room) {
        insert.resize(room);
        notifyParent(window, EN_MAXTEXT);
        if (insert.empty()) {
            return false;
        }
    }
    auto& dd = data(window);
    dd.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
    // Leaves a caret just behind the new text: 3 characters put in at 2 leave it at 5.
    dd.start = dd.end = from + static_cast<int>(insert.size());
    dd.modified = true;
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

void paint(HWND window, HDC dc) {
    auto* r = find(window);
    auto& d = data(window);
    RECT client = clientRect(*r);
    // A read-only control asks for its background as a static one does, just like a disabled
    // control, though its text is greyed only when it is disabled.
    bool enabled = IsWindowEnabled(window) && !(r->style & ES_READONLY);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(r->parent ? r->parent : window, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    // The parent may have destroyed the window while choosing the brush, so the record is fetched
    // again before it is used.
    if (!(r = find(window))) {
        return;
    }
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // The masked text has as many characters as the real one, so the selection positions fit both.
    std::wstring shown = d.password ? std::wstring(d.text.size(), d.password) : d.text;
    HGDIOBJ old = SelectObject(dc, controlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT text = client;
    text.left += 1;
    UINT format = DT_NOPREFIX | ((r->style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    if (r->style & ES_CENTER) {
        format |= DT_CENTER;
    } else if (r->style & ES_RIGHT) {
        format |= DT_RIGHT;
    }
    int from = std::min(d.start, d.end);
    int to = std::max(d.start, d.end);
    if (GetFocus() == window && from < to && !(r->style & ES_MULTILINE)) {
        // The selection: highlighted behind its part of the single line.
        SIZE before{};
        SIZE selected{};
        GetTextExtentPoint32W(dc, shown.c_str(), from, &before);
        GetTextExtentPoint32W(dc, shown.c_str() + from, to - from, &selected);
        RECT band{text.left + before.cx, client.top, text.left + before.cx + selected.cx,
                  client.bottom};
        // Filled before the text is drawn, which then lies on top of the band because the
        // background mode is transparent.
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    DrawTextW(dc, shown.c_str(), -1, &text, format);
    SelectObject(dc, old);
}

}  // namespace

LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = earlyAnswer(window, message)) {
        return *answer;
    }
    auto* r = find(window);
    auto& d = data(window);
    bool readOnly = (r->style & ES_READONLY) != 0;
    // Taken before the message is handled, so it is out of date once a case has changed the text.
    int length = static_cast<int>(d.text.size());
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // The creation text goes in directly, without notifying the parent. The TRUE below is
            // needed, because 0 would stop the window from being created.
            if (cs && cs->lpszName) {
                d.text = cs->lpszName;
            }
            return TRUE;
        }
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return paintOnRequest(window, wParam, paint);
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            d.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            // The old positions could lie beyond the end of the new text.
            d.start = d.end = 0;
            d.modified = false;
            InvalidateRect(window, nullptr, TRUE);
            if (!(r->style & ES_MULTILINE)) {
                changed(window);
            }
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            int max = static_cast<int>(wParam);
            if (!buffer || max < 1) {
                return 0;
            }
            int n = std::min(max - 1, length);
            d.text.copy(buffer, static_cast<std::size_t>(n));
            buffer[n] = L'\0';
            return n;
        }
        case WM_GETTEXTLENGTH:
            return length;
        case EM_GETSEL:
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(std::min(d.start, d.end));
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(std::max(d.start, d.end));
            // Each half of the result holds 16 bits, so a position above 65535 is cut: 70000 comes
            // back as 4464. The two pointers, either of which may be null, give the full values.
            return MAKELRESULT(std::min(d.start, d.end), std::max(d.start, d.end));
        case EM_SETSEL: {
            // -1 as the start takes the selection away; an end of -1 runs to the end of the text.
            int start = static_cast<int>(static_cast<INT_PTR>(wParam));
            int end = static_cast<int>(lParam);
            if (start < 0) {
                d.start = d.end = std::min(d.end, length);
            } else {
                // Both ends are held to the text: in a text of 5 characters, 2 and 99 select from
                // 2 to 5. A start beyond the end is kept in that order.
                d.start = std::min(start, length);
                d.end = end < 0 ? length : std::min(end, length);
            }
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        case EM_REPLACESEL:
            // This works on a read-only control too, and sends no EN_UPDATE or EN_CHANGE, since
            // those are left to the callers of replaceSelection.
            replaceSelection(window, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
            return 0;
        case EM_GETMODIFY:
            return d.modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            d.modified = wParam != 0;
            return 0;
        case EM_SETREADONLY:
            if (wParam) {
                r->style |= ES_READONLY;
            } else {
                r->style &= ~static_cast<DWORD>(ES_READONLY);
            }
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case EM_SETPASSWORDCHAR:
            d.password = static_cast<wchar_t>(wParam);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case EM_GETPASSWORDCHAR:
            return d.password;
        case EM_LIMITTEXT:
            // 0 asks for the largest limit. Text already longer than a new limit is kept.
            d.limit = wParam ? static_cast<UINT>(wParam) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return d.limit;
        case EM_GETLINECOUNT:
            // Counts line feeds, so an empty text has one line, and lines that are only wrapped
            // for display add nothing.
            return 1 + std::count(d.text.begin(), d.text.end(), L'\n');
        case WM_CHAR: {
            if (readOnly) {
                return 0;
            }
            wchar_t c = static_cast<wchar_t>(wParam);
            if (c == L'\b') {
                // With no selection, the character before the caret is selected and then removed:
                // in abc with the caret at 3, the range 2 to 3 goes and the caret ends at 2. At 0
                // nothing happens.
                if (d.start == d.end && d.start > 0) {
                    d.start -= 1;
                }
                if (d.start != d.end && replaceSelection(window, L"")) {
                    changed(window);
                }
                return 0;
            }
            if (c == L'\r' && !((r->style & ES_MULTILINE) && (r->style & ES_WANTRETURN))) {
                return 0;
            }
            // Key combinations with Ctrl also arrive as control characters and must not end up in
            // the text. Tab is let through.
            if (c < 0x20 && c != L'\r' && c != L'\t') {
                return 0;
            }
            if ((r->style & ES_NUMBER) && (c < L'0' || c > L'9')) {
                return 0;
            }
            // Return goes in as two characters, and both count towards the limit.
            if (replaceSelection(window, c == L'\r' ? L"\r\n" : std::wstring(1, c))) {
                changed(window);
            }
            return 0;
        }
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_LEFT:
                    // With a selection, the arrow only drops it at its near edge: for 2 to 5, Left
                    // gives 2 and Right gives 5. With just a caret it moves by one, within the
                    // text.
                    d.start = d.end =
                        std::max(0, std::min(d.start, d.end) - (d.start == d.end ? 1 : 0));
                    break;
                case VK_RIGHT:
                    d.start = d.end =
                        std::min(length, std::max(d.start, d.end) + (d.start == d.end ? 1 : 0));
                    break;
                case VK_HOME:
                    d.start = d.end = 0;
                    break;
                case VK_END:
                    d.start = d.end = length;
                    break;
                case VK_DELETE:
                    if (readOnly) {
                        break;
                    }
                    // Without a selection, the character after the caret is selected so that the
                    // same replacement removes it; at the end of the text there is none.
                    if (d.start == d.end && d.end < length) {
                        d.end += 1;
                    }
                    if (d.start != d.end && replaceSelection(window, L"")) {
                        changed(window);
                    }
                    break;
                default:
                    break;
            }
            return 0;
        case WM_COPY:
        case WM_CUT: {
            int from = std::min(d.start, d.end);
            int to = std::max(d.start, d.end);
            // A password is never copied out.
            if (from < to && !d.password) {
                clipboard() = d.text.substr(static_cast<std::size_t>(from),
                                            static_cast<std::size_t>(to - from));
                // In a read-only control a cut still copies but leaves the text alone.
                if (message == WM_CUT && !readOnly && replaceSelection(window, L"")) {
                    changed(window);
                }
            }
            return 0;
        }
        case WM_PASTE:
            if (!readOnly && !clipboard().empty() && replaceSelection(window, clipboard())) {
                changed(window);
            }
            return 0;
        case WM_CLEAR:
            // Removes a selection only; unlike Delete, it leaves the text alone when there is just
            // a caret.
            if (!readOnly && d.start != d.end && replaceSelection(window, L"")) {
                changed(window);
            }
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            return 0;
        case WM_SETFOCUS:
            focusChanged(window, true, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focusChanged(window, true, EN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            // DLGC_HASSETSEL tells a dialog that the control understands EM_SETSEL, which it uses
            // to select the text when the focus arrives by Tab.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail

namespace winsim {

std::wstring clipboardText() {
    return detail::clipboard();
}

// No control is told of the new text; it shows up at the next WM_PASTE, and an empty one makes
// that paste do nothing.
void setClipboardText(const std::wstring& text) {
    detail::clipboard() = text;
}

}  // namespace winsim
