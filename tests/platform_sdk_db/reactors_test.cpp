// Transient, persistent and database reactors.
#include <string>
#include <vector>

#include <sdk/db_database_reactor.h>
#include <sdk/db_object_reactor.h>

#include <sdk_test.h>

namespace {

using ReactorsTest = SdkTest;

struct Recorder : OdDbObjectReactor {
    std::vector<std::string> events;
    void openedForModify(const OdDbObject*) override { events.push_back("openedForModify"); }
    void modified(const OdDbObject*) override { events.push_back("modified"); }
    void erased(const OdDbObject*, bool erasing) override {
        events.push_back(erasing ? "erased" : "unerased");
    }
    void objectClosed(const OdDbObjectId&) override { events.push_back("closed"); }
};

// An entity that keeps what it heard as a persistent reactor; it reads itself meanwhile,
// which works because it is opened for notify.
class Watcher : public OdDbEntity {
  public:
    std::vector<OdDbObjectId> heard;
    void modified(const OdDbObject* object) override {
        colorIndex();
        heard.push_back(object->objectId());
    }
};

struct DatabaseRecorder : OdDbDatabaseReactor {
    std::vector<std::string> events;
    void objectAppended(const OdDbDatabase*, const OdDbObject*) override {
        events.push_back("appended");
    }
    void objectModified(const OdDbDatabase*, const OdDbObject*) override {
        events.push_back("modified");
    }
    void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override {
        events.push_back("erased");
    }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override {
        events.push_back("header " + std::string(name.c_str(), name.c_str() + name.getLength()));
    }
};

TEST_F(ReactorsTest, TransientReactorsHearChangesOnClose) {
    const OdDbObjectId id = append();
    Recorder recorder;
    withOpen<OdDbEntity>(id, OdDb::kForRead, [&](OdDbEntity* e) { e->addReactor(&recorder); });
    recorder.events.clear();
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { e->setColorIndex(1); });
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    withOpen<OdDbEntity>(
        id, OdDb::kForWrite, [](OdDbEntity*) {}, true);  // no change: none
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"openedForModify", "modified", "closed", "openedForModify",
                                        "erased", "modified", "closed", "closed"}));
    withOpen<OdDbEntity>(
        id, OdDb::kForRead, [&](OdDbEntity* e) { e->removeReactor(&recorder); }, true);
}

TEST_F(ReactorsTest, PersistentReactorsAreKeptByIdAndToldThroughTheirObjects) {
    auto* watcher = new Watcher;
    const OdDbObjectId watcherId = append(watcher);
    const OdDbObjectId id = append();
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* e) {
        e->addPersistentReactor(watcherId);
        e->addPersistentReactor(watcherId);  // kept once
        EXPECT_EQ(e->getPersistentReactors().size(), 1u);
        ASSERT_NE(e->reactors(), nullptr);
        const void* entry = e->reactors()->first();
        EXPECT_TRUE(oddbIsPersistentReactor(entry));
        EXPECT_EQ(oddbPersistentReactorObjectId(entry), watcherId);
    });
    EXPECT_EQ(watcher->heard, (std::vector<OdDbObjectId>{id}));
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* e) {
        EXPECT_EQ(e->removePersistentReactor(watcherId), eOk);
        EXPECT_EQ(e->removePersistentReactor(watcherId), eKeyNotFound);
        EXPECT_EQ(e->reactors(), nullptr);
    });
}

TEST_F(ReactorsTest, DatabaseReactorsHearAppendsChangesErasesAndHeaderValues) {
    DatabaseRecorder recorder;
    db()->addReactor(&recorder);
    const OdDbObjectId id = append();
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    db()->setTILEMODE(false);
    db()->removeReactor(&recorder);
    db()->setTILEMODE(true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"appended", "modified", "erased",
                                                         "modified", "header TILEMODE"}));
}

}  // namespace
