/*
 * Releases a guarded local variable when its manager goes out of scope. Guarding stores the
 * variable's address, not its value, so whatever it holds at release time is what gets freed, and
 * the variable must outlive the manager. A manager covers one kind at a time, and copying moves
 * the duty to the new one.
 */
#include <plinthos/local_var_mgr.h>

#include <host/selection.h>
#include <sdk/db_entity.h>

CwyMoxLocalVarMgr::~CwyMoxLocalVarMgr() {
    release();
}

CwyMoxLocalVarMgr::CwyMoxLocalVarMgr(CwyMoxLocalVarMgr& other) {
    takeOver(other);
}

CwyMoxLocalVarMgr& CwyMoxLocalVarMgr::operator=(CwyMoxLocalVarMgr& other) {
    if (this != &other) {
        release();
        takeOver(other);
    }
    return *this;
}

// The source is emptied so that two managers cannot release the same variable.
void CwyMoxLocalVarMgr::takeOver(CwyMoxLocalVarMgr& other) {
    m_selectionSet = other.m_selectionSet;
    m_kind = other.m_kind;
    m_chain = other.m_chain;
    m_entity = other.m_entity;
    other.m_selectionSet = nullptr;
    other.m_kind = kNothing;
    other.m_chain = nullptr;
    other.m_entity = nullptr;
}

// Zeroing marks the set as empty; release frees it only once either half is non-zero.
void CwyMoxLocalVarMgr::moxGuardVar(std::int64_t (&selectionSet)[2], const int& kind) {
    selectionSet[0] = 0;
    selectionSet[1] = 0;
    m_selectionSet = selectionSet;
    m_kind = kind;
}

void CwyMoxLocalVarMgr::moxGuardVar(resbuf*& chain, const int& kind) {
    m_chain = &chain;
    m_kind = kind;
}

void CwyMoxLocalVarMgr::moxGuardVar(OdDbEntity*& entity, const int& kind) {
    m_entity = &entity;
    m_kind = kind;
}

void CwyMoxLocalVarMgr::release() {
    // Each kind acts only on the address stored for it; a kind without its address
    // releases nothing.
    switch (m_kind) {
        case kResbufChain:
            if (m_chain && *m_chain) {
                odutRelRb(*m_chain);
            }
            break;
        case kSelectionSet:
            if (m_selectionSet && (m_selectionSet[0] != 0 || m_selectionSet[1] != 0)) {
                moedSSFree(m_selectionSet);
            }
            break;
        case kEntity:
            if (m_entity && *m_entity) {
                // A valid id means the entity belongs to a database, which owns it: it is closed,
                // not deleted.
                if ((*m_entity)->objectId().isValid()) {
                    (*m_entity)->close();
                } else {
                    delete *m_entity;
                    *m_entity = nullptr;
                }
            }
            break;
        case kEntityDelete:
            if (m_entity && *m_entity) {
                delete *m_entity;
                *m_entity = nullptr;
            }
            break;
        default:
            break;
    }
    // Makes a second release, such as the destructor's, do nothing.
    m_kind = kNothing;
}
