// Views and coordinate transforms: making the current view look at the whole drawing along
// the axis of a coordinate system, copying view state between viewports and view records,
// world-to-display matrices and conversions, testing points against the screen and the
// drawing limits, user/world/entity conversions and measures, layouts and regeneration.
//
// The working database is the one the SDK's host services report; model space counts as
// current when there is none or its TILEMODE flag is on. Display coordinates here are world
// coordinates turned by a rotation: the world-to-plane matrix of the view direction after a
// rotation by the view's twist about it, without translation. No function prints, except
// postRegen's regeneration texts.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

class OdDbUCSTableRecord;
class OdDbViewTableRecord;
class OdDbViewport;
class OdDbViewportTableRecord;

namespace CCommonFun {

// The view looks along the record's Z axis (X × Y) with its X axis to the right (null record:
// SetView()). In model space it fits the drawing's extents into the screen with a margin of
// 5 and is centred on them; in a layout the current viewport (opened for write) gets the view,
// fitted into the viewport with a margin of 0.5.
PLINTHOS_API void SetUCSView(const OdDbUCSTableRecord* ucs);
// Along the Z axis of the matrix's coordinate system, in model space or in the current
// viewport of the layout.
PLINTHOS_API void SetView(const OdGeMatrix3d& ucs);
// Along the current UCS (nothing when the host does not give it).
PLINTHOS_API void SetView();
// Along the world's Z axis.
PLINTHOS_API void SetWCSView();
// In model space: fitted to SCREENSIZE, the target kept (TARGET), the centre on the extents
// unless the drawing is empty.
PLINTHOS_API void SetViewInModelSpace(const OdGeMatrix3d& ucs);
// In the current viewport entity (opened for write), fitted into it with its target kept.
PLINTHOS_API void SetViewInPaperSpace(const OdGeMatrix3d& ucs);

// Copies the view, the UCS and the drawing aids of src to dst through dst's
// OdDbAbstractViewportData extension (whose absence throws OdError_NotThatKindOfClass), with
// the grid-bound-to-limits flag, and sets dst's twist to 0. 5100; -5001 for a null
// viewport, or a source id or number that opens no viewport.
PLINTHOS_API int moCopyVpObjStatus(OdDbViewport* dst, OdDbViewport* src);
PLINTHOS_API int moCopyVpObjStatus(OdDbViewport* dst, OdDbObjectId srcId);
PLINTHOS_API int moCopyVpObjStatus(OdDbViewport* dst, int vpNumber);
// Copies the record's view direction, target, twist, render mode, visual style, grid
// settings and UCS to dst, and turns dst's grid, snap and icon-at-origin on where the record
// has them (never off). 5100; -5001 for a null argument.
PLINTHOS_API int moCopyVpRecdStatus(OdDbViewport* dst, OdDbViewportTableRecord* src);

// Coordinates as the host converts them: 1 with the result, 0 (result untouched) on failure.
PLINTHOS_API int modbUcs2EcsEx(const OdGePoint3d& ucs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                               bool isDisplacement);
PLINTHOS_API int modbUcs2EcsEx(const OdGePoint3d& ucs, OdGePoint2d& ecs, const OdGeVector3d& normal,
                               bool isDisplacement);
PLINTHOS_API int modbWcs2EcsEx(const OdGePoint3d& wcs, OdGePoint2d& ecs, const OdGeVector3d& normal,
                               bool isDisplacement);
// Distance and angle (radians) of two world points, measured in the current UCS.
PLINTHOS_API double moGetDistance(double p1[3], double p2[3]);
PLINTHOS_API double moGetDistance(const OdGePoint3d& p1, const OdGePoint3d& p2);
PLINTHOS_API double moGetUcsAngle(double p1[3], double p2[3]);
PLINTHOS_API double moGetUcsAngle(const OdGePoint3d& p1, const OdGePoint3d& p2);
// a·b/c; 0 when c is 0.
PLINTHOS_API double moMulDiv(double a, double b, double c);

// The layout of the current drawing's current space. 5100; -5001 when the space does not open.
PLINTHOS_API int moGetCurrentLayoutId(OdDbObjectId& id);
// The current layout's plot style table name, copied into storage of the library's own that
// stays valid until the next call. 5100; -5001 when the layout does not open or does not give
// the name.
PLINTHOS_API int moGetCurrentLayoutStyleSheet(const wchar_t*& name);
// mode 2: updates each of the first `count` entities, then (with showMessage) prints that the
// layout (only when the working database has a layout current) and the model are being
// regenerated. Any other mode is the host's moedPostRegen (mode, ids, count).
PLINTHOS_API void postRegen(unsigned long mode, const OdArray<OdDbObjectId>& ids, int count,
                            bool showMessage);
// Has no effect.
PLINTHOS_API void moedPostRedraw(unsigned long mode);

}  // namespace CCommonFun

namespace wyutads {

// Copies src's view into dst: dst's own copyFrom first (a refusal is ignored), then target,
// twist, centre, height, width and view direction one by one.
PLINTHOS_API void ViewPortRecord2viewRecord(const OdDbViewportTableRecord* src,
                                            OdDbViewTableRecord* dst);

// The current view direction (VIEWDIR, turned from UCS to world), normalised. 5100; -5001.
PLINTHOS_API int getCurViewDirection(OdGeVector3d& dir);
// The world-to-display matrix of the viewport's (record's) own view direction and twist.
// 5100; -5001 for a null argument.
PLINTHOS_API int modbGetWcs2DcsMatrix(const OdDbViewport* vp, OdGeMatrix3d& m);
PLINTHOS_API int modbGetWcs2DcsMatrix(const OdDbViewportTableRecord* vp, OdGeMatrix3d& m);
// A world point in display coordinates (the 3 × 3 part of the matrix). 5100, or the matrix's
// status.
PLINTHOS_API int modbWcs2Dcs(const OdDbViewport* vp, double wcs[3], double dcs[3]);
PLINTHOS_API int modbWcs2Dcs(const OdDbViewportTableRecord* vp, double wcs[3], double dcs[3]);
PLINTHOS_API int modbWcs2Dcs(const OdGeMatrix3d& m, double wcs[3], double dcs[3]);
// A UCS point in display coordinates. 5100; -5001.
PLINTHOS_API int modbUcs2Dcs(const OdDbViewport* vp, double ucs[3], double dcs[3]);
PLINTHOS_API int modbUcs2Dcs(const OdDbViewportTableRecord* vp, double ucs[3], double dcs[3]);
// The matrix of the current view: the current viewport setting (TILEMODE 1) or the current
// viewport entity (TILEMODE 0). False for other TILEMODE values or when neither opens.
PLINTHOS_API bool getCurViewWcs2DcsMatrix(OdGeMatrix3d& m);
// The current viewport entity or the current drawing's current viewport setting, opened in
// `mode` for the caller to close; null when it does not open (or is of another class).
PLINTHOS_API OdDbViewport* openCurViewPort(OdDb::OpenMode mode);
PLINTHOS_API OdDbViewportTableRecord* openCurViewPortTableRecord(OdDb::OpenMode mode);
// The world point lies strictly inside the current view's screen; dflt when the view cannot
// be read.
PLINTHOS_API bool isWCSPntInScreen(const OdGePoint3d& wcsPoint, bool dflt);
// With LIMCHECK on, the UCS point lies outside the current space's limits.
PLINTHOS_API bool IsPointExceedLimts(OdGePoint3d point);

}  // namespace wyutads
