// Visual styles of the current drawing: the style of the active viewport, names in the
// user's language, the standard styles by type, switching the current viewport to the 2D or
// 3D wireframe style, and whether a style is in use by a viewport.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/gi_visual_style.h>
#include <sdk/od_array.h>
#include <sdk/od_result.h>
#include <sdk/od_string.h>
#include <win/cstring.h>

struct VisualStyle {
    OdString localName;  // the name to show
    OdString name;       // the style's name in the drawing
    OdString comment;    // not read or filled here
    OdGiVisualStyle::Type type = OdGiVisualStyle::k2DWireframe;
    OdDbObjectId id;
    bool internalUseOnly = false;  // copied from the style by getCurrentVisualStyle
    bool standard = false;         // cleared for a type without standard names
};

namespace VisualStyleComn {

// Takes both names from the visual-style dictionary's entry of vs.id (when it has a non-empty
// one), then the name to show from the standard names of vs.type; a type without standard
// names clears vs.standard.
PLINTHOS_API void getVisualStyleName(VisualStyle& vs);
// local = the name to show for a style of that type and name (name itself when none is known).
PLINTHOS_API void translateVisualStyleName2Local(OdGiVisualStyle::Type type, const CString& name,
                                                 CString& local);
// vs takes the active viewport's style (id, type, flag and names). 5100; 5000 when the active
// viewport does not open or is no viewport.
PLINTHOS_API int getCurrentVisualStyle(VisualStyle& vs);
// The first style of the dictionary of that type under the type's standard name.
PLINTHOS_API bool getVSObjIdFromType(OdGiVisualStyle::Type type, OdDbObjectId& id);
// Makes the style the active viewport's; a refusal for a locked layer is shown in a box.
PLINTHOS_API void setViewStyle(OdDbObjectId id);
// Makes the 2D (3D) wireframe style current unless it is. 5100; -5002 in paper space itself
// (with a message); getCurrentVisualStyle's failure.
PLINTHOS_API int vscurrent2D(VisualStyle& vs);
PLINTHOS_API int vscurrent3D(VisualStyle& vs);
// Appends the id of every viewport setting of the current drawing. eOk or the failure.
PLINTHOS_API OdResult getAllViewportTableRecord(OdArray<OdDbObjectId>& ids);
// Appends the id of every entity of the block record. eOk or the failure.
PLINTHOS_API OdResult getAllViewportFromPaperSpaceID(const OdDbObjectId& blockId,
                                                     OdArray<OdDbObjectId>& ids);
// Whether a viewport setting or a layout's viewport shows the style.
PLINTHOS_API bool isUsedbyViewport(const OdDbObjectId& vsId);

}  // namespace VisualStyleComn
