// Control face of the entities' sub-entities: what getSubentPathsAtGsMarker reports for an
// entity at a graphics marker, and what subentPtr makes for one of its sub-entities. An
// entity with nothing scripted has no sub-entities (eNotApplicable, null).
#pragma once

#include <functional>

#include <sdk/db_entity.h>
#include <sdk/db_subent_path.h>
#include <winsim/call_log.h>

namespace sdksim {

// The paths the entity (by id) reports for sub-entities of type at marker.
void setSubentPaths(const OdDbObjectId& entity, OdDb::SubentType type, OdGsMarker marker,
                    OdDbFullSubentPathArray paths);
// Every query of the entity answers code.
void failSubentPaths(const OdDbObjectId& entity, OdResult code);
// subentPtr of the entity for a path whose sub-entity id is subent: make() (a new entity
// outside any database).
void setSubentEntity(const OdDbObjectId& entity, const OdDbSubentId& subent,
                     std::function<OdDbEntity*()> make);

// "getSubentPathsAtGsMarker" "type 2 marker 7 at (1,2,0)", "subentPtr" "type 2 index 7".
winsim::CallLog& subentityLog();

void resetSubentities();

}  // namespace sdksim
