// The record a database keeps for each handle it has given out. An object id points at one;
// the record stays as long as its database, also after its object is gone, so ids never
// dangle while the database lives.
#pragma once

#include <cstdint>

#include <sdk/db_handle.h>

class OdDbDatabase;
class OdDbObject;

class OdDbStub {
  public:
    // State bits; the rest are free for the database's own use.
    enum Flags : std::uint32_t {
        kErased = 1u << 0,
        kPermanentlyErased = 1u << 1,  // erased and gone for good (no undo)
        kReservedFlags = 0xFFu,        // bits 0-7 are the database's
        kFirstFreeFlag = 1u << 8,
    };

    OdDbStub(OdDbDatabase* database, OdDbHandle handle) : m_database(database), m_handle(handle) {}
    OdDbStub(const OdDbStub&) = delete;
    OdDbStub& operator=(const OdDbStub&) = delete;

    OdDbDatabase* database() const { return m_database; }
    OdDbHandle handle() const { return m_handle; }

    // The object under the handle, null when none is (or is no longer) there.
    OdDbObject* object() const { return m_object; }
    void setObject(OdDbObject* object) { m_object = object; }

    std::uint32_t flags() const { return m_flags; }
    bool hasFlag(std::uint32_t flag) const { return (m_flags & flag) != 0; }
    void setFlag(std::uint32_t flag, bool on) {
        m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    }

  private:
    OdDbDatabase* m_database;
    OdDbHandle m_handle;
    OdDbObject* m_object = nullptr;
    std::uint32_t m_flags = 0;
};
