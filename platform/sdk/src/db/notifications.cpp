/*
 * Delivers object events to transient reactors, then persistent reactors, then the database's
 * reactors, with each event using the groups that apply to it. Three templates do the walking and
 * the notify functions supply the handler call. Handlers run synchronously and the lists are read
 * again between calls, so the object must stay alive until the function returns.
 */
#include "notifications.h"

#include <algorithm>
#include <vector>

#include <sdk/db_database.h>
#include <sdk/db_database_reactor.h>
#include <sdk/db_object.h>
#include <sdk/db_object_reactor.h>

#include "object_access.h"

namespace sdk::detail {

namespace {

// Copies, so that a handler may add or remove reactors; one removed meanwhile is skipped.
template <typename Event>
void toTransient(const OdDbObject* object, Event event) {
    const OdArray<OdDbObjectReactor*> reactors = object->getTransientReactors();
    for (OdDbObjectReactor* reactor : reactors) {
        // Read afresh for each reactor, because an earlier handler may have removed, or even
        // destroyed, the next one; the pointer is compared before it is used.
        const OdArray<OdDbObjectReactor*> now = object->getTransientReactors();
        if (std::find(now.begin(), now.end(), reactor) != now.end()) {
            event(reactor);
        }
    }
}

// Each persistent reactor still there is opened for notify around its handler.
template <typename Event>
void toPersistent(const OdDbObject* object, Event event) {
    const OdDbObjectIdArray ids = object->getPersistentReactors();
    for (const OdDbObjectId& id : ids) {
        OdDbObject* reactor = id.stub() ? id.stub()->object() : nullptr;
        // The open comes last in the chain, so a reactor skipped for another reason is never left
        // open. One that refuses the open is passed over without an error.
        if (!reactor || id.isErased() || !object->hasPersistentReactor(id) ||
            ObjectAccess::open(reactor, OdDb::kForNotify, false) != eOk) {
            continue;
        }
        event(reactor);
        // Pairs with the open above; skipping it would leave the reactor open for notify.
        reactor->close();
    }
}

template <typename Event>
void toDatabase(const OdDbObject* object, Event event) {
    OdDbDatabase* db = object->database();
    // An object outside a database has no database reactors to tell.
    if (!db) {
        return;
    }
    const std::vector<OdDbDatabaseReactor*> reactors = db->reactors();
    for (OdDbDatabaseReactor* reactor : reactors) {
        const auto& now = db->reactors();
        if (std::find(now.begin(), now.end(), reactor) != now.end()) {
            event(db, reactor);
        }
    }
}

}  // namespace

void notifyOpenedForModify(OdDbObject* object) {
    toTransient(object, [object](OdDbObjectReactor* r) { r->openedForModify(object); });
    toDatabase(object, [object](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectOpenedForModify(db, object);
    });
}

void notifyModified(OdDbObject* object) {
    toTransient(object, [object](OdDbObjectReactor* r) { r->modified(object); });
    toPersistent(object, [object](OdDbObject* r) { r->modified(object); });
    toDatabase(object, [object](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectModified(db, object);
    });
}

// The flag tells erase from unerase and reaches the three groups unchanged, so handlers must check
// it.
void notifyErased(OdDbObject* object, bool erasing) {
    toTransient(object, [object, erasing](OdDbObjectReactor* r) { r->erased(object, erasing); });
    toPersistent(object, [object, erasing](OdDbObject* r) { r->erased(object, erasing); });
    toDatabase(object, [object, erasing](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectErased(db, object, erasing);
    });
}

void notifyClosed(OdDbObject* object) {
    // Handlers get the id, not the object, and it is taken before the first of them runs.
    const OdDbObjectId id = object->objectId();
    toTransient(object, [&id](OdDbObjectReactor* r) { r->objectClosed(id); });
}

// Appending, like undoing and redoing it below, is told to the database's reactors alone.
void notifyAppended(OdDbObject* object) {
    toDatabase(object, [object](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectAppended(db, object);
    });
}

void notifyUnAppended(OdDbObject* object) {
    toDatabase(object, [object](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectUnAppended(db, object);
    });
}

void notifyReAppended(OdDbObject* object) {
    toDatabase(object, [object](OdDbDatabase* db, OdDbDatabaseReactor* r) {
        r->objectReAppended(db, object);
    });
}

// Only transient reactors hear this; they hold plain pointers to the object and this is their cue
// to drop them.
void notifyGoodbye(OdDbObject* object) {
    toTransient(object, [object](OdDbObjectReactor* r) { r->goodbye(object); });
}

}  // namespace sdk::detail
