/*
 * Supplies the fallback answers for curves and one intersection routine that derived curves share.
 * A query a derived class does not override reports eNotApplicable and leaves its output alone,
 * except that a curve pointer is set to null. Intersection asks both entities for geometry curves,
 * extended or not by the mode, and works on those, so a derived class takes part by overriding
 * getOdGeCurve.
 */
#include <sdk/db_curve.h>

#include <memory>

#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/linear_ent3d.h>
#include <sdk/rx_class.h>

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)

OdDbCurve::OdDbCurve() = default;
OdDbCurve::~OdDbCurve() = default;

bool OdDbCurve::isClosed() const {
    return false;
}

bool OdDbCurve::isPeriodic() const {
    return false;
}

OdResult OdDbCurve::getStartParam(double&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getEndParam(double&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getPointAtParam(double, OdGePoint3d&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d&, double&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getArea(double&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    curve = nullptr;
    return eNotApplicable;
}

// A curve with no longer form of its own falls back to its plain geometry, so the extend modes
// change nothing for it; OdDbLine overrides this with an unbounded line.
OdResult OdDbCurve::getExtendedGeCurve(OdGeCurve3d*& curve) const {
    return getOdGeCurve(curve);
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                                  OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const {
    assertReadEnabled();
    const auto* otherCurve = other && other->isKindOf(OdDbCurve::desc())
                                 ? static_cast<const OdDbCurve*>(other)
                                 : nullptr;
    if (!otherCurve) {
        return eNotApplicable;
    }
    OdGeCurve3d* rawThis = nullptr;
    OdGeCurve3d* rawOther = nullptr;
    const bool extendThis = mode == OdDb::kExtendThis || mode == OdDb::kExtendBoth;
    const bool extendOther = mode == OdDb::kExtendArg || mode == OdDb::kExtendBoth;
    // kExtendThis lengthens only this curve, kExtendArg only the other, kExtendBoth both.
    const OdResult a = extendThis ? getExtendedGeCurve(rawThis) : getOdGeCurve(rawThis);
    const OdResult b =
        extendOther ? otherCurve->getExtendedGeCurve(rawOther) : otherCurve->getOdGeCurve(rawOther);
    // Both results are taken into ownership before either code is checked, so when one curve fails
    // the other is still freed.
    std::unique_ptr<OdGeCurve3d> thisGe(rawThis);
    std::unique_ptr<OdGeCurve3d> otherGe(rawOther);
    if (a != eOk || b != eOk || !thisGe || !otherGe) {
        return eNotApplicable;
    }
    // Two straight pieces meet in at most one point; the general intersector is kept for the
    // rest.
    if (thisGe->isKindOf(OdGe::kLinearEnt3d) && otherGe->isKindOf(OdGe::kLinearEnt3d)) {
        OdGePoint3d point;
        if (static_cast<const OdGeLinearEnt3d&>(*thisGe).intersectWith(
                static_cast<const OdGeLinearEnt3d&>(*otherGe), point)) {
            // Points are added after what the caller's array already holds. Finding none still
            // returns eOk.
            points.append(point);
        }
        return eOk;
    }
    const OdGeCurveCurveInt3d intersection(*thisGe, *otherGe);
    for (int i = 0; i < intersection.numIntPoints(); ++i) {
        points.append(intersection.intPoint(i));
    }
    return eOk;
}
