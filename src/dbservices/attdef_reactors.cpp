// The three reactors of the attribute-definition record.
#include <memory>

#include <plinthos/attdef_undo_record.h>
#include <sdk/db_attribute_definition.h>
#include <sdk/db_database.h>

#include "current_document.h"
#include "current_drawing.h"
#include "rx_class_members.h"

namespace {

// The guard of both undo notifications: an attribute definition of the current drawing.
bool isCurrentDrawingAttdef(const OdDbDatabase* db, const OdDbObject* obj) {
    // The null test on obj stands before the calls made through it. Both the notifying database
    // and the object's own one must be the current document's, so undo in a background drawing
    // leaves the record alone.
    return isCurrentDocDatabase(db) && obj && obj->isKindOf(OdDbAttributeDefinition::desc()) &&
           isCurrentDocDatabase(obj->database());
}

}  // namespace

PLINTHOS_REACTOR_RX_DEFINE_MEMBERS(CTypeDatabaseReactor, OdDbDatabaseReactor)
PLINTHOS_REACTOR_RX_DEFINE_MEMBERS(CTypeDocReactor, MoApDocManagerReactor)

// The database reactor.

CTypeDatabaseReactor::~CTypeDatabaseReactor() = default;

// Attaches to the drawing that is current at the time of the call, so each activated drawing needs
// its own call. Does nothing when there is none.
void CTypeDatabaseReactor::init() {
    if (OdDbDatabase* db = wyutads::detail::currentDrawing()) {
        db->addReactor(this);
    }
}

// Walks every open document, not just the current one, because init has attached this reactor to
// each drawing that was current when it ran.
void CTypeDatabaseReactor::uninit() {
    MoApDocManager* manager = moDocManagerPtr();
    if (!manager) {
        return;
    }
    // The caller owns the new iterator, so the unique_ptr frees it; the loop condition also copes
    // with a null one.
    const std::unique_ptr<MoApDocumentIterator> it(manager->newDocumentIterator());
    for (; it && !it->done(); it->step()) {
        if (OdDbDatabase* db = it->document()->database()) {
            db->removeReactor(this);
        }
    }
}

void CTypeDatabaseReactor::objectUnAppended(const OdDbDatabase* db, const OdDbObject* obj) {
    if (isCurrentDrawingAttdef(db, obj)) {
        // The entry is looked up under the object's own database, the same key that
        // objectReAppended uses, so an undo and its redo meet on one stack.
        getAttdefLastEnt()->unAppended(obj->database(), obj->objectId());
    }
}

void CTypeDatabaseReactor::objectReAppended(const OdDbDatabase* db, const OdDbObject* obj) {
    if (isCurrentDrawingAttdef(db, obj)) {
        getAttdefLastEnt()->reAppended(obj->database(), obj->objectId());
    }
}

// Nothing to record in these notifications: in this reactor only the undo and redo of an append
// change the stacks.
void CTypeDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject*) {}
void CTypeDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void CTypeDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}
void CTypeDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
void CTypeDatabaseReactor::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
void CTypeDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString&) {}

// The editor reactor.

CTypeEditorReactor::~CTypeEditorReactor() = default;

void CTypeEditorReactor::init() {
    if (OdEditor* editor = odedEditor()) {
        editor->addReactor(this);
    }
}

void CTypeEditorReactor::uninit() {
    if (OdEditor* editor = odedEditor()) {
        editor->removeReactor(this);
    }
}

void CTypeEditorReactor::pickfirstModified() {}
void CTypeEditorReactor::sysVarChanged(const OdChar*, bool) {}

// The document reactor.

CTypeDocReactor::~CTypeDocReactor() = default;

// The database reactor is not attached here; documentActivated does that, once there is a drawing
// to attach it to.
void CTypeDocReactor::init() {
    m_editorReactor.init();
    if (MoApDocManager* manager = moDocManagerPtr()) {
        manager->addReactor(this);
    }
}

void CTypeDocReactor::uninit() {
    m_editorReactor.uninit();
    if (MoApDocManager* manager = moDocManagerPtr()) {
        manager->removeReactor(this);
    }
}

// By now the activated drawing is the current one, so init and trim both work on it. Since trim
// empties the redo list, a redo after a switch of drawings finds no entry to put back.
void CTypeDocReactor::documentActivated(MoApDocument*) {
    m_databaseReactor.init();
    getAttdefLastEnt()->trim(wyutads::detail::currentDrawing());
}

void CTypeDocReactor::documentToBeDestroyed(MoApDocument* document) {
    // Only the drawing that goes: the reactor stays on the others (the current one above all).
    if (OdDbDatabase* db = document ? document->database() : nullptr) {
        db->removeReactor(&m_databaseReactor);
        // The stacks are keyed by the database's address. Without this a later database created at
        // the same address would inherit the entries of the closed one.
        getAttdefLastEnt()->forget(db);
    }
    getAttdefLastEnt()->trim(wyutads::detail::currentDrawing());
}

void CTypeDocReactor::documentDestroyed(const wchar_t*) {}
