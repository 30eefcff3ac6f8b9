// Coordinate systems of the current drawing: the world (WCS), the current user coordinate
// system (UCS), an entity's own system (ECS, from its normal by the arbitrary-axis rule) and
// the display system of the current view (DCS: origin at TARGET, Z along VIEWDIR, turned by
// VIEWTWIST about it).
//
// A displacement converts as a vector (no origin shift). The conversions return true on
// success.
#pragma once

#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/resbuf.h>

bool modbUcs2Wcs(const ads_point ucs, ads_point wcs, bool displacement);
bool modbWcs2Ucs(const ads_point wcs, ads_point ucs, bool displacement);
bool modbUcs2Wcs(const OdGePoint3d& ucs, OdGePoint3d& wcs, bool displacement);
bool modbWcs2Ucs(const OdGePoint3d& wcs, OdGePoint3d& ucs, bool displacement);
bool modbUcs2Wcs(const OdGeVector3d& ucs, OdGeVector3d& wcs, bool displacement);
bool modbWcs2Ucs(const OdGeVector3d& wcs, OdGeVector3d& ucs, bool displacement);
// normal: the entity's normal (world); false for a zero normal.
bool modbUcs2Ecs(const OdGePoint3d& ucs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement);
bool modbWcs2Ecs(const OdGePoint3d& wcs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement);
bool modbEcs2Ucs(const OdGePoint3d& ecs, OdGePoint3d& ucs, const OdGeVector3d& normal,
                 bool displacement);

// The axes of the current UCS in world coordinates (unit vectors).
void ucsXDir(OdGeVector3d& direction);
void ucsYDir(OdGeVector3d& direction);
void ucsNormalVector(OdGeVector3d& normal);
// The transform from UCS to world coordinates. Returns 0.
int moedGetCurrentUCS(OdGeMatrix3d& ucs);

// Converts a point or displacement between systems given as result buffers: RTSHORT 0 world,
// 1 UCS, 2 display; RT3DPOINT an entity system by its normal (world). 5100, or -5001 for
// any other system.
int moedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result);
