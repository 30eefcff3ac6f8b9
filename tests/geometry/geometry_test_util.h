// Checks shared by the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>

namespace geometrytest {

constexpr double kPi = 3.14159265358979323846;

// The tolerance bounds each axis on its own, not the distance: an offset of 0.9e-9 on all three
// axes passes.
inline void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Length counts as well as direction: (2, 0, 0) does not match (1, 0, 0).
inline void expectVector(const OdGeVector3d& actual, const OdGeVector3d& expected,
                         double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace geometrytest
