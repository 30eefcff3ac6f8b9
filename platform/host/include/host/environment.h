// The host's own environment values (search paths and the like), which are not the process
// environment. Names are case-insensitive.
#pragma once

// Copies the value with its terminator into value: 5100. -5001, with value emptied when it
// has room, for an unknown or empty name, a null argument, or a value that does not fit into
// length characters (a path list is never handed out cut).
int moedGetEnv(const wchar_t* name, wchar_t* value, int length);
