/*
 * Opens objects on behalf of nested transactions and closes them when those end. The manager keeps
 * the running transactions as a stack and sends each request to the newest. A transaction lists
 * only the objects it opened itself, so each is closed by the one that first got it.
 */
#include <sdk/db_transaction.h>

#include <algorithm>

#include <sdk/db_database.h>
#include <sdk/db_object.h>

#include "object_access.h"

OdResult OdDbTransaction::getObject(OdDbObject*& object, const OdDbObjectId& id,
                                    OdDb::OpenMode mode, bool openErased) {
    object = nullptr;
    OdDbObject* target = nullptr;
    if (const OdResult refused = sdk::detail::openTarget(id, target)) {
        return refused;
    }
    using sdk::detail::ObjectAccess;
    OdResult result;
    // A held object is not listed again, or it would be closed twice. If an outer transaction got
    // it for read and an inner one asks for write, it stays on the outer list and open until the
    // outer one finishes.
    if (ObjectAccess::heldByTransaction(target)) {
        // Got before, by this or an enclosing transaction: the same object.
        if (target->isErased() && !openErased) {
            return eWasErased;
        }
        result = ObjectAccess::raiseForTransaction(target, mode);
    } else {
        result = ObjectAccess::openForTransaction(target, mode, openErased);
        if (result == eOk) {
            m_objects.push_back(target);
        }
    }
    if (result == eOk) {
        object = target;
    }
    return result;
}

void OdDbTransaction::closeAll() {
    // The last got first, as nested opens unwind.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        sdk::detail::ObjectAccess::closeForTransaction(*it);
    }
    m_objects.clear();
}

// Transactions still running are finished newest first.
OdDbTransactionManager::~OdDbTransactionManager() {
    while (!m_active.empty()) {
        finish();
    }
}

OdDbTransaction* OdDbTransactionManager::startTransaction() {
    m_active.push_back(new OdDbTransaction(m_db));
    return m_active.back();
}

OdResult OdDbTransactionManager::finish() {
    if (m_active.empty()) {
        return eNoActiveTransactions;
    }
    OdDbTransaction* transaction = m_active.back();
    // Taken off the stack before its objects close, so topTransaction already gives the enclosing
    // one. The pointer from startTransaction is dead once this returns.
    m_active.pop_back();
    transaction->closeAll();
    delete transaction;
    return eOk;
}

OdResult OdDbTransactionManager::endTransaction() {
    return finish();
}

OdResult OdDbTransactionManager::abortTransaction() {
    return finish();
}

OdDbTransaction* OdDbTransactionManager::topTransaction() const {
    return m_active.empty() ? nullptr : m_active.back();
}

OdResult OdDbTransactionManager::getObject(OdDbObject*& object, const OdDbObjectId& id,
                                           OdDb::OpenMode mode, bool openErased) {
    object = nullptr;
    if (m_active.empty()) {
        return eNoActiveTransactions;
    }
    return m_active.back()->getObject(object, id, mode, openErased);
}
