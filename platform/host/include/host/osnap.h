// The object snap the host found for the point being entered.
#pragma once

#include <cstdint>

#include <sdk/db_object_id.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_array.h>
#include <sdk/osnap_mode.h>

// Fills the snap mode, the snapped point and the path of the snapped object; false when no
// object snap applies.
bool moedOsnapPointRef(OdDb::OsnapMode& osnapType, OdGePoint3d& point, OdArray<OdDbObjectId>& ids,
                       OdArray<OdArray<OdDbObjectId>>& nestedIds, OdArray<std::int64_t>& gsMarkers,
                       OdArray<OdGeMatrix3d>& transforms);
