// The id of a database object: a light reference to the record its database keeps for the
// object's handle. Ids compare and order by handle (then by database), so sorted ids follow
// the order in which objects were added.
#pragma once

#include <compare>
#include <cstddef>

#include <sdk/db_stub.h>
#include <sdk/od_array.h>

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
