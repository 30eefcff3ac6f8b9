// A dictionary with one of its entries marked as the default (the plot-style-name
// dictionary's "Normal", say).
#pragma once

#include <sdk/db_dictionary.h>

class OdDbDictionaryWithDefault : public OdDbDictionary {
    RX_DECLARE_MEMBERS(OdDbDictionaryWithDefault);

  public:
    OdDbDictionaryWithDefault();
    ~OdDbDictionaryWithDefault() override;

    // The null id until one is set, and again once that entry is removed or erased.
    OdDbObjectId defaultId() const;
    // Needs the dictionary open for write. eOk; eKeyNotFound for an id that is no entry.
    OdResult setDefaultId(const OdDbObjectId& id);

  private:
    OdDbObjectId m_defaultId;
};
using OdDbDictionaryWithDefaultPtr = OdSmartPtr<OdDbDictionaryWithDefault>;
