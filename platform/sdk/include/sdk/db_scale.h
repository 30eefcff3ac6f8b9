// A named scale of the drawing's scale list dictionary: the ratio of paper units to drawing
// units under a name such as "1:2". Temporary scales are made for a session and not offered.
#pragma once

#include <sdk/db_object.h>
#include <sdk/od_string.h>

class OdDbScale : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbScale);

  public:
    OdDbScale();
    ~OdDbScale() override;

    OdString scaleName() const;
    OdResult setScaleName(const OdString& name);
    // Paper units per drawing unit (0.5 for "1:2").
    double scale() const;
    OdResult setScale(double scale);
    bool isTemporaryScale() const;
    OdResult setIsTemporaryScale(bool temporary);

  private:
    OdString m_name;
    double m_scale = 1.0;
    bool m_temporary = false;
};
using OdDbScalePtr = OdSmartPtr<OdDbScale>;
