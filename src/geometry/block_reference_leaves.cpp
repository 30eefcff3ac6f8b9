// The leaf entities of a block reference.
#include <plinthos/candidate_intersections.h>

#include <sdk/db_block_reference.h>

#include "geometry/entity_kind.h"

namespace {

void collectLeaves(const OdDbBlockReference& reference, OdArray<void*>& entities) {
    OdRxObjectPtrArray pieces;
    if (reference.explode(pieces) != eOk) {
        return;
    }
    for (OdRxObjectPtr& piece : pieces) {
        if (piece.isNull()) {
            continue;
        }
        if (const auto* nested = geometry::detail::kindOf<OdDbBlockReference>(piece.get())) {
            // Its pieces take its place; the nested reference itself goes with the list.
            collectLeaves(*nested, entities);
        } else if (piece->isKindOf(OdDbObject::desc())) {
            entities.append(static_cast<OdDbObject*>(piece.detach()));
        }
    }
}

}  // namespace

namespace wyutads {

void explodeBlockReferenceToSubEntsArray(const OdDbEntity* entity, OdArray<void*>& entities) {
    if (const auto* reference = geometry::detail::kindOf<OdDbBlockReference>(entity)) {
        collectLeaves(*reference, entities);
    }
}

}  // namespace wyutads
