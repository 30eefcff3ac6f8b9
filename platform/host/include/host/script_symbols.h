// The symbols of the host's script (LISP) interpreter for the current document. Names are
// case-insensitive; a symbol holds a result-buffer chain.
#pragma once

#include <sdk/resbuf.h>

// A new copy of the symbol's value in value (the caller's, released with odutRelRb). 5100;
// -5001 for a symbol without value (nil), an empty name or a null argument.
int moedGetSym(const wchar_t* name, resbuf** value);
// Sets the symbol to a copy of the chain; a null chain makes it nil. 5100; -5001 for an
// empty or null name or a chain that cannot be copied.
int moedPutSym(const wchar_t* name, const resbuf* value);
