// A layout: a sheet of the drawing ("Model" for model space, "Layout1", ...) tied to the block
// record that holds its entities, with the plot settings it keeps (here only its current plot
// style table). Layouts live in the layout dictionary.
#pragma once

#include <memory>

#include <sdk/db_object.h>
#include <sdk/od_string.h>

class OdDbLayout : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbLayout);

  public:
    OdDbLayout();
    ~OdDbLayout() override;

    OdString getLayoutName() const;
    void setLayoutName(const OdString& name);
    OdDbObjectId getBlockTableRecordId() const;
    void setBlockTableRecordId(const OdDbObjectId& id);

    // The file name of the plot style table the layout plots with (empty for none). The text
    // handed out belongs to this open of the layout: it is gone once the layout is closed.
    // eOk, or an injected failure (sdksim::DbOperation::query).
    OdResult getCurrentStyleSheet(const OdChar*& name) const;
    void setCurrentStyleSheet(const OdString& name);

    OdResult close() override;

  private:
    OdString m_name;
    OdDbObjectId m_blockRecordId;
    OdString m_styleSheet;
    mutable std::unique_ptr<OdString> m_handedOut;
};
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;
