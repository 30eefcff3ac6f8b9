// The order of entities without a sort table.
#pragma once

#include <sdk/db_object_id.h>

namespace wyutads::detail {

// Draw order by handle: a comes before b when a's handle is not 0 and b's is 0 or greater.
// A strict weak ordering: all ids with handle 0 are equivalent, after every other.
bool drawnEarlierByHandle(const OdDbObjectId& a, const OdDbObjectId& b);

}  // namespace wyutads::detail
