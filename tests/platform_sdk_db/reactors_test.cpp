// Transient, persistent and database reactors.
#include <cstdint>
#include <string>
#include <vector>

#include <sdk/db_database_reactor.h>
#include <sdk/db_object_reactor.h>
#include <sdk/editor.h>

#include <sdk_test.h>
#include <sdksim/editor.h>

namespace {

using ReactorsTest = SdkTest;

// Gives the handle as decimal text, so events can be compared as plain strings that say which
// object they concern.
std::string handleText(const OdDbObjectId& id) {
    return std::to_string(static_cast<std::uint64_t>(id.getHandle()));
}

// Notes the calls as text in the order they arrive, so one comparison checks both which events
// came and their sequence. It is not owned by the objects it watches.
struct Recorder : OdDbObjectReactor {
    std::vector<std::string> events;
    void openedForModify(const OdDbObject*) override { events.push_back("openedForModify"); }
    void modified(const OdDbObject*) override { events.push_back("modified"); }
    void erased(const OdDbObject*, bool erasing) override {
        events.push_back(erasing ? "erased" : "unerased");
    }
    // By this time the object is closed, so only its id is passed.
    void objectClosed(const OdDbObjectId&) override { events.push_back("closed"); }
};

// An entity that keeps what it heard as a persistent reactor; it reads itself meanwhile,
// which works because it is opened for notify.
class Watcher : public OdDbEntity {
  public:
    std::vector<OdDbObjectId> heard;
    void modified(const OdDbObject* object) override {
        // The value is not used. The read is the check: on a closed entity it would throw, so it
        // proves that the watcher was opened before being told.
        colorIndex();
        heard.push_back(object->objectId());
    }
};

// The database-wide counterpart of Recorder. Undo and redo events carry the handle because their
// order is tested; the others are told apart by kind alone.
struct DatabaseRecorder : OdDbDatabaseReactor {
    std::vector<std::string> events;
    void objectAppended(const OdDbDatabase*, const OdDbObject*) override {
        events.push_back("appended");
    }
    void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override {
        events.push_back("unappended " + handleText(object->objectId()));
    }
    void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override {
        events.push_back("reappended " + handleText(object->objectId()));
    }
    void objectModified(const OdDbDatabase*, const OdDbObject*) override {
        events.push_back("modified");
    }
    void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override {
        events.push_back("erased");
    }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override {
        // Narrows the name character by character, which holds for plain ASCII names such as
        // TILEMODE.
        events.push_back("header " + std::string(name.c_str(), name.c_str() + name.getLength()));
    }
};

TEST_F(ReactorsTest, TransientReactorsHearChangesOnClose) {
    const OdDbObjectId id = append();
    Recorder recorder;
    withOpen<OdDbEntity>(id, OdDb::kForRead, [&](OdDbEntity* e) { e->addReactor(&recorder); });
    // Drops what the recorder heard while it was being attached, so the list starts with the first
    // real change.
    recorder.events.clear();
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { e->setColorIndex(1); });
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    withOpen<OdDbEntity>(
        id, OdDb::kForWrite, [](OdDbEntity*) {}, true);  // no change: none
    // The colour change gives the first three events and the erase the next four, with erased
    // before modified. The last open changes nothing and gives only closed.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"openedForModify", "modified", "closed", "openedForModify",
                                        "erased", "modified", "closed", "closed"}));
    // The entity is still erased, hence the final true. The recorder is a local, so it must come
    // off before it goes out of scope.
    withOpen<OdDbEntity>(
        id, OdDb::kForRead, [&](OdDbEntity* e) { e->removeReactor(&recorder); }, true);
}

TEST_F(ReactorsTest, PersistentReactorsAreKeptByIdAndToldThroughTheirObjects) {
    // The database takes over the watcher when it is appended. The plain pointer is kept only to
    // read the heard list afterwards.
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
    // Adding a reactor is itself a change, so the close tells the watcher about it. One entry
    // shows that the double add did not make it hear twice.
    EXPECT_EQ(watcher->heard, (std::vector<OdDbObjectId>{id}));
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* e) {
        EXPECT_EQ(e->removePersistentReactor(watcherId), eOk);
        EXPECT_EQ(e->removePersistentReactor(watcherId), eKeyNotFound);
        // When the last reactor goes, the list is null and not an empty array, so callers must
        // test the pointer.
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
    // The append gives appended and modified, the erase gives erased and modified, and the first
    // TILEMODE change gives the header event. The second change comes after the recorder was
    // removed and leaves no trace.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"appended", "modified", "erased",
                                                         "modified", "header TILEMODE"}));
}

TEST_F(ReactorsTest, UndoTakesBackTheNewestStepOfAppendsAndRedoPutsItBack) {
    EXPECT_FALSE(db()->hasUndo());  // the default drawing is no step
    const OdDbObjectId first = append();
    // Closes the step that holds the first append, so a and b together form a newer step that one
    // undo takes back.
    db()->startUndoRecord();
    const OdDbObjectId a = append();
    const OdDbObjectId b = append();
    DatabaseRecorder recorder;
    db()->addReactor(&recorder);

    db()->undo();
    // An undone append leaves its object erased, not gone: the ids stay usable and redo can bring
    // the same objects back.
    EXPECT_TRUE(a.isErased() && b.isErased());
    EXPECT_FALSE(first.isErased());
    db()->redo();
    EXPECT_FALSE(a.isErased() || b.isErased());
    EXPECT_FALSE(db()->hasRedo());
    // Undo runs backwards, b before a, and redo runs forwards, a before b.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "unappended " + handleText(b), "unappended " + handleText(a),
                                   "reappended " + handleText(a), "reappended " + handleText(b)}));

    db()->undo();
    // The first of these takes back a and b again, the second the step with the first entity; then
    // nothing is left to undo.
    db()->undo();
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(db()->hasUndo());
    const OdDbObjectId later = append();  // a new append: nothing to redo any more
    EXPECT_FALSE(db()->hasRedo());
    recorder.events.clear();
    // With no redo step left the call does nothing: it raises no event, and the first entity stays
    // erased.
    db()->redo();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(later.isErased());
    db()->removeReactor(&recorder);
}

TEST_F(ReactorsTest, EditorReactorsHearTheEventsTheHostSends) {
    // Local to this test. The editor keeps only a pointer to it, so it is removed before the
    // function ends.
    struct EditorRecorder : OdEditorReactor {
        std::vector<std::wstring> events;
        void pickfirstModified() override { events.push_back(L"pickfirst"); }
        void sysVarChanged(const OdChar* name, bool success) override {
            events.push_back(std::wstring(name) + (success ? L" set" : L" refused"));
        }
    } recorder;
    ASSERT_NE(odedEditor(), nullptr);
    odedEditor()->addReactor(&recorder);
    // Adding the same reactor again has no effect: the single pickfirst event would otherwise be
    // heard twice.
    odedEditor()->addReactor(&recorder);  // kept once
    sdksim::firePickfirstModified();
    sdksim::fireSysVarChanged(L"OSMODE", true);
    // Stands for a host without an editor: odedEditor then gives null, so callers must test it.
    // The editor has to be put back before the reactor can be removed.
    sdksim::setEditorAbsent(true);
    EXPECT_EQ(odedEditor(), nullptr);
    sdksim::setEditorAbsent(false);
    odedEditor()->removeReactor(&recorder);
    // Sent after the removal, so no refused entry appears in the list.
    sdksim::fireSysVarChanged(L"OSMODE", false);
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"pickfirst", L"OSMODE set"}));
}

}  // namespace
