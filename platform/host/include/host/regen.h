// Regeneration requests to the host's graphics.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_array.h>

// Regenerates the given objects (all when empty); true when the request was taken.
bool moedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& ids, int mode);
