// A visual style of the drawing's visual-style dictionary: its description, kind, and
// whether it is kept for the system's own use (not offered to the user).
#pragma once

#include <sdk/db_object.h>
#include <sdk/gi_visual_style.h>
#include <sdk/od_string.h>

class OdDbVisualStyle : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbVisualStyle);

  public:
    OdDbVisualStyle();
    ~OdDbVisualStyle() override;

    OdString description() const;
    OdResult setDescription(const OdString& description);
    OdGiVisualStyle::Type type() const;
    OdResult setType(OdGiVisualStyle::Type type);
    bool isInternalUseOnly() const;
    OdResult setInternalUseOnly(bool internalOnly);

  private:
    OdString m_description;
    OdGiVisualStyle::Type m_type = OdGiVisualStyle::kCustom;
    bool m_internalOnly = false;
};
using OdDbVisualStylePtr = OdSmartPtr<OdDbVisualStyle>;
