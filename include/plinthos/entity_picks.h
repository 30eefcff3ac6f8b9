// Picks of single objects: entities of allowed classes, nested entities with their block
// transforms, a single pick that also takes a Box window and the caller's keywords, and the
// pick point of a set member. An entity is allowed when its class derives from one of the
// classes given. Refused picks print the caller's message and ask again; the results are
// host statuses.
#pragma once

#include <host/selection.h>
#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/db_subent_path.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

class OdDbEntity;
class OdRxClass;
class RxSelectSet;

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

// The part of entity at the graphics marker as a new entity (sub, the caller's): the entity
// itself when allowed, else its edge there, else a 2D or 3D polyline's segment at the pick.
// 5100; -5003 when the part is not allowed or there is none; -5001 when it cannot be made.
PLINTHOS_API int moGetSubEntityByGsMark(OdDbEntity* entity, OdDbEntity*& sub, long long marker,
                                        const OdGePoint3d& pickPoint,
                                        const OdArray<OdRxClass*>& classes);
// The segment of a 2D or 3D polyline nearest pickPoint along the view direction, as a new
// line or arc outside any database (the caller's); null when there is none or it is not of
// an allowed class.
PLINTHOS_API OdDbEntity* ConstructObj(OdDbEntity* polyline, OdGePoint3d pickPoint,
                                      const OdArray<OdRxClass*>& classes);
// The picked part of the set's first member, transformed into the world (sub, the
// caller's), with its pick point and direction, its full graphics marker and, in
// nestedPath, the nesting path (innermost first; the member alone when not nested). 5100;
// 5000 for a reference picked without nesting; -5003 and -5001 as moGetSubEntityByGsMark.
PLINTHOS_API int moSelSubPathEntity(const RxSelectSet& set, const OdArray<OdRxClass*>& classes,
                                    OdDbObjectId& id, OdDbEntity*& sub, OdGePoint3d& pickPoint,
                                    OdGeVector3d& pickDirection, long long& marker,
                                    OdDbObjectIdArray* nestedPath);
// Asks (through set) until a part of an allowed class is picked: 5100 with sub (the
// caller's), its pick point, id and marker; a part picked inside a layout viewport is
// turned into paper space (throughViewport, scale the negative viewport scale). path, when
// given, gets the part's full path appended. -5001 when sub is not null on entry; -5002 on
// cancel; 5000 for an empty answer. PICKADD is 0 while it asks.
PLINTHOS_API int moSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes,
                                    const wchar_t* invalidMessage, const wchar_t* emptyMessage,
                                    OdDbEntity*& sub, OdGePoint3d& pickPoint, OdDbObjectId& id,
                                    long long& marker, bool& throughViewport, double& scale,
                                    RxSelectSet& set, OdDbFullSubentPath* path, bool reportRays);
// The same with a set of its own: single selection of viewport entities.
PLINTHOS_API int moSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes,
                                    const wchar_t* invalidMessage, const wchar_t* emptyMessage,
                                    OdDbEntity*& sub, OdGePoint3d& pickPoint, OdDbObjectId& id,
                                    long long& marker, bool& throughViewport, double& scale,
                                    OdDbFullSubentPath* path, bool reportRays);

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
