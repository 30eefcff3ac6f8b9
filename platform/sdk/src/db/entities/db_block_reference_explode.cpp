// Exploding a block reference: copies of its block's entities, placed by its transform.
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>

#include "../object_access.h"
#include "../curves/curve_support.h"

namespace {

// A circle or arc as the ellipse it becomes under a transform that does not keep circles.
OdRxObjectPtr asEllipse(const OdDbEntity& entity) {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    double start = 0.0;
    double end = sdk::detail::kTwoPi;
    if (const auto* circle = OdDbCircle::cast(&entity).get()) {
        center = circle->center();
        normal = circle->normal();
        radius = circle->radius();
    } else if (const auto* arc = OdDbArc::cast(&entity).get()) {
        center = arc->center();
        normal = arc->normal();
        radius = arc->radius();
        start = arc->startAngle();
        end = start + arc->totalAngle();
    } else {
        return OdRxObjectPtr();
    }
    auto* ellipse = new OdDbEllipse(center, normal, normal.perpVector() * radius, 1.0, start, end);
    sdk::detail::copyEntityTraits(entity, *ellipse);
    return sdk::detail::owned(ellipse);
}

// Places a copy; what the transform cannot take is replaced by its ellipse or broken into
// its pieces, which are placed in turn.
void place(OdRxObjectPtr copy, const OdGeMatrix3d& transform, OdRxObjectPtrArray& entities) {
    auto* entity = static_cast<OdDbEntity*>(copy.get());
    if (entity->transformBy(transform) == eOk) {
        entities.append(copy);
        return;
    }
    if (OdRxObjectPtr ellipse = asEllipse(*entity); !ellipse.isNull()) {
        place(ellipse, transform, entities);
        return;
    }
    OdRxObjectPtrArray pieces;
    if (entity->explode(pieces) == eOk) {
        for (const OdRxObjectPtr& piece : pieces) {
            place(piece, transform, entities);
        }
    }
}

}  // namespace

OdResult OdDbBlockReference::explode(OdRxObjectPtrArray& entities) const {
    assertReadEnabled();
    const sdk::detail::NotifyOpen block(blockTableRecord());
    const auto* record = block.as<OdDbBlockTableRecord>();
    if (!record) {
        return eInvalidInput;
    }
    const OdGeMatrix3d transform = blockTransform();
    for (const OdDbObjectId& id : record->entityIds()) {
        const sdk::detail::NotifyOpen member(id);
        const auto* entity = member.as<OdDbEntity>();
        if (!entity) {
            continue;  // erased, or not an entity
        }
        OdRxObjectPtr copy = entity->clone();
        if (!copy.isNull() && copy->isKindOf(OdDbEntity::desc())) {
            place(copy, transform, entities);
        }
    }
    return eOk;
}
