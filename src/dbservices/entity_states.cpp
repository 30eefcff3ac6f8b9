// An entity's state: its layer's flags, the reference-edit working set, block-reference
// scaling, class tests, and flat curves.
#include <plinthos/entity_services.h>

#include <cmath>

#include <host/service.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_curve.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>

namespace {

using LayerFlag = bool (OdDbLayerTableRecord::*)() const;

// The flag of the object's layer (1/0), or the failure value.
int layerFlag(const OdDbObject* object, LayerFlag flag, int failure) {
    // The class test comes before the cast because the id overload opens any kind of object. A
    // non-entity becomes null here, gets a null layer id below, and ends in the failure value.
    const auto* entity = object && object->isKindOf(OdDbEntity::desc())
                             ? static_cast<const OdDbEntity*>(object)
                             : nullptr;
    const OdDbObjectId layerId = entity ? entity->layerId() : OdDbObjectId();
    if (layerId.isNull()) {
        return failure;
    }
    OdDbObjectPointer<OdDbLayerTableRecord> layer(layerId, OdDb::kForRead);
    if (!layer) {
        return failure;
    }
    return (layer.get()->*flag)() ? 1 : 0;
}

// The object stays open for read while its layer is looked up, as the pointer overload works on
// the opened object itself.
int layerFlag(const OdDbObjectId& id, LayerFlag flag, int failure) {
    OdDbObjectPointer<OdDbObject> object(id, OdDb::kForRead);
    return object ? layerFlag(object.get(), flag, failure) : failure;
}

int layerFlag(const std::int64_t name[2], LayerFlag flag, int failure) {
    OdDbObjectId id;
    if (!name || oddbGetObjectId(id, name) != eOk) {
        return failure;
    }
    return layerFlag(id, flag, failure);
}

// The current document's reference-edit working set while an edit is active; else null.
CWyRefEditWorkSet* activeWorkSet() {
    // Each link of the chain may be null, and a null at any step carries through to the end. A
    // working set that exists but is not active also counts as none.
    CWySystem* system = CWySystem::instance();
    CWyCommandManager* commands = system ? system->commandManager() : nullptr;
    CWyCommandContext* context = commands ? commands->currentContext() : nullptr;
    CWyRefEditWorkSet* workSet = context ? context->refEditWorkSet() : nullptr;
    return workSet && workSet->isActive() ? workSet : nullptr;
}

}  // namespace

namespace wyutads {

// The caller chooses through dflt what an unreadable object or layer counts as, so passing a value
// other than 0 and 1, such as -1, keeps that case distinct from a real answer.
int isObjLocked(const OdDbObjectId& id, int dflt) {
    return layerFlag(id, &OdDbLayerTableRecord::isLocked, dflt);
}

int isObjLocked(const OdDbObject* object, int dflt) {
    return layerFlag(object, &OdDbLayerTableRecord::isLocked, dflt);
}

int isObjLocked(const std::int64_t name[2], int dflt) {
    return layerFlag(name, &OdDbLayerTableRecord::isLocked, dflt);
}

// Frozen and off have no default parameter: an object or layer that cannot be read gives 0, the
// same as a layer without the flag.
int isObjFrozened(const OdDbObjectId& id) {
    return layerFlag(id, &OdDbLayerTableRecord::isFrozen, 0);
}

int isObjFrozened(const OdDbObject* object) {
    return layerFlag(object, &OdDbLayerTableRecord::isFrozen, 0);
}

int isObjFrozened(const std::int64_t name[2]) {
    return layerFlag(name, &OdDbLayerTableRecord::isFrozen, 0);
}

int isObjOffed(const OdDbObjectId& id) {
    return layerFlag(id, &OdDbLayerTableRecord::isOff, 0);
}

int isObjOffed(const OdDbObject* object) {
    return layerFlag(object, &OdDbLayerTableRecord::isOff, 0);
}

int isObjOffed(const std::int64_t name[2]) {
    return layerFlag(name, &OdDbLayerTableRecord::isOff, 0);
}

// The default is returned only when no reference edit is active. During an edit the answer is a
// definite 1 or 0, whatever dflt is.
int isObjInWorkset(const OdDbObjectId& id, int dflt) {
    CWyRefEditWorkSet* workSet = activeWorkSet();
    return workSet ? (workSet->isInWorkSet(id) ? 1 : 0) : dflt;
}

int isObjInWorkset(const OdDbObject* object, int dflt) {
    return object ? isObjInWorkset(object->objectId(), dflt) : dflt;
}

// Here dflt covers two cases, a name that has no object id and the absence of an active edit.
int isObjInWorkset(const std::int64_t name[2], int dflt) {
    OdDbObjectId id;
    if (!name || oddbGetObjectId(id, name) != eOk) {
        return dflt;
    }
    return isObjInWorkset(id, dflt);
}

// Without a default, 0 means either that no edit is active or that the id is outside the extended
// set; isRefEditting tells the two apart.
int isObjInWorksetExt(const OdDbObjectId& id) {
    CWyRefEditWorkSet* workSet = activeWorkSet();
    return workSet && workSet->isInWorkSetExt(id) ? 1 : 0;
}

bool isRefEditting() {
    return activeWorkSet() != nullptr;
}

// Signs are dropped before comparing, so a mirrored reference scaled (2, -2, 2) is uniform, while
// (1, 1, 2) is not. An entity that is not a block reference gives RTNORM with notUniform false;
// RTERROR means that the id did not open as an entity.
int isNoSameScaleBlockRef(OdDbObjectId id, bool& notUniform) {
    notUniform = false;
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    if (!entity) {
        return RTERROR;
    }
    if (entity->isKindOf(OdDbBlockReference::desc())) {
        const OdGeScale3d scale = static_cast<OdDbBlockReference*>(entity.get())->scaleFactors();
        const double x = std::fabs(scale.sx);
        const double y = std::fabs(scale.sy);
        const double z = std::fabs(scale.sz);
        constexpr double kTolerance = 1e-12;
        // All three pairs are compared because closeness within a tolerance does not carry over: x
        // may be near y and y near z while x and z differ by more than the tolerance.
        notUniform = std::fabs(x - y) >= kTolerance || std::fabs(y - z) >= kTolerance ||
                     std::fabs(x - z) >= kTolerance;
    }
    return RTNORM;
}

// Invalid and erased ids are turned away before the open. The test then passes from id to entity
// to class, and the class overload makes the decision.
bool isKindOfEntitys(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes) {
    if (!id.isValid() || id.isErased()) {
        return false;
    }
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    return entity && isKindOfEntitys(entity.get(), classes);
}

bool isKindOfEntitys(const OdDbEntity* entity, const OdArray<OdRxClass*>& classes) {
    return entity && isKindOfEntitys(entity->isA(), classes);
}

// An empty list means no restriction and accepts any class, but the null check comes first, so a
// null class fails even then. Otherwise one match is enough, and a derived class matches its base.
bool isKindOfEntitys(const OdRxClass* cls, const OdArray<OdRxClass*>& classes) {
    if (!cls) {
        return false;
    }
    if (classes.isEmpty()) {
        return true;
    }
    for (const OdRxClass* candidate : classes) {
        if (cls->isDerivedFrom(candidate)) {
            return true;
        }
    }
    return false;
}

// Bit 1 is set for a class that a line belongs to and bit 2 for one that only an arc belongs to,
// so OdDbLine and OdDbArc together give 3. The line test goes first: a shared base such as
// OdDbCurve sets bit 1 alone.
int IsObjKindof(const OdArray<OdRxClass*>& classes) {
    const OdDbLine line;
    const OdDbArc arc;
    int mask = 0;
    for (const OdRxClass* cls : classes) {
        if (line.isKindOf(cls)) {
            mask |= 1;
        } else if (arc.isKindOf(cls)) {
            mask |= 2;
        }
    }
    return mask;
}

}  // namespace wyutads

namespace CCommonFun {

// The result is 1 when the extents have no width in x or in y, 2 when they have both but the
// enclosed area is almost nothing, and 0 otherwise. A null curve or failed extents also give 0, so
// 0 does not prove that the curve has area.
int getGeomExtentsStatus(OdDbCurve* curve) {
    if (!curve) {
        return 0;
    }
    // The box starts inverted, with its minimum above its maximum, which is the empty state that
    // any added point would replace.
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (curve->getGeomExtents(extents) != eOk) {
        return 0;
    }
    constexpr double kFlat = 1e-10;
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // A line from (0, 5) to (10, 5) has a y range of 0 and returns 1 here. The z range is not
    // looked at.
    if (std::fabs(low.x - high.x) < kFlat || std::fabs(low.y - high.y) < kFlat) {
        return 1;
    }
    double area = 0.0;
    if (curve->getArea(area) == eOk && area < kFlat) {
        return 2;
    }
    return 0;
}

}  // namespace CCommonFun
