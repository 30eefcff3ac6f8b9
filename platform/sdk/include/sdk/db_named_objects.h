// Named objects that live in the drawing's dictionaries and carry little here besides their
// name: materials (the material dictionary), multileader styles (the multileader style
// dictionary) and the place holders that stand for plot style names (the plot-style-name
// dictionary, whose entry names are the names).
#pragma once

#include <sdk/db_object.h>
#include <sdk/od_string.h>

class OdDbMaterial : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbMaterial);

  public:
    OdDbMaterial();
    ~OdDbMaterial() override;
    OdString name() const;
    OdResult setName(const OdString& name);

  private:
    OdString m_name;
};

class OdDbMLeaderStyle : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbMLeaderStyle);

  public:
    OdDbMLeaderStyle();
    ~OdDbMLeaderStyle() override;
    OdString getName() const;
    OdResult setName(const OdString& name);

  private:
    OdString m_name;
};

class OdDbPlaceHolder : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbPlaceHolder);

  public:
    OdDbPlaceHolder();
    ~OdDbPlaceHolder() override;
};
