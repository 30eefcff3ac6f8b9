// Spaces, block walks, layers, erasing and highlighting.
#include <vector>

#include <host/selection.h>
#include <hostsim/database_helpers.h>
#include <hostsim/documents.h>
#include <hostsim/selection_sets.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <plinthos/entity_services.h>
#include <sdk/db_line.h>
#include <sdk/db_viewport.h>

#include <host_test.h>
#include <sdk/db_entity_name.h>
#include <sdksim/database.h>
#include "dbservices/current_document.h"

namespace {

// The helpers translate between database ids, which the tests compare, and the two-number names
// used by the host simulator.
class SpacesLayersTest : public HostTest {
  protected:
    // The redraws the host was asked for: (entity, mode).
    static std::vector<std::pair<OdDbObjectId, int>> redraws() {
        std::vector<std::pair<OdDbObjectId, int>> out;
        for (const auto& e : hostsim::transcript()) {
            if (e.kind == hostsim::TranscriptEntry::Kind::redraw) {
                OdDbObjectId id;
                oddbGetObjectId(id, e.name.data());
                out.emplace_back(id, e.mode);
            }
        }
        return out;
    }

    static hostsim::Name hostName(const OdDbObjectId& id) {
        const EntityName name = nameOf(id);
        return {name.name[0], name.name[1]};
    }
};

// State handed to the record callback through its untyped pointer. A default stopAt is a null id,
// which no walked entity matches, so the walk then runs to its end.
struct Walk {
    std::vector<OdDbObjectId> seen;
    OdDbObjectId stopAt;
};

// Returning true ends the walk. The id is stored before the comparison, so the entity that stops
// the walk is itself in the list.
bool record(const OdDbObjectId& id, void* data) {
    auto* walk = static_cast<Walk*>(data);
    walk->seen.push_back(id);
    return id == walk->stopAt;
}

// The erased line lies between live ones, so the expected list a, b, c shows that it is skipped
// and the order kept.
TEST_F(SpacesLayersTest, TravelBlockTableRecordStopsWhereTheCallbackSays) {
    const OdDbObjectId a = append(new OdDbLine);
    const OdDbObjectId erased = append(new OdDbLine);
    const OdDbObjectId b = append(new OdDbLine);
    const OdDbObjectId c = append(new OdDbLine);
    withOpen<OdDbEntity>(erased, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });

    Walk all;
    EXPECT_EQ(wyutads::travelBlockTableRecord(db()->getModelSpaceId(), record, &all), eOk);
    EXPECT_EQ(all.seen, (std::vector<OdDbObjectId>{a, b, c}));
    Walk stopped;
    stopped.stopAt = b;
    EXPECT_EQ(wyutads::travelBlockTableRecord(db()->getModelSpaceId(), record, &stopped), eOk);
    EXPECT_EQ(stopped.seen, (std::vector<OdDbObjectId>{a, b}));

    // A missing callback is accepted and reported as success, whereas a null id and an id of
    // another class each have their own error below.
    EXPECT_EQ(wyutads::travelBlockTableRecord(db()->getModelSpaceId(), nullptr, &all), eOk);
    EXPECT_EQ(wyutads::travelBlockTableRecord(OdDbObjectId(), record, &all), eNullObjectId);
    EXPECT_EQ(wyutads::travelBlockTableRecord(a, record, &all), eNotThatKindOfClass);
    // The simulated failure applies to the next iterator opened on model space, and its status is
    // passed on to the caller unchanged.
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, db()->getModelSpaceId());
    EXPECT_EQ(wyutads::travelBlockTableRecord(db()->getModelSpaceId(), record, &all), eOutOfMemory);
    EXPECT_EQ(
        wyutads::travelBlockTableRecord(static_cast<OdDbBlockTableRecord*>(nullptr), record, &all),
        eOutOfMemory);

    // Three of the four appended lines count, since one is erased. The count is also 0 for an id
    // that is no block record and for a failed iterator, so 0 alone does not prove that a block is
    // empty.
    EXPECT_EQ(wyutads::getBlockTableRecordEntitysCount(db()->getModelSpaceId()), 3);
    EXPECT_EQ(wyutads::getBlockTableRecordEntitysCount(db()->getPaperSpaceId()), 0);
    EXPECT_EQ(wyutads::getBlockTableRecordEntitysCount(a), 0);
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory);
    EXPECT_EQ(wyutads::getBlockTableRecordEntitysCount(db()->getModelSpaceId()), 0);
}

// Three notions of the current space are told apart here: the host's TILEMODE with its current
// viewport, a database's paper space, and the drawing's own current space.
TEST_F(SpacesLayersTest, CurrentSpaceFollowsTilemodeAndTheCurrentViewport) {
    EXPECT_EQ(wyutads::getCurrentSpaceId(), db()->getModelSpaceId());
    EXPECT_TRUE(wyutads::getCurrentPSpaceId(nullptr).isNull());  // TILEMODE 1

    const OdDbObjectId layout = addBlock(L"*Paper_Space0");
    // The viewport sits in a separate layout block. With TILEMODE at 0 the current space is the
    // viewport's owner, so the result must be this block and not the database's paper space.
    const OdDbObjectId viewport = append(new OdDbViewport, layout);
    hostsim::setVariable(L"TILEMODE", short{0});
    hostsim::setCurrentViewportObjectId(viewport);
    EXPECT_EQ(wyutads::getCurrentSpaceId(), layout);
    hostsim::setCurrentViewportObjectId(append(new OdDbLine));  // no viewport
    EXPECT_TRUE(wyutads::getCurrentSpaceId().isNull());
    // The paper space comes from the database and not from the viewport; a null argument means the
    // current drawing's database.
    EXPECT_EQ(wyutads::getCurrentPSpaceId(nullptr), db()->getPaperSpaceId());
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    EXPECT_EQ(wyutads::getCurrentPSpaceId(other), other->getPaperSpaceId());

    const OdDbObjectId inModel = append(new OdDbLine);
    const OdDbObjectId inPaper = append(new OdDbLine, db()->getPaperSpaceId());
    // The host variable TILEMODE is still 0 here, yet the model line counts as current. Only the
    // change made to the database on the next line turns the answer round.
    EXPECT_EQ(wyutads::isObjInCurrentSpace(inModel), 1);  // the drawing's own current space
    db()->setTILEMODE(false);
    EXPECT_EQ(wyutads::isObjInCurrentSpace(inModel), 0);
    EXPECT_EQ(wyutads::isObjInCurrentSpace(inPaper), 1);
    EXPECT_EQ(wyutads::isObjInCurrentSpace(OdDbObjectId()), 0);
}

TEST_F(SpacesLayersTest, CurrentDocDatabase) {
    EXPECT_TRUE(isCurrentDocDatabase(db()));
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    EXPECT_FALSE(isCurrentDocDatabase(other));
    EXPECT_FALSE(isCurrentDocDatabase(nullptr));
    // With no document open there is no current database, so even the test's own database is not a
    // match.
    hostsim::removeAllDocuments();
    EXPECT_FALSE(isCurrentDocDatabase(db()));
}

// Highlighting sends redraw mode 3 and removing it sends mode 4. An empty array and a null id give
// RTNONE and cause no redraw.
TEST_F(SpacesLayersTest, HighlightByIdArrayAndName) {
    const OdDbObjectId a = append(new OdDbLine);
    const OdDbObjectId b = append(new OdDbLine);
    EXPECT_EQ(CCommonFun::moedHighlightEnt(OdArray<OdDbObjectId>(), 1), RTNONE);
    EXPECT_TRUE(redraws().empty());
    EXPECT_EQ(CCommonFun::moedHighlightEnt(OdDbObjectId(), 1), RTNONE);
    EXPECT_EQ(CCommonFun::moedHighlightEnt(a, 1), RTNORM);
    OdArray<OdDbObjectId> ids;
    ids.append(a);
    ids.append(b);
    EXPECT_EQ(CCommonFun::moedHighlightEnt(ids, 0), RTNORM);
    ids.append(OdDbObjectId());
    EXPECT_EQ(CCommonFun::moedHighlightEnt(ids, 0), RTNONE);  // the last one has no name
    // The first pair comes from the single id, the next two from the first array and the last two
    // from the array that ends in a null id. Its valid entries are still redrawn although the call
    // returns RTNONE.
    EXPECT_EQ(redraws(),
              (std::vector<std::pair<OdDbObjectId, int>>{{a, 3}, {a, 4}, {b, 4}, {a, 4}, {b, 4}}));
}

// The same two-number argument may name a selection set or a single entity. A set is expanded to
// its members, and a name that is no set is tried as an entity.
TEST_F(SpacesLayersTest, HighlightASelectionSetOrOneEntityName) {
    const OdDbObjectId a = append(new OdDbLine);
    const OdDbObjectId b = append(new OdDbLine);
    const hostsim::Name set =
        hostsim::makeSelectionSet({hostsim::windowed(hostName(a)), hostsim::windowed(hostName(b))});
    EXPECT_EQ(CCommonFun::moedHighlightEnt(set.data(), 1), RTNORM);
    EXPECT_EQ(CCommonFun::moedHighlightEnt(nameOf(a).name, 0), RTNORM);  // no set: one entity
    const std::int64_t zero[2] = {0, 0};
    EXPECT_EQ(CCommonFun::moedHighlightEnt(zero, 1), RTNONE);
    EXPECT_EQ(redraws(), (std::vector<std::pair<OdDbObjectId, int>>{{a, 3}, {b, 3}, {a, 4}}));

    OdArray<OdDbObjectId> ids;
    // Ids are appended: the set adds two and the entity name a third, hence index 2 for b.
    EXPECT_EQ(CCommonFun::moSSName2ObjIds(set.data(), ids), RTNORM);
    EXPECT_EQ(CCommonFun::moSSName2ObjIds(nameOf(b).name, ids), RTNORM);
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], b);
    // This name belongs to neither a set nor an entity, so the conversion reports an error.
    const std::int64_t bogus[2] = {5, 6};
    EXPECT_EQ(CCommonFun::moSSName2ObjIds(bogus, ids), RTERROR);
    moedSSFree(set.data());
}

TEST_F(SpacesLayersTest, EraseAndHideEntities) {
    const OdDbObjectId a = append(new OdDbLine);
    const OdDbObjectId b = append(new OdDbLine);
    const OdDbObjectId layer = db()->getCLAYER();
    OdArray<OdDbObjectId> ids;
    ids.append(a);
    ids.append(layer);  // no entity: skipped
    ids.append(b);
    moEraseEntity(ids);
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_FALSE(layer.isErased());

    const OdDbObjectId c = append(new OdDbLine);
    moSetEntityVisible(c, 0);
    withOpen<OdDbEntity>(c, OdDb::kForRead,
                         [](OdDbEntity* e) { EXPECT_EQ(e->visibility(), OdDb::kInvisible); });
    // When the entity cannot be opened the call has no effect, so the line is still invisible in
    // the next check.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead, c);
    moSetEntityVisible(c, 1);
    withOpen<OdDbEntity>(c, OdDb::kForRead,
                         [](OdDbEntity* e) { EXPECT_EQ(e->visibility(), OdDb::kInvisible); });
    // Any non-zero value is tested here as visible, not just 1: passing 5 shows the line again.
    moSetEntityVisible(c, 5);
    withOpen<OdDbEntity>(c, OdDb::kForRead,
                         [](OdDbEntity* e) { EXPECT_EQ(e->visibility(), OdDb::kVisible); });
    moEraseEntity(c);
    EXPECT_TRUE(c.isErased());
}

// The two calls work as a pair. unLockCurLayer records whether it had to unlock, and lockCurLayer
// takes that flag back and locks only if it is set, so a layer that was open before stays open.
TEST_F(SpacesLayersTest, UnlockAndLockTheCurrentLayer) {
    // The start value 5 is neither answer, so the 0 below must have been written by the call.
    int wasLocked = 5;
    EXPECT_EQ(CCommonFun::unLockCurLayer(wasLocked), RTNORM);  // not locked
    EXPECT_EQ(wasLocked, 0);
    // A flag of 0 means there is nothing to restore. The call returns RTREJ and leaves the layer
    // unlocked.
    EXPECT_EQ(CCommonFun::lockCurLayer(wasLocked), RTREJ);
    EXPECT_EQ(LayerTools::isLayerLocked(db()->getCLAYER()), 0);

    ASSERT_EQ(LayerTools::lockOrUnlockLayer(db()->getCLAYER(), true), 1);
    EXPECT_EQ(CCommonFun::unLockCurLayer(wasLocked), RTNORM);
    EXPECT_EQ(wasLocked, 1);
    EXPECT_EQ(LayerTools::isLayerLocked(db()->getCLAYER()), 0);
    EXPECT_EQ(CCommonFun::lockCurLayer(wasLocked), RTNORM);
    EXPECT_EQ(LayerTools::isLayerLocked(db()->getCLAYER()), 1);

    // A locked layer that cannot be opened for write is reported, not passed as unlocked.
    sdksim::failNext(sdksim::DbOperation::upgradeOpen, eWasOpenForRead, db()->getCLAYER());
    EXPECT_EQ(CCommonFun::unLockCurLayer(wasLocked), RTERROR);
    // The flag stays 0 after the failure, so a later lockCurLayer with it would change nothing.
    EXPECT_EQ(wasLocked, 0);
    EXPECT_EQ(LayerTools::isLayerLocked(db()->getCLAYER()), 1);

    // Here the very first open fails, an earlier point than the failed upgrade above. Both end in
    // RTERROR.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead, db()->getCLAYER());
    EXPECT_EQ(CCommonFun::unLockCurLayer(wasLocked), RTERROR);
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead, db()->getCLAYER());
    EXPECT_EQ(CCommonFun::lockCurLayer(1), RTERROR);
    EXPECT_EQ(LayerTools::lockOrUnlockLayer(append(new OdDbLine), true), 0);  // no layer
    hostsim::removeAllDocuments();
    EXPECT_EQ(CCommonFun::unLockCurLayer(wasLocked), RTERROR);
}

TEST_F(SpacesLayersTest, EntitiesOnALayerFromEveryBlockRecord) {
    // The third argument makes the layer frozen, which the isLayerFrozened checks further down
    // depend on.
    const OdDbObjectId walls = addLayer(L"Walls", false, true);
    const OdDbObjectId block = addBlock(L"Door");
    auto onWalls = [&](OdDbObjectId owner) {
        auto* line = new OdDbLine;
        // The defaults come first because they also set the layer; applied afterwards they would
        // replace Walls with the current one.
        line->setDatabaseDefaults(db());
        line->setLayer(walls);
        return append(line, owner);
    };
    const OdDbObjectId m = onWalls(db()->getModelSpaceId());
    append(new OdDbLine);  // layer 0
    const OdDbObjectId p = onWalls(db()->getPaperSpaceId());
    const OdDbObjectId d = onWalls(block);
    const OdDbObjectId gone = onWalls(block);
    withOpen<OdDbEntity>(gone, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });

    OdArray<OdDbObjectId> ids;
    ids.append(OdDbObjectId());  // not cleared first
    ASSERT_TRUE(LayerTools::getEntsOnLayer(walls, ids));
    // The null id put in beforehand plus three live lines make four. The erased line and the one
    // on layer 0 are missing, and the order follows the block records: model space, paper space,
    // Door.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[1], m);
    EXPECT_EQ(ids[2], p);
    EXPECT_EQ(ids[3], d);
    EXPECT_EQ(LayerTools::getEntityLayerId(m), walls);
    EXPECT_TRUE(LayerTools::getEntityLayerId(walls).isNull());

    // Layer names are matched without regard to case. An empty or null name gives a null id.
    EXPECT_EQ(wyutads::layerName2Id(L"WALLS"), walls);
    EXPECT_TRUE(wyutads::layerName2Id(L"").isNull());
    EXPECT_TRUE(wyutads::layerName2Id(nullptr).isNull());
    EXPECT_EQ(wyutads::isLayerFrozened(L"walls"), 1);
    EXPECT_EQ(wyutads::isLayerFrozened(L"0"), 0);
    // A missing layer also answers 0, so this result does not show that the layer exists.
    EXPECT_EQ(wyutads::isLayerFrozened(L"missing"), 0);
    EXPECT_EQ(wyutads::isLayerFrozened(m), 0);  // no layer

    // If the block table cannot be walked, the function returns false, so callers can tell this
    // from a layer that holds nothing.
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, db()->getBlockTableId());
    EXPECT_FALSE(LayerTools::getEntsOnLayer(walls, ids));
}

}  // namespace
