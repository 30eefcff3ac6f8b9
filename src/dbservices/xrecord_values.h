// One typed value of an extended record's chain, passed to and from a caller's untyped
// buffer by the kind of its group code.
#pragma once

#include <cstddef>

#include <plinthos/export.h>
#include <sdk/resbuf.h>

namespace wyutads::detail {

// Copies the value of the chain's first item of type groupCode into value (valueBytes
// long): 8-byte double, 32-bit integer, a 16-bit integer widened to 32 bits, the text with
// its terminator, or three doubles. False when there is no such item, its kind is another,
// or the value does not fit.
bool readItemValue(const resbuf* chain, int groupCode, void* value, std::size_t valueBytes);

// Whether values of this code pass through the buffers at all.
bool isTypedValueCode(int groupCode);

// Sets the chain's first item of type groupCode from value (a double, a 32-bit integer, a
// 16-bit integer, a terminated wide string or three doubles), or appends a new item at the
// end. A replaced text goes with its node, released by odutRelRb. False, chain unchanged,
// for a code whose kind is another or when memory is short.
bool writeItemValue(resbuf*& chain, int groupCode, const void* value);

}  // namespace wyutads::detail
