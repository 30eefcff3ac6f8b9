// A drawing database held in memory. It gives out handles, keeps a record (OdDbStub) for
// each, and owns the objects added to it; it deletes them when it is destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <sdk/db_object.h>
#include <sdk/db_object_id.h>
#include <sdk/rx_object.h>

class OdDbDatabase : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbDatabase);

  public:
    OdDbDatabase();
    ~OdDbDatabase() override;
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;

    // The ids of the model-space and paper-space blocks, valid from construction.
    OdDbObjectId getModelSpaceId() const { return m_modelSpaceId; }
    OdDbObjectId getPaperSpaceId() const { return m_paperSpaceId; }

    // Makes the object resident under a new handle (or the given one, when it is free) and
    // takes over the caller's reference. Throws OdError(eNullObjectPointer) for null,
    // eAlreadyInDb for an object already resident, eHandleInUse for a handle that holds an
    // object.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                               OdDbHandle handle = OdDbHandle());

    // The id of a handle; the null id when the handle was never given out, unless
    // createIfNotFound reserves it.
    OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
    // The next handle the database gives out.
    OdDbHandle handseed() const { return m_nextHandle; }

  private:
    OdDbStub* stubFor(OdDbHandle handle);

    std::map<std::uint64_t, std::unique_ptr<OdDbStub>> m_stubs;
    std::uint64_t m_nextHandle = 1;
    OdDbObjectId m_modelSpaceId;
    OdDbObjectId m_paperSpaceId;
};
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
