// The tool tip: it keeps the tools added to it and records every TTM_ message it is sent,
// with the tool's text where the message carries one.
#include <win/common_controls.h>
#include <win/window.h>
#include <winsim/controls.h>
#include <algorithm>
#include <string>
#include <vector>

#include "controls/control_window.h"
#include "controls/item_list.h"
#include "user/window_table.h"

namespace winsim::detail {

namespace {

// Stores tools in a list and logs tool-tip messages, without showing a tip. The window procedure
// logs first and then acts, so requests that fail or match no tool are recorded as well.
// toolTipMessages hands out a copy of that log.
struct Tool {
    HWND window;
    UINT_PTR id;
    RECT rect;
    std::wstring text;
    UINT flags;
};

struct ToolTipData : ControlData {
    std::vector<Tool> tools;
    std::vector<winsim::ToolTipMessage> log;
    bool active = true;
};

ToolTipData& data(HWND window) {
    return controlData<ToolTipData>(window);
}

// A text pointer may also be the callback marker or, up to 0xffff, a string resource id. Neither
// can be read as a string, so both give empty text, as null does.
std::wstring textOf(const TTTOOLINFOW* info) {
    if (!info || !info->lpszText || info->lpszText == LPSTR_TEXTCALLBACKW ||
        reinterpret_cast<UINT_PTR>(info->lpszText) <= 0xffff) {
        return {};
    }
    return info->lpszText;
}

// A tool is identified by its window and id together. Null info matches nothing, so callers may
// use info once a tool is found. Adding does not check for duplicates; the first match wins.
auto findTool(ToolTipData& d, const TTTOOLINFOW* info) {
    return std::find_if(d.tools.begin(), d.tools.end(), [&](const Tool& t) {
        return info && t.window == info->hwnd && t.id == info->uId;
    });
}

}  // namespace

LRESULT toolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!find(window)) {
        return 0;
    }
    auto& d = data(window);
    bool isToolTipMessage = message >= WM_USER && message < WM_USER + 100;
    auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
    // Only for these messages is lParam read as a tool record; elsewhere it may be a plain number
    // that must not be followed.
    bool carriesInfo = message == TTM_ADDTOOLW || message == TTM_DELTOOLW ||
                       message == TTM_NEWTOOLRECTW || message == TTM_UPDATETIPTEXTW ||
                       message == TTM_TRACKACTIVATE;
    if (isToolTipMessage) {
        d.log.push_back({message, wParam, carriesInfo ? textOf(info) : std::wstring()});
    }
    switch (message) {
        case TTM_ADDTOOLW:
            if (!info) {
                return FALSE;
            }
            // The text is copied, so the caller's buffer need not outlive the call.
            d.tools.push_back({info->hwnd, info->uId, info->rect, textOf(info), info->uFlags});
            return TRUE;
        case TTM_DELTOOLW:
            if (auto it = findTool(d, info); it != d.tools.end()) {
                d.tools.erase(it);
            }
            return 0;
        case TTM_NEWTOOLRECTW:
            if (auto it = findTool(d, info); it != d.tools.end()) {
                it->rect = info->rect;
            }
            return 0;
        case TTM_UPDATETIPTEXTW:
            if (auto it = findTool(d, info); it != d.tools.end()) {
                it->text = textOf(info);
            }
            return 0;
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(d.tools.size());
        case TTM_ACTIVATE:
            d.active = wParam != 0;
            return 0;
        default:
            return isToolTipMessage ? 0 : DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::detail

namespace winsim {

std::vector<ToolTipMessage> toolTipMessages(HWND toolTip) {
    auto* r = detail::find(toolTip);
    if (!r || !r->control) {
        return {};
    }
    // The cast fails for other kinds of control, which therefore give an empty list.
    auto* d = dynamic_cast<detail::ToolTipData*>(r->control.get());
    return d ? d->log : std::vector<ToolTipMessage>{};
}

}  // namespace winsim
