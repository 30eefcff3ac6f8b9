// The base of the objects that are drawn: what lives in model space, paper space and blocks.
#pragma once

#include <sdk/db_object.h>

class OdDbEntity : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbEntity);

  public:
    OdDbEntity();
    ~OdDbEntity() override;
};
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
