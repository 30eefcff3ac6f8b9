// Control face of the current UCS. The view (display system) follows the system variables
// VIEWDIR (UCS), VIEWTWIST and TARGET (UCS).
#pragma once

#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <winsim/call_log.h>

namespace hostsim {

// origin and axes in world coordinates; the Y axis is made perpendicular to the X axis and
// both are normalised. Also sets UCSORG, UCSXDIR and UCSYDIR.
void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
void setWorldUcs();

// Every conversion of the code under test: "modbUcs2Wcs", "moedTrans", ... with the input,
// the flag and the result, e.g. "(1,2,3) point -> (11,22,33)".
winsim::CallLog& coordinatesLog();

void resetCoordinates();

}  // namespace hostsim
