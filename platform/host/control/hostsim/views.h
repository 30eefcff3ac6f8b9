// Control face of the host's views (host/views.h).
#pragma once

#include <vector>

#include <sdk/db_object_id.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <winsim/call_log.h>

namespace hostsim {

// What moedSetCurrentView was given: the view's values and the viewport's id (null for none).
struct CurrentViewCall {
    double height = 0.0;
    double width = 0.0;
    double twist = 0.0;
    OdGeVector3d direction;
    OdGePoint3d target;
    OdGePoint2d center;
    bool viewportGiven = false;
    OdDbObjectId viewport;
};
const std::vector<CurrentViewCall>& currentViewCalls();

// What moedActiveViewportId reports; the null id (after a reset) follows the current drawing.
void setActiveViewportId(const OdDbObjectId& id);
// What modbSetViewportVisualStyle answers without changing anything; 0 (after a reset)
// applies the style.
void setViewportVisualStyleRefusal(int result);

// "modbEntUpd" with the entity's handle, "modbSetViewportVisualStyle" with the style's
// handle, in call order.
winsim::CallLog& viewLog();

void resetViews();

}  // namespace hostsim
