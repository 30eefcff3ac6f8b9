// Dialog windows: templates read into a window and its controls, the default dialog
// procedure, and the small helpers over dialog items.
#include <win/dialog.h>
#include <win/gdi.h>
#include <win/system_parameters.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {

void registerControlClass(const wchar_t* name, WNDPROC proc, UINT style);

namespace {

// An entry is added once CreateDialogIndirectParamW has made the window and goes at WM_NCDESTROY.
// In between, ended and result carry what EndDialog was told to whoever asks dialogEnded.
struct DialogState {
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr;  // the template's font, the dialog's to delete
    SIZE base{6, 15};      // dialog base units of that font
};

std::map<HWND, DialogState>& dialogs() {
    static std::map<HWND, DialogState> d;
    return d;
}

// A cursor over the packed template. Each read moves it on, so the calls must follow the
// template's field order exactly. It is given no length, so the caller must pass a complete
// template.
struct Reader {
    const BYTE* data;
    std::size_t at = 0;
    WORD word() {
        // Built from single bytes, low byte first, so it works at odd addresses: 0x34 then 0x12
        // gives 0x1234.
        WORD w = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        at += 2;
        return w;
    }
    DWORD dword() {
        // Two statements fix the order of the reads; inside one expression the compiler could take
        // the high word first.
        DWORD lo = word();
        DWORD hi = word();
        return lo | (hi << 16);
    }
    std::wstring text() {
        std::wstring out;
        // The closing zero is consumed too, so the cursor ends on the next field. An empty string
        // takes up one word.
        for (WORD w = word(); w; w = word()) {
            out += static_cast<wchar_t>(w);
        }
        return out;
    }
    // A name or an ordinal (0xFFFF then the number); 0 and an empty name for none.
    std::pair<WORD, std::wstring> nameOrOrdinal() {
        // Peeks without moving: if this is not the ordinal mark, it is the first character of the
        // name and text() must still see it.
        WORD first = static_cast<WORD>(data[at] | (data[at + 1] << 8));
        if (first == 0xFFFF) {
            word();
            return {word(), {}};
        }
        return {0, text()};
    }
    // Rounds up to a multiple of 4 counted from the template's start: 5 becomes 8, and 8 stays 8.
    void alignDword() { at = (at + 3) & ~static_cast<std::size_t>(3); }
};

// The predefined class numbers of dialog templates. An unlisted number, 0 included, gives a static
// control.
const wchar_t* classOfOrdinal(WORD ordinal) {
    switch (ordinal) {
        case 0x80:
            return L"Button";
        case 0x81:
            return L"Edit";
        case 0x82:
            return L"Static";
        case 0x83:
            return L"ListBox";
        case 0x84:
            return L"ScrollBar";
        case 0x85:
            return L"ComboBox";
        default:
            return L"Static";
    }
}

SIZE baseUnits(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE size{};
    // The average width of the letters, as dialog base units are measured.
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    // The font must leave the DC before the DC is released, since its owner will delete it later.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Dividing the width of 52 letters by 26 gives twice the average; adding 1 and halving rounds
    // it. A width of 338 gives 13, then 7.
    return {(size.cx / 26 + 1) / 2, tm.tmHeight};
}

}  // namespace

}  // namespace winsim::detail

using namespace winsim::detail;

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            // Sent as a message rather than decided here, so that a procedure placed in front of
            // this one can supply the brush. A null answer falls back to the button face colour.
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
            RECT client;
            GetClientRect(dialog, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client,
                     brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_CLOSE:
            // Posted, not sent: WM_CLOSE returns first, and the dialog then handles it like a
            // press of Cancel. Nothing is destroyed here.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return 0;
        case DM_GETDEFID:
            // OK is reported as the default button; DC_HASDEFID in the high word tells the caller
            // that the low word holds an id.
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case WM_INITDIALOG:
            return TRUE;
        // By now the child windows are gone, so no control still uses the font. Once the entry is
        // erased, EndDialog fails for this handle and dialogEnded reports true.
        case WM_NCDESTROY: {
            auto it = dialogs().find(dialog);
            if (it != dialogs().end()) {
                if (it->second.font) {
                    DeleteObject(it->second.font);
                }
                dialogs().erase(it);
            }
            return DefWindowProcW(dialog, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                                WNDPROC, LPARAM init) {
    if (!dialogTemplate) {
        return nullptr;
    }
    Reader r{reinterpret_cast<const BYTE*>(dialogTemplate)};
    DWORD style = r.dword();
    DWORD exStyle = r.dword();
    WORD count = r.word();
    short x = static_cast<short>(r.word());
    short y = static_cast<short>(r.word());
    short cx = static_cast<short>(r.word());
    short cy = static_cast<short>(r.word());
    // Read only to move the cursor past it.
    r.nameOrOrdinal();  // menu
    r.nameOrOrdinal();  // class: always the dialog class here
    std::wstring title = r.text();
    HFONT font = nullptr;
    // The point size and face name are in the template only when this style is set. Reading them
    // otherwise would eat into the first control.
    if (style & DS_SETFONT) {
        WORD points = r.word();
        std::wstring face = r.text();
        LOGFONTW lf{};
        // Points to pixels at 96 per inch, rounded: 8 points give 804 / 72 = 11. The minus sign
        // asks for a character height rather than a cell height.
        lf.lfHeight = -static_cast<LONG>((points * 96 + 36) / 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        // The structure was zeroed, so copying one character less than the field holds leaves a
        // terminator after a long name.
        std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        font = CreateFontIndirectW(&lf);
    }
    SIZE base = baseUnits(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. With a base of 6 by 13, a size of 50 by 14 becomes 75 by 22 pixels.
    auto px = [&](int v, bool horizontal) {
        return horizontal ? v * base.cx / 4 : v * base.cy / 8;
    };
    // The dialog comes up visible only once its controls and WM_INITDIALOG are done.
    DWORD shown = style & WS_VISIBLE;
    HWND dialog = CreateWindowExW(
        exStyle, WC_DIALOG, title.c_str(), style & ~static_cast<DWORD>(WS_VISIBLE), px(x, true),
        px(y, false), px(cx, true), px(cy, false), parent, nullptr, instance, nullptr);
    if (!dialog) {
        // No entry owns the font yet, so it has to be deleted here.
        if (font) {
            DeleteObject(font);
        }
        return nullptr;
    }
    // From here the entry owns the font. With the stock font in use the field stays null, so the
    // stock object is not deleted along with the dialog.
    dialogs()[dialog] = DialogState{false, 0, font, base};
    HFONT childFont = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(childFont), FALSE);
    // Creating a control runs window procedures that may destroy the dialog, hence the check on
    // each round.
    for (WORD i = 0; i < count && IsWindow(dialog); ++i) {
        // Each control's record starts on a four-byte boundary, while the strings before it can
        // end on any word.
        r.alignDword();
        DWORD itemStyle = r.dword();
        DWORD itemEx = r.dword();
        short ix = static_cast<short>(r.word());
        short iy = static_cast<short>(r.word());
        short icx = static_cast<short>(r.word());
        short icy = static_cast<short>(r.word());
        WORD id = r.word();
        auto cls = r.nameOrOrdinal();
        auto text = r.nameOrOrdinal();
        WORD extra = r.word();
        // Steps over the control's creation data; extra counts the bytes that follow it.
        r.at += extra;
        std::wstring className = cls.second.empty() ? classOfOrdinal(cls.first) : cls.second;
        HWND child =
            CreateWindowExW(itemEx, className.c_str(), text.second.c_str(), itemStyle | WS_CHILD,
                            px(ix, true), px(iy, false), px(icx, true), px(icy, false), dialog,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
        // A control that could not be created is left out, and the rest of the template is still
        // read.
        if (child) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(childFont), FALSE);
        }
    }
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero answer leaves the focus to this code. Zero means the handler has placed it itself,
    // so it is not moved. The handler may also have destroyed the control.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && first &&
        IsWindow(first)) {
        SetFocus(first);
    }
    if (IsWindow(dialog) && shown) {
        ShowWindow(dialog, SW_SHOW);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

// Only records the outcome; the window stays until someone destroys it. A second call overwrites
// the first result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto it = dialogs().find(dialog);
    if (it == dialogs().end()) {
        return FALSE;
    }
    it->second.ended = true;
    it->second.result = result;
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    auto* r = find(dialog);
    if (!r) {
        return nullptr;
    }
    std::vector<HWND> stops;
    for (HWND child : r->children) {
        auto* c = find(child);
        // The control's own style bit is tested, not whether it shows on screen. That lets the
        // search work while the dialog itself is still hidden, as it is during creation.
        if (c && (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
            stops.push_back(child);
        }
    }
    if (stops.empty()) {
        return nullptr;
    }
    auto it = std::find(stops.begin(), stops.end(), control);
    // A null control, or one that is not a tab stop, starts the search from an end of the list.
    if (it == stops.end()) {
        return previous ? stops.back() : stops.front();
    }
    std::size_t i = static_cast<std::size_t>(it - stops.begin());
    // Adding the size before subtracting 1 keeps the unsigned index from going below zero. With
    // three stops, previous from 0 gives 2 and next from 2 gives 0.
    return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

// The same conversion as for the template's controls, using the units stored at creation. A window
// without an entry gets FALSE and its rectangle is left alone.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    auto it = dialogs().find(dialog);
    if (it == dialogs().end() || !rect) {
        return FALSE;
    }
    SIZE b = it->second.base;
    *rect = {rect->left * b.cx / 4, rect->top * b.cy / 8, rect->right * b.cx / 4,
             rect->bottom * b.cy / 8};
    return TRUE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, max));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessageW(dialog, id, BM_SETCHECK, check, 0);
    return TRUE;
}

namespace winsim::detail {

// A dialog without an entry counts as ended, so a loop waiting on one that was destroyed can stop.
// In that case *result is not written, so the caller should set it beforehand.
bool dialogEnded(HWND dialog, INT_PTR* result) {
    auto it = dialogs().find(dialog);
    if (it == dialogs().end()) {
        return true;
    }
    if (result) {
        *result = it->second.result;
    }
    return it->second.ended;
}

// Must run before the first dialog is created, since windows of WC_DIALOG need the class.
void registerDialogClass() {
    registerControlClass(WC_DIALOG, &DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS);
}

void resetDialogs() {
    dialogs().clear();
}

}  // namespace winsim::detail
