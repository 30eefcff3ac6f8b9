// Object contexts: the scale list, the annotation-scale collection, CANNOSCALE and the
// protocol extensions that keep an object's annotative state and contexts.
#include <vector>

#include <sdk/db_dictionary.h>
#include <sdk/db_object_context.h>
#include <sdk/db_object_context_pe.h>
#include <sdk/db_scale.h>
#include <sdk/rx_class.h>

#include <sdk_test.h>

namespace {

// Fixture with helpers to fill the scale list and reach the collection built on it. It also takes
// off the protocol extensions that a test may have put on the entity class.
class ObjectContextsTest : public SdkTest {
  protected:
    // Extensions hang on the class descriptor, which outlives a single test, so they would still
    // be there for the next one. The removal runs even for tests that added none.
    void TearDown() override {
        OdDbEntity::desc()->delX(OdDbAnnotativeObjectPE::desc());
        OdDbEntity::desc()->delX(OdDbObjectContextInterface::desc());
        SdkTest::TearDown();
    }

    // Stores a new scale in the list under its own name and returns its id. The list is made if it
    // is not there yet, and it must not be open elsewhere, since it is opened for write. The scale
    // is closed here; the list closes when its pointer goes out of scope.
    OdDbObjectId addScale(const wchar_t* name, double value) {
        OdDbObjectPointer<OdDbDictionary> list(db()->getScaleListDictionaryId(), OdDb::kForWrite);
        auto* scale = new OdDbScale;
        scale->setScaleName(name);
        scale->setScale(value);
        const OdDbObjectId id = list->setAt(name, scale);
        scale->close();
        return id;
    }

    // Looks the collection up at each call and returns a plain pointer, which is null when the
    // manager has no such collection.
    OdDbObjectContextCollection* scales() {
        return db()->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    }
};

TEST_F(ObjectContextsTest, ScaleListIsMadeOnDemandWithOneToOne) {
    // Passing false only asks and makes nothing, so this has to come before the plain call below,
    // which creates the list.
    EXPECT_TRUE(db()->getScaleListDictionaryId(false).isNull());
    EXPECT_TRUE(db()->getCANNOSCALE().isNull());
    const OdDbObjectId listId = db()->getScaleListDictionaryId();
    ASSERT_FALSE(listId.isNull());
    // The same question now finds the list that was just made, and a second one is not created.
    EXPECT_EQ(db()->getScaleListDictionaryId(false), listId);

    // Making the list also gives CANNOSCALE a value: it was null above and is now the 1:1 entry.
    OdDbAnnotationScalePtr current = db()->getCANNOSCALE();
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(current->getName(), L"1:1");
    EXPECT_EQ(current->collectionName(), ODDB_ANNOTATIONSCALES_COLLECTION);
    double value = 0.0;
    EXPECT_EQ(current->getScale(value), eOk);
    EXPECT_EQ(value, 1.0);
}

TEST_F(ObjectContextsTest, CollectionFollowsTheScaleListInOrder) {
    db()->getScaleListDictionaryId();
    // The value is the first number divided by the second: 1:2 is 1 / 2 = 0.5, and 2:1 is 2.0.
    const OdDbObjectId half = addScale(L"1:2", 0.5);
    addScale(L"2:1", 2.0);
    ASSERT_NE(scales(), nullptr);

    OdDbObjectContextPtr found = scales()->getContext(L"1:2");
    ASSERT_FALSE(found.isNull());
    // The context is identified by the id of the scale object behind it, so it can be traced back
    // to its entry in the list.
    EXPECT_EQ(found->uniqueIdentifier(), half);
    EXPECT_TRUE(scales()->hasContext(L"2:1"));
    EXPECT_FALSE(scales()->hasContext(L"1:4"));

    std::vector<OdString> names;
    for (auto it = scales()->newIterator(); !it->done(); it->next()) {
        names.push_back(it->getContext()->getName());
    }
    // The 1:1 entry was not added here; it comes with the list itself.
    EXPECT_EQ(names, (std::vector<OdString>{L"1:1", L"1:2", L"2:1"}));

    // The clone is a separate object that keeps the scale value, and it can be made current just
    // like the context it was copied from.
    OdDbAnnotationScalePtr copy = OdDbAnnotationScale::cast(found->clone().get());
    ASSERT_FALSE(copy.isNull());
    double value = 0.0;
    copy->getScale(value);
    EXPECT_EQ(value, 0.5);
    ASSERT_EQ(db()->setCANNOSCALE(copy), eOk);
    EXPECT_EQ(db()->getCANNOSCALE()->getName(), L"1:2");
    // There is no way to unset the current scale with null; the call is refused.
    EXPECT_EQ(db()->setCANNOSCALE(nullptr), eNullObjectPointer);
}

TEST_F(ObjectContextsTest, ManagerRegistersCollectionsOnceAndForgetsItsDatabase) {
    OdDbObjectContextManagerPtr manager = db()->objectContextManager();
    // The name is already taken even in lower case, so registering it again fails and does not
    // replace the collection.
    EXPECT_EQ(manager->registerContextCollection(L"modb_annotationscales", scales()),
              eDuplicateKey);
    EXPECT_EQ(manager->registerContextCollection(L"OTHER", nullptr), eNullObjectPointer);
    // The refused null registration left no entry behind, so there is nothing to take out under
    // this name.
    EXPECT_EQ(manager->unregisterContextCollection(L"OTHER"), eKeyNotFound);

    OdDbDatabasePtr other = OdDbDatabase::createObject();
    OdDbObjectContextManagerPtr kept = other->objectContextManager();
    // Dropping the last reference destroys the database while the manager lives on through its own
    // pointer. It must then answer null and not reach into a database that is gone.
    other = nullptr;
    EXPECT_EQ(kept->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION), nullptr);
}

TEST_F(ObjectContextsTest, ExtensionsKeepStateOnTheObject) {
    // The attach flag makes the smart pointer take over the reference that new created. Without it
    // the count would be one too high and the extension would never be freed.
    OdDbEntity::desc()->addX(OdDbAnnotativeObjectPE::desc(),
                             OdRxObjectPtr(new OdDbAnnotativeObjectPE, kOdRxObjAttach));
    OdDbEntity::desc()->addX(OdDbObjectContextInterface::desc(),
                             OdRxObjectPtr(new OdDbObjectContextPE, kOdRxObjAttach));
    db()->getScaleListDictionaryId();
    addScale(L"1:2", 0.5);
    const OdDbObjectId id = append();

    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    OdDbAnnotativeObjectPEPtr annotative = OdDbAnnotativeObjectPE::cast(entity.get());
    // The extension was added under the interface's descriptor, so the first cast finds it there
    // and the second narrows it to the implementing class.
    OdDbObjectContextPEPtr contexts =
        OdDbObjectContextPE::cast(OdDbObjectContextInterface::cast(entity.get()).get());
    ASSERT_FALSE(annotative.isNull());
    ASSERT_FALSE(contexts.isNull());
    OdDbObjectContextPtr half = scales()->getContext(L"1:2");

    // Asking needs only a read open, while the changes that follow are refused until the entity is
    // open for write.
    EXPECT_FALSE(annotative->annotative(entity.get()));
    EXPECT_EQ(annotative->setAnnotative(entity.get(), true), eNotOpenForWrite);
    EXPECT_EQ(contexts->addContext(entity.get(), *half), eNotOpenForWrite);
    // Works because this pointer is the only reader. The extensions stay usable, since they take
    // the entity as an argument.
    ASSERT_EQ(entity->upgradeOpen(), eOk);

    EXPECT_EQ(annotative->setAnnotative(entity.get(), true), eOk);
    EXPECT_TRUE(annotative->annotative(entity.get()));
    EXPECT_TRUE(contexts->getDefaultContext(entity.get(), *scales()).isNull());
    // The earlier addContext was refused, so the scale is not attached yet. Making it the default
    // attaches it as well, as hasContext shows next.
    EXPECT_EQ(contexts->setDefaultContext(entity.get(), *half), eOk);
    EXPECT_TRUE(contexts->hasContext(entity.get(), *half));
    EXPECT_EQ(contexts->getDefaultContext(entity.get(), *scales())->getName(), L"1:2");
    // The current scale is still 1:1. Being current in the drawing does not attach a scale to an
    // object.
    EXPECT_FALSE(contexts->hasContext(entity.get(), *db()->getCANNOSCALE()));

    EXPECT_EQ(contexts->removeContext(entity.get(), *half), eOk);
    // A second removal finds nothing and says so, so the result tells whether anything was
    // removed.
    EXPECT_EQ(contexts->removeContext(entity.get(), *half), eKeyNotFound);
    EXPECT_FALSE(contexts->hasContext(entity.get(), *half));
    EXPECT_EQ(annotative->setAnnotative(nullptr, true), eNullObjectPointer);
}

}  // namespace
