#include <sdk/db_entity.h>
#include <sdk/db_object.h>
#include <sdk/rx_class.h>

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdRxObject)
RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

OdDbObject::OdDbObject() = default;

OdDbObject::~OdDbObject() {
    if (OdDbStub* stub = m_id.stub(); stub && stub->object() == this) {
        stub->setObject(nullptr);
    }
}

void OdDbObject::setOwnerId(OdDbObjectId ownerId) {
    m_ownerId = ownerId;
}

OdResult OdDbObject::close() {
    return eOk;
}

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;
