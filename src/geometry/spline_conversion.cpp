// Splines between the database and the geometry kernel.
#include <algorithm>

#include <plinthos/curve_conversion.h>

#include <sdk/resbuf.h>

#include "geometry/spline_data.h"

namespace wyutads {

// On success geSpline receives a newly allocated curve that the caller must delete; on failure it
// is left untouched, so callers should start it at null.
bool OdDbSplineCtlPnt2OdGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& geSpline) {
    if (spline == nullptr) {
        return false;
    }
    geometry::detail::SplineData data;
    if (data.read(*spline) != eOk) {
        return false;
    }
    geSpline = data.newCurve();
    return true;
}

bool OdDbSplineFitPnt2OdGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& geSpline) {
    if (spline == nullptr) {
        return false;
    }
    OdGePoint3dArray fitPoints;
    int degree = 0;
    double fitTol = 0.0;
    bool tangentsExist = false;
    OdGeVector3d startTangent;
    OdGeVector3d endTangent;
    // The degree and the tangentsExist flag are filled because the call demands them, but they do
    // not shape the curve. The tangents are judged by their length below.
    if (spline->getFitData(fitPoints, degree, fitTol, tangentsExist, startTangent, endTangent) !=
        eOk) {
        return false;
    }
    // A zero tangent is no tangent: that end is left free.
    const bool startDefined = !startTangent.isEqualTo(OdGeVector3d::kIdentity, OdGeContext::gTol);
    const bool endDefined = !endTangent.isEqualTo(OdGeVector3d::kIdentity, OdGeContext::gTol);
    // One fit tolerance serves as both the point and the vector tolerance. The new curve belongs
    // to the caller.
    geSpline = new OdGeNurbCurve3d(fitPoints, startTangent, endTangent, startDefined, endDefined,
                                   OdGeTol(fitTol, fitTol));
    return true;
}

int SetGeSplineCtlPnt2DbSpline(const OdGeNurbCurve3d* geSpline, OdDbSpline* spline) {
    if (geSpline == nullptr || spline == nullptr) {
        return RTERROR;
    }
    double period = 0.0;
    // Only the yes or no is used; the period's length is not passed on, as the knots already carry
    // it.
    const bool periodic = geSpline->isPeriodic(period);
    OdGePoint3dArray controlPoints;
    for (int i = 0; i < geSpline->numControlPoints(); ++i) {
        controlPoints.append(geSpline->controlPointAt(i));
    }
    OdGeDoubleArray knots;
    for (int i = 0; i < geSpline->numKnots(); ++i) {
        knots.append(geSpline->knotAt(i));
    }
    OdGeDoubleArray weights;
    // The count comes from the curve, so one without weights hands over an empty array.
    for (int i = 0; i < geSpline->numWeights(); ++i) {
        weights.append(geSpline->weightAt(i));
    }
    const bool closed = geSpline->isClosed(OdGeContext::gTol);
    // OdGeTol(a, b) is (vector, point): the point tolerance for control points, the vector
    // one for knots.
    const OdResult set = spline->setNurbsData(
        geSpline->degree(), geSpline->isRational(), closed, periodic, controlPoints, knots, weights,
        OdGeContext::gTol.equalPoint(), OdGeContext::gTol.equalVector());
    return set == eOk ? RTNORM : RTERROR;
}

int SetGeSplineFitPnt2DbSpline(const OdGeNurbCurve3d* geSpline, OdDbSpline* spline) {
    if (geSpline == nullptr || spline == nullptr) {
        return RTERROR;
    }
    OdGePoint3dArray fitPoints;
    OdGeTol fitTol;
    bool tangentsExist = false;
    OdGeVector3d startTangent;
    OdGeVector3d endTangent;
    if (!geSpline->getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent)) {
        return RTERROR;
    }
    // The fit points are replaced in place: shared indices are overwritten, missing ones inserted,
    // surplus ones removed. With n = 5 and m = 3, points 0 to 2 are overwritten and 3 and 4
    // inserted. An error on the way returns at once and keeps the edits made so far.
    const int n = static_cast<int>(fitPoints.size());
    const int m = spline->numFitPoints();
    for (int i = 0; i < std::min(n, m); ++i) {
        if (spline->setFitPointAt(i, fitPoints[static_cast<unsigned>(i)]) != eOk) {
            return RTERROR;
        }
    }
    for (int i = m; i < n; ++i) {
        if (spline->insertFitPointAt(i, fitPoints[static_cast<unsigned>(i)]) != eOk) {
            return RTERROR;
        }
    }
    // Removal stays at index n because later points move down. With n = 3 and 5 points present,
    // index 3 is removed twice.
    while (spline->numFitPoints() > n) {
        if (spline->removeFitPointAt(n) != eOk) {
            return RTERROR;
        }
    }
    // Tolerance 0 asks the spline to pass through its fit points; the tolerance read from geSpline
    // is not carried over.
    if (spline->setFitTol(0.0) != eOk || spline->setFitTangents(startTangent, endTangent) != eOk) {
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace wyutads
