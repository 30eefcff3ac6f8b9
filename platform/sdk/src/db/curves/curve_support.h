// Helpers shared by the database curves: access to a curve's shape, new database curves
// from kernel curves, cut parameters, and the frames of circles and ellipses under
// transforms.
#pragma once

#include <memory>

#include <sdk/db_curve.h>
#include <sdk/ge/matrix3d.h>

#include "../entities/circular_geometry.h"
#include "curve_shape.h"

namespace sdk::detail {

struct CurveAccess {
    static std::unique_ptr<CurveShape> shape(const OdDbCurve& curve, bool extend) {
        return curve.shape(extend);
    }
};

// Takes over the creator's reference of a new object.
inline OdRxObjectPtr owned(OdRxObject* object) {
    return OdRxObjectPtr(object, kOdRxObjAttach);
}

// In [0, 2pi).
inline double normalizeAngle(double angle) {
    const double a = normalizedAngle(angle);
    return a >= kTwoPi ? 0.0 : a;
}
// Angle about normal from the X axis of the normal's own system (its perpVector) to the
// direction.
double angleFromEcsX(const OdGeVector3d& normal, const OdGeVector3d& direction);
// The unit X and Y axes of the normal's own system.
void ecsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis);

// copyFrom's source as a T; throws OdError_NotThatKindOfClass for any other object.
template <class T>
const T& copySource(const OdRxObject* source) {
    if (!source || !source->isKindOf(T::desc())) {
        throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, T::desc());
    }
    return *static_cast<const T*>(source);
}
// Colour, layer and visibility of one entity given to another (a copy, a piece).
void copyEntityTraits(const OdDbEntity& from, OdDbEntity& to);

// A new database curve (outside any database) for a kernel line, ray, segment, arc,
// ellipse or NURBS curve; null for any other kind.
OdDbCurve* newDbCurve(const OdGeCurve3d& curve);

// getOffsetCurvesGivenPlaneNormal through the kernel's offset (which goes the other way):
// the pieces as new database curves; eInvalidInput when there is none.
OdResult appendKernelOffsets(const OdGeCurve3d& curve, const OdGeVector3d& normal,
                             double offsetDist, OdRxObjectPtrArray& offsetCurves);

// The cut parameters of getSplitCurves. Open curves: the start, the cuts inside the range
// and the end, sorted and each once. Periodic curves: the cuts wrapped into the range,
// sorted, each once. False when no parameter lies on the curve.
bool splitParams(const OdGeDoubleArray& params, double start, double end, double period,
                 OdGeDoubleArray& cuts);
// getSplitCurves by points: each point's parameter (eInvalidInput for a point off it).
OdResult paramsOfPoints(const OdDbCurve& curve, const OdGePoint3dArray& points,
                        OdGeDoubleArray& params);

// A similarity (rotation, uniform scaling, mirroring, translation): its scale factor.
bool similarityScale(const OdGeMatrix3d& transform, double& scale);

// The circle or arc frame after a similarity: the new normal and the angle to add to the
// old angles (measured from the new normal's own X axis).
void transformCircleFrame(const OdGeMatrix3d& transform, const OdGeVector3d& normal,
                          OdGeVector3d& newNormal, double& angleShift);

// An ellipse c + u cos t + v sin t (u, v conjugate semi-diameters), t from t0 to t1, under
// an affine map (also a projection): its principal form. False when the image is no
// ellipse (u and v map onto one line).
struct EllipseForm {
    OdGePoint3d center;
    OdGeVector3d normal;
    OdGeVector3d majorAxis;  // with the major radius as length
    double ratio = 1.0;
    double startAngle = 0.0;
    double endAngle = kTwoPi;
};
bool mapEllipse(const OdGeMatrix3d& map, const OdGePoint3d& center, const OdGeVector3d& u,
                const OdGeVector3d& v, double t0, double t1, EllipseForm& form);

// The projection onto the plane along its normal, as a matrix.
OdGeMatrix3d orthoProjection(const OdGePlane& plane);

}  // namespace sdk::detail
