/*
 * Stores a scale's name, factor and temporary flag, asserting read access before a value is
 * returned and write access before one is changed.
 */
#include <sdk/db_scale.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbScale, OdDbObject)

OdDbScale::OdDbScale() = default;
OdDbScale::~OdDbScale() = default;

OdString OdDbScale::scaleName() const {
    assertReadEnabled();
    return m_name;
}

OdResult OdDbScale::setScaleName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
    return eOk;
}

double OdDbScale::scale() const {
    assertReadEnabled();
    return m_scale;
}

OdResult OdDbScale::setScale(double scale) {
    assertWriteEnabled();
    // The factor is kept as given, zero and negative values included.
    m_scale = scale;
    return eOk;
}

bool OdDbScale::isTemporaryScale() const {
    assertReadEnabled();
    return m_temporary;
}

OdResult OdDbScale::setIsTemporaryScale(bool temporary) {
    assertWriteEnabled();
    m_temporary = temporary;
    return eOk;
}
