// CwyMoxEDSelSetOpt and the moxed pick and selection functions.
#include <plinthos/select_set_opt.h>

#include <host/entity_pick.h>
#include <host/system_variables.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_id_mapping.h>
#include <sdk/db_open.h>
#include <sdk/db_transaction.h>
#include <sdk/db_viewport.h>

#include "input/held_selection.h"
#include "input/selection_chain.h"

using input::detail::appendOptions;
using input::detail::appendSingle;
using input::detail::CallbackSwap;
using input::detail::freeSet;
using input::detail::holdsSet;
using input::detail::isMember;
using input::detail::makeEmptySet;
using input::detail::memberMarker16;
using input::detail::memberName;
using input::detail::memberPickPoint;
using input::detail::mirrorAt;
using input::detail::refreshMirror;
using input::detail::selectCorners;
using input::detail::selectFixed;
using input::detail::selectPoints;
using input::detail::setLength;
using input::detail::toAds;

namespace {

// Runs host selections into one owned set and offers its members for queries, highlighting, moving
// and cloning. A select call assembles a mode string, lets the host fill m_name, brings the id
// mirror m_ids up to date and turns the host status into a SelSetStatus through handleResult.
// Length, membership and pick queries ask the host set, while id access, highlighting,
// transforming and cloning use the mirror. Adding or removing members changes the host set alone,
// so updateObjIds has to run before the mirror-based methods see it. The free functions at the end
// wrap host picks and replace a general error with the ERRNO value.
bool empty(const wchar_t* text) {
    return !text || text[0] == L'\0';
}

// ERRNO as a sign-extended 16-bit value; false when it cannot be read.
bool readErrno(int& value) {
    resbuf rb{};
    if (moedGetVar(L"ERRNO", &rb) != RTNORM) {
        return false;
    }
    // The long form is cut to its low 16 bits with their sign, so 65535 becomes -1 while 52 stays
    // 52. Other types are read as a short integer.
    value = rb.restype == RTLONG ? static_cast<std::int16_t>(rb.resval.rlong) : rb.resval.rint;
    return true;
}

// Runs f on every member got for write through one transaction of the first member's
// database.
template <class F>
void forEachForWrite(const OdDbObjectIdArray& ids, std::int32_t first, std::int32_t end, F f) {
    // The first id is read without a size check, so callers must pass a non-empty array.
    OdDbDatabase* db = ids[0].database();
    if (!db) {
        return;
    }
    OdDbTransactionManager* transactions = db->transactionManager();
    transactions->startTransaction();
    // The range is half open, and end must not exceed the array size.
    for (std::int32_t i = first; i < end; ++i) {
        OdDbObject* object = nullptr;
        // An object that cannot be had for write, or is no entity, is passed over without stopping
        // the rest.
        if (transactions->getObject(object, ids[i], OdDb::kForWrite) == eOk) {
            if (auto* entity = dynamic_cast<OdDbEntity*>(object)) {
                f(entity);
            }
        }
    }
    // Commits all changes at once and releases the objects, which is why none is closed inside the
    // loop.
    transactions->endTransaction();
}

}  // namespace

CwyMoxEDSelSetOpt::CwyMoxEDSelSetOpt() = default;

// The object owns its host set, so the set's lifetime ends here.
CwyMoxEDSelSetOpt::~CwyMoxEDSelSetOpt() {
    clear();
}

bool CwyMoxEDSelSetOpt::isInited() const {
    return holdsSet(m_name);
}

// Hands out a copy of the name, not of the set. The set is still freed by this object, so the name
// must not be used after clear or destruction.
void CwyMoxEDSelSetOpt::moxedGetSSName(ads_name name) const {
    name[0] = m_name[0];
    name[1] = m_name[1];
}

// m_ids keeps its old ids, so methods working on the mirror check isInited before they use it.
void CwyMoxEDSelSetOpt::clear() {
    freeSet(m_name);
}

// An empty set counts as kSelected. Refreshing the mirror afterwards drops ids left from an
// earlier set.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedCreateEmptySet() {
    m_status = makeEmptySet(m_name) ? kSelected : kCanceled;
    updateObjIds();
    return status();
}

void CwyMoxEDSelSetOpt::updateObjIds() {
    refreshMirror(m_name, m_ids);
}

// Maps the host status to the stored one. After a cancel or a rejection m_name is left as the host
// call set it, whereas any status not listed ends with a fresh empty set in place.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::handleResult(int hostStatus) {
    switch (hostStatus) {
        case RTNORM:
            m_status = kSelected;
            break;
        case RTCAN:
            m_status = kCanceled;
            break;
        case RTREJ:
            m_status = kRejected;
            break;
        default:
            // Creating the set writes m_status itself, so kNone has to be assigned after it.
            moxedCreateEmptySet();
            m_status = kNone;
            break;
    }
    return status();
}

// The callback is what switches keywords on: without one, setFlags leaves out :K and
// interactiveSelect passes no keyword list, whatever text is stored here.
void CwyMoxEDSelSetOpt::moxedSetKeywordCallback(const wchar_t* keywords,
                                                MoEdSSInputCallback callback) {
    m_keywords = empty(keywords) ? L"" : keywords;
    m_keywordCallback = callback;
}

// Rebuilds m_mode from the current option fields, so it has to run after they are changed and
// before the selection. With prompts and m_allowDuplicate on and the rest off, the options chosen
// are :$ and :D.
void CwyMoxEDSelSetOpt::setFlags(bool prompts) {
    CString mode = L"_";
    appendSingle(mode, m_singleOnly, m_singleSecond);
    appendOptions(mode, {
                            {prompts, L":$"},
                            {m_allowDuplicate, L":D"},
                            {m_allAtPickBox, L":E"},
                            {m_filterLockedLayer, L":L"},
                            {m_rejectNonCurrentSpace, L":C"},
                            {m_rejectPaperSpaceViewport, L":P"},
                            {m_keywordCallback != nullptr, L":K"},
                            {m_otherCallback != nullptr, L":?"},
                        });
    m_mode = mode;
}

// Common path of the selections that need at most two point arguments. The helper receives both
// the set name and the mirror, so no separate refresh follows here.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::fixedSelect(const wchar_t* mode, const void* p1,
                                                               const void* p2,
                                                               const resbuf* filter) {
    return handleResult(selectFixed(mode, p1, p2, filter, m_name, m_ids));
}

// Common path of the polygon and fence selections.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::pointsSelect(const wchar_t* mode,
                                                                const OdGePoint3dArray& points,
                                                                const resbuf* filter) {
    int result = RTERROR;
    // A false return means there is no host status to map, so the result is a plain cancel and no
    // empty set is created.
    if (!selectPoints(mode, points, filter, m_name, m_ids, result)) {
        m_status = kCanceled;
        return status();
    }
    return handleResult(result);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedAllSelect(const resbuf* filter) {
    return fixedSelect(L"_A", nullptr, nullptr, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedBoxSelect(const OdGePoint3d& p1,
                                                                  const OdGePoint3d& p2,
                                                                  const resbuf* filter) {
    return handleResult(selectCorners(L"_B", p1, p2, filter, m_name, m_ids));
}

// A crossing box also takes entities that its border cuts.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedCrossSelect(const OdGePoint3d& p1,
                                                                    const OdGePoint3d& p2,
                                                                    const resbuf* filter) {
    return handleResult(selectCorners(L"_C", p1, p2, filter, m_name, m_ids));
}

// A window takes only entities that lie wholly inside it.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedWindowSelect(const OdGePoint3d& p1,
                                                                     const OdGePoint3d& p2,
                                                                     const resbuf* filter) {
    return handleResult(selectCorners(L"_W", p1, p2, filter, m_name, m_ids));
}

// Like the crossing box, but with a polygon as its border.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedCrossPolygonSelect(
    const OdGePoint3dArray& points, const resbuf* filter) {
    return pointsSelect(L"_CP", points, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedPolygonSelect(
    const OdGePoint3dArray& points, const resbuf* filter) {
    return pointsSelect(L"_WP", points, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedFenceSelect(const OdGePoint3dArray& points,
                                                                    const resbuf* filter) {
    return pointsSelect(L"_F", points, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedFilterOnlySelect(const resbuf* filter) {
    return fixedSelect(L"_X", nullptr, nullptr, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedLastSelect(const resbuf* filter) {
    return fixedSelect(L"_L", nullptr, nullptr, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedPreviousSelect(const resbuf* filter) {
    return fixedSelect(L"_P", nullptr, nullptr, filter);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedImpliedSelect(const resbuf* filter) {
    return fixedSelect(L"_I", nullptr, nullptr, filter);
}

// Unlike the other non-interactive selections, this one honours the option fields, since its mode
// comes from setFlags rather than from a fixed string.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedPointSelect(const OdGePoint3d& point,
                                                                    const resbuf* filter) {
    setFlags(false);
    ads_point p;
    toAds(point, p);
    // The copy keeps the mode text valid for the whole call, independent of m_mode.
    const CString mode = m_mode;
    return fixedSelect(mode, p, nullptr, filter);
}

// setFlags must have run first, as m_mode is used as it stands. The prompts pointer is either null
// or an array of two texts.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::interactiveSelect(const void* prompts,
                                                                     const resbuf* filter) {
    int result = RTERROR;
    {
        // The callbacks are swapped for the time of the prompt alone; the scope ends before the
        // mirror is refreshed and the status handled.
        CallbackSwap swap(m_keywordCallback, m_otherCallback);
        result = moedSSGet(m_mode, prompts, m_keywordCallback ? m_keywords.GetString() : nullptr,
                           filter, m_name);
    }
    // The host call fills just m_name, so the mirror is refreshed by hand. If handleResult then
    // falls back to an empty set, the mirror is refreshed once more.
    updateObjIds();
    return handleResult(result);
}

CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedUserSelect(const resbuf* filter) {
    // The old set must be freed first, because the host call overwrites m_name and the set would
    // then be held with no name to free it by.
    clear();
    setFlags(false);
    return interactiveSelect(nullptr, filter);
}

// The same steps as the version without prompts, but with the caller's texts for adding and
// removing.
CwyMoxEDSelSetOpt::SelSetStatus CwyMoxEDSelSetOpt::moxedUserSelect(const wchar_t* addPrompt,
                                                                   const wchar_t* removePrompt,
                                                                   const resbuf* filter) {
    // The order is fixed: add prompt first, remove prompt second. A null or empty text is replaced
    // by a default, so the host is never given a missing prompt.
    const wchar_t* prompts[2] = {empty(addPrompt) ? L"\n选择对象: " : addPrompt,
                                 empty(removePrompt) ? L"\n删除对象: " : removePrompt};
    clear();
    setFlags(true);
    return interactiveSelect(prompts, filter);
}

// Asks the host, so members added since the last refresh are counted although m_ids does not have
// them yet.
std::int32_t CwyMoxEDSelSetOpt::moxedSSLength() const {
    return setLength(m_name);
}

bool CwyMoxEDSelSetOpt::moxedNameAt(const std::int32_t& index, ads_name name) const {
    return memberName(m_name, index, name);
}

// Reads the mirror, so the index follows the order of the last refresh.
bool CwyMoxEDSelSetOpt::moxedObjectIdAt(const std::int32_t& index, OdDbObjectId& id) const {
    return mirrorAt(m_ids, index, id);
}

bool CwyMoxEDSelSetOpt::moxedPickPointAt(const std::int32_t& index, OdGePoint3d& point) const {
    return memberPickPoint(m_name, index, point);
}

// Has the same 16-bit limit as RxSelectSet::gsMarkAt.
bool CwyMoxEDSelSetOpt::moxedGsMarkAt(const std::int32_t& index, int& marker) const {
    return memberMarker16(m_name, index, marker);
}

bool CwyMoxEDSelSetOpt::moxedSSMember(const ads_name name) const {
    return isMember(m_name, name);
}

bool CwyMoxEDSelSetOpt::moxedSSMember(const OdDbObjectId& id) const {
    return isMember(m_name, id);
}

// Tells three cases apart: RTNONE when no set is held, RTERROR when the mirror is empty, and
// RTNORM with a copy of the ids. The output is cleared in all three.
int CwyMoxEDSelSetOpt::moxedSSAsIdArray(OdDbObjectIdArray& ids) const {
    ids.clear();
    if (!isInited()) {
        return RTNONE;
    }
    if (m_ids.isEmpty()) {
        return RTERROR;
    }
    ids = m_ids;
    return RTNORM;
}

// The set is passed both as source and as result, so it grows in place and m_name goes on naming
// it. Without a set this returns RTNONE and creates none.
int CwyMoxEDSelSetOpt::moxedSSAdd(const ads_name name) {
    return isInited() ? moedSSAdd(name, m_name, m_name) : RTNONE;
}

int CwyMoxEDSelSetOpt::moxedSSAdd(const OdDbObjectId& id) {
    if (!isInited()) {
        return RTNONE;
    }
    ads_name name;
    // An id without a name was not added; saying so keeps callers from trusting the set.
    return oddbGetAdsName(name, id) == eOk ? moedSSAdd(name, m_name, m_name) : RTERROR;
}

int CwyMoxEDSelSetOpt::moxedSSRemove(const ads_name name) {
    return isInited() ? moedSSDel(name, m_name) : RTNONE;
}

// Mirrors the add by id: RTNONE without a set, RTERROR when the id has no name, otherwise the
// host's own status.
int CwyMoxEDSelSetOpt::moxedSSRemove(const OdDbObjectId& id) {
    if (!isInited()) {
        return RTNONE;
    }
    ads_name name;
    return oddbGetAdsName(name, id) == eOk ? moedSSDel(name, m_name) : RTERROR;
}

void CwyMoxEDSelSetOpt::moxedHilight(const bool& on, const long& index) const {
    const std::int32_t count = static_cast<std::int32_t>(m_ids.size());
    // The empty check protects forEachForWrite, which reads the first id. Comparing index with
    // count before the cast below also makes sure that the long fits.
    if (!isInited() || count == 0 || index >= count) {
        return;
    }
    // A negative index means every member. With four members, index 2 gives the range 2 to 3 and
    // index -1 gives 0 to 4.
    const std::int32_t first = index < 0 ? 0 : static_cast<std::int32_t>(index);
    const std::int32_t end = index < 0 ? count : first + 1;
    forEachForWrite(m_ids, first, end, [&](OdDbEntity* entity) {
        if (on) {
            entity->highlight();
        } else {
            entity->unhighlight();
        }
    });
}

void CwyMoxEDSelSetOpt::moxedTransformBy(const OdGeMatrix3d& matrix) {
    // Accepts the same matrices as RxSelectSet::transformBy, and here too an empty mirror must
    // stop before forEachForWrite.
    if (!isInited() || m_ids.isEmpty() || !matrix.isUniScaledOrtho() || matrix.isSingular()) {
        return;
    }
    forEachForWrite(m_ids, 0, static_cast<std::int32_t>(m_ids.size()), [&](OdDbEntity* entity) {
        // Viewports stay where they are, with or without a clip entity, so no clip sorting is
        // needed here.
        if (!dynamic_cast<OdDbViewport*>(entity)) {
            entity->transformBy(matrix);
        }
    });
}

// On a general error the caller gets the ERRNO value instead, and RTERROR itself only if the
// variable cannot be read. Other statuses pass through unchanged.
int moxedEntSel(const wchar_t* prompt, ads_name& name, double* point) {
    const int status = moedEntSel(prompt, name, point);
    int errnoValue = 0;
    if (status == RTERROR && readErrno(errnoValue)) {
        return errnoValue;
    }
    return status;
}

int moxedEntSelPlus(const wchar_t* prompt, const wchar_t*, ads_name& name, double* point) {
    return moxedEntSel(prompt, name, point);
}

// Refines RTERROR in steps: a non-zero ERRNO is returned as it is, and an unreadable one leaves
// RTERROR.
int moxedSSGet(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
               ads_name& set) {
    const int status = moedSSGet(mode, p1, p2, filter, set);
    if (status != RTERROR) {
        return status;
    }
    int errnoValue = 0;
    if (!readErrno(errnoValue)) {
        return RTERROR;
    }
    if (errnoValue != 0) {
        return errnoValue;
    }
    // With ERRNO at 0 the set name decides: 0 if the host can measure the set, 7 if it cannot. The
    // length itself does not matter.
    std::int32_t length = 0;
    return moedSSLength(set, &length) == RTNORM ? 0 : 7;
}

// A simpler clone than RxSelectSet::deepClone: the order is that of the mirror, and draw order,
// groups and the working set are not handled. newIds is left alone when the clone call fails or is
// not reached.
bool CwyMoxEDSelSetOpt::moxedDeepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds,
                                       const OdGeMatrix3d& transform) {
    if (!isInited() || !ownerId.isValid()) {
        return false;
    }
    {
        // The owner must open as a block table record. The scope closes it again before the clone
        // call needs it.
        OdDbObjectPointer<OdDbBlockTableRecord> owner(ownerId, OdDb::kForRead);
        if (owner.openStatus() != eOk) {
            return false;
        }
    }
    // Entities of one database and one owner: the first member that opens fixes both.
    OdDbObjectIdArray objects;
    OdDbDatabase* sourceDb = nullptr;
    OdDbObjectId sourceOwner;
    for (const OdDbObjectId& id : m_ids) {
        OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
        if (entity.openStatus() != eOk) {
            continue;
        }
        // With members owned by S1, S1 and S2, the first fixes S1 and the third is left out.
        // Members that do not open have no say in the choice.
        if (!sourceDb) {
            sourceDb = id.database();
            sourceOwner = entity->ownerId();
        } else if (id.database() != sourceDb || entity->ownerId() != sourceOwner) {
            continue;
        }
        objects.push_back(id);
    }
    OdDbIdMapping mapping;
    // sourceDb is still null if no member could be opened, and then there is nothing to clone.
    if (!sourceDb || sourceDb->deepCloneObjects(objects, ownerId, mapping) != eOk) {
        return false;
    }
    newIds.clear();
    for (const OdDbIdPair& pair : mapping.pairs()) {
        // Keeps the new objects whose owner was translated; other pairs of the mapping are not
        // reported.
        if (pair.isCloned() && pair.isOwnerXlated()) {
            newIds.push_back(pair.value());
        }
    }
    // The emptiness test is required by forEachForWrite, which takes the database from the first
    // clone. An identity matrix saves the transaction.
    if (!transform.isEqualTo(OdGeMatrix3d::kIdentity) && !newIds.isEmpty()) {
        forEachForWrite(newIds, 0, static_cast<std::int32_t>(newIds.size()),
                        [&](OdDbEntity* entity) { entity->transformBy(transform); });
    }
    // A clone call that succeeds but yields no new object still counts as a failure.
    return !newIds.isEmpty();
}
