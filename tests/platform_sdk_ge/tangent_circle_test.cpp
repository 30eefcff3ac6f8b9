// The tangent-tangent-radius circle.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <geometry_matchers.h>

namespace {

// The circle touches the curve at the parameter it reports: on it, and perpendicular.
void expectTouches(const OdGeCircArc3d& arc, const OdGeCurve3d& c, double t) {
    // evalPoint(t, 1, d) fills d with derivatives up to the first, so d[0] is the curve's tangent
    // direction at t.
    OdGeVector3dArray d;
    const OdGePoint3d p = c.evalPoint(t, 1, d);
    EXPECT_NEAR(p.distanceTo(arc.center()), arc.radius(), 1e-9);
    // Both vectors are brought to length 1, so the 1e-9 bounds the cosine of the angle between
    // tangent and radius, whatever the radius or the speed at which the curve's parameter runs.
    EXPECT_NEAR(d[0].normal().dotProduct((p - arc.center()).normal()), 0.0, 1e-9);
}

// The stronger check: expectTouches looks only at the parameter it is given, while the
// intersection count also fails if the arc cuts through the curve or meets it a second time
// elsewhere.
void expectTangent(const OdGeCircArc3d& arc, const OdGeCurve3d& c, double t) {
    expectTouches(arc, c, t);
    // Touching, it meets the curve exactly once.
    EXPECT_EQ(OdGeCurveCurveInt3d(arc, c).numIntPoints(), 1);
}

// Turns the two picks into the starting parameters that set needs. t1 and t2 go in as guesses and
// come out as the tangency parameters, on a and b in that order. The returned arc means something
// only when ok is true, so callers test ok first.
OdGeCircArc3d solve(const OdGeCurve3d& a, const OdGeCurve3d& b, double r, const OdGePoint3d& p1,
                    const OdGePoint3d& p2, bool& ok, double& t1, double& t2) {
    t1 = a.paramOf(p1);
    t2 = b.paramOf(p2);
    OdGeCircArc3d arc;
    arc.set(a, b, r, t1, t2, ok);
    return arc;
}

// The lines cross at the origin, so four circles of radius 1 touch both, one in each quadrant.
// Only the picks tell them apart: (-3, 0) with (0, 3) must give the centre (-1, 1).
TEST(GeCircArc3dTangent, TwoPerpendicularLines) {
    const OdGeLineSeg3d x(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
    const OdGeLineSeg3d y(OdGePoint3d(0, -10, 0), OdGePoint3d(0, 10, 0));
    struct Case {
        OdGePoint3d p1, p2, center;
    };
    const Case cases[] = {
        {{3, 0, 0}, {0, 3, 0}, {1, 1, 0}},
        {{-3, 0, 0}, {0, 3, 0}, {-1, 1, 0}},
        {{3, 0, 0}, {0, -3, 0}, {1, -1, 0}},
        {{-3, 0, 0}, {0, -3, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        // Left without a value because solve writes both from the picks before set reads them.
        double t1, t2;
        const OdGeCircArc3d arc = solve(x, y, 1.0, c.p1, c.p2, ok, t1, t2);
        ASSERT_TRUE(ok);
        EXPECT_THAT(arc.center(), IsNearPoint(c.center, 1e-12));
        EXPECT_NEAR(arc.radius(), 1.0, 1e-15);
        expectTangent(arc, x, t1);
        expectTangent(arc, y, t2);
        // The arc runs from the first tangency point to the second, the short way.
        EXPECT_THAT(arc.startPoint(), IsNearPoint(x.evalPoint(t1), 1e-12));
        EXPECT_THAT(arc.endPoint(), IsNearPoint(y.evalPoint(t2), 1e-12));
        // Seen from the centre (1, 1), the tangency points (1, 0) and (0, 1) lie a quarter turn
        // apart. The short arc therefore spans pi/2, and the long way round, 3 * pi/2, would break
        // this limit.
        EXPECT_LT(arc.endAng() - arc.startAng(), std::numbers::pi);
    }
}

// Between parallel lines the radius is forced to half the gap, here 10 / 2 = 5, and the centre
// could slide anywhere along y = 5. The picks settle it: x = 2 and x = 4 give the midpoint, x = 3.
TEST(GeCircArc3dTangent, ParallelLines) {
    const OdGeLineSeg3d a(OdGePoint3d(-50, 0, 0), OdGePoint3d(50, 0, 0));
    const OdGeLineSeg3d b(OdGePoint3d(-50, 10, 0), OdGePoint3d(50, 10, 0));
    bool ok = false;
    double t1, t2;
    const OdGeCircArc3d arc =
        solve(a, b, 5.0, OdGePoint3d(2, 0, 0), OdGePoint3d(4, 10, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(3, 5, 0), 1e-12));
    // A circle of diameter 8 cannot span the gap of 10. The returned arc is dropped, as only the
    // refusal matters.
    solve(a, b, 4.0, OdGePoint3d(2, 0, 0), OdGePoint3d(4, 10, 0), ok, t1, t2);
    EXPECT_FALSE(ok);
}

TEST(GeCircArc3dTangent, LineAndCircle) {
    const OdGeLineSeg3d line(OdGePoint3d(-20, 0, 0), OdGePoint3d(20, 0, 0));
    const OdGeCircArc3d circle(OdGePoint3d(0, 5, 0), OdGeVector3d::kZAxis, 2.0);
    bool ok = false;
    double t1, t2;
    // Outside the circle, to its right: centre at height 2, 4 from the circle's centre.
    OdGeCircArc3d arc =
        solve(line, circle, 2.0, OdGePoint3d(3, 0, 0), OdGePoint3d(2, 5, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    // The centre lies 5 - 2 = 3 below the circle's centre and 2 + 2 = 4 away from it, which leaves
    // x = sqrt(16 - 9) = sqrt(7), about 2.65.
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(std::sqrt(7.0), 2, 0), 1e-10));
    expectTangent(arc, line, t1);
    expectTangent(arc, circle, t2);
    // The same line, circle and radius with the picks mirrored in x must give the mirrored
    // solution, so the choice comes from the picks alone.
    arc = solve(line, circle, 2.0, OdGePoint3d(-3, 0, 0), OdGePoint3d(-2, 5, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(-std::sqrt(7.0), 2, 0), 1e-10));
    // A radius too small to bridge the gap of 3 on either side gives nothing.
    solve(line, circle, 1.0, OdGePoint3d(3, 0, 0), OdGePoint3d(2, 5, 0), ok, t1, t2);
    // With radius 1 the centre would be at height 1, 4 below the circle's centre, but outside
    // tangency needs a distance of 1 + 2 = 3.
    EXPECT_FALSE(ok);
}

// The picks lie a little inside the circles (0.25 + 0.64 = 0.89, not 1), so they act as rough
// starting points. Their positive y must select the upper centre, not its mirror image at (2,
// -sqrt(5)).
TEST(GeCircArc3dTangent, TwoCirclesOutside) {
    const OdGeCircArc3d a(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
    const OdGeCircArc3d b(OdGePoint3d(4, 0, 0), OdGeVector3d::kZAxis, 1.0);
    bool ok = false;
    double t1, t2;
    const OdGeCircArc3d arc =
        solve(a, b, 2.0, OdGePoint3d(0.5, 0.8, 0), OdGePoint3d(3.5, 0.8, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    // Centre 3 from both: (2, sqrt(5)), on the picks' side.
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(2, std::sqrt(5.0), 0), 1e-10));
    expectTangent(arc, a, t1);
    expectTangent(arc, b, t2);
}

TEST(GeCircArc3dTangent, EllipseAndSplineAndRefusals) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2);
    const OdGeLineSeg3d line(OdGePoint3d(-20, -3, 0), OdGePoint3d(20, -3, 0));
    bool ok = false;
    double t1, t2;
    OdGeCircArc3d arc =
        solve(e, line, 1.0, OdGePoint3d(2, -1.7, 0), OdGePoint3d(2, -3, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    expectTangent(arc, e, t1);
    expectTangent(arc, line, t2);
    // A circle of radius 1 resting on the line y = -3 has its centre at y = -2. The ellipse is
    // symmetric about x = 0, so a mirrored solution exists, and the picks at x = 2 must choose the
    // right-hand one.
    EXPECT_NEAR(arc.center().y, -2.0, 1e-10);
    EXPECT_GT(arc.center().x, 0.0);

    OdGePoint3dArray fit;
    fit.push_back(OdGePoint3d(-5, 3, 0));
    fit.push_back(OdGePoint3d(0, 4, 0));
    fit.push_back(OdGePoint3d(5, 3, 0));
    const OdGeNurbCurve3d spline(fit, OdGeVector3d(1, 0.5, 0), OdGeVector3d(1, -0.5, 0));
    // The gap is narrowest (2) at x = 0; a radius of 1.2 fits on either side of it.
    arc = solve(spline, e, 1.2, OdGePoint3d(1, 4, 0), OdGePoint3d(1, 1.9, 0), ok, t1, t2);
    ASSERT_TRUE(ok);
    // The diameter of 2.4 is too wide for the gap of 2 in the middle, which pushes the circle to
    // one side. The picks at x = 1 decide for the right.
    EXPECT_GT(arc.center().x, 0.0);
    expectTangent(arc, spline, t1);
    expectTangent(arc, e, t2);

    // Curves in different planes, or a radius of 0, give nothing and leave the arc.
    const OdGeCircArc3d raised(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis, 1.0);
    OdGeCircArc3d untouched;
    // solve is bypassed here, so the starting parameters that set reads have to be given by hand.
    t1 = t2 = 0;
    untouched.set(e, raised, 1.0, t1, t2, ok);
    EXPECT_FALSE(ok);
    EXPECT_NEAR(untouched.radius(), 1.0, 0);
    // The same ellipse and line had a solution at radius 1 above.
    untouched.set(e, line, 0.0, t1, t2, ok);
    EXPECT_FALSE(ok);
}

// Lines and circles are solved in closed form; the same lines handed over as straight
// splines, and circles as ellipses of equal radii, go through the general sampled method.
// Both must give the same circle: to the curves' precision, or where the offsets only touch
// (a double root, which Newton's method reaches to about the square root of it) to that of
// the general method.
struct ClosedFormCase {
    const char* name;
    // Held through the base class because either side may be a line or a circle. The order counts:
    // a goes with pick1 and the arc's start, b with pick2 and its end.
    std::shared_ptr<OdGeCurve3d> a, b;
    double r;
    OdGePoint3d pick1, pick2;
    // One case widens this to 1e-5. There the centre must lie 5 - 1.5 = 3.5 from one circle's
    // centre and 1 + 1.5 = 2.5 from the other's, which are 1 apart, so the two loci meet in the
    // single point (3.5, 0).
    double agree = 1e-9;
};

std::shared_ptr<OdGeCurve3d> line(double x0, double y0, double x1, double y1) {
    return std::make_shared<OdGeLineSeg3d>(OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0));
}

// The default angles make a full circle; narrower ones make an arc, on which a tangency point may
// fall outside the range.
std::shared_ptr<OdGeCurve3d> circle(double x, double y, double radius, double start = 0.0,
                                    double end = 2 * std::numbers::pi) {
    return std::make_shared<OdGeCircArc3d>(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis,
                                           OdGeVector3d::kXAxis, radius, start, end);
}

// The shape as the general method sees it.
std::shared_ptr<OdGeCurve3d> generalTwin(const std::shared_ptr<OdGeCurve3d>& c) {
    // The table is built from line() and circle() alone, and the casts rely on it. A curve of
    // another type would reach the last return and be cast to a line segment it is not, so a new
    // kind needs its own branch.
    if (c->type() == OdGe::kCircArc3d) {
        return std::make_shared<OdGeEllipArc3d>(static_cast<const OdGeCircArc3d&>(*c));
    }
    // A line as a straight spline.
    return std::make_shared<OdGeNurbCurve3d>(static_cast<const OdGeLineSeg3d&>(*c));
}

TEST(GeCircArc3dTangent, ClosedFormsAgreeWithTheGeneralMethod) {
    // No expected centres are listed, because the general method's answer is the reference,
    // refusals included. In "short segment" the circle would touch the line at x = sqrt(9 - 4),
    // about 2.24, off the segment's range of 3 to 4, so both methods must treat curve ends alike.
    const ClosedFormCase cases[] = {
        {"secant line", line(-10, 0.5, 10, 0.5), circle(0, 0, 2), 1.0, {1, 0.5, 0}, {1, 1.7, 0}},
        {"secant line, far side",
         line(-10, 0.5, 10, 0.5),
         circle(0, 0, 2),
         1.0,
         {-3, 0.5, 0},
         {-1, -1.7, 0}},
        {"line touching", line(-10, -2, 10, -2), circle(0, 0, 2), 0.5, {1, -2, 0}, {0.5, -1.9, 0}},
        {"line apart", line(-10, -5, 10, -5), circle(0, 0, 2), 1.5, {1, -5, 0}, {0, -2, 0}},
        {"line too far", line(-10, -5, 10, -5), circle(0, 0, 2), 0.5, {1, -5, 0}, {0, -2, 0}},
        {"short segment", line(3, -3, 4, -3), circle(0, 0, 2), 1.0, {3.5, -3, 0}, {1, -1.7, 0}},
        {"circle first", circle(0, 0, 2), line(-10, -3, 10, -3), 1.0, {1, -1.7, 0}, {2, -3, 0}},
        {"arc missing the nearest",
         circle(0, 0, 2, 0.0, 1.5),
         line(-10, -3, 10, -3),
         1.0,
         {1.4, 1.4, 0},
         {2, -3, 0}},
        {"radius of the circle",
         line(-10, 0.5, 10, 0.5),
         circle(0, 0, 2),
         2.0,
         {1, 0.5, 0},
         {1, 1.7, 0}},
        {"lines crossing", line(-10, -1, 10, 1), line(2, -10, -1, 10), 0.8, {3, 0.3, 0}, {1, 1, 0}},
        {"circles apart", circle(0, 0, 1), circle(4, 0, 1), 2.0, {0.5, 0.8, 0}, {3.5, 0.8, 0}},
        {"circles apart, below",
         circle(0, 0, 1),
         circle(4, 0, 1),
         2.0,
         {0.5, -0.8, 0},
         {3.5, -0.8, 0}},
        {"circles touching", circle(0, 0, 1), circle(3, 0, 2), 1.0, {0.5, 0.8, 0}, {1.5, 1, 0}},
        {"circles crossing", circle(0, 0, 2), circle(1.5, 0.5, 1.7), 0.4, {1, 1.7, 0}, {2, 2, 0}},
        {"circle inside, offsets touching",
         circle(0, 0, 5),
         circle(1, 0, 1),
         1.5,
         {-3, 4, 0},
         {1, 1, 0},
         1e-5},
        {"circle inside", circle(0, 0, 5), circle(1, 0, 1), 1.2, {-3, 4, 0}, {1, 1, 0}},
        {"circles too far", circle(0, 0, 1), circle(10, 0, 1), 1.0, {1, 0, 0}, {9, 0, 0}},
        {"concentric", circle(0, 0, 1), circle(0, 0, 4), 1.5, {0.6, 0.8, 0}, {2.4, 3.2, 0}},
    };
    for (const ClosedFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<OdGeCurve3d> ga = generalTwin(c.a), gb = generalTwin(c.b);
        bool ok = false, generalOk = false;
        double t1, t2, g1, g2;
        const OdGeCircArc3d arc = solve(*c.a, *c.b, c.r, c.pick1, c.pick2, ok, t1, t2);
        const OdGeCircArc3d general = solve(*ga, *gb, c.r, c.pick1, c.pick2, generalOk, g1, g2);
        // A mismatch here leaves the whole test, not just this case; the trace above names the row
        // that caused it.
        ASSERT_EQ(ok, generalOk);
        if (!ok) {
            // Both methods refused, so there is no circle to compare.
            continue;
        }
        EXPECT_THAT(arc.center(), IsNearPoint(general.center(), c.agree));
        // Points are compared, not parameters: t1 belongs to the original curve and g1 to its
        // twin, and the two need not be parametrised alike.
        EXPECT_THAT(c.a->evalPoint(t1), IsNearPoint(ga->evalPoint(g1), c.agree));
        EXPECT_THAT(c.b->evalPoint(t2), IsNearPoint(gb->evalPoint(g2), c.agree));
        EXPECT_THAT(arc.startPoint(), IsNearPoint(general.startPoint(), c.agree));
        EXPECT_THAT(arc.endPoint(), IsNearPoint(general.endPoint(), c.agree));
        // Checked on the original curves with the fixed 1e-9, so the closed form must be exact
        // even in the case where the two methods agree only to 1e-5.
        expectTouches(arc, *c.a, t1);
        expectTouches(arc, *c.b, t2);
    }
}

}  // namespace
