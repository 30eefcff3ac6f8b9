// The empty base curve and the generic sampling every curve shares.
#include <sdk/ge/curve3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/point_on_curve3d.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <geometry_matchers.h>

namespace {

TEST(GeCurve3d, DefaultCurveIsAnEmptyValue) {
    const OdGeCurve3d c;
    EXPECT_EQ(c.type(), OdGe::kCurve3d);
    EXPECT_TRUE(c.isKindOf(OdGe::kEntity3d));
    OdGeInterval iv;
    c.getInterval(iv);
    EXPECT_EQ(iv.length(), 0.0);
    // The parameter 3.0 is outside the empty interval and still gives the origin.
    EXPECT_THAT(c.evalPoint(3.0), IsNearPoint(OdGePoint3d::kOrigin));
    EXPECT_THAT(c.closestPointTo(OdGePoint3d(1, 2, 3)), IsNearPoint(OdGePoint3d::kOrigin));
    EXPECT_EQ(c.length(0.0, 0.0), 0.0);
    OdGePoint3dArray pts;
    OdGeDoubleArray params;
    c.getSamplePoints(0.0, 0.0, 0.1, pts, params);
    // A range of zero length gives one point, not two equal ones.
    EXPECT_EQ(pts.size(), 1u);
    OdGeCurve3dPtrArray offsets;
    c.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, offsets);
    EXPECT_EQ(offsets.size(), 0u);
    std::unique_ptr<OdGeEntity3d> copy(c.copy());
    EXPECT_TRUE(copy->isEqualTo(c));
    OdGeCurve3d assigned;
    assigned = c;
    EXPECT_EQ(assigned.type(), OdGe::kCurve3d);
}

// The chord tolerance holds for curves sampled by the generic subdivision, here with the
// tolerance the sampled ellipse offsets use (sqrt(8 / 8) * pow(1e-6, 0.34)).
TEST(GeCurve3d, GenericSamplingMeetsChordTolerance) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 8.0,
                           3.0);
    // The first factor is 1, so the tolerance is about 0.0091.
    const double eps = std::sqrt(8.0 / 8.0) * std::pow(1e-6, 0.34);
    OdGePoint3dArray pts;
    OdGeDoubleArray params;
    e.getSamplePoints(0.0, 2 * std::numbers::pi, eps, pts, params);
    ASSERT_EQ(pts.size(), params.size());
    EXPECT_EQ(params[0], 0.0);
    // The ends are compared exactly: the sampler must return the limits it was given, without
    // rounding drift.
    EXPECT_EQ(params[params.size() - 1], 2 * std::numbers::pi);
    for (unsigned i = 0; i + 1 < pts.size(); ++i) {
        EXPECT_LT(params[i], params[i + 1]);
        const OdGeVector3d chord = pts[i + 1] - pts[i];
        // Tries several places along each chord, because on an ellipse the widest gap need not be
        // at the middle parameter.
        for (double f = 0.1; f < 1.0; f += 0.1) {
            const OdGePoint3d on = e.evalPoint(params[i] + f * (params[i + 1] - params[i]));
            // The cross product with the unit chord vector gives the distance from the line
            // through the chord. The factor 1.01 leaves one percent of slack.
            EXPECT_LT((on - pts[i]).crossProduct(chord.normal()).length(), eps * 1.01);
        }
    }
}

TEST(GeCurve3d, PointOnCurveAndParameterQueries) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0,
                           1.0, 0.0, std::numbers::pi);
    OdGePointOnCurve3d pc;
    e.getClosestPointTo(OdGePoint3d(0, 5, 0), pc);
    // The result refers to the curve itself and not to a copy, so the curve has to outlive it.
    EXPECT_EQ(pc.curve(), &e);
    EXPECT_NEAR(pc.parameter(), std::numbers::pi / 2, 1e-9);
    EXPECT_THAT(pc.point(), IsNearPoint(OdGePoint3d(0, 1, 0)));
    double t = 0;
    EXPECT_TRUE(e.isOn(OdGePoint3d(-2, 0, 0), t));
    // The point (-2, 0) is the very end of the arc, and the end counts as on the curve. Its
    // parameter comes back through the second argument.
    EXPECT_NEAR(t, std::numbers::pi, 1e-9);
    EXPECT_FALSE(e.isOn(OdGePoint3d(0, -1, 0), t));  // on the ellipse, not on the arc
    // This overload takes a parameter and checks it against the interval [0, pi]: 1.0 is inside,
    // 4.0 is past the end.
    EXPECT_TRUE(e.isOn(1.0));
    EXPECT_FALSE(e.isOn(4.0));
}

}  // namespace
