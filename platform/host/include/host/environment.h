// The host's environment values: named settings of the host (its support-file search path
// "MORL", its driver path "MORLDRV", ...), kept apart from the process's environment.
#pragma once

// Copies the value into the caller's buffer of `length` characters (terminator included):
// 5100; -5001 for an unknown name, a null argument, or a value that does not fit (the buffer
// then holds the empty text).
int moedGetEnv(const wchar_t* name, wchar_t* value, int length);
