// The id of a database object: a light reference to the record its database keeps for the
// object's handle. Ids compare and order by handle (then by database), so sorted ids follow
// the order in which objects were added.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

#include <sdk/db_stub.h>
#include <sdk/od_array.h>

class OdRxClass;

class OdDbObjectId {
  public:
    static const OdDbObjectId kNull;

    OdDbObjectId() = default;
    OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // Not null and held by a database; an erased object's id stays valid.
    bool isValid() const { return m_stub && m_stub->database(); }
    bool isErased() const { return m_stub && m_stub->hasFlag(OdDbStub::kErased); }
    // The class of the object behind the id; null when there is none.
    OdRxClass* objectClass() const;

    // Free bits of the id's record (OdDbStub::kFirstFreeFlag and up) for callers' marks;
    // the database's own state bits are left alone.
    std::uint32_t flags() const { return m_stub ? m_stub->flags() & ~OdDbStub::kReservedFlags : 0; }
    void setFlags(std::uint32_t flags, std::uint32_t mask) {
        if (m_stub) {
            mask &= ~OdDbStub::kReservedFlags;
            m_stub->setFlag(mask, false);
            m_stub->setFlag(flags & mask, true);
        }
    }

    // Null handle and null database for the null id.
    OdDbHandle getHandle() const { return m_stub ? m_stub->handle() : OdDbHandle(); }
    OdDbDatabase* database() const { return m_stub ? m_stub->database() : nullptr; }

    OdDbStub* stub() const { return m_stub; }
    operator OdDbStub*() const { return m_stub; }

    friend bool operator==(const OdDbObjectId& a, const OdDbObjectId& b) {
        return a.m_stub == b.m_stub;
    }
    friend bool operator==(const OdDbObjectId& a, std::nullptr_t) { return a.isNull(); }
    friend std::strong_ordering operator<=>(const OdDbObjectId& a, const OdDbObjectId& b);

  private:
    OdDbStub* m_stub = nullptr;
};

using OdDbObjectIdArray = OdArray<OdDbObjectId>;
