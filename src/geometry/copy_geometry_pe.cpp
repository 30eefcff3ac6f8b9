/*
 * Attaches a geometry-copying extension to ten curve classes and takes the extensions off again.
 * Registration and unregistration walk the same table, so a row added there is covered by both.
 * They share the protocol's class descriptor, which has to exist for as long as extensions are
 * being attached or removed.
 */
#include <plinthos/copy_geometry.h>

#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>

#include "copy_geometry_kinds.h"

RX_NO_CONS_DEFINE_MEMBERS(WyCopyGeometryDataPE, OdRxObject)

WyCopyGeometryDataPE::~WyCopyGeometryDataPE() = default;

namespace {

// The entity classes in registration order, each with a maker of its extension.
struct CopyGeometryKind {
    // Kept as a function so that the descriptor is fetched when the table is walked, not when it
    // is initialised.
    OdRxClass* (*entityClass)();
    WyCopyGeometryDataPE* (*make)();
};

template <class Extension>
WyCopyGeometryDataPE* makeExtension() {
    return new Extension;
}

const CopyGeometryKind kKinds[] = {
    {&OdDbLine::desc, &makeExtension<WyLineCopyGeometry>},
    {&OdDbXline::desc, &makeExtension<WyXLineCopyGeometry>},
    {&OdDbRay::desc, &makeExtension<WyRayCopyGeometry>},
    {&OdDbArc::desc, &makeExtension<WyArcCopyGeometry>},
    {&OdDbCircle::desc, &makeExtension<WyCircleCopyGeometry>},
    {&OdDbEllipse::desc, &makeExtension<WyEllipseCopyGeometry>},
    {&OdDbSpline::desc, &makeExtension<WySplineCopyGeometry>},
    {&OdDbPolyline::desc, &makeExtension<WyPolylineCopyGeometry>},
    {&OdDb2dPolyline::desc, &makeExtension<Wy2dPolylineCopyGeometry>},
    {&OdDb3dPolyline::desc, &makeExtension<Wy3dPolylineCopyGeometry>},
};

}  // namespace

void RegCopyGDFromPE() {
    WyCopyGeometryDataPE::rxInit();
    // The hierarchy is rebuilt after rxInit so that the new class is part of it before addX uses
    // its descriptor.
    odrxBuildClassHierarchy();
    for (const CopyGeometryKind& kind : kKinds) {
        OdRxObjectPtr replaced =
            kind.entityClass()->addX(WyCopyGeometryDataPE::desc(), kind.make());
        // Extensions ignore reference counts: one left from an earlier registration is ours.
        delete replaced.detach();
    }
}

void UnregCopyGDFromPE() {
    OdRxClass* protocol = WyCopyGeometryDataPE::desc();
    // Without a descriptor there is nothing to take off, so a repeated call ends here.
    if (!protocol) {
        return;
    }
    for (const CopyGeometryKind& kind : kKinds) {
        delete kind.entityClass()->delX(protocol).detach();
    }
    // The descriptor goes last, since delX above still looks the extensions up by it.
    deleteOdRxClass(protocol);
    WyCopyGeometryDataPE::g_pDesc = nullptr;
}
