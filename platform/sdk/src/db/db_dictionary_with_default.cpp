/*
 * Extends the dictionary with a default id, which must belong to a live entry when it is set.
 */
#include <sdk/db_dictionary_with_default.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDictionaryWithDefault, OdDbDictionary)

OdDbDictionaryWithDefault::OdDbDictionaryWithDefault() = default;
OdDbDictionaryWithDefault::~OdDbDictionaryWithDefault() = default;

OdDbObjectId OdDbDictionaryWithDefault::defaultId() const {
    assertReadEnabled();
    // Checked again on reading, because the entry may have been erased or removed since it was
    // set.
    return has(m_defaultId) ? m_defaultId : OdDbObjectId();
}

OdResult OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id) {
    assertWriteEnabled();
    if (!has(id)) {
        return eKeyNotFound;
    }
    m_defaultId = id;
    return eOk;
}
