// The attribute-definition record and its reactors: undo and redo of the newest placement,
// trimming on document events, and the reactors' run-time classes.
#include <algorithm>
#include <memory>
#include <vector>

#include <plinthos/attdef_undo_record.h>
#include <sdk/db_attribute_definition.h>
#include <sdk/db_line.h>

#include <host_test.h>
#include "hostsim/documents.h"
#include "sdksim/editor.h"

namespace {

class AttdefUndoRecordTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        CTypeDatabaseReactor::rxInit();
        CTypeDocReactor::rxInit();
        m_first = moDocManagerPtr()->curDocument();
        m_reactor.init();
        hostsim::activateDocument(m_first);  // attaches to the first drawing
    }

    void TearDown() override {
        m_reactor.uninit();
        // The record outlives the test: leave nothing in it for a later database at the
        // same address.
        CAttdefLastEnt* record = getAttdefLastEnt();
        record->forget(db());
        for (const auto& other : m_others) {
            record->forget(other.get());
        }
        record->trim(nullptr);
        for (MoApDocument* document : hostsim::documents()) {
            document->setDatabase(document == m_first ? db() : nullptr);
        }
        m_others.clear();
        CTypeDocReactor::rxUninit();
        CTypeDatabaseReactor::rxUninit();
        HostTest::TearDown();
    }

    // A new drawing in a document of its own, not current.
    MoApDocument* openDrawing(const wchar_t* fileName) {
        m_others.push_back(OdDbDatabase::createObject());
        return hostsim::addDocument(fileName, m_others.back().get());
    }

    // Places an entity (an attribute definition by default) in its own undo step, as a
    // command does, and records it on the drawing's stack with a matrix that tells it apart.
    OdDbObjectId place(OdDbDatabase* drawing, OdDbEntity* entity = nullptr, bool record = true) {
        drawing->startUndoRecord();
        if (!entity) {
            entity = new OdDbAttributeDefinition;
        }
        OdDbObjectPointer<OdDbBlockTableRecord> space(drawing->getModelSpaceId(), OdDb::kForWrite);
        OdDbObjectId id;
        EXPECT_EQ(space->appendOdDbEntity(id, entity), eOk);
        entity->close();
        if (record) {
            getAttdefLastEnt()->stack(drawing).push_back({id, matrixFor(id)});
        }
        return id;
    }

    static OdGeMatrix3d matrixFor(const OdDbObjectId& id) {
        const auto h = static_cast<double>(static_cast<std::uint64_t>(id.getHandle()));
        return OdGeMatrix3d::translation(OdGeVector3d(h, 2 * h, 0));
    }

    static std::vector<OdDbObjectId> ids(const CAttdefLastEnt::Stack* entries) {
        std::vector<OdDbObjectId> result;
        for (const AttdefEntry& entry : entries ? *entries : CAttdefLastEnt::Stack{}) {
            result.push_back(entry.id);
        }
        return result;
    }
    std::vector<OdDbObjectId> stackIds(const OdDbDatabase* drawing) const {
        return ids(getAttdefLastEnt()->findStack(drawing));
    }
    static std::vector<OdDbObjectId> redoIds() { return ids(&getAttdefLastEnt()->redoList()); }

    static bool attached(const OdDbDatabase* drawing) {
        return std::any_of(drawing->reactors().begin(), drawing->reactors().end(),
                           [](OdDbDatabaseReactor* r) { return CTypeDatabaseReactor::cast(r); });
    }

    CTypeDocReactor m_reactor;
    MoApDocument* m_first = nullptr;
    std::vector<OdDbDatabasePtr> m_others;
};

TEST_F(AttdefUndoRecordTest, UndoAndRedoMoveTheTopEntryAndKeepItsMatrix) {
    const OdDbObjectId a = place(db());
    const OdDbObjectId b = place(db());
    db()->undo();
    EXPECT_EQ(stackIds(db()), (std::vector<OdDbObjectId>{a}));
    EXPECT_EQ(redoIds(), (std::vector<OdDbObjectId>{b}));
    db()->undo();
    EXPECT_TRUE(stackIds(db()).empty());
    EXPECT_EQ(redoIds(), (std::vector<OdDbObjectId>{b, a}));

    db()->redo();
    db()->redo();
    EXPECT_EQ(stackIds(db()), (std::vector<OdDbObjectId>{a, b}));
    EXPECT_TRUE(redoIds().empty());
    const CAttdefLastEnt::Stack& entries = *getAttdefLastEnt()->findStack(db());
    EXPECT_EQ(entries[0].matrix, matrixFor(a));
    EXPECT_EQ(entries[1].matrix, matrixFor(b));
}

TEST_F(AttdefUndoRecordTest, UndoOfADefinitionBelowTheTopChangesNothing) {
    const OdDbObjectId a = place(db(), nullptr, false);
    const OdDbObjectId b = place(db(), nullptr, false);
    // Recorded in the other order: b, the newest placement, is below the top.
    getAttdefLastEnt()->stack(db()).push_back({b, matrixFor(b)});
    getAttdefLastEnt()->stack(db()).push_back({a, matrixFor(a)});
    db()->undo();
    EXPECT_EQ(stackIds(db()), (std::vector<OdDbObjectId>{b, a}));
    EXPECT_TRUE(redoIds().empty());
}

TEST_F(AttdefUndoRecordTest, SwitchingDocumentsBetweenUndoAndRedoEmptiesTheRedoList) {
    const OdDbObjectId a = place(db());
    MoApDocument* other = openDrawing(L"C:\\Drawings\\Other.dwg");
    db()->undo();
    ASSERT_EQ(redoIds(), (std::vector<OdDbObjectId>{a}));
    hostsim::activateDocument(other);
    hostsim::activateDocument(m_first);
    EXPECT_TRUE(redoIds().empty());
    db()->redo();
    EXPECT_TRUE(stackIds(db()).empty());
}

TEST_F(AttdefUndoRecordTest, OtherClassesAndOtherDrawingsAreIgnored) {
    MoApDocument* other = openDrawing(L"C:\\Drawings\\Other.dwg");
    OdDbDatabase* otherDb = other->database();
    const OdDbObjectId line = place(db(), new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    const OdDbObjectId otherAttdef = place(otherDb);
    const OdDbObjectId attdef = place(db());

    struct Case {
        const char* what;
        const OdDbDatabase* db;
        OdDbObjectId object;  // null: a null object
    };
    const Case cases[] = {
        {"a line on top of its stack", db(), line},
        {"a drawing that is not current", otherDb, otherAttdef},
        {"an object of another drawing", db(), otherAttdef},
        {"no object", db(), OdDbObjectId()},
    };
    CTypeDatabaseReactor reactor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put the case's object on top of its stack (it is removed below).
        getAttdefLastEnt()->stack(c.db).push_back({c.object, {}});
        OdDbObjectPointer<OdDbObject> object;
        if (!c.object.isNull()) {
            ASSERT_EQ(object.open(c.object, OdDb::kForRead), eOk);
        }
        reactor.objectUnAppended(c.db, object.get());
        EXPECT_EQ(stackIds(c.db).back(), c.object);
        EXPECT_TRUE(redoIds().empty());
        getAttdefLastEnt()->stack(c.db).pop_back();
    }
    // The same through the drawing's own undo while another drawing is current.
    hostsim::activateDocument(other);
    db()->undo();
    EXPECT_EQ(stackIds(db()), (std::vector<OdDbObjectId>{line, attdef}));
    EXPECT_TRUE(redoIds().empty());
}

TEST_F(AttdefUndoRecordTest, FiveDrawingsAreKeptAndTheLeastRecentlyUsedOfSixIsDropped) {
    std::vector<MoApDocument*> documents{m_first};
    for (const wchar_t* name :
         {L"C:\\B.dwg", L"C:\\C.dwg", L"C:\\D.dwg", L"C:\\E.dwg", L"C:\\F.dwg"}) {
        documents.push_back(openDrawing(name));
    }
    // Recorded from the highest address down, so that the least recently used is not the
    // lowest pointer; the current drawing first, so that it is the oldest record.
    std::sort(documents.begin() + 1, documents.end(),
              [](MoApDocument* a, MoApDocument* b) { return a->database() > b->database(); });
    for (MoApDocument* document : documents) {
        getAttdefLastEnt()->stack(document->database());
    }
    ASSERT_EQ(getAttdefLastEnt()->databaseCount(), 6u);

    hostsim::activateDocument(m_first);
    EXPECT_EQ(getAttdefLastEnt()->databaseCount(), 5u);
    EXPECT_NE(getAttdefLastEnt()->findStack(db()), nullptr);  // active, though oldest
    EXPECT_EQ(getAttdefLastEnt()->findStack(documents[1]->database()), nullptr);
    for (std::size_t i = 2; i < documents.size(); ++i) {
        EXPECT_NE(getAttdefLastEnt()->findStack(documents[i]->database()), nullptr) << i;
    }

    hostsim::activateDocument(documents[2]);
    EXPECT_EQ(getAttdefLastEnt()->databaseCount(), 5u);
}

TEST_F(AttdefUndoRecordTest, ADestroyedDocumentTakesItsRecordAndOnlyItsOwnAttachment) {
    MoApDocument* other = openDrawing(L"C:\\Drawings\\Other.dwg");
    OdDbDatabase* otherDb = other->database();
    hostsim::activateDocument(other);
    place(otherDb);
    hostsim::activateDocument(m_first);
    ASSERT_TRUE(attached(otherDb) && attached(db()));

    hostsim::destroyDocument(other);
    EXPECT_EQ(getAttdefLastEnt()->findStack(otherDb), nullptr);
    EXPECT_FALSE(attached(otherDb));
    EXPECT_TRUE(attached(db()));  // the current drawing is still followed
    const OdDbObjectId a = place(db());
    db()->undo();
    EXPECT_EQ(redoIds(), (std::vector<OdDbObjectId>{a}));

    // A new document whose database lies where the old one was starts with nothing.
    MoApDocument* reopened = hostsim::addDocument(L"C:\\Drawings\\Other.dwg", otherDb);
    hostsim::activateDocument(reopened);
    EXPECT_EQ(getAttdefLastEnt()->findStack(otherDb), nullptr);
    hostsim::activateDocument(m_first);
}

TEST_F(AttdefUndoRecordTest, InitAndUninitAttachToTheEditorAndTheDocumentManager) {
    ASSERT_EQ(odedEditor()->reactors().size(), 1u);
    EXPECT_EQ(hostsim::documentReactorCount(), 1u);
    m_reactor.uninit();
    EXPECT_TRUE(odedEditor()->reactors().empty());
    EXPECT_EQ(hostsim::documentReactorCount(), 0u);
    EXPECT_TRUE(attached(db()));  // the database reactor is not the document reactor's to end

    CTypeDatabaseReactor databaseReactor;
    databaseReactor.init();
    EXPECT_EQ(db()->reactors().size(), 2u);
    databaseReactor.uninit();
    EXPECT_EQ(db()->reactors().size(), 1u);
    // Without an editor the editor reactor does nothing.
    sdksim::setEditorAbsent(true);
    m_reactor.init();
    EXPECT_EQ(hostsim::documentReactorCount(), 1u);
    m_reactor.uninit();
    sdksim::setEditorAbsent(false);
    EXPECT_TRUE(odedEditor()->reactors().empty());
}

// Both registered classes follow the same run-time class rules.
template <class T, class Other>
void checkRunTimeClass(const wchar_t* name) {
    ASSERT_EQ(T::desc(), nullptr);
    try {
        T::createObject();
        ADD_FAILURE() << "created without a class";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), 374);
    }

    T::rxInit();
    OdRxClass* cls = T::desc();
    ASSERT_NE(cls, nullptr);
    T::rxInit();  // once
    EXPECT_EQ(T::desc(), cls);
    EXPECT_EQ(cls->name(), OdString(name));
    EXPECT_EQ(cls->myParent(), OdRxObject::desc());

    OdSmartPtr<T> made = T::createObject();
    ASSERT_FALSE(made.isNull());
    std::unique_ptr<T> owned(made.detach());  // not reference-counted: its owner deletes it
    EXPECT_EQ(owned->isA(), cls);
    const OdRxObject* asBase = owned.get();
    EXPECT_EQ(T::cast(asBase), owned.get());
    EXPECT_EQ(T::cast(OdRxObjectPtr(asBase)).get(), owned.get());
    Other other;
    EXPECT_EQ(T::cast(static_cast<const OdRxObject*>(&other)), nullptr);
    EXPECT_EQ(T::cast(static_cast<const OdRxObject*>(nullptr)), nullptr);

    // queryX: the class itself, then its extensions, then the base.
    OdRxObjectPtr extension(new OdRxObject, kOdRxObjAttach);
    cls->addX(OdRxClass::desc(), extension.get());
    OdRxObjectPtr found(owned->queryX(OdRxClass::desc()), kOdRxObjAttach);
    EXPECT_EQ(found.get(), extension.get());
    cls->delX(OdRxClass::desc());
    EXPECT_EQ(owned->queryX(OdRxClass::desc()), nullptr);
    EXPECT_TRUE(owned->isKindOf(OdRxObject::desc()));

    OdSmartPtr<T> fresh(T::pseudoConstructor());
    std::unique_ptr<T> freshOwned(fresh.detach());
    EXPECT_NE(freshOwned.get(), owned.get());

    T::rxUninit();
    EXPECT_EQ(T::desc(), nullptr);
    EXPECT_EQ(T::cast(asBase), nullptr);
}

TEST(AttdefReactorClasses, RegisterCastCreateAndUnregister) {
    checkRunTimeClass<CTypeDatabaseReactor, CTypeEditorReactor>(L"CTypeDatabaseReactor");
    checkRunTimeClass<CTypeDocReactor, CTypeDatabaseReactor>(L"CTypeDocReactor");
}

}  // namespace
