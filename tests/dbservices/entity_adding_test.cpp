// Adding entities and block records, and block names.
#include <cwchar>
#include <functional>
#include <string>

#include <hostsim/database_helpers.h>
#include <hostsim/documents.h>
#include <hostsim/system_variables.h>
#include <plinthos/entity_services.h>
#include <sdk/db_line.h>

#include <host_test.h>
#include <sdksim/database.h>

namespace {

using EntityAddingTest = HostTest;

// A line that tells when it is deleted.
class TrackedLine : public OdDbLine {
  public:
    // Keeps the address alone, so the bool must outlive the line, also when a database has taken
    // the line over and destroys it later.
    explicit TrackedLine(bool* deleted) : m_deleted(deleted) {}
    ~TrackedLine() override { *m_deleted = true; }

  private:
    bool* m_deleted;
};

// One row of the ownership table. setUp receives the entity pointer and the block name by
// reference, so it can swap the entity, name a block or arrange a failure before the call.
struct PostCase {
    const char* name;
    std::function<void(HostTest&, OdDbEntity*&, std::wstring&)> setUp;
    bool appended;  // a valid id comes back
    bool consumed;  // with closeEntity: the caller's pointer is null afterwards
    bool deleted;   // with closeEntity: the entity was deleted
};

// Each case runs twice, with and without closeEntity. The id must be the same kind of answer both
// times, while the fate of the entity depends on the flag: when closing, the function may close or
// delete it and null the pointer; when keeping, both stay with the caller.
TEST_F(EntityAddingTest, PostToDbOwnershipMatrix) {
    const PostCase cases[] = {
        {"already resident",
         [](HostTest& t, OdDbEntity*& entity, std::wstring&) {
             const OdDbObjectId id = t.append(entity);
             // Opens the appended entity again under the same pointer, so the function is handed
             // an entity that is already in the database and open.
             ASSERT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForRead), eOk);
         },
         true, true, false},
        {"no document",
         [](HostTest&, OdDbEntity*&, std::wstring&) { hostsim::removeAllDocuments(); }, false, true,
         true},
        {"unknown block", [](HostTest&, OdDbEntity*&, std::wstring& block) { block = L"Nowhere"; },
         false, true, true},
        {"record will not open",
         [](HostTest& t, OdDbEntity*&, std::wstring&) {
             // The one failure here that leaves the entity with the caller even when closeEntity
             // is true: the pointer stays set and nothing is deleted. The cleanup at the end of
             // the loop has to free it.
             sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite,
                              t.db()->getModelSpaceId());
         },
         false, false, false},
        {"append fails",
         [](HostTest&, OdDbEntity*&, std::wstring&) {
             sdksim::failNext(sdksim::DbOperation::append, eOutOfMemory);
         },
         false, true, true},
        {"success", [](HostTest&, OdDbEntity*&, std::wstring&) {}, true, true, false},
        {"named block",
         [](HostTest& t, OdDbEntity*&, std::wstring& block) {
             // The names differ in case, so the lookup of the target block must ignore case.
             t.addBlock(L"Door");
             block = L"door";
         },
         true, true, false},
    };
    for (const PostCase& c : cases) {
        for (const bool closeEntity : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (closeEntity ? " closing" : " keeping"));
            // Each round needs a fresh drawing, because some cases remove the documents or plant a
            // failure. The first call comes on top of the framework's own SetUp, so the fixture
            // must bear being set up twice in a row.
            SetUp();
            bool deleted = false;
            auto* line = new TrackedLine(&deleted);
            OdDbEntity* entity = line;
            std::wstring block;
            c.setUp(*this, entity, block);
            // An empty name becomes a null pointer, which stands for model space.
            const OdDbObjectId id = wyutads::postToDb(
                entity, block.empty() ? nullptr : block.c_str(), nullptr, closeEntity);
            EXPECT_EQ(id.isValid(), c.appended);
            if (closeEntity) {
                EXPECT_EQ(entity == nullptr, c.consumed);
                EXPECT_EQ(deleted, c.deleted);
            } else {
                EXPECT_EQ(entity, line);  // the caller's pointer is never touched
                EXPECT_FALSE(deleted);
            }
            // The deleted flag is tested first because line dangles once it is set. When closing,
            // a null entity means that the function has dealt with the line, so there is nothing
            // left to free.
            if (!deleted && entity) {
                if (line->isDatabaseResident()) {
                    line->close();  // appended (or handed in open): the caller's to close
                } else {
                    delete line;
                }
            }
            // With closeEntity the pointer is already null, so the list of open objects is what
            // proves that the entity was really closed.
            EXPECT_TRUE(sdksim::openObjects().empty()) << sdksim::describeOpenObjects();
            // Runs while the deleted flag is still in scope, since a line owned by the drawing may
            // write to it when it is destroyed.
            TearDown();
        }
    }
    SetUp();  // the fixture's own TearDown follows
}

TEST_F(EntityAddingTest, PostToDbWithTheCallersDatabase) {
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    OdDbEntity* entity = new OdDbLine;
    const OdDbObjectId id = wyutads::postToDb(entity, nullptr, other, true);
    // The given database wins over the current document's, and with no block name its model space
    // takes the entity.
    EXPECT_EQ(id.database(), other.get());
    withOpen<OdDbEntity>(id, OdDb::kForRead,
                         [&](OdDbEntity* e) { EXPECT_EQ(e->ownerId(), other->getModelSpaceId()); });
}

TEST_F(EntityAddingTest, AddEntityToDbAndAddToCurrentSpace) {
    CwyMoxDBManger manager;
    OdDbObjectId id;
    OdDbEntity* entity = new OdDbLine;
    EXPECT_EQ(manager.moxdbAddEntityToDb(id, entity, nullptr, nullptr), RTNORM);
    EXPECT_EQ(entity, nullptr);
    EXPECT_TRUE(id.isValid());
    wchar_t missing[] = L"Missing";
    entity = new OdDbLine;
    EXPECT_EQ(manager.moxdbAddEntityToDb(id, entity, missing, nullptr), RTERROR);
    // The id was valid after the first call, so a null id here shows that a failure resets it.
    EXPECT_TRUE(id.isNull());

    // A null entity has its own result, RTNONE, apart from the RTERROR of a failed append.
    EXPECT_EQ(CCommonFun::addToCurrentSpace(id, nullptr), RTNONE);
    auto* line = new OdDbLine;
    sdksim::failNext(sdksim::DbOperation::append, eOutOfMemory);
    EXPECT_EQ(CCommonFun::addToCurrentSpace(id, line), RTERROR);
    // Unlike postToDb with closeEntity, a failed append here does not consume the entity. That is
    // why the same line can be offered again below.
    EXPECT_FALSE(line->isDatabaseResident());  // still the caller's
    db()->setTILEMODE(false);
    // With TILEMODE off the current space is paper space, as the owner check confirms.
    ASSERT_EQ(CCommonFun::addToCurrentSpace(id, line), RTNORM);
    withOpen<OdDbEntity>(id, OdDb::kForRead,
                         [&](OdDbEntity* e) { EXPECT_EQ(e->ownerId(), db()->getPaperSpaceId()); });

    // The working database, not the current document's, takes it when the two differ.
    OdDbDatabasePtr working = OdDbDatabase::createObject();
    hostsim::setWorkingDatabase(working);
    ASSERT_EQ(CCommonFun::addToCurrentSpace(id, new OdDbLine), RTNORM);
    EXPECT_EQ(id.database(), working.get());
    // Put back so that a later test does not find this test's local database as the working one.
    hostsim::setWorkingDatabase(nullptr);
}

TEST_F(EntityAddingTest, ManagerFormatsRealsWithDimzinHeldAtZero) {
    hostsim::setVariable(L"DIMZIN", short{8});  // would drop trailing zeros
    CwyMoxDBManger manager;
    wchar_t text[64] = {};
    // Four decimals of 1.5 give 1.5000 only while DIMZIN is 0; under 8 the zeros would go. The
    // check after it shows that the caller's 8 is restored.
    ASSERT_EQ(manager.moxdbRToS(1.5, 2, 4, text, 64), RTNORM);
    EXPECT_STREQ(text, L"1.5000");
    EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), 8);
    CwyMoxDBManger copy;
    copy = manager;  // no data: assignment does nothing and is harmless
    EXPECT_EQ(copy.moxdbRToS(2.5, 2, 2, text, 64), RTNORM);
    EXPECT_STREQ(text, L"2.50");
}

TEST_F(EntityAddingTest, AddRecordToBlockTableDeletesTheRecordOnEveryFailure) {
    // Works like TrackedLine: the flag belongs to the caller and is written from the destructor.
    struct TrackedRecord : OdDbBlockTableRecord {
        bool* deleted;
        explicit TrackedRecord(bool* d) : deleted(d) {}
        ~TrackedRecord() override { *deleted = true; }
    };
    const struct {
        const char* name;
        std::function<void(HostTest&)> setUp;
        const wchar_t* recordName;
    } failures[] = {
        {"table will not open",
         [](HostTest& t) {
             sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead,
                              t.db()->getBlockTableId());
         },
         L"B1"},
        {"add refused", [](HostTest&) { sdksim::failNext(sdksim::DbOperation::add, eOutOfMemory); },
         L"B1"},
        {"name taken", [](HostTest& t) { t.addBlock(L"b1"); }, L"B1"},
        {"no drawing", [](HostTest&) { hostsim::removeAllDocuments(); }, L"B1"},
    };
    // The cases share one drawing, so their order matters. "Name taken" leaves b1 behind and "no
    // drawing" removes the documents for good; run earlier, either would make a later case fail
    // for the wrong reason.
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        bool deleted = false;
        auto* record = new TrackedRecord(&deleted);
        record->setName(c.recordName);
        OdDbObjectId id;
        EXPECT_EQ(moAddRecordToBlockTable(record, id), 0);
        // Reads the flag and not the record, which no longer exists at this point. The caller must
        // not touch a record after passing it in and getting 0.
        EXPECT_TRUE(deleted);
        EXPECT_TRUE(id.isNull());
        // Drops a planted failure that was not used up, so that it cannot hit the next case.
        sdksim::clearFailures();
    }
    OdDbObjectId none;
    EXPECT_EQ(moAddRecordToBlockTable(nullptr, none), 0);
}

TEST_F(EntityAddingTest, AddRecordToBlockTableClosesTheAddedRecord) {
    auto* record = new OdDbBlockTableRecord;
    record->setName(L"Window");
    OdDbObjectId id;
    ASSERT_EQ(moAddRecordToBlockTable(record, id), 1);
    EXPECT_TRUE(id.isValid());
    // The pointer may still be asked because the block table owns the record now and keeps it
    // alive.
    EXPECT_FALSE(record->isReadEnabled());  // closed
    EXPECT_EQ(moGetBlockTableRecordId(CString(L"WINDOW")), id);
    EXPECT_TRUE(moGetBlockTableRecordId(CString(L"Door")).isNull());
}

TEST_F(EntityAddingTest, BlockNamesAreComparedWithoutCase) {
    addBlock(L"a0");
    addBlock(L"A1");
    const OdDbObjectId erased = addBlock(L"A2x");
    withOpen<OdDbBlockTableRecord>(erased, OdDb::kForWrite, [](auto* b) { b->erase(); });
    EXPECT_FALSE(isValidBTRName(L"a1"));
    EXPECT_TRUE(isValidBTRName(L"A2X"));  // erased records are passed over
    EXPECT_TRUE(isValidBTRName(L"A2"));

    wchar_t name[kBlockNameBound] = L"untouched";
    EXPECT_TRUE(getValidBTRName(L"A", name));
    // A number is added to the prefix and counted up: a0 and A1 are taken when case is ignored, so
    // 2 is the first free one.
    EXPECT_STREQ(name, L"A2");
    EXPECT_TRUE(getValidBTRName(L"", name));
    // An empty prefix gives the same answer as "A", so it is treated as that prefix.
    EXPECT_STREQ(name, L"A2");
    EXPECT_TRUE(getValidBTRName(nullptr, name));

    // A prefix of 258 characters leaves room for one digit and the terminator; 259 does not.
    const std::wstring fits(258, L'p');
    EXPECT_TRUE(getValidBTRName(fits.c_str(), name));
    // No block has this prefix, so the numbering starts at 0.
    EXPECT_EQ(std::wstring(name), fits + L"0");
    const std::wstring tooLong(259, L'p');
    EXPECT_FALSE(getValidBTRName(tooLong.c_str(), name));

    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getBlockTableId());
    // Without the block table no name can be tested, so the function reports failure and does not
    // offer an unchecked name.
    EXPECT_FALSE(getValidBTRName(L"A", name));
    hostsim::removeAllDocuments();
    EXPECT_FALSE(getValidBTRName(L"A", name));
    EXPECT_TRUE(isValidBTRName(L"a0"));  // no drawing: nothing bears it
}

}  // namespace
