// The input simulator: mouse and keyboard input as the system would deliver it. Mouse input
// goes to the capture window or to the window under the point (after WM_SETCURSOR), keys to the
// focus; every message is posted and pumped, so it passes the PreTranslateMessage walk.
#pragma once

#include <win/input.h>
#include <string_view>

namespace winsim::input {

enum class Button { Left, Right, Middle };

// Moves the pointer to a point in the window's client coordinates. Windows that asked for
// TME_LEAVE and are left behind get WM_MOUSELEAVE.
void moveTo(HWND window, POINT client);
void moveToScreen(POINT screen);
// Button down and up at a point; a second press on the same window within the double-click
// time and distance is a double click where the class has CS_DBLCLKS.
void buttonDown(HWND window, POINT client, Button button = Button::Left);
void buttonUp(HWND window, POINT client, Button button = Button::Left);
void click(HWND window, POINT client, Button button = Button::Left);
void doubleClick(HWND window, POINT client, Button button = Button::Left);
// WM_MOUSEWHEEL to the focus window (or the window under the point when nothing has focus),
// with the point in screen coordinates; `delta` in WHEEL_DELTA units per notch.
void wheel(HWND window, POINT client, int delta);
void keyDown(UINT key);
void keyUp(UINT key);
// Down and up; Return, Escape, Back and Tab also bring their WM_CHAR, as translation would.
void key(UINT key);
// WM_CHAR for each character.
void type(std::wstring_view text);

}  // namespace winsim::input
