// The host's screens and boxes: the alert box, the text screen, and whether the next
// command's file prompt shows a dialog.
#pragma once

// Shows the text in a box with an OK button and waits for it. Returns 5100.
int moedAlert(const wchar_t* text);
// Brings the text screen (the command-line history) to the front. Returns 5100.
int moedTextScr();
// Sets whether the next file prompt of a command shows its dialog (non-zero) and returns the
// state it replaces.
int moedInitDialog(int useDialog);
