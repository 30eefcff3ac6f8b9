// The draw order of a block table record's entities. Each entity has a sort key: by default
// its own handle, so entities are drawn in the order they were made; the table keeps the
// keys of entities moved out of that order. A smaller key is drawn earlier (further below).
//
// The table lives in the record's extension dictionary under "MORL_SORTENTS"; get it with
// OdDbBlockTableRecord::getSortentsTable. The sorted walk of a record
// (newIterator(..., sorted = true)) follows it.
#pragma once

#include <map>

#include <sdk/db_object.h>

#define ODDB_SORTENTS_KEY L"MORL_SORTENTS"

class OdDbBlockTableRecord;

class OdDbSortentsTable : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbSortentsTable);

  public:
    OdDbSortentsTable();
    ~OdDbSortentsTable() override;

    // The record whose entities the table orders.
    OdDbObjectId blockId() const;

    // Puts ids in draw order (equal keys by handle). eInvalidInput, ids unchanged, when one
    // of them is no entity of the table's record. honorSortentsMask is accepted for the
    // SDK's signature: this database draws in sort order always.
    OdResult getRelativeDrawOrder(OdDbObjectIdArray& ids, bool honorSortentsMask = false) const;
    // Every entity of the record that is not erased, in draw order. Needs the record to open
    // for read (its open result otherwise).
    OdResult getFullDrawOrder(OdDbObjectIdArray& ids, bool honorSortentsMask = false) const;

    // Needs the table open for write; eInvalidInput, nothing changed, for an id that is no
    // entity of the record. The ids keep their given order among themselves.
    // Drawn before every other entity.
    OdResult moveToBottom(const OdDbObjectIdArray& ids);
    // Drawn after every entity made so far (entities made later are drawn after them).
    OdResult moveToTop(const OdDbObjectIdArray& ids);
    OdResult swapOrder(const OdDbObjectId& first, const OdDbObjectId& second);

    // The sort key of an entity (its handle unless it was moved).
    double sortKey(const OdDbObjectId& id) const;

  private:
    friend class OdDbBlockTableRecord;

    bool isOwnEntity(const OdDbObjectId& id) const;
    bool allOwnEntities(const OdDbObjectIdArray& ids) const;
    OdResult moveTo(const OdDbObjectIdArray& ids, bool top);
    void keyRange(double& lowest, double& highest) const;

    OdDbObjectId m_blockId;
    std::map<OdDbObjectId, double> m_keys;
};
using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;
