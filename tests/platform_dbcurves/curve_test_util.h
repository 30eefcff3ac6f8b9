// Shared checks of the database-curve tests.
#pragma once

#include <gtest/gtest.h>

#include <sdk/db_curve.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>

namespace curvetest {

// Gives the database-curve tests tolerant comparisons and short ways to query a curve. The checks
// are non-fatal: after a failed query the test goes on with the value the helper returns.
constexpr double kPi = 3.14159265358979323846;

inline void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectVector(const OdGeVector3d& actual, const OdGeVector3d& expected,
                         double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// If the query fails, the failure names the parameter and the returned point has no meaning.
inline OdGePoint3d pointAt(const OdDbCurve& curve, double param) {
    OdGePoint3d p;
    EXPECT_EQ(curve.getPointAtParam(param, p), eOk) << "param " << param;
    return p;
}

// Starts at -1 so that a failed query that writes nothing does not look like parameter 0.
inline double paramAt(const OdDbCurve& curve, const OdGePoint3d& point) {
    double param = -1.0;
    EXPECT_EQ(curve.getParamAtPoint(point, param), eOk);
    return param;
}

// The curves of an array (a result of offsets, splits, explode).
inline OdDbCurve* curveAt(const OdRxObjectPtrArray& curves, unsigned i) {
    // The cast is unchecked, so the element must be a curve and i within the array. The array
    // keeps its reference; the pointer returned is a borrowed one.
    return static_cast<OdDbCurve*>(curves[i].get());
}

}  // namespace curvetest
