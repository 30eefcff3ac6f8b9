// Value elements as the evaluation makes them: reals and vectors that must be finite, copies
// of result buffers, and the text a value carries as its mark.
#pragma once

#include <memory>

#include <plinthos/calculator.h>

#include "calc/calc_context.h"

namespace calc::detail {

using ValuePtr = std::unique_ptr<CMoElementNum>;

// A new real or vector element in out; an infinite or undefined value is refused with
// "数值溢出", so no operation hands such a value on.
bool makeReal(Context& context, double value, ValuePtr& out);
bool makeVector(Context& context, const OdGePoint3d& value, ValuePtr& out);

// False for a real or a vector with an infinite or undefined coordinate.
bool isFinite(const CMoElementNum& value);

// A copy of one node (its string too); null when the node is null or cannot be made.
resbuf* copyValue(const resbuf* value);

// The text of a real as value marks carry it: decimal, the drawing's precision.
CString realMark(double value);
// The mark of any value: a real, a vector "x,y,z", a text itself; empty for other types.
CString markOf(const resbuf* value);

}  // namespace calc::detail
