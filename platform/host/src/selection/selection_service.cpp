/*
 * Provides the per-document selection services and the pool entries through which a selection
 * set's members are read. A selection goes from ssget to runSelection. Queries on an entry go back
 * to the registry by serial on each call, so an entry shows later changes to its set and acts as
 * empty once the set is freed. Services and entries are owned by one shared state, and the
 * pointers handed out last until resetSelectionService replaces it.
 */
#include <host/selection_service.h>

#include <cwchar>
#include <map>
#include <memory>

#include <host/documents.h>

#include "command_line/session.h"
#include "hostsim/selection_sets.h"
#include "selection/selection_registry.h"

namespace hostsim::detail {

namespace {

// The maps hold unique_ptr, so a pointer already handed out stays valid while further services or
// entries are added.
struct ServiceState {
    std::map<MoApDocument*, std::unique_ptr<CWySSGet>> services;
    std::map<MoApDocument*, bool> nested;
    std::map<std::int64_t, std::unique_ptr<CWySelectSetEntry>> entries;
};

ServiceState& state() {
    static ServiceState s;
    return s;
}

// Returns null for a freed set and for an index outside 0 to size - 1. The result points into the
// members vector, so it must not be kept across a change to the set.
const SelectedObject* memberOf(std::int64_t serial, int index) {
    Name name{serial, kSetTag};
    const SelectionSetRecord* record = findSet(name.data());
    if (!record || index < 0 || static_cast<std::size_t>(index) >= record->members.size()) {
        return nullptr;
    }
    return &record->members[static_cast<std::size_t>(index)];
}

}  // namespace

// An entity name holds the address of its object's stub, as the drawing SDK hands names out.
OdDbObjectId idOfName(const Name& name) {
    return OdDbObjectId(reinterpret_cast<OdDbStub*>(static_cast<std::intptr_t>(name[0])));
}

// Destroys the services and entries, so pointers from gSSGet and CWySelectSetPool::find dangle
// afterwards. The nested modes go with them.
void resetSelectionService() {
    state() = ServiceState{};
}

}  // namespace hostsim::detail

using hostsim::detail::memberOf;

// The flags, the preview and the nested mode only become log text here: flags 0x12 with a preview
// gives " flags=0x00000012 preview". The eight digits and the terminator fit the buffer of 16.
int CWySSGet::ssget(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
                    ads_name set, unsigned int flags, MoSelectionPreview* preview) {
    wchar_t hex[16];
    std::swprintf(hex, 16, L"%08X", flags);
    std::wstring extra = L" flags=0x" + std::wstring(hex) + (preview ? L" preview" : L"") +
                         (isNestedMode() ? L" nested" : L"");
    return hostsim::detail::runSelection("CWySSGet::ssget", mode, p1, p2, filter, set, extra);
}

// A document without an entry gets one here with the value false, so nested mode is off until it
// is set.
bool CWySSGet::isNestedMode() const {
    return hostsim::detail::state().nested[m_document];
}

void CWySSGet::setNestedMode(bool on) {
    hostsim::selectionLog().add("CWySSGet::setNestedMode", on ? L"on" : L"off");
    hostsim::detail::state().nested[m_document] = on;
}

// Copies the members, so freeing or changing the set later leaves the previous selection as it
// was. An unknown set gives RTERROR and keeps the old previous selection.
int CWySSGet::setPrevious(const ads_name set) {
    const auto* record = hostsim::detail::findSet(set);
    int status = record ? RTNORM : RTERROR;
    if (record) {
        hostsim::detail::selectionState().previous = record->members;
    }
    hostsim::selectionLog().add("CWySSGet::setPrevious",
                                hostsim::detail::nameText(set) + L" -> " + std::to_wstring(status));
    return status;
}

// A null document means the current one, and the result is null if there is none. Repeated calls
// for a document return the same service.
CWySSGet* gSSGet(MoApDocument* document) {
    MoApDocument* target = document ? document : moDocManagerPtr()->curDocument();
    if (!target) {
        return nullptr;
    }
    auto& service = hostsim::detail::state().services[target];
    if (!service) {
        service = std::make_unique<CWySSGet>(target);
    }
    return service.get();
}

int CWySelectSetEntry::length() const {
    hostsim::Name name{m_serial, hostsim::detail::kSetTag};
    const auto* record = hostsim::detail::findSet(name.data());
    return record ? static_cast<int>(record->members.size()) : 0;
}

// The outputs are written only on RTNORM.
int CWySelectSetEntry::selectionMethod(int index, int& method, bool& nested) const {
    const auto* member = memberOf(m_serial, index);
    if (!member) {
        return RTERROR;
    }
    method = member->method;
    nested = !member->nestedPath.empty();
    return RTNORM;
}

bool CWySelectSetEntry::isNested(int index) const {
    const auto* member = memberOf(m_serial, index);
    return member && !member->nestedPath.empty();
}

int CWySelectSetEntry::objectId(int index, OdDbObjectId& id) const {
    const auto* member = memberOf(m_serial, index);
    if (!member) {
        return RTERROR;
    }
    id = hostsim::detail::idOfName(member->name);
    return RTNORM;
}

// Lists the containers in stored order and then the entity itself: containers A and B around
// entity E give A, B, E. A member that is not nested gives RTERROR and leaves both outputs alone.
int CWySelectSetEntry::nestedPath(int index, OdDbObjectIdArray& path,
                                  OdGeMatrix3d& transform) const {
    const auto* member = memberOf(m_serial, index);
    if (!member || member->nestedPath.empty()) {
        return RTERROR;
    }
    path.clear();
    for (const auto& name : member->nestedPath) {
        path.push_back(hostsim::detail::idOfName(name));
    }
    path.push_back(hostsim::detail::idOfName(member->name));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            transform.entry[r][c] = member->transform[r][c];
        }
    }
    return RTNORM;
}

// A member that was not picked by a point still gives RTNORM, with both arrays emptied.
int CWySelectSetEntry::pickPoints(int index, OdGePoint3dArray& points,
                                  OdGeVector3dArray& directions) const {
    const auto* member = memberOf(m_serial, index);
    if (!member) {
        return RTERROR;
    }
    points.clear();
    directions.clear();
    if (member->picked) {
        const auto& p = member->pickPoint;
        const auto& d = member->pickDirection;
        points.push_back(OdGePoint3d(p[0], p[1], p[2]));
        directions.push_back(OdGeVector3d(d[0], d[1], d[2]));
    }
    return RTNORM;
}

// Entries are keyed by serial, so repeated calls for a live set return the same pointer. The entry
// outlives the set, but find returns null once the set is freed.
CWySelectSetEntry* CWySelectSetPool::find(const ads_name set) {
    if (!hostsim::detail::findSet(set)) {
        return nullptr;
    }
    auto& entry = hostsim::detail::state().entries[set[0]];
    if (!entry) {
        entry = std::make_unique<CWySelectSetEntry>(set[0]);
    }
    return entry.get();
}

CWySelectSetPool* zOdSSPool() {
    static CWySelectSetPool pool;
    return &pool;
}
