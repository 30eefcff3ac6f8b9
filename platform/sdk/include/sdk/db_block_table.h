// The block table and its records: model space, paper space and block definitions, each
// holding its entities in the order they were appended.
#pragma once

#include <vector>

#include <sdk/db_object_iterator.h>
#include <sdk/db_symbol_table.h>
#include <sdk/ge/point3d.h>

class OdDbEntity;
class OdDbSortentsTable;

// Names of the two spaces every drawing has.
#define ODDB_MODEL_SPACE L"*Model_Space"
#define ODDB_PAPER_SPACE L"*Paper_Space"

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    RX_DECLARE_MEMBERS(OdDbBlockTableRecord);

  public:
    OdDbBlockTableRecord();
    ~OdDbBlockTableRecord() override;

    // Makes the entity resident in this record's database, owned by the record and left
    // open for write for the caller to close. Needs the record resident and open for write.
    // eOk; eNotOpenForWrite, eNotInDatabase, eNullEntityPointer, eAlreadyInDb, or an
    // injected failure: then the entity stays the caller's, unchanged.
    OdResult appendOdDbEntity(OdDbObjectId& id, OdDbEntity* entity);
    // The same, throwing OdError on failure.
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);

    // Null when the record does not give one (an injected failure). sorted walks in draw
    // order: the record's sort table when it has one, else by handle.
    OdDbObjectIteratorPtr newIterator(bool atEnd = false, bool skipErased = true,
                                      bool sorted = false) const;
    // The record's draw-order table (in its extension dictionary), opened for the caller to
    // close. eKeyNotFound when there is none and createIfNecessary is false; making one
    // needs the record open for write.
    OdResult getSortentsTable(OdDbSortentsTable*& table, OdDb::OpenMode mode,
                              bool createIfNecessary = false);
    // Every entity id in append order, erased ones included.
    const std::vector<OdDbObjectId>& entityIds() const;

    // Model space or a paper space.
    bool isLayout() const;
    // A name beginning with '*' other than the spaces' ("*U2", "*D5").
    bool isAnonymous() const;

    OdGePoint3d origin() const;
    OdResult setOrigin(const OdGePoint3d& origin);

    // The layout of a space (null for a block definition).
    OdDbObjectId getLayoutId() const;
    OdResult setLayoutId(const OdDbObjectId& layoutId);

  private:
    friend class OdDbDatabase;
    std::vector<OdDbObjectId> m_entities;
    OdGePoint3d m_origin;
    OdDbObjectId m_layoutId;
};

class OdDbBlockTable : public OdDbSymbolTable {
    RX_DECLARE_MEMBERS(OdDbBlockTable);

  public:
    OdDbBlockTable();
    ~OdDbBlockTable() override;
    OdRxClass* recordClass() const override;
};
