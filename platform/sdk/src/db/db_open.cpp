/*
 * Opens database objects by id and converts between ids and two-word entity names. An open first
 * resolves the id to its object, then asks ObjectAccess for the requested mode; entity opens check
 * the class before that. A name holds a stub's address and a tag, and the set of registered stubs
 * decides whether such an address may become an id again.
 */
#include <sdk/db_open.h>

#include <cstdint>
#include <unordered_set>

#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>

#include "failure_plan.h"
#include "object_access.h"
#include "stub_registry.h"

namespace sdk::detail {

namespace {

std::unordered_set<const OdDbStub*>& liveStubs() {
    // The set is allocated on first use and never deleted, so stubs that go away during program
    // exit can still unregister.
    static auto* stubs = new std::unordered_set<const OdDbStub*>;
    return *stubs;
}

// The second word of every entity name.
constexpr std::int64_t kEntityNameTag = 0x454E54;  // "ENT"

}  // namespace

void registerStub(const OdDbStub* stub) {
    liveStubs().insert(stub);
}

void unregisterStub(const OdDbStub* stub) {
    liveStubs().erase(stub);
}

bool isLiveStub(const OdDbStub* stub) {
    return liveStubs().count(stub) != 0;
}

}  // namespace sdk::detail

OdResult sdk::detail::openTarget(const OdDbObjectId& id, OdDbObject*& target) {
    target = nullptr;
    if (id.isNull()) {
        return eNullObjectId;
    }
    OdDbObject* object = id.stub()->object();
    if (!object) {
        return ePermanentlyErased;
    }
    // The planned failure is consulted last, so a null id or a stub without an object keeps its
    // own error code.
    if (const OdResult injected = injectedFailure(sdksim::DbOperation::open, id)) {
        return injected;
    }
    target = object;
    return eOk;
}

OdRxClass* OdDbObjectId::objectClass() const {
    const OdDbObject* object = m_stub ? m_stub->object() : nullptr;
    return object ? object->isA() : nullptr;
}

OdResult oddbOpenOdDbObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased) {
    object = nullptr;
    OdDbObject* target = nullptr;
    if (const OdResult refused = sdk::detail::openTarget(id, target)) {
        return refused;
    }
    const OdResult result = sdk::detail::ObjectAccess::open(target, mode, openErased);
    // The caller's pointer is set only after a successful open; on failure it stays null and there
    // is nothing to close.
    if (result == eOk) {
        object = target;
    }
    return result;
}

OdResult oddbOpenOdDbEntity(OdDbEntity*& entity, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased) {
    entity = nullptr;
    const OdRxClass* cls = id.objectClass();
    // Checking before the open means a wrong class leaves nothing open. A null class passes
    // through, so that the open itself reports eNullObjectId or ePermanentlyErased.
    if (cls && !cls->isDerivedFrom(OdDbEntity::desc())) {
        return eNotThatKindOfClass;
    }
    OdDbObject* object = nullptr;
    const OdResult result = oddbOpenOdDbObject(object, id, mode, openErased);
    entity = static_cast<OdDbEntity*>(object);
    return result;
}

OdResult oddbGetObjectId(OdDbObjectId& id, const ads_name name) {
    id.setNull();
    if (!name || name[1] != sdk::detail::kEntityNameTag) {
        return eInvalidAdsName;
    }
    const auto* stub = reinterpret_cast<const OdDbStub*>(static_cast<std::uintptr_t>(name[0]));
    // The address is only looked up in the set, not dereferenced, so a name whose stub has been
    // unregistered is refused without touching its memory.
    if (!stub || !sdk::detail::isLiveStub(stub)) {
        return eInvalidAdsName;
    }
    id = const_cast<OdDbStub*>(stub);
    return eOk;
}

OdResult oddbGetAdsName(ads_name& name, const OdDbObjectId& id) {
    if (id.isNull()) {
        // Zeroing both words yields a name that oddbGetObjectId rejects, because its second word
        // is not the tag.
        name[0] = name[1] = 0;
        return eNullObjectId;
    }
    name[0] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(id.stub()));
    name[1] = sdk::detail::kEntityNameTag;
    return eOk;
}
