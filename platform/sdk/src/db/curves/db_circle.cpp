/*
 * Implements a full circle on top of the shared circular base, with parameters that are angles
 * from 0 to 2π. It has no start angle of its own, so splitting needs at least two cuts and yields
 * arcs, and a transform's angle shift is dropped. Offsets and parallel projections stay circles,
 * while projection onto a tilted plane goes through the base class to an ellipse.
 */
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kTwoPi;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)

OdDbCircle::OdDbCircle() : OdDbCircle(OdGePoint3d::kOrigin, 1.0) {}

OdDbCircle::OdDbCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
    : OdDbCircularCurve(center, radius, normal) {}

OdDbCircle::~OdDbCircle() = default;

// Fixed by the type, so no shape has to be built and its ends compared as the base class does.
bool OdDbCircle::isClosed() const {
    return true;
}

bool OdDbCircle::isPeriodic() const {
    return true;
}

double OdDbCircle::period() const {
    return kTwoPi;
}

// The extend flag is ignored because a circle is already whole. The period is set for a zero
// radius too, where the shape is just the centre point.
std::unique_ptr<CurveShape> OdDbCircle::shape(bool) const {
    assertReadEnabled();
    auto result = std::make_unique<CurveShape>();
    if (m_radius <= 0.0) {
        result->addPoint(m_center, 0.0, kTwoPi);
    } else {
        result->addCurve(std::make_shared<OdGeCircArc3d>(m_center, m_normal, m_normal.perpVector(),
                                                         m_radius, 0.0, kTwoPi),
                         0.0, kTwoPi, 0.0, kTwoPi);
    }
    result->setPeriod(kTwoPi);
    return result;
}

OdResult OdDbCircle::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                     OdRxObjectPtrArray& offsetCurves) const {
    double radius = 0.0;
    if (const OdResult found = offsetRadius(normal, offsetDist, radius); found != eOk) {
        return found;
    }
    auto* circle = new OdDbCircle(m_center, radius, m_normal);
    circle->m_thickness = m_thickness;
    offsetCurves.append(owned(circle));
    return eOk;
}

OdResult OdDbCircle::getSplitCurves(const OdGeDoubleArray& params,
                                    OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    OdGeDoubleArray cuts;
    // One cut opens a circle without dividing it, so fewer than two are refused.
    if (!sdk::detail::splitParams(params, 0.0, kTwoPi, kTwoPi, cuts) || cuts.size() < 2) {
        return eInvalidInput;
    }
    for (unsigned i = 0; i < cuts.size(); ++i) {
        // The last piece wraps round to the first cut. Cuts at 1 and 3 give an arc from 1 to 3 and
        // one from 3 to 1 + 2π, whose end the arc constructor normalizes.
        const double end = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi;
        curveSegments.append(owned(new OdDbArc(m_center, m_radius, cuts[i], end, m_normal)));
    }
    return eOk;
}

OdResult OdDbCircle::getOrthoProjectedCurve(const OdGePlane& plane,
                                            OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    if (plane.normal().isParallelTo(m_normal)) {
        projectedCurve = new OdDbCircle(m_center.orthoProject(plane), m_radius, m_normal);
        return eOk;
    }
    return projectAsEllipse(plane, 0.0, kTwoPi, projectedCurve);
}

OdResult OdDbCircle::getArea(double& area) const {
    assertReadEnabled();
    // Half of kTwoPi is π, so a radius of 2 gives 4π.
    area = kTwoPi / 2 * m_radius * m_radius;
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = sdk::detail::CircularFrame(m_center, m_radius, m_normal).arcExtents(0.0, kTwoPi);
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& transform) {
    double shift = 0.0;
    // The shift is required by the call but has no use here, since turning a circle about its
    // normal changes nothing.
    return transformFrame(transform, shift) ? eOk : eInvalidInput;
}

void OdDbCircle::copyFrom(const OdRxObject* source) {
    copyCircular(sdk::detail::copySource<OdDbCircle>(source));
}
