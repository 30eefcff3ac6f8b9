// Comparisons shared by the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <sdk/ge/point3d.h>

// Compares vectors axis by axis, so a failure names the axis that is off; points go through the
// same comparison as vectors.
inline void expectNear(const OdGeVector3d& a, const OdGeVector3d& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, double eps = 1e-9) {
    expectNear(a.asVector(), b.asVector(), eps);
}
