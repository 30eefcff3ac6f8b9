// Name lists of the working database's tables and dictionaries.
#include <plinthos/symbol_names.h>

#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_group.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_named_objects.h>
#include <sdk/db_open.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/resbuf.h>

namespace {

OdDbDatabase* workingDatabase() {
    return oddbHostApplicationServices()->workingDatabase();
}

// Appends a cell for each record that opens and leaves cells already in the array alone, so a
// caller wanting a fresh list passes an empty one. RTERROR means the table did not open and
// nothing was added.
int listTable(const OdDbObjectId& tableId, CMoCellInfoArray& cells) {
    OdDbObjectPointer<OdDbSymbolTable> table(tableId, OdDb::kForRead);
    if (table.openStatus() != eOk) {
        return RTERROR;
    }
    OdDbSymbolTableIteratorPtr it = table->newIterator();
    // A null iterator counts as an empty table: the loop does not start and the result is RTNORM.
    for (; !it.isNull() && !it->done(); it->step()) {
        OdDbSymbolTableRecord* record = nullptr;
        // One unreadable record does not end the listing; continue still runs the step, so the
        // loop moves on.
        if (it->getRecord(record, OdDb::kForRead) != eOk) {
            continue;
        }
        // Name and id are taken while the record is open. The record was opened by hand through
        // the iterator, so the close below has to be reached on this path.
        cells.Add(CMoCellInfo{CString(record->getName().c_str()), record->objectId()});
        record->close();
    }
    return RTNORM;
}

// Name of an entry's object, or false for an entry to leave out.
template <class NameOf>
int listDictionary(const OdDbObjectId& dictionaryId, CMoCellInfoArray& cells, NameOf nameOf) {
    // The dictionary stays open while its entries are walked. As in listTable, a failed open gives
    // RTERROR and an entry that does not open is skipped.
    OdDbObjectPointer<OdDbDictionary> dictionary(dictionaryId, OdDb::kForRead);
    if (dictionary.openStatus() != eOk) {
        return RTERROR;
    }
    OdDbDictionaryIteratorPtr it = dictionary->newIterator();
    for (; !it.isNull() && !it->done(); it->next()) {
        OdDbObject* object = nullptr;
        if (it->getObject(object, OdDb::kForRead) != eOk) {
            continue;
        }
        OdString name;
        // nameOf sees the object open for read and must not close it or keep the pointer.
        // Returning false leaves out the cell, but the object is still closed below.
        if (nameOf(object, name)) {
            cells.Add(CMoCellInfo{CString(name.c_str()), object->objectId()});
        }
        object->close();
    }
    return RTNORM;
}

// Takes the table as a pointer to a getter of the database, so the getter runs after the null
// check here and the layer, linetype and text style lists share one failure path.
template <class Id>
int listWorkingTable(Id tableIdOf, CMoCellInfoArray& cells) {
    OdDbDatabase* db = workingDatabase();
    return db != nullptr ? listTable((db->*tableIdOf)(), cells) : RTERROR;
}

}  // namespace

namespace CCommonFun {

int getLayerName(CMoCellInfoArray& cells) {
    return listWorkingTable(&OdDbDatabase::getLayerTableId, cells);
}

int getLineType(CMoCellInfoArray& cells) {
    return listWorkingTable(&OdDbDatabase::getLinetypeTableId, cells);
}

int getTextStyle(CMoCellInfoArray& cells) {
    return listWorkingTable(&OdDbDatabase::getTextStyleTableId, cells);
}

int getGroupName(CMoCellInfoArray& cells) {
    OdDbDatabase* db = workingDatabase();
    if (db == nullptr) {
        return RTERROR;
    }
    // The dictionary can hold other kinds of object, so the function passed along decides which
    // entries are listed and under what name.
    return listDictionary(db->getGroupDictionaryId(), cells,
                          [](OdDbObject* object, OdString& name) {
                              // The kind is tested before the static_cast below, which checks
                              // nothing itself; casting another class would be undefined
                              // behaviour.
                              if (!object->isKindOf(OdDbGroup::desc())) {
                                  return false;
                              }
                              // The name listed is the one the group reports, not the key under
                              // which the dictionary holds it.
                              name = static_cast<OdDbGroup*>(object)->name();
                              return true;
                          });
}

int getMaterial(CMoCellInfoArray& cells) {
    OdDbDatabase* db = workingDatabase();
    if (db == nullptr) {
        return RTERROR;
    }
    return listDictionary(db->getMaterialDictionaryId(), cells,
                          [](OdDbObject* object, OdString& name) {
                              // Same order as for groups: the test of the kind is what makes the
                              // cast to OdDbMaterial valid.
                              if (!object->isKindOf(OdDbMaterial::desc())) {
                                  return false;
                              }
                              name = static_cast<OdDbMaterial*>(object)->name();
                              return true;
                          });
}

}  // namespace CCommonFun
