// The copy-geometry extension of each entity class it is attached to.
#pragma once

#include <plinthos/copy_geometry.h>

// The argument is a class name, which cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PLINTHOS_COPY_GEOMETRY_KIND_(Name)                                            \
    class Name : public WyCopyGeometryDataPE {                                        \
      public:                                                                         \
        ~Name() override;                                                             \
        bool copyGeometryData(OdDbEntity* target, OdDbEntity* source) const override; \
    }

PLINTHOS_COPY_GEOMETRY_KIND_(WyLineCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyXLineCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyRayCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyArcCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyCircleCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyEllipseCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WySplineCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(WyPolylineCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(Wy2dPolylineCopyGeometry);
PLINTHOS_COPY_GEOMETRY_KIND_(Wy3dPolylineCopyGeometry);

#undef PLINTHOS_COPY_GEOMETRY_KIND_
// NOLINTEND(bugprone-macro-parentheses)
