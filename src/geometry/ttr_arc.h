// The geometry library's tangent circle on two database curves as tangent circles see them.
#pragma once

#include <memory>

#include <plinthos/curve_conversion.h>
#include <sdk/db_curve.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/resbuf.h>

namespace geometry::detail {

struct TtrCurves {
    std::unique_ptr<OdGeCurve3d> first;
    std::unique_ptr<OdGeCurve3d> second;
};

// -5001 for a null curve or one that does not convert, -5003 when there is no such circle
// (arc unchanged), else 5100. curves keep the converted curves for the caller.
inline int tangentArc(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                      const OdGePoint3d& p2, double radius, OdGeCircArc3d& arc, TtrCurves& curves) {
    OdGeCurve3d* raw = nullptr;
    if (!c1 || !c2 || !wyutads::moDbCurve2moGeCurveForTTR(c1, raw)) {
        return RTERROR;
    }
    curves.first.reset(raw);
    raw = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(c2, raw)) {
        return RTERROR;
    }
    curves.second.reset(raw);
    double t1 = curves.first->paramOf(p1);
    double t2 = curves.second->paramOf(p2);
    bool success = false;
    arc.set(*curves.first, *curves.second, radius, t1, t2, success);
    return success ? RTNORM : RTREJ;
}

}  // namespace geometry::detail
