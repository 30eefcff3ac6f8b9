// Transactions of a database: objects got through a transaction stay open until it ends,
// and their own close() does nothing meanwhile. Transactions nest; an object got again in
// an inner transaction is the same object, opened for write when either asks for it.
// Ending or aborting a transaction closes what it got; an abort does not roll back the
// changes made (this database keeps no undo).
#pragma once

#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/od_result.h>

class OdDbDatabase;
class OdDbObject;

class OdDbTransaction {
  public:
    explicit OdDbTransaction(OdDbDatabase* db) : m_db(db) {}
    OdDbTransaction(const OdDbTransaction&) = delete;
    OdDbTransaction& operator=(const OdDbTransaction&) = delete;

    // eOk and the object, or the open's result (the open rules and failure injection of
    // oddbOpenOdDbObject apply).
    OdResult getObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                       bool openErased = false);
    OdDbDatabase* database() const { return m_db; }

  private:
    friend class OdDbTransactionManager;
    void closeAll();

    OdDbDatabase* m_db;
    std::vector<OdDbObject*> m_objects;
};

class OdDbTransactionManager {
  public:
    explicit OdDbTransactionManager(OdDbDatabase* db) : m_db(db) {}
    ~OdDbTransactionManager();
    OdDbTransactionManager(const OdDbTransactionManager&) = delete;
    OdDbTransactionManager& operator=(const OdDbTransactionManager&) = delete;

    // A new innermost transaction, owned by the manager.
    OdDbTransaction* startTransaction();
    // End / abort the innermost transaction: eOk, eNoActiveTransactions when none is active.
    OdResult endTransaction();
    OdResult abortTransaction();
    int numActiveTransactions() const { return static_cast<int>(m_active.size()); }
    // Null when none is active.
    OdDbTransaction* topTransaction() const;
    // Through the innermost transaction; eNoActiveTransactions when none is active.
    OdResult getObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                       bool openErased = false);

  private:
    OdResult finish();

    OdDbDatabase* m_db;
    std::vector<OdDbTransaction*> m_active;
};
