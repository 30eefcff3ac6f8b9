// The host's system variables. Names are case-insensitive; values cross as result buffers
// of type RTREAL, RTPOINT (2D), RTSHORT, RTSTR, RT3DPOINT or RTLONG.
#pragma once

#include <sdk/resbuf.h>

// Fills value (type and value; the next pointer is left alone). An RTSTR value is a new
// string (odutNewString) that the caller releases. -5001 for an unknown or unreadable
// name, or a null argument.
int moedGetVar(const wchar_t* name, resbuf* value);
// Sets the variable from value: integers (RTSHORT, RTLONG) for an integer variable within
// its range, reals (RTREAL, RTANG, RTORINT) for a real one, points (RTPOINT, RT3DPOINT) for
// a point one, RTSTR for a text one. 5100; -5001 for an unknown, read-only or unwritable
// name, a null argument, or a value of another kind.
int moedSetVar(const wchar_t* name, const resbuf* value);
// The same as moedSetVar.
int moedSetVarEx(const wchar_t* name, const resbuf* value);
