// Reading a database curve at a parameter or a point, failing the test when it cannot.
#pragma once

#include <gtest/gtest.h>

#include <sdk/db_curve.h>
#include <sdk/ge/point3d.h>

namespace curvetest {

inline OdGePoint3d pointAt(const OdDbCurve& curve, double param) {
    OdGePoint3d p;
    EXPECT_EQ(curve.getPointAtParam(param, p), eOk) << "param " << param;
    return p;
}

inline double paramAt(const OdDbCurve& curve, const OdGePoint3d& point) {
    double param = -1.0;
    EXPECT_EQ(curve.getParamAtPoint(point, param), eOk);
    return param;
}

// The curves of an array (a result of offsets, splits, explode).
inline OdDbCurve* curveAt(const OdRxObjectPtrArray& curves, unsigned i) {
    return static_cast<OdDbCurve*>(curves[i].get());
}

}  // namespace curvetest
