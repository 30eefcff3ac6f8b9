// The association of a dimension with the geometry it measures. It is a persistent reactor
// of that geometry; updateDimension brings the dimension up to date after a change. Here it
// keeps no geometry: it counts the updates asked for, so callers' requests can be seen.
#pragma once

#include <sdk/db_object.h>

class OdDbDimAssoc : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbDimAssoc);

  public:
    OdDbDimAssoc();
    ~OdDbDimAssoc() override;

    // The dimension this association updates.
    OdDbObjectId dimObjId() const;
    OdResult setDimObjId(const OdDbObjectId& dimId);

    // Needs the association open for write. eOk.
    OdResult updateDimension(bool update = true, bool skipReactors = false);

    // How many updates were asked for, and the arguments of the last one.
    int updateCount() const { return m_updates; }
    bool lastUpdate() const { return m_lastUpdate; }
    bool lastSkipReactors() const { return m_lastSkipReactors; }

  private:
    OdDbObjectId m_dimId;
    int m_updates = 0;
    bool m_lastUpdate = false;
    bool m_lastSkipReactors = false;
};
using OdDbDimAssocPtr = OdSmartPtr<OdDbDimAssoc>;
