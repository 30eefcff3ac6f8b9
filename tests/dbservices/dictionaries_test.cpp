// Dictionaries under the named-objects dictionary and the registry's run-time dictionary.
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_xrecord.h>
#include <sdk/rx_class.h>
#include <sdksim/rx_registry.h>

#include <host/documents.h>
#include <host_test.h>
#include <sdksim/database.h>

namespace {

// Adds a way to put arbitrary objects under the named-objects dictionary, so that lookups can meet
// an entry that is not a dictionary.
class DictionariesTest : public HostTest {
  protected:
    // Stores a new object under key in the named-objects dictionary, closed.
    OdDbObjectId storeNamed(const wchar_t* key, OdDbObject* object) {
        OdDbDictionary* named = nullptr;
        EXPECT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
        const OdDbObjectId id = named->setAt(key, object);
        // Both the object and the dictionary are closed here, so callers keep only the id and the
        // code under test can open either.
        object->close();
        named->close();
        return id;
    }
};

TEST_F(DictionariesTest, GetDictionaryFromDbHandsTheDictionaryOpen) {
    OdDbDictionary* dict = nullptr;
    // The name is in lower case and the database is null: the lookup ignores case and falls back
    // to the current drawing.
    ASSERT_EQ(wyutads::getDictionaryFromDB(L"morl_group", dict, OdDb::kForWrite, nullptr), eOk);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->objectId(), db()->getGroupDictionaryId());
    EXPECT_TRUE(dict->isWriteEnabled());
    // On success the dictionary comes back open in the mode asked for, and closing it is the
    // caller's task.
    dict->close();

    storeNamed(L"RECORD", new OdDbXrecord);
    struct Case {
        const wchar_t* name;
        OdResult result;
    };
    // An entry that exists but is no dictionary is told apart from a missing one; a null name
    // counts as missing.
    for (const Case& c : {Case{L"RECORD", eInvalidInput}, Case{L"MISSING", eKeyNotFound},
                          Case{nullptr, eKeyNotFound}}) {
        // A non-null start value, compared but never dereferenced, shows that a failed call sets
        // the pointer to null itself.
        dict = reinterpret_cast<OdDbDictionary*>(1);
        EXPECT_EQ(wyutads::getDictionaryFromDB(c.name, dict, OdDb::kForRead, db()), c.result);
        EXPECT_EQ(dict, nullptr);
    }
    // A failure to open the named-objects dictionary itself is returned unchanged.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite,
                     db()->getNamedObjectsDictionaryId());
    EXPECT_EQ(wyutads::getDictionaryFromDB(L"MORL_GROUP", dict, OdDb::kForRead, db()),
              eWasOpenForWrite);
    // Done last, since from here on a null database argument has no current drawing to fall back
    // on.
    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    EXPECT_EQ(wyutads::getDictionaryFromDB(L"MORL_GROUP", dict, OdDb::kForRead, nullptr),
              eNoDatabase);
}

TEST_F(DictionariesTest, GetObjFromDictLooksUpTheKey) {
    ASSERT_EQ(wyutads::createGroups(L"Doors", OdArray<OdDbObjectId>(), db()), RTNORM);
    OdDbObjectId id;
    EXPECT_EQ(wyutads::getObjFromDict(L"MORL_GROUP", L"Doors", id), eOk);
    EXPECT_FALSE(id.isNull());
    // The id still holds the group found above, so the null check proves that a failed lookup
    // clears it.
    EXPECT_EQ(wyutads::getObjFromDict(L"MORL_GROUP", L"Windows", id), eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(wyutads::getObjFromDict(L"NO_SUCH", L"Doors", id), eKeyNotFound);
}

// The registry outlives a single test, so the entry is removed after each one; removing it when it
// is already gone does no harm.
class CommandsDictionaryTest : public HostTest {
  protected:
    void TearDown() override {
        wyutads::remove_MORL_CMDS_EXT_DICT();
        HostTest::TearDown();
    }
};

TEST_F(CommandsDictionaryTest, MadeOnDemandKeptAndRemoved) {
    // With false the function only looks and creates nothing.
    EXPECT_TRUE(wyutads::get_MORL_CMDS_EXT_DICT(false).isNull());
    const OdRxDictionaryPtr made = wyutads::get_MORL_CMDS_EXT_DICT(true);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(wyutads::get_MORL_CMDS_EXT_DICT(false).get(), made.get());
    EXPECT_EQ(odrxSysRegistry()->getAt(L"MORL_CMDS_EXT_DICT").get(), made.get());
    wyutads::remove_MORL_CMDS_EXT_DICT();
    EXPECT_FALSE(odrxSysRegistry()->has(L"MORL_CMDS_EXT_DICT"));
    EXPECT_EQ(made->numRefs(), 1);  // the registry let go of it

    // With no registry, asking for creation gives a null pointer and removal does nothing. The
    // flag is set back at the end for the tests that follow.
    sdksim::setSysRegistryAbsent(true);
    EXPECT_TRUE(wyutads::get_MORL_CMDS_EXT_DICT(true).isNull());
    wyutads::remove_MORL_CMDS_EXT_DICT();
    sdksim::setSysRegistryAbsent(false);
}

TEST_F(CommandsDictionaryTest, PassesTheSdksErrorsOn) {
    // An entry of another class under the key raises an error even when creation was not asked
    // for.
    odrxSysRegistry()->putAt(L"MORL_CMDS_EXT_DICT", OdDbXrecord::createObject().get());
    EXPECT_THROW(wyutads::get_MORL_CMDS_EXT_DICT(false), OdError_NotThatKindOfClass);
    // The record has to go first, or the next call would find it again and never try to create a
    // dictionary.
    wyutads::remove_MORL_CMDS_EXT_DICT();

    deleteOdRxClass(OdRxDictionary::desc());
    // Caught by hand because the error's code is checked, not just its type.
    try {
        wyutads::get_MORL_CMDS_EXT_DICT(true);
        ADD_FAILURE() << "no error for an unregistered class";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eNotInitializedYet);
    }
    // Registers the class again, as later tests need it to create dictionaries.
    OdRxDictionary::rxInit();
}

}  // namespace
