// Opening by id, the open rules, the audit of open objects, and failure injection.
#include <sdk/db_entity_name.h>
#include <sdk/db_layer_table.h>

#include <sdk_test.h>
#include <sdksim/database.h>

namespace {

using OpenCloseTest = SdkTest;

// Goes through the open states of one object: two readers, one reader, a writer, a reader again
// and closed. Each refusal names the state that stands in the way.
TEST_F(OpenCloseTest, ManyReadersOrOneWriter) {
    const OdDbObjectId id = append();
    OdDbObject* a = nullptr;
    OdDbObject* b = nullptr;
    OdDbObject* w = nullptr;
    ASSERT_EQ(oddbOpenOdDbObject(a, id, OdDb::kForRead), eOk);
    ASSERT_EQ(oddbOpenOdDbObject(b, id, OdDb::kForRead), eOk);
    // Opening does not copy: both readers hold the same object, and only the count of readers
    // differs.
    EXPECT_EQ(a, b);
    EXPECT_EQ(oddbOpenOdDbObject(w, id, OdDb::kForWrite), eWasOpenForRead);
    // A refused open leaves null in the out parameter, so a caller that ignores the status has no
    // object to use.
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(a->upgradeOpen(), eWasOpenForRead);  // two readers
    // Takes away one of the two readers. Both pointers are equal, so b is still open after this,
    // now as the sole reader that may upgrade.
    a->close();
    EXPECT_EQ(b->upgradeOpen(), eOk);
    EXPECT_TRUE(b->isWriteEnabled());
    // A writer shuts out readers as well as other writers.
    EXPECT_EQ(oddbOpenOdDbObject(a, id, OdDb::kForRead), eWasOpenForWrite);
    EXPECT_EQ(oddbOpenOdDbObject(a, id, OdDb::kForWrite), eWasOpenForWrite);
    ASSERT_EQ(sdksim::openObjects().size(), 1u);
    EXPECT_TRUE(sdksim::openObjects()[0].writer);
    // The writer becomes a reader again without closing, so one close is still owed.
    EXPECT_EQ(b->downgradeOpen(), eOk);
    EXPECT_FALSE(b->isWriteEnabled());
    EXPECT_EQ(b->close(), eOk);
    EXPECT_TRUE(sdksim::openObjects().empty());
}

TEST_F(OpenCloseTest, ResidentObjectsAreReadAndChangedOnlyWhileOpen) {
    const OdDbObjectId id = append();
    OdDbEntity* entity = nullptr;
    ASSERT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForRead), eOk);
    // Access is checked at each call: reading needs any open, changing needs a write open, and a
    // breach throws instead of returning a status.
    EXPECT_NO_THROW(entity->layerId());
    EXPECT_THROW(entity->setColorIndex(1), OdError);  // read only
    entity->close();
    // The pointer still leads to the resident object after the close, which is why the call can
    // throw in an orderly way.
    EXPECT_THROW(entity->layerId(), OdError);  // closed

    // Outside a database an object is its creator's to change.
    PlainEntity loose;
    EXPECT_EQ(loose.setColorIndex(3), eOk);
    EXPECT_EQ(loose.close(), eOk);
}

TEST_F(OpenCloseTest, AuditListsWhatIsStillOpenAndCloseOfAClosedObjectIsAFault) {
    const OdDbObjectId id = append();
    OdDbObject* object = nullptr;
    ASSERT_EQ(oddbOpenOdDbObject(object, id, OdDb::kForRead), eOk);
    // A copy of the list taken at this moment; it holds one entry with a count of one reader.
    const auto open = sdksim::openObjects();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].id, id);
    EXPECT_EQ(open[0].readers, 1);
    EXPECT_NE(sdksim::describeOpenObjects().find("read"), std::string::npos);
    object->close();

    // An unmatched close does two things: it returns an error, and it records a fault that a
    // caller ignoring the status cannot hide.
    EXPECT_EQ(object->close(), eInvalidOpenState);
    ASSERT_EQ(sdksim::databaseFaults().size(), 1u);
    EXPECT_NE(sdksim::databaseFaults()[0].find("not open"), std::string::npos);
    // This fault was provoked on purpose, so it is cleared before the test ends.
    sdksim::clearDatabaseFaults();
}

TEST_F(OpenCloseTest, ErasedObjectsOpenOnlyWhenAskedFor) {
    const OdDbObjectId id = append();
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { EXPECT_EQ(e->erase(), eOk); });
    // Erasing only marks the object. Its id still resolves, which is what makes bringing it back
    // possible.
    EXPECT_TRUE(id.isErased());
    OdDbObject* object = nullptr;
    EXPECT_EQ(oddbOpenOdDbObject(object, id, OdDb::kForRead), eWasErased);
    // The last argument lets erased objects through. Without it the object could not be opened to
    // undo the erase.
    ASSERT_EQ(oddbOpenOdDbObject(object, id, OdDb::kForWrite, true), eOk);
    EXPECT_EQ(object->erase(), eWasErased);
    // False takes the erase back; after the close an ordinary open would succeed again.
    EXPECT_EQ(object->erase(false), eOk);
    object->close();
    EXPECT_FALSE(id.isErased());
}

TEST_F(OpenCloseTest, EraseNeedsAWriteOpen) {
    const OdDbObjectId id = append();
    withOpen<OdDbEntity>(id, OdDb::kForRead,
                         [](OdDbEntity* e) { EXPECT_EQ(e->erase(), eNotOpenForWrite); });
    PlainEntity loose;
    // An object outside a database may be changed freely, yet it cannot be erased, because erasing
    // is a state of database objects.
    EXPECT_EQ(loose.erase(), eNotInDatabase);
}

// Checks the order of the tests made by a typed open: null id and wrong class are refused without
// touching the object's open state.
TEST_F(OpenCloseTest, TypedOpenChecksTheClassBeforeOpening) {
    const OdDbObjectId entityId = append();
    const OdDbObjectId layerId = db()->getCLAYER();
    OdDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(oddbOpenObject(layer, OdDbObjectId(), OdDb::kForRead), eNullObjectId);
    EXPECT_EQ(oddbOpenObject(layer, entityId, OdDb::kForRead), eNotThatKindOfClass);
    EXPECT_EQ(layer, nullptr);
    EXPECT_TRUE(sdksim::openObjects().empty());  // the entity was not opened

    // Another class wins over another open state: 46, not 85.
    OdDbEntity* writer = nullptr;
    ASSERT_EQ(oddbOpenOdDbEntity(writer, entityId, OdDb::kForWrite), eOk);
    // The entity has a writer, so a read open would fail anyway. The class error shows that the
    // class is looked at first.
    EXPECT_EQ(oddbOpenObject(layer, entityId, OdDb::kForRead), eNotThatKindOfClass);
    writer->close();

    EXPECT_EQ(oddbOpenObject(layer, layerId, OdDb::kForRead), eOk);
    layer->close();
    OdDbEntity* entity = nullptr;
    EXPECT_EQ(oddbOpenOdDbEntity(entity, layerId, OdDb::kForRead), eNotThatKindOfClass);
    EXPECT_EQ(oddbOpenOdDbEntity(entity, OdDbObjectId(), OdDb::kForRead), eNullObjectId);
}

TEST_F(OpenCloseTest, ObjectPointerClosesAtTheEndOfItsScope) {
    const OdDbObjectId id = append();
    {
        // The pointer's destructor closes the object, so the audit shows one open object inside
        // the braces and none after them.
        OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), eOk);
        EXPECT_EQ(sdksim::openObjects().size(), 1u);
    }
    EXPECT_TRUE(sdksim::openObjects().empty());
    // The constructor cannot return a status. A failed open is seen through openStatus or by
    // testing the pointer, and must be checked before use.
    OdDbObjectPointer<OdDbLayerTableRecord> wrong(id, OdDb::kForRead);
    EXPECT_EQ(wrong.openStatus(), eNotThatKindOfClass);
    EXPECT_FALSE(wrong);
}

TEST_F(OpenCloseTest, InjectedFailuresHitTheirTargetAfterTheSkippedCalls) {
    const OdDbObjectId a = append();
    const OdDbObjectId b = append();
    // The failure is bound to b, and the final 1 lets one matching call pass. Opening a does not
    // count, the first open of b is skipped, the second fails and the third works again.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, b, 1);
    OdDbObject* object = nullptr;
    ASSERT_EQ(oddbOpenOdDbObject(object, a, OdDb::kForRead), eOk);  // another target
    object->close();
    ASSERT_EQ(oddbOpenOdDbObject(object, b, OdDb::kForRead), eOk);  // skipped
    object->close();
    EXPECT_EQ(oddbOpenOdDbObject(object, b, OdDb::kForRead), eWasOpenForWrite);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(oddbOpenOdDbObject(object, b, OdDb::kForRead), eOk);  // used up
    // Counts the failures that were really delivered, not the calls that passed by them.
    EXPECT_EQ(sdksim::injectedFailuresTaken(), 1);

    // Without a target the failure hits the next upgrade of any object.
    sdksim::failNext(sdksim::DbOperation::upgradeOpen, eWasOpenForNotify);
    EXPECT_EQ(object->upgradeOpen(), eWasOpenForNotify);
    // A failed upgrade leaves the read open as it was, so the object still has to be closed.
    EXPECT_FALSE(object->isWriteEnabled());
    object->close();
}

TEST_F(OpenCloseTest, DestroyingADatabaseWithAnOpenObjectIsAFault) {
    {
        // The only reference to this database is inside the braces, so leaving them destroys it
        // while its layer is still open. That missing close is the point of the test.
        OdDbDatabasePtr other = OdDbDatabase::createObject();
        OdDbObject* object = nullptr;
        ASSERT_EQ(oddbOpenOdDbObject(object, other->getCLAYER(), OdDb::kForRead), eOk);
    }
    EXPECT_TRUE(sdksim::openObjects().empty());  // gone with its database
    ASSERT_EQ(sdksim::databaseFaults().size(), 1u);
    // The fault names the class of the object left open, which helps to find the missing close.
    EXPECT_NE(sdksim::databaseFaults()[0].find("OdDbLayerTableRecord open"), std::string::npos);
    sdksim::clearDatabaseFaults();
}

// An entity name is a pair of numbers standing for an id. It may outlive what it refers to, so
// turning it back into an id has to be checked.
TEST_F(OpenCloseTest, EntityNamesRoundTripAndStaleNamesDoNotResolve) {
    const OdDbObjectId id = append();
    ads_name name;
    ASSERT_EQ(oddbGetAdsName(name, id), eOk);
    OdDbObjectId back;
    EXPECT_EQ(oddbGetObjectId(back, name), eOk);
    EXPECT_EQ(back, id);

    EXPECT_EQ(oddbGetAdsName(name, OdDbObjectId()), eNullObjectId);
    // For a null id the name is zeroed, so the one written by the earlier call does not linger.
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(name[1], 0);

    ads_name stale;
    {
        OdDbDatabasePtr other = OdDbDatabase::createObject();
        // The name is valid when taken and turns stale when its database goes at the closing
        // brace.
        oddbGetAdsName(stale, other->getModelSpaceId());
    }
    EXPECT_EQ(oddbGetObjectId(back, stale), eInvalidAdsName);
    // The id held a good value from the round trip above; a failed lookup resets it to null.
    EXPECT_TRUE(back.isNull());
    // A name that oddbGetAdsName never handed out gets the same answer as a stale one.
    const ads_name madeUp = {0x1234, 0x53534554};
    EXPECT_EQ(oddbGetObjectId(back, madeUp), eInvalidAdsName);
}

}  // namespace
