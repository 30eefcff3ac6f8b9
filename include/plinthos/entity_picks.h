// Picks of single objects: entities of allowed classes, nested entities with their block
// transforms, a single pick that also takes a Box window and the caller's keywords, and the
// pick point of a set member. An entity is allowed when its class derives from one of the
// classes given. Refused picks print the caller's message and ask again; the results are
// host statuses.
#pragma once

#include <host/selection.h>
#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_array.h>

class OdRxClass;

namespace wyutads {

// count objects, one per prompt, ids and pick points (UCS) appended: 5100 (at once for
// count < 1); -5002 on cancel, 5000 for an empty answer, -5001 for a pick that hit nothing.
PLINTHOS_API int pickEntitys(const wchar_t* const* prompts, const wchar_t* message, int count,
                             const OdArray<OdRxClass*>& classes, OdDbObjectIdArray& ids,
                             OdGePoint3dArray& points);
// One nested entity: its id, the pick point (UCS), the transform from its coordinates to the
// world and the chain of block references holding it (the caller's, null when not nested).
// Statuses as pickEntitys.
PLINTHOS_API int pickSubEntity(const wchar_t* prompt, const wchar_t* message,
                               const OdArray<OdRxClass*>& classes, OdDbObjectId& id,
                               OdGePoint3d& point, OdGeMatrix3d& transform, resbuf*& containers);
// count nested entities; only a cancel ends early (-5002), anything else but an allowed
// entity asks again.
PLINTHOS_API int pickSubEntitys(const wchar_t* const* prompts, const wchar_t* message, int count,
                                const OdArray<OdRxClass*>& classes, OdDbObjectIdArray& ids,
                                OdGePoint3dArray& points);

}  // namespace wyutads

// A single pick (mode ":S:?:$:K:N-P-B" and the suffix) that also takes "Box" for a window of
// two corners and, through filter, the caller's own words. The set is the caller's on 5100.
// -5003 when the selection is refused and a LISP expression ends; 5000 for an empty answer,
// a number or a word the filter accepts; -5002 on cancel.
PLINTHOS_API int moedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix,
                                const wchar_t* message, ads_name set, const wchar_t* keywords,
                                int (*filter)(const wchar_t*));
PLINTHOS_API int moedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix,
                                const wchar_t* message, ads_name set);

// The pick point (world) and direction of a member, and its graphics marker at full width:
// 5100; 5000 when it was not picked at a point; -5001 for no such member.
PLINTHOS_API int moedGetSelectPoint(const ads_name set, int index, double* point,
                                    double* secondPoint, int* marker);
