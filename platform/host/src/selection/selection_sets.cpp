// The selection-set registry and the moedSS* functions other than moedSSGet.
#include <host/selection.h>

#include <sdk/db_entity_name.h>

#include "command_line/session.h"
#include "hostsim/selection_sets.h"
#include "selection/selection_registry.h"

namespace hostsim::detail {

SelectionState& selectionState() {
    static SelectionState state;
    return state;
}

// Serials start at 1 and are not reused before resetSelection, so a freed name cannot come to mean
// a newer set. They also keep a set's name apart from the null name (0, 0).
Name makeSet(std::vector<SelectedObject> members, std::string madeBy) {
    auto& state = selectionState();
    std::int64_t serial = state.nextSerial++;
    state.live[serial] = SelectionSetRecord{std::move(members), std::move(madeBy)};
    return {serial, kSetTag};
}

// The tag is checked first, so a name whose first value happens to equal a serial is not taken for
// a set. The pointer stays good while other sets come and go, because map nodes do not move, but
// it ends when this set is freed.
SelectionSetRecord* findSet(const std::int64_t* name) {
    if (!name || name[1] != kSetTag) {
        return nullptr;
    }
    auto& live = selectionState().live;
    auto it = live.find(name[0]);
    return it == live.end() ? nullptr : &it->second;
}

std::wstring nameText(const std::int64_t* name) {
    if (!name) {
        return L"(null)";
    }
    return L"(" + std::to_wstring(name[0]) + L"," + std::to_wstring(name[1]) + L")";
}

// b must not be null; callers check it first.
bool sameEntity(const Name& a, const std::int64_t* b) {
    return a[0] == b[0] && a[1] == b[1];
}

// Records one failure for each set still live and leaves the sets in place, so a second call would
// report them again.
void reportUnfreedSelectionSets() {
    for (const auto& [serial, record] : selectionState().live) {
        Name name{serial, kSetTag};
        recordFailure("selection set " + utf8(nameText(name.data())) + " made by " + record.madeBy +
                      " with " + std::to_string(record.members.size()) +
                      " members was never freed");
    }
}

namespace {

resbuf* node(int type) {
    return odutNewRb(type);
}

// Appends nodes to a chain; remembers a failed allocation.
struct ChainBuilder {
    resbuf* head = nullptr;
    // Address of the link that the next node goes into. Starting at head means the first node
    // needs no special case. It points into the builder itself, so a copied builder would still
    // write to the original's head.
    resbuf** tail = &head;
    // Stays set once an allocation fails; later adds then do nothing, so a chain with a gap in it
    // is never returned.
    bool failed = false;

    resbuf* add(int type) {
        if (failed) {
            return nullptr;
        }
        resbuf* rb = node(type);
        if (!rb) {
            failed = true;
            return nullptr;
        }
        *tail = rb;
        tail = &rb->rbnext;
        return rb;
    }
    void addShort(short v) {
        if (resbuf* rb = add(RTSHORT)) {
            rb->resval.rint = v;
        }
    }
    void addName(const Name& n) {
        if (resbuf* rb = add(RTENAME)) {
            rb->resval.rlname[0] = n[0];
            rb->resval.rlname[1] = n[1];
        }
    }
    void addPoint(double x, double y, double z) {
        if (resbuf* rb = add(RT3DPOINT)) {
            rb->resval.rpoint[0] = x;
            rb->resval.rpoint[1] = y;
            rb->resval.rpoint[2] = z;
        }
    }
    // Passes the chain to the caller, who must release it. After a failure the nodes built so far
    // are released here and the result is null.
    resbuf* take() {
        if (failed) {
            odutRelRb(head);
            return nullptr;
        }
        return head;
    }
};

}  // namespace

// Builds method, name, nested flag and marker, then the optional parts. For entity E inside
// containers A and B the order is method, A, 1, marker, point, direction, B, E and four matrix
// columns. A plain member that was not picked ends after the marker. The outermost name comes
// first, so a nested entity's own name appears only later in the chain.
resbuf* memberChain(const SelectedObject& member, bool marker32) {
    ChainBuilder chain;
    bool nested = !member.nestedPath.empty();
    chain.addShort(static_cast<short>(member.method));
    chain.addName(nested ? member.nestedPath.front() : member.name);
    chain.addShort(nested ? 1 : 0);
    if (marker32) {
        if (resbuf* rb = chain.add(RTLONG)) {
            rb->resval.rlong = member.marker;
        }
    } else {
        // The cast keeps the low 16 bits: a marker of 70000 is stored as 4464. The RTLONG form
        // above avoids this.
        chain.addShort(static_cast<short>(member.marker));
    }
    // A nested member gets the point and direction even if it was not picked, so the rest of its
    // path begins at the seventh node either way.
    if (member.picked || nested) {
        const Point& p = member.pickPoint;
        const Point& d = member.pickDirection;
        chain.addPoint(p[0], p[1], p[2]);
        chain.addPoint(d[0], d[1], d[2]);
    }
    if (nested) {
        // Starts at 1 because the first container was already written as the second node.
        for (std::size_t i = 1; i < member.nestedPath.size(); ++i) {
            chain.addName(member.nestedPath[i]);
        }
        chain.addName(member.name);
        const Matrix& m = member.transform;
        // Writes the matrix by columns, the top three rows of each as a point. The bottom row is
        // left out.
        for (int column = 0; column < 4; ++column) {
            chain.addPoint(m[0][column], m[1][column], m[2][column]);
        }
    }
    return chain.take();
}

}  // namespace hostsim::detail

namespace hostsim {

using detail::findSet;
using detail::nameText;
using detail::selectionState;

// The map is ordered by serial, so the names come in the order the sets were made.
std::vector<Name> liveSelectionSets() {
    std::vector<Name> names;
    for (const auto& entry : selectionState().live) {
        names.push_back({entry.first, detail::kSetTag});
    }
    return names;
}

// Returns a copy. An unknown set and an empty one both give an empty vector.
std::vector<SelectedObject> selectionMembers(const Name& set) {
    const auto* record = findSet(set.data());
    return record ? record->members : std::vector<SelectedObject>{};
}

// The set counts as live like one made by moedSSAdd, so it must be freed too or
// reportUnfreedSelectionSets names it.
Name makeSelectionSet(std::vector<SelectedObject> members) {
    return detail::makeSet(std::move(members), "the test");
}

void setPickfirst(std::vector<SelectedObject> members) {
    selectionState().pickfirst = std::move(members);
}

const std::vector<SelectedObject>& pickfirst() {
    return selectionState().pickfirst;
}

void setGripSet(std::vector<SelectedObject> members) {
    selectionState().gripSet = std::move(members);
}

const std::vector<SelectedObject>& previousSelection() {
    return selectionState().previous;
}

winsim::CallLog& selectionLog() {
    static winsim::CallLog calls;
    return calls;
}

// Serials start again at 1, so the pool entries, which are keyed by serial, must be dropped in the
// same step; otherwise an old entry would show a new set. Live sets vanish without a report, so
// reportUnfreedSelectionSets has to run before this.
void resetSelection() {
    selectionState() = detail::SelectionState{};
    detail::resetSelectionService();
    selectionLog().clear();
}

}  // namespace hostsim

namespace {

using hostsim::detail::findSet;
using hostsim::detail::nameText;

// Returns the status it logs, so each exit of a function can log and return in one statement.
int logged(const char* function, const std::wstring& arguments, int status) {
    hostsim::selectionLog().add(function, arguments + L" -> " + std::to_wstring(status));
    return status;
}

// A null pointer and the name (0, 0) both count as null.
bool isNull(const std::int64_t* name) {
    return !name || (name[0] == 0 && name[1] == 0);
}

}  // namespace

// Moves the serial from live to freed, which is how a second free is told from a name that never
// was a set. Freeing serial 3 twice gives RTNORM, then RTERROR with "set freed twice".
int moedSSFree(const ads_name set) {
    auto& state = hostsim::detail::selectionState();
    if (findSet(set)) {
        state.live.erase(set[0]);
        state.freed.insert(set[0]);
        return logged("moedSSFree", nameText(set), RTNORM);
    }
    // Freeing a null name gives RTERROR and a log line but is not recorded as a failure.
    if (!isNull(set)) {
        bool twice = set[1] == hostsim::detail::kSetTag && state.freed.count(set[0]) != 0;
        hostsim::recordFailure("moedSSFree of " + hostsim::utf8(nameText(set)) +
                               (twice ? ": set freed twice" : ": no selection set of that name"));
    }
    return logged("moedSSFree", nameText(set), RTERROR);
}

// A null set asks for a new one, which is empty if the entity is null too. With an existing set,
// the entity is added unless it is already a member, and both cases give RTNORM and the same set
// name in result.
int moedSSAdd(const ads_name entity, const ads_name set, ads_name result) {
    // The text is built before result is written, because a caller may pass the same array as set
    // and result.
    std::wstring arguments = nameText(entity) + L" " + nameText(set);
    if (!result) {
        return logged("moedSSAdd", arguments, RTERROR);
    }
    if (isNull(set)) {
        std::vector<hostsim::SelectedObject> members;
        if (!isNull(entity)) {
            members.push_back(hostsim::windowed({entity[0], entity[1]}, 0));
        }
        hostsim::Name made = hostsim::detail::makeSet(std::move(members), "moedSSAdd");
        result[0] = made[0];
        result[1] = made[1];
        return logged("moedSSAdd", arguments + L" = " + nameText(result), RTNORM);
    }
    auto* record = findSet(set);
    // A null entity is accepted only when a new set is made.
    if (!record || isNull(entity)) {
        return logged("moedSSAdd", arguments, RTERROR);
    }
    bool member = false;
    for (const auto& m : record->members) {
        member = member || hostsim::detail::sameEntity(m.name, entity);
    }
    if (!member) {
        record->members.push_back(hostsim::windowed({entity[0], entity[1]}, 0));
    }
    result[0] = set[0];
    result[1] = set[1];
    return logged("moedSSAdd", arguments, RTNORM);
}

// Removing a member shifts the later ones down by one, so a caller that deletes while counting up
// through indexes would skip entries.
int moedSSDel(const ads_name entity, const ads_name set) {
    std::wstring arguments = nameText(entity) + L" " + nameText(set);
    auto* record = findSet(set);
    if (record && entity) {
        auto& members = record->members;
        for (auto it = members.begin(); it != members.end(); ++it) {
            if (hostsim::detail::sameEntity(it->name, entity)) {
                members.erase(it);
                // Must return here: erase invalidates the iterator that the loop would go on to
                // use.
                return logged("moedSSDel", arguments, RTNORM);
            }
        }
    }
    return logged("moedSSDel", arguments, RTERROR);
}

// A live set with no members gives RTNORM and 0; RTERROR means an unknown set or a null length.
int moedSSLength(const ads_name set, std::int32_t* length) {
    auto* record = findSet(set);
    if (!record || !length) {
        return logged("moedSSLength", nameText(set), RTERROR);
    }
    *length = static_cast<std::int32_t>(record->members.size());
    return logged("moedSSLength", nameText(set) + L" = " + std::to_wstring(*length), RTNORM);
}

// Indexes count from 0, so a set of three accepts 0 to 2. The entity is left untouched on RTERROR.
int moedSSName(const ads_name set, std::int32_t index, ads_name entity) {
    std::wstring arguments = nameText(set) + L" " + std::to_wstring(index);
    auto* record = findSet(set);
    if (!record || !entity || index < 0 ||
        static_cast<std::size_t>(index) >= record->members.size()) {
        return logged("moedSSName", arguments, RTERROR);
    }
    const auto& name = record->members[static_cast<std::size_t>(index)].name;
    entity[0] = name[0];
    entity[1] = name[1];
    return logged("moedSSName", arguments + L" = " + nameText(entity), RTNORM);
}

namespace {

// A bad set or index leaves *chain as it was, while a failed allocation sets it to null; both give
// RTERROR. On RTNORM the caller owns the chain.
int nameX(const char* function, resbuf** chain, const ads_name set, std::int32_t index,
          bool marker32) {
    std::wstring arguments = nameText(set) + L" " + std::to_wstring(index);
    auto* record = findSet(set);
    if (!chain || !record || index < 0 ||
        static_cast<std::size_t>(index) >= record->members.size()) {
        return logged(function, arguments, RTERROR);
    }
    *chain =
        hostsim::detail::memberChain(record->members[static_cast<std::size_t>(index)], marker32);
    return logged(function, arguments, *chain ? RTNORM : RTERROR);
}

}  // namespace

int moedSSNameX(resbuf** chain, const ads_name set, std::int32_t index) {
    return nameX("moedSSNameX", chain, set, index, false);
}

// Only the bit of value 2 matters, and it selects the RTLONG marker: flags 3 gives a long marker,
// flags 1 a short one.
int moedSSNameXEx(resbuf** chain, const ads_name set, std::int32_t index, unsigned int flags) {
    return nameX("moedSSNameXEx", chain, set, index, (flags & 2) != 0);
}

// Compares each member's own name, so a container that occurs only in a nestedPath is not found.
int moedSSMemb(const ads_name entity, const ads_name set) {
    std::wstring arguments = nameText(entity) + L" " + nameText(set);
    auto* record = findSet(set);
    if (record && entity) {
        for (const auto& m : record->members) {
            if (hostsim::detail::sameEntity(m.name, entity)) {
                return logged("moedSSMemb", arguments, RTNORM);
            }
        }
    }
    return logged("moedSSMemb", arguments, RTERROR);
}

namespace {

// An empty list gives null and makes no set. The node is allocated first, so a failed allocation
// does not leave behind a live set that nobody can free.
resbuf* setNode(const std::vector<hostsim::SelectedObject>& members, const char* madeBy) {
    if (members.empty()) {
        return nullptr;
    }
    resbuf* rb = odutNewRb(RTPICKS);
    if (rb) {
        hostsim::Name name = hostsim::detail::makeSet(members, madeBy);
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
    }
    return rb;
}

}  // namespace

// Each call makes new sets from copies, so the caller has to free the sets as well as the nodes.
// Either argument may be null to skip that set.
int moedSSGetFirst(resbuf** gripSet, resbuf** pickfirstSet) {
    auto& state = hostsim::detail::selectionState();
    if (gripSet) {
        *gripSet = setNode(state.gripSet, "moedSSGetFirst");
    }
    if (pickfirstSet) {
        *pickfirstSet = setNode(state.pickfirst, "moedSSGetFirst");
    }
    return logged("moedSSGetFirst", L"", RTNORM);
}

// Copies the members, so the caller still owns the set and must free it. A null or unknown name
// clears the pickfirst selection and still gives RTNORM.
int moedSSSetFirst(const ads_name pickfirst, const ads_name unused) {
    (void)unused;
    auto* record = findSet(pickfirst);
    hostsim::detail::selectionState().pickfirst =
        record ? record->members : std::vector<hostsim::SelectedObject>{};
    return logged("moedSSSetFirst", nameText(pickfirst), RTNORM);
}

int moedSSGetKwordCallbackPtr(MoEdSSInputCallback* callback) {
    if (callback) {
        *callback = hostsim::detail::selectionState().keywordCallback;
    }
    return RTNORM;
}

// Replaces the callback without returning the old one; a caller who wants to restore it must read
// it first with moedSSGetKwordCallbackPtr.
int moedSSSetKwordCallbackPtr(MoEdSSInputCallback callback) {
    hostsim::detail::selectionState().keywordCallback = callback;
    return RTNORM;
}

int moedSSGetOtherCallbackPtr(MoEdSSInputCallback* callback) {
    if (callback) {
        *callback = hostsim::detail::selectionState().otherCallback;
    }
    return RTNORM;
}

int moedSSSetOtherCallbackPtr(MoEdSSInputCallback callback) {
    hostsim::detail::selectionState().otherCallback = callback;
    return RTNORM;
}

// Appends to paths without clearing it, so results from earlier calls stay in front. RTNORM needs
// at least one member of the current selection that has this id and stored subentity paths.
int moedGetFullSubentPathsForCurrentSelection(const OdDbObjectId& id,
                                              OdDbFullSubentPathArray& paths) {
    bool any = false;
    for (const hostsim::SelectedObject& member : hostsim::detail::selectionState().current) {
        OdDbObjectId memberId;
        // The stored name has to be turned into an id before it can be compared; members without
        // paths are skipped before that is tried.
        if (member.subentPaths.empty() || oddbGetObjectId(memberId, member.name.data()) != eOk ||
            memberId != id) {
            continue;
        }
        for (const OdDbFullSubentPath& path : member.subentPaths) {
            paths.push_back(path);
        }
        any = true;
    }
    hostsim::selectionLog().add("moedGetFullSubentPathsForCurrentSelection",
                                std::to_wstring(any ? RTNORM : RTERROR));
    return any ? RTNORM : RTERROR;
}
