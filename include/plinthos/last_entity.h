// The last-entity record of the current drawing (a point, a direction and a flag kept in the
// value store under "LAST_ENTITY_POINT", "LAST_ENTITY_DIR" and "LAST_ENTITY_TYPE", document
// scope) with the system variables LASTPOINT and LASTANGLE it updates; and small geometry
// functions: coordinates of a world point set in the user coordinate system, a polygon's
// self-intersection, and the open document of a file.
//
// Conversions between world and user coordinates go through the host's modbWcs2Ucs and
// modbUcs2Wcs.
#pragma once

#include <cstdint>

#include <plinthos/export.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

class MoApDocument;

namespace CCommonFun {

// Stores point (world), direction (world) and the flag (1 for any non-zero type) for the
// current document. With setSysVars also writes LASTPOINT (the point in UCS) and LASTANGLE
// (the direction's angle from the UCS X axis about the UCS normal, in (-pi, pi]). 5100;
// -5001 when the value store is absent or refuses a key or a value (a key registered for
// the application, say); then no system variable is written.
PLINTHOS_API int setLastEntityInfor(const OdGePoint3d& point, const OdGeVector3d& dir, int type,
                                    bool setSysVars);
// Reads the record back (type 1 or 0) and writes LASTPOINT from its point: 5100; 5000 when
// any of the three is not stored (the outputs and LASTPOINT are then left); -5001 when the
// value store is absent.
PLINTHOS_API int getLastEntityInfor(OdGePoint3d& point, OdGeVector3d& dir, int& type);
// LASTPOINT from the pick point of member 0 of the selection, which must have been picked
// (selection method 1): the status of the write; -5003 for a member selected otherwise;
// -5001 when the set or its member description cannot be read or holds no point.
PLINTHOS_API int moUpdateLastPoint(const std::int64_t selection[2]);

// The world point changed in one UCS coordinate and returned: the Z set to z, to the UCS Z of
// from, the X or Y to those of from, or X (isX) or Y to value. The point is left when a
// conversion fails.
PLINTHOS_API OdGePoint3d setPointElevtion(OdGePoint3d& point, double z);
PLINTHOS_API OdGePoint3d setEqualElevtion(OdGePoint3d& point, OdGePoint3d from);
PLINTHOS_API OdGePoint3d setPointX(OdGePoint3d& point, OdGePoint3d from);
PLINTHOS_API OdGePoint3d setPointY(OdGePoint3d& point, OdGePoint3d from);
PLINTHOS_API OdGePoint3d setPointXY(OdGePoint3d& point, double value, bool isX);

// 1 when two segments of the polyline through the points that are not neighbours meet
// (touching counts), the closing segment included when closed is non-zero; else 0 (also for
// fewer than 4 points).
PLINTHOS_API int isSelfInterSect(const OdArray<OdGePoint2d>& points, int closed);

}  // namespace CCommonFun

namespace wyutads {

// The first open document whose file name equals path, case ignored; null for a null path
// or when none does.
PLINTHOS_API MoApDocument* findDwgDoc(const wchar_t* path);

}  // namespace wyutads
