#include <sdk/db_database.h>

#include <utility>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)

OdDbDatabase::OdDbDatabase() {
    m_modelSpaceId = getOdDbObjectId(m_nextHandle, true);
    m_paperSpaceId = getOdDbObjectId(m_nextHandle, true);
}

OdDbDatabase::~OdDbDatabase() {
    for (auto& [handle, stub] : m_stubs) {
        if (OdDbObject* object = stub->object()) {
            stub->setObject(nullptr);
            object->m_id.setNull();
            object->release();  // the reference the database took over
        }
    }
}

OdDbStub* OdDbDatabase::stubFor(OdDbHandle handle) {
    auto it = m_stubs.find(handle);
    return it == m_stubs.end() ? nullptr : it->second.get();
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId,
                                         OdDbHandle handle) {
    if (!object) {
        throw OdError(eNullObjectPointer);
    }
    if (object->isDatabaseResident()) {
        throw OdError(eAlreadyInDb);
    }
    OdDbStub* stub = nullptr;
    if (!handle.isNull()) {
        stub = stubFor(handle);
        if (stub && stub->object()) {
            throw OdError(eHandleInUse);
        }
    }
    if (!stub) {
        stub = getOdDbObjectId(handle.isNull() ? OdDbHandle(m_nextHandle) : handle, true).stub();
    }
    stub->setObject(object);
    object->m_id = stub;
    object->m_ownerId = ownerId;
    return stub;
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) {
    if (handle.isNull()) {
        return OdDbObjectId();
    }
    if (OdDbStub* stub = stubFor(handle)) {
        return stub;
    }
    if (!createIfNotFound) {
        return OdDbObjectId();
    }
    auto stub = std::make_unique<OdDbStub>(this, handle);
    OdDbStub* raw = stub.get();
    m_stubs.emplace(handle, std::move(stub));
    if (static_cast<std::uint64_t>(handle) >= m_nextHandle) {
        m_nextHandle = static_cast<std::uint64_t>(handle) + 1;
    }
    return raw;
}
