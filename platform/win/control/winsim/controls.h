// Control face of the standard controls.
#pragma once

#include <win/message.h>

namespace winsim {

// The next `count` messages `message` that reach the control's own procedure fail with
// `result` and change nothing (for example CB_ADDSTRING answering CB_ERRSPACE).
void failControlMessage(HWND control, UINT message, LRESULT result, int count = 1);

// The drop-down list window of a combo box while it is dropped; null otherwise.
HWND comboDropList(HWND combo);

}  // namespace winsim
