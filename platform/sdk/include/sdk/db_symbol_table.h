// Symbol tables: containers of named records (blocks, layers, linetypes, ...). Names are
// unique within a table among records not erased, compared without regard to case
// (ASCII letters), and kept as given.
#pragma once

#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object.h>
#include <sdk/od_string.h>

class OdDbSymbolTableRecord;

class OdDbSymbolTableRecord : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

  public:
    OdDbSymbolTableRecord();
    ~OdDbSymbolTableRecord() override;

    OdString getName() const;
    OdResult getName(OdString& name) const;
    // eInvalidSymbolTableName for an empty name; eDuplicateKey when another record of the
    // table holds the name.
    OdResult setName(const OdString& name);

  private:
    friend class OdDbSymbolTable;
    OdString m_name;
};

// Walks a table's records in the order they were added. start (atEnd, skipErased) and step
// (backwards, skipErased) as for every database iterator.
class OdDbSymbolTableIterator : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

  public:
    OdDbSymbolTableIterator();
    explicit OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids);
    ~OdDbSymbolTableIterator() override;

    void start(bool atEnd = false, bool skipErased = true);
    bool done() const;
    void step(bool backwards = false, bool skipErased = true);
    OdDbObjectId getRecordId() const;
    // The current record opened (the caller closes it); eOk or the open's result.
    OdResult getRecord(OdDbSymbolTableRecord*& record, OdDb::OpenMode mode = OdDb::kForRead,
                       bool openErased = false) const;

  private:
    void skip(bool backwards, bool skipErased);

    std::vector<OdDbObjectId> m_ids;
    long long m_at = 0;
};
using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;

class OdDbSymbolTable : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbSymbolTable);

  public:
    OdDbSymbolTable();
    ~OdDbSymbolTable() override;

    // The record of that name; eKeyNotFound (id null) when there is none.
    OdResult getAt(const OdString& name, OdDbObjectId& id, bool getErased = false) const;
    OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
    // The record opened (the caller closes it); eKeyNotFound or the open's result.
    OdResult getAt(const OdString& name, OdDbSymbolTableRecord*& record, OdDb::OpenMode mode,
                   bool openErased = false) const;
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;

    // Adds a record (of this table's record class) and makes it resident, left open for
    // write for the caller to close. Needs the table open for write. eOk; eNotOpenForWrite,
    // eNullObjectPointer, eAlreadyInDb, eWrongObjectType, eInvalidSymbolTableName (empty
    // name), eDuplicateKey (name taken), or an injected failure: then the record stays the
    // caller's.
    OdResult add(OdDbObjectId& id, OdDbSymbolTableRecord* record);
    // The same, throwing OdError on failure.
    OdDbObjectId add(OdDbSymbolTableRecord* record);

    // Null when the table does not give one (an injected failure).
    OdDbSymbolTableIteratorPtr newIterator(bool atEnd = false, bool skipErased = true) const;

    // The class of the records this table holds.
    virtual OdRxClass* recordClass() const;

  protected:
    // Tables go with their database only.
    OdResult subErase(bool erasing) override;

  private:
    friend class OdDbSymbolTableRecord;
    OdDbObjectId findName(const OdString& name, bool getErased,
                          const OdDbObjectId& except = OdDbObjectId()) const;

    std::vector<OdDbObjectId> m_records;
};
