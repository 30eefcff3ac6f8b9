// Dictionaries and extended records under the named-objects dictionary.
#include <vector>

#include <plinthos/groups_dictionaries.h>
#include <sdk/db_database.h>
#include <sdk/db_xrecord.h>

#include "dbservices/dictionary_entries.h"

namespace wyutads::detail {

bool removeAndErase(OdDbDictionary& dictionary, const OdString& key) {
    OdDbObjectId removed;
    if (dictionary.remove(key, removed) != eOk) {
        return false;
    }
    OdDbObjectPointer<OdDbObject> object(removed, OdDb::kForWrite);
    if (object) {
        object->erase();
    }
    return true;
}

}  // namespace wyutads::detail

namespace {

using wyutads::detail::ClosingPtr;
using wyutads::detail::openEntryAs;
using wyutads::detail::openOrMakeEntry;
using wyutads::detail::removeAndErase;

// The named-objects dictionary opened in mode; empty when db is null or it does not open.
void openNamedObjects(OdDbDatabase* db, OdDb::OpenMode mode, ClosingPtr<OdDbDictionary>& named) {
    if (db && db->getNamedObjectsDictionary(named.out(), mode) != eOk) {
        named.reset();
    }
}

// The named-objects dictionary and, in it, the dictionary dictName, both opened in mode.
// False when the named-objects dictionary does not open; dictionary is empty when dictName
// is missing, of another kind or does not open.
bool openDictionary(OdDbDatabase* db, const CString& dictName, OdDb::OpenMode mode,
                    ClosingPtr<OdDbDictionary>& named, ClosingPtr<OdDbDictionary>& dictionary) {
    openNamedObjects(db, mode, named);
    if (!named) {
        return false;
    }
    dictionary.reset(openEntryAs<OdDbDictionary>(*named.get(), OdString(dictName), mode));
    return true;
}

// The entry dictName of the named-objects dictionary (open for write) opened for write and
// then taken out and erased; false when it does not open for write.
bool deleteEntryThatOpens(OdDbDictionary& dictionary, const CString& key) {
    OdDbObject* entry = nullptr;
    if (dictionary.getAt(OdString(key), entry, OdDb::kForWrite) != eOk) {
        return false;
    }
    entry->close();
    return removeAndErase(dictionary, OdString(key));
}

}  // namespace

int moDeleteDictAll(OdDbDatabase* db, CString dictName) {
    ClosingPtr<OdDbDictionary> named;
    openNamedObjects(db, OdDb::kForWrite, named);
    return named && deleteEntryThatOpens(*named.get(), dictName) ? 1 : 0;
}

int moDeleteDictPart(OdDbDatabase* db, CString dictName) {
    ClosingPtr<OdDbDictionary> named;
    ClosingPtr<OdDbDictionary> dictionary;
    if (!openDictionary(db, dictName, OdDb::kForWrite, named, dictionary)) {
        return 0;
    }
    if (!dictionary) {
        return 1;
    }
    // The names first: the walk must not see the dictionary change under it.
    std::vector<OdString> keys;
    if (const OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it.isNull()) {
        for (; !it->done(); it->next()) {
            if (!it->name().isEmpty()) {
                keys.push_back(it->name());
            }
        }
    }
    for (const OdString& key : keys) {
        removeAndErase(*dictionary.get(), key);
    }
    return 1;
}

int moDeleteXrecordAll(OdDbDatabase* db, CString dictName, CString xrecName) {
    ClosingPtr<OdDbDictionary> named;
    ClosingPtr<OdDbDictionary> dictionary;
    openDictionary(db, dictName, OdDb::kForWrite, named, dictionary);
    return dictionary && deleteEntryThatOpens(*dictionary.get(), xrecName) ? 1 : 0;
}

int moDeleteXrecordPart(OdDbDatabase* db, CString dictName, CString xrecName) {
    ClosingPtr<OdDbDictionary> named;
    ClosingPtr<OdDbDictionary> dictionary;
    openDictionary(db, dictName, OdDb::kForWrite, named, dictionary);
    const OdString key(xrecName);
    if (!dictionary || !dictionary->has(key)) {
        return 0;
    }
    // Stored in the old entry's place, which the dictionary erases.
    auto* empty = new OdDbXrecord;
    empty->setFromRbChain(nullptr);
    OdDbObjectId id;
    if (dictionary->setAt(key, empty, id) != eOk) {
        delete empty;
        return 0;
    }
    empty->close();
    return 1;
}

int moGetResbufInDictionaryXRecord(OdDbDatabase* db, CString dictName, CString xrecName,
                                   resbuf** chain) {
    ClosingPtr<OdDbDictionary> named;
    ClosingPtr<OdDbDictionary> dictionary;
    openDictionary(db, dictName, OdDb::kForRead, named, dictionary);
    if (!dictionary || !chain) {
        return 0;
    }
    ClosingPtr<OdDbXrecord> record(
        openEntryAs<OdDbXrecord>(*dictionary.get(), OdString(xrecName), OdDb::kForRead));
    return record && record->rbChain(chain) == eOk ? 1 : 0;
}

int moSetDictionaryXRecordInfo(OdDbDatabase* db, CString dictName, CString xrecName,
                               resbuf& chain) {
    ClosingPtr<OdDbDictionary> named;
    openNamedObjects(db, OdDb::kForWrite, named);
    if (!named) {
        return 0;
    }
    ClosingPtr<OdDbDictionary> dictionary(
        openOrMakeEntry<OdDbDictionary>(*named.get(), OdString(dictName)));
    if (!dictionary) {
        return 0;
    }
    ClosingPtr<OdDbXrecord> record(
        openOrMakeEntry<OdDbXrecord>(*dictionary.get(), OdString(xrecName)));
    return record && record->setFromRbChain(&chain) == eOk ? 1 : 0;
}
