// Entity ids in the drawing order of the current space, and the transform of an extents box.
//
// The current space's sort table gives the order; without one, handles do (a smaller handle
// is drawn earlier, ids with a 0 handle come after all others). Both in-place sorts are
// stable and give the same result for every input.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_entity.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/od_array.h>

namespace wyutads {

// Sorts ids in place inside a transaction on the current drawing. Nothing for fewer than two
// ids, no current drawing, an invalid current space, or a space that does not open (the
// transaction is aborted then). With a sort table, ids that are not all entities of the
// current space are left as they are.
PLINTHOS_API void sortAarryByDrawOrder(OdArray<OdDbObjectId>& ids);
// The same result with the space opened directly (an exchange sort without a sort table).
PLINTHOS_API void sortAarryByDrawOrder2(OdArray<OdDbObjectId>& ids);
// Appends to sorted (not cleared first) the ids that are entities of the current space, in
// the order of the space's sorted walk; a single id is appended as it is. The walk finds
// them by the id flag 0x1000, which every id of ids carries only for the call.
PLINTHOS_API void sortObjectidAarryByDrawOrder(const OdArray<OdDbObjectId>& ids,
                                               OdArray<OdDbObjectId>& sorted);
// out = the smallest box holding the eight corners of in, each transformed by m.
PLINTHOS_API void transformExtent(const OdGeMatrix3d& m, const OdDbExtents& in, OdDbExtents& out);

}  // namespace wyutads
