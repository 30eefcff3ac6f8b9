// Erasing, hiding and highlighting entities, and the ids behind selection sets.
#include <plinthos/entity_services.h>

#include <host/display.h>
#include <host/selection.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>

namespace {

constexpr int kRedrawHighlight = 3;
constexpr int kRedrawUnhighlight = 4;

int redrawMode(int highlight) {
    return highlight ? kRedrawHighlight : kRedrawUnhighlight;
}

}  // namespace

// Each id goes to the single-id overload below, so one that cannot be opened is skipped and the
// rest are still erased. The const cast picks the array's const iterators, since the walk only
// reads.
void moEraseEntity(OdArray<OdDbObjectId>& ids) {
    for (const OdDbObjectId& id : static_cast<const OdArray<OdDbObjectId>&>(ids)) {
        moEraseEntity(id);
    }
}

void moEraseEntity(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForWrite);
    if (entity) {
        entity->erase();
    }
}

// Any nonzero visible shows the entity. An id that does not open for write as an entity is passed
// over without a report to the caller.
void moSetEntityVisible(const OdDbObjectId& id, int visible) {
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForWrite);
    if (entity) {
        entity->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, true);
    }
}

namespace CCommonFun {

int moedHighlightEnt(OdDbObjectId id, int highlight) {
    ads_name name;
    if (oddbGetAdsName(name, id) != eOk) {
        return RTNONE;
    }
    return moedRedraw(name, redrawMode(highlight));
}

// The status returned is that of the last id, and an empty array gives RTNONE.
int moedHighlightEnt(const OdArray<OdDbObjectId>& ids, int highlight) {
    int status = RTNONE;
    for (const OdDbObjectId& id : ids) {
        status = moedHighlightEnt(id, highlight);
    }
    return status;
}

// The name may stand for a selection set or for one entity. RTERROR from the length call is taken
// to mean an entity, and any other status but RTNORM goes back unchanged.
int moedHighlightEnt(const std::int64_t name[2], int highlight) {
    if (!name || (name[0] == 0 && name[1] == 0)) {
        return RTNONE;
    }
    std::int32_t length = 0;
    const int status = moedSSLength(name, &length);
    if (status == RTERROR) {
        return moedRedraw(name, redrawMode(highlight));  // one entity, not a set
    }
    // An empty set keeps RTNORM from the length call; otherwise the last member redrawn decides
    // the result.
    int result = status;
    if (status == RTNORM) {
        for (std::int32_t i = 0; i < length; ++i) {
            ads_name member;
            if (moedSSName(name, i, member) == RTNORM) {
                result = moedRedraw(member, redrawMode(highlight));
            }
        }
    }
    return result;
}

// Ids are appended, so what the array already holds stays. Set members that give no name or id are
// skipped and the result is still RTNORM; RTERROR means the name was neither a readable set nor an
// entity.
int moSSName2ObjIds(const std::int64_t name[2], OdArray<OdDbObjectId>& ids) {
    std::int32_t length = 0;
    if (moedSSLength(name, &length) != RTNORM) {
        OdDbObjectId id;
        if (oddbGetObjectId(id, name) != eOk) {
            return RTERROR;
        }
        ids.append(id);
        return RTNORM;
    }
    for (std::int32_t i = 0; i < length; ++i) {
        ads_name member;
        OdDbObjectId id;
        if (moedSSName(name, i, member) == RTNORM && oddbGetObjectId(id, member) == eOk) {
            ids.append(id);
        }
    }
    return RTNORM;
}

}  // namespace CCommonFun
