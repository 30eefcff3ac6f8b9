// Extended records, groups and dictionaries with a default entry.
#include <cwchar>

#include <sdk/db_dictionary.h>
#include <sdk/db_dictionary_with_default.h>
#include <sdk/db_group.h>
#include <sdk/db_xrecord.h>

#include <sdk_test.h>

namespace {

using RecordsGroupsTest = SdkTest;

// A record stored in the named-objects dictionary, closed.
OdDbObjectId storeRecord(OdDbDatabase* db, const wchar_t* key, OdDbXrecord* record) {
    // Works on a record that is not yet in a database and must be closed by its maker. The open
    // dictionary is passed back to the caller closed, so the next store can open it for write.
    OdDbDictionary* named = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
    OdDbObjectId id;
    EXPECT_EQ(named->setAt(key, record, id), eOk);
    // Once stored, the record belongs to the database, and it is still open until this call. From
    // here on it has to be reached by the returned id.
    record->close();
    named->close();
    return id;
}

TEST_F(RecordsGroupsTest, XrecordKeepsItsOwnCopyOfEveryKindOfItem) {
    const double point[3] = {1.0, 2.0, 3.0};
    const char bytes[3] = {7, 8, 9};
    // The code before each value decides how it is read and which union member holds it. Code 310
    // takes two arguments, the length 3 and then the bytes, so seven items result.
    resbuf* given = odutBuildList(1, L"text", 10, point, 40, 2.5, 70, 12, 90, 70000, 310, 3, bytes,
                                  5, L"1F", 0);
    ASSERT_NE(given, nullptr);
    auto* record = new OdDbXrecord;
    ASSERT_EQ(record->setFromRbChain(given), eOk);
    // The record's copy does not lean on the caller's chain.
    given->resval.rstring[0] = L'X';
    const OdDbObjectId id = storeRecord(db(), L"R", record);

    withOpen<OdDbXrecord>(id, OdDb::kForRead, [&](OdDbXrecord* r) {
        resbuf* chain = nullptr;
        // The chain handed out is a fresh copy that belongs to the caller, who must release it.
        ASSERT_EQ(r->rbChain(&chain), eOk);
        const resbuf* n = chain;
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->restype, 1);
        EXPECT_STREQ(n->resval.rstring, L"text");
        n = n->rbnext;
        EXPECT_EQ(n->resval.rpoint[2], 3.0);
        n = n->rbnext;
        EXPECT_EQ(n->resval.rreal, 2.5);
        n = n->rbnext;
        EXPECT_EQ(n->resval.rint, 12);
        n = n->rbnext;
        // 70000 does not fit a 16-bit integer, whose top is 32767, so this item must be kept as a
        // long.
        EXPECT_EQ(n->resval.rlong, 70000);
        n = n->rbnext;
        ASSERT_EQ(n->resval.rbinary.clen, 3);
        EXPECT_EQ(n->resval.rbinary.buf[2], 9);
        n = n->rbnext;
        EXPECT_STREQ(n->resval.rstring, L"1F");
        EXPECT_EQ(n->rbnext, nullptr);
        odutRelRb(chain);
    });
    odutRelRb(given);
}

TEST_F(RecordsGroupsTest, XrecordRefusesTypeCodesAndNeedsItsOpens) {
    resbuf* good = odutBuildList(1, L"kept", 0);
    // The first item is valid and the second carries a result type code, so one bad item makes the
    // whole chain unacceptable.
    resbuf* bad = odutBuildList(1, L"a", RTSTR, L"host text", 0);
    auto* record = new OdDbXrecord;
    ASSERT_EQ(record->setFromRbChain(good), eOk);
    // Nothing is taken over from a refused chain. The record still holds the single item kept, not
    // the valid item before the bad one.
    EXPECT_EQ(record->setFromRbChain(bad), eInvalidResBuf);
    const OdDbObjectId id = storeRecord(db(), L"R", record);

    OdDbObject* object = nullptr;
    ASSERT_EQ(oddbOpenOdDbObject(object, id, OdDb::kForRead), eOk);
    auto* opened = static_cast<OdDbXrecord*>(object);
    // Null is a valid argument here; the call throws because the record is open only for read.
    EXPECT_THROW(opened->setFromRbChain(nullptr), OdError);
    resbuf* chain = nullptr;
    ASSERT_EQ(opened->rbChain(&chain), eOk);
    ASSERT_NE(chain, nullptr);
    EXPECT_STREQ(chain->resval.rstring, L"kept");
    EXPECT_EQ(chain->rbnext, nullptr);
    odutRelRb(chain);
    ASSERT_EQ(opened->upgradeOpen(), eOk);
    // For a record, null empties it, unlike setXData, which refuses null. Reading an empty record
    // succeeds and gives a null chain.
    EXPECT_EQ(opened->setFromRbChain(nullptr), eOk);
    ASSERT_EQ(opened->rbChain(&chain), eOk);
    EXPECT_EQ(chain, nullptr);
    opened->close();
    EXPECT_THROW(opened->rbChain(&chain), OdError);
    odutRelRb(good);
    odutRelRb(bad);
}

// The groups among an entity's persistent reactors.
OdDbObjectIdArray reactorsOf(const OdDbObjectId& id) {
    // The pointer closes the object when the function returns, so repeated calls do not pile up
    // readers. The object must be neither open for write nor erased when this is called.
    OdDbObjectPointer<OdDbObject> object(id, OdDb::kForRead);
    return object->getPersistentReactors();
}

// Follows a group from a loose object to a resident one. Its members can point back to it only
// once it has an id.
TEST_F(RecordsGroupsTest, GroupWatchesItsMembersOnceResident) {
    const OdDbObjectId a = append();
    const OdDbObjectId b = append();
    auto* group = new OdDbGroup;
    group->setName(L"G");
    EXPECT_TRUE(group->isSelectable());
    EXPECT_EQ(group->append(a), eOk);
    EXPECT_EQ(group->append(a), eOk);  // kept once
    EXPECT_EQ(group->append(OdDbObjectId()), eNullObjectId);
    EXPECT_TRUE(reactorsOf(a).isEmpty());  // not resident yet

    OdDbDictionary* groups = nullptr;
    ASSERT_EQ(db()->getGroupDictionary(groups, OdDb::kForWrite), eOk);
    OdDbObjectId groupId;
    // Gives the group its id and makes it resident, but it stays open until the close below.
    ASSERT_EQ(groups->setAt(L"G", group, groupId), eOk);
    groups->close();
    // Members collected before the group was resident get their reactor at this close. Without it,
    // entity a would not know the group.
    group->close();  // the first close of the resident group
    ASSERT_EQ(reactorsOf(a).size(), 1u);
    EXPECT_EQ(reactorsOf(a)[0], groupId);

    withOpen<OdDbGroup>(groupId, OdDb::kForWrite, [&](OdDbGroup* g) {
        EXPECT_EQ(g->append(b), eOk);  // a resident group watches at once
        EXPECT_EQ(g->numEntities(), 2u);
        // Taking a member out also takes the group off that member's reactors, as the check after
        // this block shows.
        EXPECT_EQ(g->remove(a), eOk);
        EXPECT_EQ(g->remove(a), eNotInGroup);
    });
    EXPECT_TRUE(reactorsOf(a).isEmpty());
    ASSERT_EQ(reactorsOf(b).size(), 1u);

    withOpen<OdDbEntity>(b, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    withOpen<OdDbGroup>(groupId, OdDb::kForRead, [&](OdDbGroup* g) {
        // An erased member stays in the list, so has finds it, while the count and the id list
        // pass over it. That way unerasing it would not need a new append.
        EXPECT_TRUE(g->has(b));
        EXPECT_EQ(g->numEntities(), 0u);  // erased members are not counted
        EXPECT_TRUE(g->allEntityIds().isEmpty());
        EXPECT_FALSE(g->isAnonymous());
    });
}

TEST_F(RecordsGroupsTest, DictionaryWithDefaultForgetsARemovedDefault) {
    auto* styles = new OdDbDictionaryWithDefault;
    OdDbDictionary* named = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
    OdDbObjectId stylesId;
    // Storing does not close the new dictionary, so it can be filled and changed below until its
    // own close.
    ASSERT_EQ(named->setAt(L"STYLES", styles, stylesId), eOk);
    named->close();
    auto* normal = new OdDbXrecord;
    const OdDbObjectId normalId = styles->setAt(L"Normal", normal);
    normal->close();

    EXPECT_EQ(styles->defaultId(), OdDbObjectId());
    // The default must be an entry of this very dictionary. Model space exists in the database but
    // not here, so it is refused.
    EXPECT_EQ(styles->setDefaultId(db()->getModelSpaceId()), eKeyNotFound);
    EXPECT_EQ(styles->setDefaultId(normalId), eOk);
    EXPECT_EQ(styles->defaultId(), normalId);
    // Removing the entry that is the default also resets the default to a null id, so it does not
    // go on naming something no longer in the dictionary.
    EXPECT_EQ(styles->remove(L"Normal"), eOk);
    EXPECT_EQ(styles->defaultId(), OdDbObjectId());
    styles->close();
}

}  // namespace
