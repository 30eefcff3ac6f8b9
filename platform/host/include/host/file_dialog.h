// The host's file dialog, as the commands that read or write a file show it.
#pragma once

#include <sdk/resbuf.h>

// Shows the dialog titled `title`, offering defaultName with the extension ext (without dot)
// and remembering its state under dialogName; flags: 1 to save. 5100 with *result a new chain
// (the caller's, odutRelRb) whose RTSTR node holds the chosen path; -5002 when the user
// cancels; -5001 for a null result pointer. *result is null unless a path is handed out.
//
// On the command line it shows as an input named "moedGetFileNavDialog" with the prompt
// "\n<title> <defaultName>: ": typed text is the chosen path, Enter chooses defaultName,
// statuses pass as they are.
int moedGetFileNavDialog(const wchar_t* title, const wchar_t* defaultName, const wchar_t* ext,
                         const wchar_t* dialogName, int flags, resbuf** result);
