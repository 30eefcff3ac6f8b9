// The kinds of database curve the tangent constructions accept.
#pragma once

#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_ray.h>

#include "geometry/entity_kind.h"

namespace geometry::detail {

// A circle or an arc (which takes part as its whole circle).
inline bool isCircular(const OdDbCurve& curve) {
    return kindOf<OdDbCircle>(&curve) || kindOf<OdDbArc>(&curve);
}

// A line, ray or construction line.
inline bool isStraight(const OdDbCurve& curve) {
    return kindOf<OdDbLine>(&curve) || kindOf<OdDbRay>(&curve) || kindOf<OdDbXline>(&curve);
}

}  // namespace geometry::detail
