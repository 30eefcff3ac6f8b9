// The host's views: making a view current, finding viewports, updating entities on screen and
// the measures of the command line's units.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/resbuf.h>

class OdDbDatabase;
class OdDbViewTableRecord;
class OdDbViewport;

// Makes the view current: in model space (viewport null) the host's view variables follow it
// (VIEWSIZE the height, VIEWTWIST, VIEWDIR and TARGET, VIEWCTR the centre); in a layout the
// viewport entity (open for write) takes its view. 5100; -5001 for a null view or a viewport
// that is not open for write.
int moedSetCurrentView(const OdDbViewTableRecord* view, OdDbViewport* viewport);
// The viewport entity of the current drawing's paper space with the host's number `number`;
// the null id when there is none.
OdDbObjectId moedViewportIdFromNumber(int number);
// The database's current viewport: the viewport setting "*Active" in model space (TILEMODE on),
// else the current viewport entity of the layout (moedGetCurViewportObjectId). Null id for a
// null database or none.
OdDbObjectId modbGetCurVportId(OdDbDatabase* db);
// The database's viewport setting "*Active"; the null id when there is none.
OdDbObjectId modbGetCurVportTableRecordId(OdDbDatabase* db);
// The viewport the user works in: the one set through the control face, else the current
// drawing's current viewport (modbGetCurVportId). The null id when there is none.
OdDbObjectId moedActiveViewportId();
// Gives the active viewport (a viewport setting or a layout's viewport) the visual style.
// 0; the refusal set through the control face (87: an object on a locked layer); -5001 when
// the active viewport does not open for write or is no viewport.
int modbSetViewportVisualStyle(const OdDbObjectId& visualStyleId);
// Redraws the entity after a change. 5100; -5001 for a null name.
int modbEntUpd(const ads_name name);
// Distance between two points, and the angle of the line from p1 to p2 in the XY plane
// (radians, 0 to 2π).
double moutDistance(const ads_point p1, const ads_point p2);
double moutAngle(const ads_point p1, const ads_point p2);
