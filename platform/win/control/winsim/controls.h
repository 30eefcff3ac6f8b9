// Control face of the standard controls.
#pragma once

#include <win/message.h>
#include <string>
#include <vector>

namespace winsim {

// The next `count` messages `message` that reach the control's own procedure fail with
// `result` and change nothing (for example CB_ADDSTRING answering CB_ERRSPACE).
void failControlMessage(HWND control, UINT message, LRESULT result, int count = 1);

// The drop-down list window of a combo box while it is dropped; null otherwise.
HWND comboDropList(HWND combo);

}  // namespace winsim

namespace winsim {

// The clipboard the edit controls copy to and paste from.
std::wstring clipboardText();
void setClipboardText(const std::wstring& text);

// What a tool tip was sent, in order, with the tool's text for the messages that carry one.
struct ToolTipMessage {
    UINT message;
    WPARAM wParam;
    std::wstring text;
};
std::vector<ToolTipMessage> toolTipMessages(HWND toolTip);

}  // namespace winsim
