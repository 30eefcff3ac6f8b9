// Control face of modal dialogs: the drivers that run inside DoModal.
#pragma once

#include <win/window.h>
#include <functional>

namespace winsim::modal {

// Runs in DoModal after OnInitDialog and the first paint, with the dialog's window: it may
// inspect the dialog, send input and end it. Each DoModal (nested ones too) takes the next
// driver in the order they were queued; a dialog with none, or that a driver leaves open,
// ends with IDCANCEL.
using Driver = std::function<void(HWND dialog)>;
void queueDriver(Driver driver);
int queuedDrivers();
// How many dialogs ran modally since the reset.
int dialogsRun();
void reset();

}  // namespace winsim::modal
