// Sub-entity queries of entities, answered from what the control face scripted.
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <sdk/db_entity.h>
#include <sdk/db_subent_path.h>
#include <win/format.h>

#include "sdksim/subentities.h"

namespace {

// The scripted answers for one entity. A failure code other than eOk overrides the paths but does
// not affect the makers.
struct SubentScript {
    std::map<std::pair<int, OdGsMarker>, OdDbFullSubentPathArray> paths;  // by type, marker
    OdResult failure = eOk;
    std::vector<std::pair<OdDbSubentId, std::function<OdDbEntity*()>>> makers;
};

std::map<OdDbObjectId, SubentScript>& scripts() {
    static std::map<OdDbObjectId, SubentScript> table;
    return table;
}

// Looks up with find rather than the index operator, so that asking about an unscripted entity
// does not create an empty script and change later answers.
const SubentScript* scriptOf(const OdDbObjectId& id) {
    if (id.isNull()) {
        return nullptr;
    }
    auto it = scripts().find(id);
    return it == scripts().end() ? nullptr : &it->second;
}

// The %g format drops trailing zeros and keeps six significant digits, so 2.50 is logged as 2.5.
std::wstring number(double value) {
    return win::format(L"%g", value);
}

}  // namespace

OdResult OdDbEntity::getSubentPathsAtGsMarker(
    OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d& pickPoint,
    const OdGeMatrix3d& /*viewXform*/, OdDbFullSubentPathArray& subentPaths,
    const OdDbObjectIdArray* /*entAndInsertStack*/) const {
    assertReadEnabled();
    // The call is logged before the script is consulted, so queries that fail are recorded too.
    // Type 1, marker 4 and point (2.5, 0, 1) give "type 1 marker 4 at (2.5,0,1)".
    sdksim::subentityLog().add("getSubentPathsAtGsMarker",
                               L"type " + std::to_wstring(type) + L" marker " +
                                   std::to_wstring(gsMark) + L" at (" + number(pickPoint.x) + L"," +
                                   number(pickPoint.y) + L"," + number(pickPoint.z) + L")");
    const SubentScript* script = scriptOf(objectId());
    if (!script) {
        return eNotApplicable;
    }
    if (script->failure != eOk) {
        return script->failure;
    }
    auto it = script->paths.find({type, gsMark});
    // An entity with a script but no entry for this type and marker gets eInvalidInput; one with
    // no script at all got eNotApplicable above.
    if (it == script->paths.end()) {
        return eInvalidInput;
    }
    // Paths are appended and the caller's array is not cleared: two paths already there plus three
    // scripted ones make five.
    for (const OdDbFullSubentPath& path : it->second) {
        subentPaths.push_back(path);
    }
    return eOk;
}

OdSmartPtr<OdDbEntity> OdDbEntity::subentPtr(const OdDbFullSubentPath& path) const {
    assertReadEnabled();
    const OdDbSubentId& subent = path.subentId();
    sdksim::subentityLog().add("subentPtr", L"type " + std::to_wstring(subent.type()) + L" index " +
                                                std::to_wstring(subent.index()));
    const SubentScript* script = scriptOf(objectId());
    if (!script) {
        return OdDbEntityPtr();
    }
    // Makers are tried in the order they were added, and the first match wins.
    for (const auto& [id, make] : script->makers) {
        if (id == subent) {
            // The maker runs on each request, and the smart pointer attaches to the entity it
            // returns.
            return OdDbEntityPtr(make(), kOdRxObjAttach);
        }
    }
    return OdDbEntityPtr();
}

namespace sdksim {

void setSubentPaths(const OdDbObjectId& entity, OdDb::SubentType type, OdGsMarker marker,
                    OdDbFullSubentPathArray paths) {
    // Setting the same type and marker again replaces the earlier paths. An empty array still
    // counts as an entry, so the query then returns eOk and adds nothing.
    scripts()[entity].paths[{type, marker}] = std::move(paths);
}

void failSubentPaths(const OdDbObjectId& entity, OdResult code) {
    // Passing eOk lifts an earlier failure, and paths scripted before it answer again. The call
    // also creates a script for an entity that had none.
    scripts()[entity].failure = code;
}

void setSubentEntity(const OdDbObjectId& entity, const OdDbSubentId& subent,
                     std::function<OdDbEntity*()> make) {
    scripts()[entity].makers.emplace_back(subent, std::move(make));
}

winsim::CallLog& subentityLog() {
    static winsim::CallLog log;
    return log;
}

// Scripts and log are static and outlive any single entity, so both are emptied here to keep one
// run's answers and calls out of the next.
void resetSubentities() {
    scripts().clear();
    subentityLog().clear();
}

}  // namespace sdksim
