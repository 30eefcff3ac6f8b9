/*
 * Gives OdDbMaterial and OdDbMLeaderStyle a stored name, while OdDbPlaceHolder adds no behaviour
 * of its own. The setters take a string as it comes, even an empty one, and change just this
 * field: the key of a dictionary entry that holds the object stays the same.
 */
#include <sdk/db_named_objects.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbMaterial, OdDbObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbMLeaderStyle, OdDbObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbPlaceHolder, OdDbObject)

OdDbMaterial::OdDbMaterial() = default;
OdDbMaterial::~OdDbMaterial() = default;
OdDbMLeaderStyle::OdDbMLeaderStyle() = default;
OdDbMLeaderStyle::~OdDbMLeaderStyle() = default;
OdDbPlaceHolder::OdDbPlaceHolder() = default;
OdDbPlaceHolder::~OdDbPlaceHolder() = default;

OdString OdDbMaterial::name() const {
    assertReadEnabled();
    return m_name;
}

OdResult OdDbMaterial::setName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
    return eOk;
}

OdString OdDbMLeaderStyle::getName() const {
    assertReadEnabled();
    return m_name;
}

OdResult OdDbMLeaderStyle::setName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
    return eOk;
}
