// The scripted TrackPopupMenu: it records its arguments, lets the owner measure and draw each
// owner-drawn item on a raster of its own, and returns the command the test chose.
#include <win/gdi.h>
#include <win/menu.h>
#include <win/window.h>
#include <winsim/menus.h>
#include <winsim/png.h>
#include <algorithm>
#include <deque>
#include <memory>

#include "menus/menu_table.h"

namespace winsim::detail {

// Defined in another source file and declared here by hand, so a change to its signature has to be
// repeated on this line.
void resetMenuObjects();

namespace {

// Script and record of the popups. Answers are consumed from the front, one per popup shown, while
// calls only grow until a reset. The picture is a raw handle that this struct does not free, so
// whoever replaces it must delete the old bitmap first.
struct PopupState {
    std::deque<UINT> answers;
    std::vector<winsim::PopupCall> calls;
    HBITMAP picture = nullptr;  // what the last popup painted
};

PopupState& popup() {
    static PopupState p;
    return p;
}

// Each owner-drawn item is measured, the others take a text row.
std::vector<RECT> layoutItems(HMENU menu, HWND owner) {
    // Items are stacked from y = 0 and the right edges filled in last, since the width is the
    // widest item's. A separator, a text row and an owner-drawn item of 200 by 30 get tops 0, 8
    // and 28, a final bottom of 58 and a common width of 200.
    std::vector<RECT> rects;
    MenuRecord* record = findMenu(menu);
    int y = 0;
    int width = 0;
    for (const auto& item : record->items) {
        int height = (item.flags & MF_SEPARATOR) ? 8 : 20;
        int w = 120;
        if (item.flags & MF_OWNERDRAW) {
            // Width and height go in as 0, so an owner that leaves the message unanswered gets an
            // item of no size. The owner's figures replace the defaults even for a separator.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
            SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            height = static_cast<int>(mis.itemHeight);
            w = static_cast<int>(mis.itemWidth);
        }
        rects.push_back({0, y, 0, y + height});
        y += height;
        width = std::max(width, w);
    }
    for (auto& r : rects) {
        r.right = width;
    }
    return rects;
}

}  // namespace

void resetPopups() {
    // The bitmap has to go before the state is overwritten, because the assignment below would
    // lose the only handle to it.
    if (popup().picture) {
        DeleteObject(popup().picture);
    }
    popup() = PopupState{};
}

}  // namespace winsim::detail

using namespace winsim::detail;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!findMenu(menu) || !IsWindow(owner)) {
        return FALSE;
    }
    auto& state = popup();
    // Recorded before the owner is told anything, so the call is listed even if the owner's
    // handlers change the menu.
    state.calls.push_back({menu, flags, x, y, owner});
    // Sent ahead of the layout so that items the owner adds, removes or greys in its handler are
    // measured and drawn as changed.
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    std::vector<RECT> rects = layoutItems(menu, owner);
    // The last rectangle carries the common width and the total height. Both are raised to at
    // least 1, so an empty menu or items measured as 0 still ask for a valid bitmap.
    int width = rects.empty() ? 1 : std::max<int>(1, rects.back().right);
    int height = rects.empty() ? 1 : std::max<int>(1, rects.back().bottom);
    if (state.picture) {
        DeleteObject(state.picture);
    }
    state.picture = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, state.picture);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    // Looked up afresh here and after each WM_DRAWITEM, since the owner's handler may alter or
    // destroy the menu. The loop therefore tests the record and both sizes on every turn.
    MenuRecord* record = findMenu(menu);
    for (std::size_t i = 0; record && i < record->items.size() && i < rects.size(); ++i) {
        const auto& item = record->items[i];
        if (!(item.flags & MF_OWNERDRAW)) {
            if (!(item.flags & MF_SEPARATOR)) {
                SetBkMode(dc, TRANSPARENT);
                RECT text = rects[i];
                text.left += 20;
                DrawTextW(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
            }
            continue;
        }
        UINT itemState = ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                         ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0);
        // For a menu item the window field of this structure carries the menu handle, hence the
        // cast.
        DRAWITEMSTRUCT dis{
            ODT_MENU, 0,        item.id,  ODA_DRAWENTIRE, itemState, reinterpret_cast<HWND>(menu),
            dc,       rects[i], item.data};
        SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        record = findMenu(menu);
    }
    // The bitmap must leave the device context before that is deleted; it stays in the state for
    // saveLastPopupPng.
    SelectObject(dc, old);
    DeleteDC(dc);
    // With no answer queued the command stays 0, which stands for a menu closed without a choice.
    UINT command = 0;
    if (!state.answers.empty()) {
        command = state.answers.front();
        state.answers.pop_front();
    }
    if (flags & TPM_RETURNCMD) {
        return static_cast<BOOL>(command);
    }
    // Posted rather than sent, so the owner handles the command from its message queue and not
    // inside this call.
    if (command) {
        PostMessageW(owner, WM_COMMAND, command, 0);
    }
    return command ? TRUE : FALSE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPVOID) {
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

namespace winsim {

// Answers are used in the order queued, one for each popup that passes the handle checks. Queueing
// 0 scripts a dismissal between two choices.
void answerPopupMenu(UINT command) {
    detail::popup().answers.push_back(command);
}

std::vector<PopupCall> popupCalls() {
    return detail::popup().calls;
}

// Gives false when no popup has been painted since the last reset. The picture is only borrowed by
// a temporary device context and can be saved again.
bool saveLastPopupPng(const std::string& path) {
    auto& state = detail::popup();
    if (!state.picture) {
        return false;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, state.picture);
    bool saved = savePng(dc, path);
    SelectObject(dc, old);
    DeleteDC(dc);
    return saved;
}

// The detail:: qualifier matters: a plain resetMenus() here would call this function itself.
void resetMenus() {
    detail::resetMenuObjects();
    detail::resetMenus();
    detail::resetPopups();
}

}  // namespace winsim
