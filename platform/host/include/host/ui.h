// The host's user-interface module: start-up of its library, message boxes, image DPI.
#pragma once

#include <win/message_box.h>
#include <win/types.h>

// Initialises the host's user-interface library for the calling module.
void InitMoUiDLL();
// Shows a message box; returns the button the user chose (IDOK, IDYES, ...).
int MoUiMessageBox(const wchar_t* text, const wchar_t* caption, UINT type);
// Horizontal and vertical DPI that images are drawn for.
int NyUiGetImageDPICx();
int NyUiGetImageDPICy();
// A control's nominal pixel size at the current DPI: the size itself until a test switches to 150
// %.
int NyUiGetCtrlDPISize(int size);
