// The host's side of the database: the working database in step with the current document,
// application registration, and the reactor-list helpers.
#include <host/database_helpers.h>
#include <host/documents.h>
#include <hostsim/database_helpers.h>
#include <hostsim/documents.h>
#include <hostsim/reset.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_object_reactor.h>
#include <sdk/db_symbol_tables.h>

#include <sdk_test.h>
#include <sdksim/database.h>

namespace {

// Fixture that joins the simulated host to the test database, so that calls working on the current
// drawing reach db().
class HostDatabaseTest : public SdkTest {
  protected:
    // The order matters: the base sets up first, the host is reset to a known state, and only then
    // does its current document get the database. A later reset would undo that link.
    void SetUp() override {
        SdkTest::SetUp();
        hostsim::resetAll();
        moDocManagerPtr()->curDocument()->setDatabase(db());
    }
    // Takes the host down before the base, the reverse of SetUp, so host state is gone before the
    // base cleans up.
    void TearDown() override {
        hostsim::resetAll();
        SdkTest::TearDown();
    }
};

TEST_F(HostDatabaseTest, WorkingDatabaseFollowsTheCurrentDocumentUnlessSet) {
    OdDbHostAppServices* services = oddbHostApplicationServices();
    EXPECT_EQ(services->workingDatabase(), db());
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    MoApDocument* second = hostsim::addDocument(L"C:\\Drawings\\Second.dwg", other);
    hostsim::setCurrentDocument(second);
    // Nothing was set by hand, so making the second document current is enough to change the
    // working database.
    EXPECT_EQ(services->workingDatabase(), other.get());

    // A database set by hand wins over the current document's, which here is still the second one.
    services->setWorkingDatabase(db());  // made to differ
    EXPECT_EQ(services->workingDatabase(), db());
    // Null ends the override and does not leave the host without a database: the answer goes back
    // to the second document's.
    hostsim::setWorkingDatabase(nullptr);
    EXPECT_EQ(services->workingDatabase(), other.get());
    hostsim::removeAllDocuments();
    // With no document left to follow, the result is null, so callers must be ready for that.
    EXPECT_EQ(services->workingDatabase(), nullptr);
}

TEST_F(HostDatabaseTest, RegAppRegistersOnceInTheCurrentDrawing) {
    EXPECT_EQ(modbRegApp(L"MorlAnnotative"), RTNORM);
    // A name that is there in another case counts as registered, and the call still succeeds.
    EXPECT_EQ(modbRegApp(L"morlannotative"), RTNORM);  // already there
    withOpen<OdDbRegAppTable>(db()->getRegAppTableId(), OdDb::kForRead,
                              [](OdDbRegAppTable* t) { EXPECT_TRUE(t->has(L"MorlAnnotative")); });
    EXPECT_EQ(modbRegApp(L""), RTERROR);
    EXPECT_EQ(modbRegApp(nullptr), RTERROR);
    // The failure is aimed at adding the record, so the table opens first and the error arises
    // after that. The caller sees only RTERROR, not the cause.
    sdksim::failNext(sdksim::DbOperation::add, eOutOfMemory);
    EXPECT_EQ(modbRegApp(L"Other"), RTERROR);
    // Giving the table's id limits the failure to opening that table; opens of other objects do
    // not use it up.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getRegAppTableId());
    EXPECT_EQ(modbRegApp(L"Other"), RTERROR);
    hostsim::removeAllDocuments();
    EXPECT_EQ(modbRegApp(L"Other"), RTERROR);
    // The log counts calls whatever their outcome: two that succeed, two with a bad name, two with
    // injected failures and one without a document make seven.
    EXPECT_EQ(hostsim::databaseHelperLog().count("modbRegApp"), 7u);
}

TEST_F(HostDatabaseTest, ReactorListEntriesTellPersistentFromTransient) {
    const OdDbObjectId watcher = append();
    const OdDbObjectId id = append();
    // Lives on the stack and is not owned by the entity, so it must be taken off the list before
    // the test returns.
    OdDbObjectReactor transient;
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* e) {
        e->addReactor(&transient);
        e->addPersistentReactor(watcher);
        // Both kinds share one array of untyped pointers, in the order they were added. The
        // helpers must tell from the entry itself whether it stands for an object id.
        const OdArray<void*>& entries = *e->reactors();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_FALSE(modbIsPersistentReactor(entries[0]));
        // Asking a transient entry for its id gives a null id, not an error.
        EXPECT_TRUE(modbPersistentReactorObjectId(entries[0]).isNull());
        EXPECT_TRUE(modbIsPersistentReactor(entries[1]));
        EXPECT_EQ(modbPersistentReactorObjectId(entries[1]), watcher);
        e->removeReactor(&transient);
    });
}

TEST_F(HostDatabaseTest, CurrentViewportIsWhatTheHostWasGiven) {
    // Null until a test sets it, and null again after a reset, so no viewport leaks from one test
    // into the next.
    EXPECT_TRUE(moedGetCurViewportObjectId().isNull());
    const OdDbObjectId id = append();
    hostsim::setCurrentViewportObjectId(id);
    EXPECT_EQ(moedGetCurViewportObjectId(), id);
    hostsim::resetAll();
    EXPECT_TRUE(moedGetCurViewportObjectId().isNull());
}

}  // namespace
