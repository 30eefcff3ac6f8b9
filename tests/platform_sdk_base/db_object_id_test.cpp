/*
 * Checks how a database hands out ids and owns the objects behind them. A handle is a 64-bit
 * number written as hexadecimal text, an id leads to a stub, and the stub leads to the object
 * while there is one. Adding an object gives it an id, an owner and a database; the stub can exist
 * before the object does and remains after it is deleted. The entity class here counts its live
 * instances, which lets the tests see who deletes what.
 */
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_object_id.h>
#include <sdk/rx_class.h>

#include <map>

#include <gtest/gtest.h>

namespace {

// Shared by all tests in this file and never reset, so a test must compare it with a value taken
// at its own start.
int g_entitiesAlive = 0;

class CountedEntity : public OdDbEntity {
  public:
    CountedEntity() { ++g_entitiesAlive; }
    ~CountedEntity() override { --g_entitiesAlive; }
};

TEST(OdDbHandle, ReadsAndWritesHexadecimalText) {
    EXPECT_EQ(OdDbHandle(0x1f).ascii(), L"1F");
    EXPECT_EQ(OdDbHandle().ascii(), L"0");
    // Small letters are read as well, although ascii() writes capitals. Text that is not wholly a
    // hexadecimal number, or is too long, reads as the null handle and not as a partial value.
    EXPECT_EQ(OdDbHandle(L"1f"), 0x1fu);
    EXPECT_EQ(OdDbHandle(L"FFFFFFFFFFFFFFFF"), ~std::uint64_t{0});
    EXPECT_TRUE(OdDbHandle(L"1G").isNull());
    EXPECT_TRUE(OdDbHandle(L"10000000000000000").isNull());  // more than 64 bits
    EXPECT_TRUE(OdDbHandle(L"").isNull());
    EXPECT_TRUE(OdDbHandle(static_cast<const OdChar*>(nullptr)).isNull());
}

TEST(OdDbObjectId, NullIdHasNothingBehindIt) {
    const OdDbObjectId id;
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(id.isValid());
    EXPECT_FALSE(id.isErased());
    EXPECT_TRUE(id.getHandle().isNull());
    EXPECT_EQ(id.database(), nullptr);
    EXPECT_EQ(id, OdDbObjectId::kNull);
    EXPECT_TRUE(id == nullptr);
}

TEST(OdDbDatabase, GivesObjectsIdsByHandle) {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId model = db->getModelSpaceId();
    const OdDbObjectId paper = db->getPaperSpaceId();
    EXPECT_TRUE(model.isValid());
    EXPECT_TRUE(paper.isValid());
    EXPECT_NE(model, paper);
    EXPECT_EQ(model.database(), db.get());

    // Before it is added, the entity belongs to the caller and has neither id nor database.
    // Afterwards the database owns it, so the test closes it and does not delete it.
    auto* entity = new CountedEntity;
    EXPECT_FALSE(entity->isDatabaseResident());
    EXPECT_TRUE(entity->objectId().isNull());
    const OdDbObjectId id = db->addOdDbObject(entity, model);
    EXPECT_TRUE(entity->isDatabaseResident());
    EXPECT_EQ(entity->objectId(), id);
    EXPECT_EQ(entity->ownerId(), model);
    EXPECT_EQ(entity->database(), db.get());
    EXPECT_EQ(id.stub()->object(), entity);
    EXPECT_EQ(db->getOdDbObjectId(id.getHandle()), id);
    EXPECT_EQ(entity->close(), eOk);
    EXPECT_THROW(db->addOdDbObject(entity), OdError);  // already resident

    // Ids sort in the order objects were added.
    std::map<OdDbObjectId, int> order{{id, 3}, {paper, 2}, {model, 1}};
    EXPECT_EQ(order.begin()->first, model);
    EXPECT_EQ(order.rbegin()->first, id);
    EXPECT_LT(model, paper);
}

TEST(OdDbDatabase, HandlesCanBeReservedAndChosen) {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    EXPECT_TRUE(db->getOdDbObjectId(0x100).isNull());
    // Passing true creates a stub for an unknown handle. The id is valid although no object is
    // behind it yet, and the handle seed moves past 0x100 so that the number is not given out
    // again.
    const OdDbObjectId reserved = db->getOdDbObjectId(0x100, true);
    EXPECT_TRUE(reserved.isValid());
    EXPECT_EQ(reserved.stub()->object(), nullptr);
    EXPECT_GT(db->handseed(), 0x100u);

    auto* a = new CountedEntity;
    // Adding an object under the reserved handle fills the existing stub, so ids taken earlier now
    // lead to the object.
    EXPECT_EQ(db->addOdDbObject(a, OdDbObjectId(), 0x100), reserved);
    auto* b = new CountedEntity;
    EXPECT_THROW(db->addOdDbObject(b, OdDbObjectId(), 0x100), OdError);  // handle in use
    // The failed add did not take ownership, so the entity is still the caller's to delete.
    delete b;
}

TEST(OdDbDatabase, OwnsItsObjectsAndOutlivesNone) {
    const int before = g_entitiesAlive;
    OdDbObjectId id;
    {
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        id = db->addOdDbObject(new CountedEntity);
        auto* direct = new CountedEntity;
        const OdDbObjectId directId = db->addOdDbObject(direct);
        delete direct;  // the handle stays, without an object
        EXPECT_EQ(directId.stub()->object(), nullptr);
        // Two entities were added and one was deleted directly, which leaves one. It goes when the
        // database pointer leaves this block.
        EXPECT_EQ(g_entitiesAlive, before + 1);
    }
    EXPECT_EQ(g_entitiesAlive, before);
}

TEST(OdDbEntity, KnowsItsClasses) {
    CountedEntity entity;
    EXPECT_TRUE(entity.isKindOf(OdDbEntity::desc()));
    EXPECT_TRUE(entity.isKindOf(OdDbObject::desc()));
    // A database is not a kind of OdDbObject in this class tree, so code must not cast it by that
    // check.
    EXPECT_FALSE(OdDbDatabase::createObject()->isKindOf(OdDbObject::desc()));
    EXPECT_EQ(OdDbEntity::desc()->myParent(), OdDbObject::desc());
}

}  // namespace
