// A protocol extension that copies the defining geometry of one curve entity onto another of
// the same class, leaving the target's other properties (layer, colour, id) as they are.
// RegCopyGDFromPE attaches one extension to each of ten entity classes; a host module asks an
// entity for its WyCopyGeometryDataPE and calls copyGeometryData (target, source).
#pragma once

#include <plinthos/export.h>
#include <sdk/rx_class.h>
#include <sdk/rx_object.h>

class OdDbEntity;

class PLINTHOS_API WyCopyGeometryDataPE : public OdRxObject {
    RX_DECLARE_MEMBERS(WyCopyGeometryDataPE);

  public:
    WyCopyGeometryDataPE() = default;
    WyCopyGeometryDataPE(const WyCopyGeometryDataPE&) = default;
    WyCopyGeometryDataPE& operator=(const WyCopyGeometryDataPE&) = default;
    ~WyCopyGeometryDataPE() override;

    // The extension objects are owned by the registration, not by references.
    void addRef() override {}
    void release() override {}

    // Copies source's geometry onto target (open for write). False, with nothing changed,
    // when either is null or not of the extension's entity class, or when the data cannot
    // be read or written.
    virtual bool copyGeometryData(OdDbEntity* target, OdDbEntity* source) const = 0;
};

// Registers the class and attaches an extension to line, construction line, ray, arc,
// circle, ellipse, spline, lightweight, 2D and 3D polyline. A second call replaces the
// extensions it made before.
PLINTHOS_API void RegCopyGDFromPE();
// Detaches and deletes the extensions and unregisters the class.
PLINTHOS_API void UnregCopyGDFromPE();
