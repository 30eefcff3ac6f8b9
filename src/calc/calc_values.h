// Values as the evaluation makes them: reals and vectors that must be finite, each with the
// text a value carries as its mark; copies of result buffers.
#pragma once

#include <plinthos/calculator.h>

#include "calc/calc_context.h"

namespace calc::detail {

// A new real or vector in out with its mark; an infinite or undefined value is refused with
// "数值溢出", so no operation hands such a value on.
bool makeReal(Context& context, double value, Value& out);
bool makeVector(Context& context, const OdGePoint3d& value, Value& out);

// A value of the buffer's type, owned by the list from now on: a real or a vector as plain
// numbers, any other type kept in the buffer. The mark is the buffer's (markOf).
void takeBuffer(Context& context, resbuf* buffer, Value& out);

// False for a real or a vector with an infinite or undefined coordinate.
bool isFinite(const CMoElementNum& value);

// A copy of one node (its string too); null when the node is null or cannot be made.
resbuf* copyValue(const resbuf* value);
// A new buffer holding the value (the buffer itself for a buffer value); null when it cannot
// be made.
resbuf* bufferOf(const Value& value);

// The text of a real as value marks carry it: decimal, the drawing's precision.
CString realMark(double value);
// The mark of any value: a real, a vector "x,y,z", a text itself; empty for other types.
CString markOf(const resbuf* value);

}  // namespace calc::detail
