// CwyMoxLocalVarMgr: a scope guard that releases a result-buffer chain, a selection set or
// an entity when the caller's scope ends.
#pragma once

#include <cstdint>

#include <plinthos/export.h>
#include <sdk/resbuf.h>

class OdDbEntity;

class PLINTHOS_API CwyMoxLocalVarMgr {
  public:
    // What a guard releases.
    enum Kind {
        kNothing = -1,
        kResbufChain = 0,   // released with odutRelRb
        kSelectionSet = 1,  // freed with moedSSFree
        kEntity = 2,        // closed when database-resident, deleted otherwise
        kEntityDelete = 3,  // deleted
    };

    CwyMoxLocalVarMgr() = default;
    ~CwyMoxLocalVarMgr();

    // A guard is never shared: the target takes over what the source guarded (releasing
    // its own guarded thing first) and the source guards nothing.
    CwyMoxLocalVarMgr(CwyMoxLocalVarMgr& other);
    CwyMoxLocalVarMgr& operator=(CwyMoxLocalVarMgr& other);

    // Sets the caller's name to the null name and guards it (kind 1 expected).
    void moxGuardVar(std::int64_t (&selectionSet)[2], const int& kind);
    // Guards the caller's chain pointer, which is not changed (kind 0 expected).
    void moxGuardVar(resbuf*& chain, const int& kind);
    // Guards the caller's entity pointer (kind 2 or 3 expected).
    void moxGuardVar(OdDbEntity*& entity, const int& kind);

  private:
    void release();
    void takeOver(CwyMoxLocalVarMgr& other);

    std::int64_t* m_selectionSet = nullptr;
    int m_kind = kNothing;
    resbuf** m_chain = nullptr;
    OdDbEntity** m_entity = nullptr;
};
