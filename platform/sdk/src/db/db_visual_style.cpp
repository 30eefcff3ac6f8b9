/*
 * Keeps a visual style's description, type and internal-use flag as independent values, read under
 * a read open and changed under a write open.
 */
#include <sdk/db_visual_style.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbVisualStyle, OdDbObject)

OdDbVisualStyle::OdDbVisualStyle() = default;
OdDbVisualStyle::~OdDbVisualStyle() = default;

OdString OdDbVisualStyle::description() const {
    assertReadEnabled();
    return m_description;
}

OdResult OdDbVisualStyle::setDescription(const OdString& description) {
    assertWriteEnabled();
    m_description = description;
    return eOk;
}

OdGiVisualStyle::Type OdDbVisualStyle::type() const {
    assertReadEnabled();
    return m_type;
}

// Only the type changes; the description and the flag stay. No value is refused, so the result is
// eOk for each type.
OdResult OdDbVisualStyle::setType(OdGiVisualStyle::Type type) {
    assertWriteEnabled();
    m_type = type;
    return eOk;
}

bool OdDbVisualStyle::isInternalUseOnly() const {
    assertReadEnabled();
    return m_internalOnly;
}

OdResult OdDbVisualStyle::setInternalUseOnly(bool internalOnly) {
    assertWriteEnabled();
    m_internalOnly = internalOnly;
    return eOk;
}
