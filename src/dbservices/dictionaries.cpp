// Dictionaries under the named-objects dictionary, and the run-time dictionary kept in the
// system registry.
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>

#include "dbservices/current_drawing.h"

namespace wyutads {

namespace {

constexpr const wchar_t* kCommandsDictionaryKey = L"MORL_CMDS_EXT_DICT";

}  // namespace

// On eOk the dictionary is left open in mode and the caller must close it; on every other status
// dict is null and nothing stays open.
OdResult getDictionaryFromDB(const wchar_t* name, OdDbDictionary*& dict, OdDb::OpenMode mode,
                             OdDbDatabase* db) {
    dict = nullptr;
    db = detail::drawingOrCurrent(db);
    if (!db) {
        return eNoDatabase;
    }
    OdDbDictionary* named = nullptr;
    if (const OdResult opened = db->getNamedObjectsDictionary(named, OdDb::kForRead)) {
        return opened;
    }
    OdDbObject* entry = nullptr;
    const OdResult found = named->getAt(OdString(name), entry, mode);
    // Closed before the lookup's status is examined, so neither outcome leaves the named-objects
    // dictionary open.
    named->close();
    if (found != eOk) {
        return found;
    }
    dict = OdDbDictionary::cast(entry).get();
    if (!dict) {
        // The entry was opened by getAt even though it is not a dictionary, so it has to be closed
        // here or it would stay open.
        entry->close();
        return eInvalidInput;
    }
    return eOk;
}

// Looks the id up without opening the object itself. A missing dictionary and a missing key both
// come back as the status of the failed step.
OdResult getObjFromDict(const wchar_t* dictName, const wchar_t* key, OdDbObjectId& id) {
    OdDbDictionary* dict = nullptr;
    if (const OdResult opened = getDictionaryFromDB(dictName, dict, OdDb::kForRead, nullptr)) {
        return opened;
    }
    const OdResult found = dict->getAt(OdString(key), id);
    dict->close();
    return found;
}

// Returns the registered dictionary when there is one. Otherwise the result is null, unless create
// is set, in which case a new one is registered and later calls find that same object.
OdSmartPtr<OdRxDictionary> get_MORL_CMDS_EXT_DICT(bool create) {
    const OdRxDictionaryPtr registry = odrxSysRegistry();
    if (registry.isNull()) {
        return OdRxDictionaryPtr();
    }
    const OdRxObjectPtr held = registry->getAt(kCommandsDictionaryKey);
    if (!held.isNull()) {
        return OdRxDictionaryPtr(held);  // throws when it is some other kind of object
    }
    if (!create) {
        return OdRxDictionaryPtr();
    }
    OdRxDictionaryPtr made = OdRxDictionary::createObject();
    registry->putAt(kCommandsDictionaryKey, made.get());
    return made;
}

// Only the registry's reference is dropped; a smart pointer still held elsewhere keeps the
// dictionary alive.
void remove_MORL_CMDS_EXT_DICT() {
    const OdRxDictionaryPtr registry = odrxSysRegistry();
    if (!registry.isNull()) {
        registry->remove(kCommandsDictionaryKey);
    }
}

}  // namespace wyutads
