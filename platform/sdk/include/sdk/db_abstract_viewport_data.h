// The protocol extension that copies view state between viewport-like objects: viewports of
// layouts (OdDbViewport) and the viewport settings of model space (OdDbViewportTableRecord).
// The SDK attaches one to both classes; get it by cast, which throws
// OdError_NotThatKindOfClass for an object without it:
//
//     OdDbAbstractViewportDataPtr data(viewport);
//     data->setView(viewport, source);
//
// Each copy reads the source (open for read) and writes the destination (open for write);
// either being of another class throws OdError_NotThatKindOfClass. Calls are recorded in
// sdksim::callLog() ("OdDbAbstractViewportData::setView", ...).
#pragma once

#include <sdk/rx_object.h>

class OdDbAbstractViewportData : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbAbstractViewportData);

  public:
    OdDbAbstractViewportData();
    ~OdDbAbstractViewportData() override;

    // Where the view looks and what it frames: target, direction, twist, view centre and
    // height, render mode and visual style.
    virtual void setView(OdRxObject* destination, const OdRxObject* source) const;
    // The user coordinate system: origin and axes.
    virtual void setUcs(OdRxObject* destination, const OdRxObject* source) const;
    // The drawing aids: grid on and its increments and major lines, snap on, the icon's place.
    virtual void setProps(OdRxObject* destination, const OdRxObject* source) const;
};
using OdDbAbstractViewportDataPtr = OdSmartPtr<OdDbAbstractViewportData>;
