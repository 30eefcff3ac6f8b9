// Splines against lines and circles: touches and near touches, closed and rational splines
// of degree 1 to 3, and the same answers whichever way the other curve is given.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <geometry_matchers.h>

namespace {

// A control point in the plane z = 0 with its weight. The coordinates are the plain position, not
// multiplied by the weight, so the quarter circle's middle pole is written as (1, 1) with weight
// h.
struct Pole {
    double x, y, w;
};

// Builds a planar spline from literal tables. The knot count has to be the pole count plus degree
// plus 1, as in the parabola's 3 + 2 + 1 = 6. One weight other than exactly 1 selects the rational
// constructor; with unit weights the spline is built without weights, so both kinds get tested.
OdGeNurbCurve3d spline(int degree, const std::vector<Pole>& poles, std::vector<double> knots,
                       bool periodic = false) {
    OdGePoint3dArray pts;
    OdGeDoubleArray weights;
    bool rational = false;
    // Weights are gathered even for a plain spline, since whether the curve is rational is known
    // only after the last pole.
    for (const Pole& p : poles) {
        pts.push_back(OdGePoint3d(p.x, p.y, 0));
        weights.push_back(p.w);
        rational = rational || p.w != 1.0;
    }
    const OdGeKnotVector kv(static_cast<int>(knots.size()), knots.data());
    if (rational) {
        return OdGeNurbCurve3d(degree, kv, pts, weights, periodic);
    }
    return OdGeNurbCurve3d(degree, kv, pts, periodic);
}

// A parabola's arc with its lowest point (0, 0) at the middle of its parameter, as one
// quadratic span.
OdGeNurbCurve3d parabola() {
    // With these poles x = 2t - 1 and y = (1 - t)^2 - 2t(1 - t) + t^2 = (2t - 1)^2, so the curve
    // is y = x^2 for x from -1 to 1. Crossings can be worked out by hand: a horizontal line at
    // height 1e-6 cuts it at x = -0.001 and x = 0.001.
    return spline(2, {{-1, 1, 1}, {0, -1, 1}, {1, 1, 1}}, {0, 0, 0, 1, 1, 1});
}

// A cubic span with its lowest point (0, -0.5) at the middle of its parameter.
OdGeNurbCurve3d cubicValley() {
    // The poles are evenly spaced in x, so x = 3t - 1.5, and y comes to 1 - 6t + 6t^2. At t = 0.5
    // that gives 1 - 3 + 1.5 = -0.5.
    return spline(3, {{-1.5, 1, 1}, {-0.5, -1, 1}, {0.5, -1, 1}, {1.5, 1, 1}},
                  {0, 0, 0, 0, 1, 1, 1, 1});
}

// A quadratic over two spans with its lowest point (0, -1) on the knot between them.
OdGeNurbCurve3d knotValley() {
    // At the middle knot the curve passes halfway between the two inner poles, (-1, -1) and (1,
    // -1), and runs along the line joining them. That puts the level tangent exactly where the
    // spans meet, so a touch there belongs to both spans and must still be reported once.
    return spline(2, {{-2, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {2, 1, 1}}, {0, 0, 0, 1, 2, 2, 2});
}

// A unit quarter circle as a rational quadratic, from (1, 0) to (0, 1).
OdGeNurbCurve3d quarterCircle() {
    // The middle weight has to be the cosine of half the arc's angle, here 45 degrees, for the
    // curve to lie exactly on the circle. At t = 0.5 both coordinates are (0.25 + 0.5h) / (0.5 +
    // 0.5h), which is h again, about 0.7071.
    const double h = std::numbers::sqrt2 / 2;
    return spline(2, {{1, 0, 1}, {1, 1, h}, {0, 1, 1}}, {0, 0, 0, 1, 1, 1});
}

// The unit circle as a closed rational spline, starting at (1, 0).
OdGeNurbCurve3d fullCircle() {
    // The spline is closed but not periodic, so the point (1, 0) has two separate parameters, the
    // start and the end. The tests count a meeting at that point once for each of them.
    return OdGeNurbCurve3d(
        OdGeEllipArc3d(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0)));
}

// A closed periodic cubic through a rounded square.
OdGeNurbCurve3d periodicLoop() {
    // The loop has eight distinct poles, and the last three entries repeat the first three, as
    // many as the degree, so that the curve joins itself smoothly. Changing one of the repeated
    // poles means changing its twin as well.
    std::vector<Pole> poles = {{1, 0, 1},  {1, 1, 1},   {0, 1, 1},  {-1, 1, 1},
                               {-1, 0, 1}, {-1, -1, 1}, {0, -1, 1}, {1, -1, 1},
                               {1, 0, 1},  {1, 1, 1},   {0, 1, 1}};
    std::vector<double> knots;
    // Eleven poles of degree 3 need 15 knots. They are uniform, so the curve proper runs from knot
    // 3 to knot 11, a period of 8, and starts at (5/6, 5/6) rather than at a pole.
    for (int i = 0; i < 15; ++i) {
        knots.push_back(i);
    }
    return spline(3, poles, knots, true);
}

// A zigzag polyline (degree 1) with a corner at (0, 1).
OdGeNurbCurve3d zigzag() {
    // At degree 1 the curve passes through its poles, so the corner (0, 1) sits at knot 1. The
    // legs meeting there have slopes 1 and -1, and the last pole at height 0.5 keeps the final leg
    // below the lines and the circle that test the corner.
    return spline(1, {{-2, -1, 1}, {0, 1, 1}, {2, -1, 1}, {3, 0.5, 1}}, {0, 0, 1, 2, 3, 3});
}

// The default ends reach well beyond the curves tested here, so a crossing is never lost to the
// segment being too short.
OdGeLineSeg3d horizontal(double y, double x0 = -5, double x1 = 5) {
    return OdGeLineSeg3d(OdGePoint3d(x0, y, 0), OdGePoint3d(x1, y, 0));
}

OdGeCircArc3d circle(double x, double y, double r) {
    return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

// One row of a crossing table. The curves are held by pointer and must outlive the table, which is
// why the tests name each curve as a local first. The count applies to both orders of the curves.
// The points may be fewer than the count, even none, and then only the leading ones are compared;
// there must not be more of them than the count.
struct Case {
    std::string name;
    const OdGeCurve3d* a;
    const OdGeCurve3d* b;
    int count;
    std::vector<OdGePoint3d> points;  // expected in order, to 1e-5 (touches are double roots)
};

// Checks the intersector's results against the curves themselves: evaluating the first curve at
// its parameter must give the reported point, and the second curve at its own parameter must land
// on the same place. Callers pass a and b in the order used to build cci, otherwise the parameters
// would be read against the wrong curves.
void expectOnBoth(const OdGeCurveCurveInt3d& cci, const OdGeCurve3d& a, const OdGeCurve3d& b,
                  const std::string& name) {
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        double t1, t2;
        cci.getIntParams(i, t1, t2);
        EXPECT_THAT(a.evalPoint(t1), IsNearPoint(cci.intPoint(i), 1e-9)) << name;
        EXPECT_LT(a.evalPoint(t1).distanceTo(b.evalPoint(t2)), 1e-9) << name << " point " << i;
        if (i > 0) {
            // Along the first curve; at one place along it (the other's seam), along the
            // other.
            double s1, s2;
            cci.getIntParams(i - 1, s1, s2);
            // The comparison is strict, so a point repeated with exactly the same two parameters
            // fails here as well as one out of order. A line touching the closed circle at its
            // seam passes, because its own parameter is equal for both points while the circle's
            // goes from start to end.
            EXPECT_TRUE(s1 < t1 || (s1 == t1 && s2 < t2)) << name << ": ordered, point " << i;
        }
    }
}

// Runs each row twice, with the curves as given and exchanged, so that both argument orders of the
// intersector are held to the same count.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const OdGeCurve3d& a = swapped ? *c.b : *c.a;
            const OdGeCurve3d& b = swapped ? *c.a : *c.b;
            const std::string name = c.name + (swapped ? " (swapped)" : "");
            const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kZAxis);
            // A wrong count ends the whole table, not just this row, because the checks below
            // index the results by the expected number.
            ASSERT_EQ(cci.numIntPoints(), c.count) << name;
            expectOnBoth(cci, a, b, name);
            // Expected points are listed in order along the first curve as given. Exchanging the
            // curves orders the results along the other one, so the list would no longer line up.
            if (!swapped) {
                for (std::size_t i = 0; i < c.points.size(); ++i) {
                    EXPECT_THAT(cci.intPoint(static_cast<int>(i)), IsNearPoint(c.points[i], 1e-5))
                        << name << " point " << i;
                }
            }
        }
    }
}

TEST(GeSplineCrossings, TouchesAndNearTouchesOfLines) {
    const OdGeNurbCurve3d par = parabola(), valley = cubicValley(), atKnot = knotValley(),
                          quarter = quarterCircle(), full = fullCircle(), loop = periodicLoop(),
                          zig = zigzag();
    // The offsets lie on either side of the tolerance. A gap or overlap of 5e-11 has to merge into
    // a single touch, while 1e-6 has to give two points or none. Geometrically the line at 5e-11
    // still cuts y = x^2 about 7e-6 either side of the bottom, which is within the 1e-5 allowed
    // for expected points.
    const OdGeLineSeg3d atBottom = horizontal(0), aboveBottom = horizontal(5e-11),
                        belowBottom = horizontal(-5e-11), cutsBottom = horizontal(1e-6),
                        missesBottom = horizontal(-1e-6), crossing = horizontal(0.5);
    // Around its knot the quadratic is y = x^2 / 2 - 1, so a line raised by 1e-6 cuts it at about
    // x = -0.0014 and x = 0.0014, one crossing in each span.
    const OdGeLineSeg3d valleyFloor = horizontal(-0.5), valleyNear = horizontal(-0.5 - 5e-11),
                        valleyMiss = horizontal(-0.5 - 1e-6), knotFloor = horizontal(-1),
                        knotCut = horizontal(-1 + 1e-6);
    // The quarter circle's tangent at 45 degrees, exactly and a little off.
    const double h = std::numbers::sqrt2 / 2;
    // A unit vector along the tangent at the arc's middle. The segments reach 2 to either side of
    // that point, far past both ends of the arc.
    const OdGeVector3d along(-h, h, 0);
    const OdGePoint3d mid(h, h, 0);
    const OdGeLineSeg3d tangent45(mid - along * 2, mid + along * 2);
    const OdGeVector3d out(h, h, 0);
    const OdGeLineSeg3d outside45(mid + out * 1e-6 - along * 2, mid + out * 1e-6 + along * 2);
    // Moved inwards by 1e-6, the line becomes a chord whose ends are about 0.0014 either side of
    // the middle, since the half chord is the square root of 2 * 1e-6.
    const OdGeLineSeg3d inside45(mid - out * 1e-6 - along * 2, mid - out * 1e-6 + along * 2);
    // Lines ending on the curve, or passing one of its ends.
    const OdGeLineSeg3d endsOnBottom(OdGePoint3d(0, 0, 0), OdGePoint3d(0, -3, 0));
    // The segment hangs below the parabola with its upper end 5e-11 short of the bottom. The
    // curves do not quite meet, yet the gap is within tolerance, so one point is expected; the
    // next segment, 1e-6 short, gives none.
    const OdGeLineSeg3d endsNearBottom(OdGePoint3d(0, -5e-11, 0), OdGePoint3d(0, -3, 0));
    const OdGeLineSeg3d endsShort(OdGePoint3d(0, -1e-6, 0), OdGePoint3d(0, -3, 0));
    // The parabola stops at (1, 1), so a vertical line at x = 1 meets just its last point. Shifted
    // right by 1e-6 it clears the curve.
    const OdGeLineSeg3d throughEnd(OdGePoint3d(1, 3, 0), OdGePoint3d(1, -3, 0));
    const OdGeLineSeg3d pastEnd(OdGePoint3d(1 + 1e-6, 3, 0), OdGePoint3d(1 + 1e-6, -3, 0));
    // The unit circle's top and its seam at (1, 0).
    const OdGeLineSeg3d top = horizontal(1), nearTop = horizontal(1 - 1e-6),
                        overTop = horizontal(1 + 1e-6);
    const OdGeLineSeg3d seam(OdGePoint3d(1, -2, 0), OdGePoint3d(1, 2, 0));
    // This line is y = 4(x - 1), which meets the unit circle at (1, 0) and at (15/17, -8/17). The
    // seam point counts at both ends of the spline, giving three: first the start, then the
    // crossing near the end of the turn, then the end. The table names only the first of them.
    const OdGeLineSeg3d acrossSeam(OdGePoint3d(0.5, -2, 0), OdGePoint3d(1.5, 2, 0));
    // A ray from the periodic loop's middle meets it once.
    const OdGeLineSeg3d loopSide(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
    // With slopes of 1 and -1 at the corner, a line lowered by 1e-6 cuts the legs at x = -1e-6 and
    // x = 1e-6. The two points are very close but lie on different legs and must stay separate.
    const OdGeLineSeg3d corner = horizontal(1, -3, 3), underCorner = horizontal(1 - 1e-6, -3, 3);
    // Rows with an empty point list still have their results checked for lying on both curves and
    // for order; only their exact positions are left open.
    const std::vector<Case> cases = {
        {"parabola crossed", &par, &crossing, 2, {}},
        {"parabola touched", &par, &atBottom, 1, {{0, 0, 0}}},
        {"parabola touched within tolerance, above", &par, &aboveBottom, 1, {{0, 0, 0}}},
        {"parabola touched within tolerance, below", &par, &belowBottom, 1, {{0, 0, 0}}},
        {"parabola cut twice close by", &par, &cutsBottom, 2, {}},
        {"parabola just missed", &par, &missesBottom, 0, {}},
        {"cubic touched", &valley, &valleyFloor, 1, {{0, -0.5, 0}}},
        {"cubic touched within tolerance", &valley, &valleyNear, 1, {{0, -0.5, 0}}},
        {"cubic just missed", &valley, &valleyMiss, 0, {}},
        {"quadratic touched on a knot", &atKnot, &knotFloor, 1, {{0, -1, 0}}},
        {"quadratic cut twice about a knot", &atKnot, &knotCut, 2, {}},
        {"rational quadratic touched", &quarter, &tangent45, 1, {mid}},
        {"rational quadratic just missed", &quarter, &outside45, 0, {}},
        {"rational quadratic cut twice", &quarter, &inside45, 2, {}},
        {"line ending on the curve", &par, &endsOnBottom, 1, {{0, 0, 0}}},
        {"line ending within tolerance", &par, &endsNearBottom, 1, {{0, 0, 0}}},
        {"line ending short", &par, &endsShort, 0, {}},
        {"line through the curve's end", &par, &throughEnd, 1, {{1, 1, 0}}},
        {"line just past the curve's end", &par, &pastEnd, 0, {}},
        {"closed spline touched at its top", &full, &top, 1, {{0, 1, 0}}},
        {"closed spline cut twice near its top", &full, &nearTop, 2, {}},
        {"closed spline missed over its top", &full, &overTop, 0, {}},
        // Both ends of a closed (not periodic) spline touch: one point for each.
        {"closed spline touched at its seam", &full, &seam, 2, {{1, 0, 0}, {1, 0, 0}}},
        {"closed spline crossed at its seam", &full, &acrossSeam, 3, {{1, 0, 0}}},
        {"periodic spline crossed", &loop, &loopSide, 1, {}},
        {"polyline's corner touched", &zig, &corner, 1, {{0, 1, 0}}},
        {"polyline's corner cut twice", &zig, &underCorner, 2, {}},
    };
    runCases(cases);
}

TEST(GeSplineCrossings, TouchesAndNearTouchesOfCircles) {
    const OdGeNurbCurve3d par = parabola(), valley = cubicValley(), atKnot = knotValley(),
                          quarter = quarterCircle(), full = fullCircle(), zig = zigzag();
    // Circles resting on the parabola's bottom from below: the parabola's curvature there
    // is 4, so a unit circle below touches only at (0, 0).
    const OdGeCircArc3d under = circle(0, -1, 1), underNear = circle(0, -1 - 5e-11, 1),
                        underMiss = circle(0, -1 - 1e-6, 1), underCut = circle(0, -1 + 1e-6, 1);
    // Each radius is 1 and each centre sits one unit below the valley's lowest point, so the top
    // of the circle meets the bottom of the curve: -1.5 + 1 = -0.5 for the cubic and -2 + 1 = -1
    // for the quadratic.
    const OdGeCircArc3d valleyUnder = circle(0, -1.5, 1), valleyMiss = circle(0, -1.5 - 1e-6, 1),
                        knotUnder = circle(0, -2, 1);
    // Circles touching the quarter circle from outside (centre at distance 2) and inside.
    const double h = std::numbers::sqrt2 / 2;
    // Centres lie on the 45 degree ray, so the meeting point is (h, h). Distance 2 less radius 1
    // reaches the arc from outside, and distance 0.5 plus radius 0.5 reaches it from inside. With
    // the centre 1e-6 closer the two unit circles overlap and cross about 0.001 either side of
    // that point.
    const OdGeCircArc3d outsideTouch = circle(2 * h, 2 * h, 1),
                        outsideNear = circle((2 + 5e-11) * h, (2 + 5e-11) * h, 1),
                        outsideMiss = circle((2 + 1e-6) * h, (2 + 1e-6) * h, 1),
                        outsideCut = circle((2 - 1e-6) * h, (2 - 1e-6) * h, 1),
                        insideTouch = circle(0.5 * h, 0.5 * h, 0.5);
    // The closed unit circle spline against circles touching it at its top and its seam.
    const OdGeCircArc3d onTop = circle(0, 2, 1), onSeam = circle(2, 0, 1),
                        acrossSeam = circle(1.5, 0, 1), concentricInside = circle(0, 0, 0.5);
    // A circle through the polyline's corner and one resting on its first leg.
    const OdGeCircArc3d throughCorner = circle(0, 2, 1);
    // The first leg is the line y = x + 1. The circle's centre is one unit from (-1, 0) along the
    // leg's normal (-s, s), so a circle of radius 1 touches the leg there, away from either
    // vertex.
    const double s = std::numbers::sqrt2 / 2;
    const OdGeCircArc3d onLeg = circle(-1 - s, s, 1);
    // Circles meeting the parabola's ends.
    const OdGeCircArc3d atEnd = circle(2, 1, 1), pastEnd = circle(2 + 1e-6, 1, 1);
    // Two rows about the seam expect two points for different reasons. The circle at (2, 0)
    // touches at (1, 0), counted at the spline's start and at its end. The circle at (1.5, 0)
    // crosses at x = 0.75, above and below the axis, so neither of its points is on the seam.
    const std::vector<Case> cases = {
        {"parabola on a circle", &par, &under, 1, {{0, 0, 0}}},
        {"parabola on a circle within tolerance", &par, &underNear, 1, {{0, 0, 0}}},
        {"parabola just above a circle", &par, &underMiss, 0, {}},
        {"parabola cutting a circle twice", &par, &underCut, 2, {}},
        {"cubic on a circle", &valley, &valleyUnder, 1, {{0, -0.5, 0}}},
        {"cubic just above a circle", &valley, &valleyMiss, 0, {}},
        {"quadratic on a circle at a knot", &atKnot, &knotUnder, 1, {{0, -1, 0}}},
        {"rational quadratic touched outside", &quarter, &outsideTouch, 1, {{h, h, 0}}},
        {"rational quadratic touched within tolerance", &quarter, &outsideNear, 1, {{h, h, 0}}},
        {"rational quadratic just missed", &quarter, &outsideMiss, 0, {}},
        {"rational quadratic cut twice", &quarter, &outsideCut, 2, {}},
        {"rational quadratic touched inside", &quarter, &insideTouch, 1, {{h, h, 0}}},
        {"closed spline touched at its top", &full, &onTop, 1, {{0, 1, 0}}},
        {"closed spline touched at its seam", &full, &onSeam, 2, {{1, 0, 0}, {1, 0, 0}}},
        {"closed spline crossed either side of its seam", &full, &acrossSeam, 2, {}},
        {"closed spline around a circle", &full, &concentricInside, 0, {}},
        {"polyline's corner on a circle", &zig, &throughCorner, 1, {{0, 1, 0}}},
        {"polyline's leg on a circle", &zig, &onLeg, 1, {{-1, 0, 0}}},
        {"circle through the spline's end", &par, &atEnd, 1, {{1, 1, 0}}},
        {"circle just past the spline's end", &par, &pastEnd, 0, {}},
    };
    runCases(cases);
}

// A periodic polygon: the square with corners on the axes, starting at (1, 0).
OdGeNurbCurve3d periodicSquare() {
    // At degree 1 a single repeated pole closes the polygon. Five poles take seven knots, and the
    // curve runs from knot 1 to knot 5, a period of 4 with one side to each unit.
    return spline(1, {{1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}, {1, 0, 1}},
                  {0, 1, 2, 3, 4, 5, 6}, true);
}

// Whether a and b are one parameter of c (a whole period apart on a periodic curve).
bool sameParam(const OdGeCurve3d& c, double a, double b) {
    // The period is filled in by isPeriodic, so that call has to stay to the left of the
    // comparison that uses it. On the periodic loop, parameters 3 and 11 count as one. On the
    // closed circle, which has no period, start and end remain two parameters, in line with the
    // two points expected at its seam.
    double period = 0.0;
    const double gap = std::fabs(a - b);
    return gap <= 1e-6 || (c.isPeriodic(period) && std::fabs(gap - period) <= 1e-6);
}

// Lines and circles through the start of a closed spline, in every direction: each point
// comes once for each pair of parameters, whichever curve is first.
TEST(GeSplineCrossings, EachPointOnceAtTheSeam) {
    const OdGeNurbCurve3d full = fullCircle(), loop = periodicLoop(), square = periodicSquare();
    const struct {
        const char* name;
        const OdGeNurbCurve3d* spline;
    } splines[] = {
        {"closed circle", &full}, {"periodic loop", &loop}, {"periodic square", &square}};
    for (const auto& [splineName, s] : splines) {
        OdGeInterval iv;
        s->getInterval(iv);
        // The spline's start is its seam, and the line and both circles below are built to pass
        // through it.
        const OdGePoint3d start = s->evalPoint(iv.lowerBound());
        // The 36 steps turn the direction through half a circle, 5 degrees at a time. A line
        // repeats itself after that, so going further would add nothing for it.
        for (int step = 0; step < 36; ++step) {
            const double angle = std::numbers::pi * step / 36;
            const OdGeVector3d d(std::cos(angle), std::sin(angle), 0), side(-d.y, d.x, 0);
            const OdGeLineSeg3d line(start - d * 2, start + d * 2);
            // Each centre is one radius from the start point, at right angles to d, so both
            // circles pass through the seam with d as their tangent there. The two radii bend
            // differently beside the spline.
            const OdGeCircArc3d small(start + side * 0.3, OdGeVector3d::kZAxis, 0.3),
                large(start + side * 0.7, OdGeVector3d::kZAxis, 0.7);
            const struct {
                const char* name;
                const OdGeCurve3d* curve;
            } others[] = {{"line", &line}, {"small circle", &small}, {"large circle", &large}};
            for (const auto& [otherName, other] : others) {
                const std::string name =
                    std::string(splineName) + ", " + otherName + ", step " + std::to_string(step);
                const OdGeCurveCurveInt3d forward(*s, *other, OdGeVector3d::kZAxis),
                    backward(*other, *s, OdGeVector3d::kZAxis);
                // No particular count is fixed here, since it varies with direction; the
                // requirement is that both orders agree. A mismatch is recorded and the remaining
                // checks still run, as each of them goes by its own result's count.
                EXPECT_EQ(forward.numIntPoints(), backward.numIntPoints()) << name;
                expectOnBoth(forward, *s, *other, name);
                expectOnBoth(backward, *other, *s, name + " (swapped)");
                // Compares each point with the ones before it. The order check in expectOnBoth
                // cannot see a duplicate whose parameters differ by a whole period or by rounding,
                // so that is looked for here. Sharing one parameter is allowed; two points are the
                // same only when both parameters agree.
                for (int i = 0; i < forward.numIntPoints(); ++i) {
                    for (int j = 0; j < i; ++j) {
                        double t1, t2, u1, u2;
                        forward.getIntParams(i, t1, t2);
                        forward.getIntParams(j, u1, u2);
                        EXPECT_FALSE(sameParam(*s, t1, u1) && sameParam(*other, t2, u2))
                            << name << ": points " << j << " and " << i << " are one";
                    }
                }
            }
        }
    }
}

}  // namespace

// The other curve as a spline of its own: the general method for two splines.
OdGeNurbCurve3d asSpline(const OdGeLineSeg3d& line) {
    return OdGeNurbCurve3d(line);
}
// Circles come through here too, wrapped in an OdGeEllipArc3d by the caller.
OdGeNurbCurve3d asSpline(const OdGeEllipArc3d& conic) {
    return OdGeNurbCurve3d(conic);
}

// A spline fitted through seven points, with level directions at both ends. The heights alternate
// in sign, so it crosses the x axis at least six times and gives the lines plenty to cross.
OdGeNurbCurve3d wave() {
    OdGePoint3dArray fit;
    const double xs[] = {-6, -4, -2, 0, 2, 4, 6};
    const double ys[] = {1, -1, 1.5, -1, 1, -1.5, 1};
    for (int i = 0; i < 7; ++i) {
        fit.push_back(OdGePoint3d(xs[i], ys[i], 0));
    }
    return OdGeNurbCurve3d(fit, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0));
}

OdGeNurbCurve3d rationalWave() {
    // Pole heights swing between about -1.5 and 1.5 with a slow rise, and the weights grow from
    // 0.3 to 2.1. The uneven weights make the curve truly rational, pulling it more strongly
    // towards the later poles.
    std::vector<Pole> poles;
    for (int i = 0; i < 10; ++i) {
        poles.push_back({static_cast<double>(i), (i % 2 ? 1.5 : -1.5) + 0.1 * i, 0.3 + 0.2 * i});
    }
    return spline(2, poles, {0, 0, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2, 2});
}

// Crossings away from any touch, ends and seams, found with the other curve as itself and
// as a spline: the same points in the same order.
TEST(GeSplineCrossings, SameCrossingsWithTheOtherCurveAsASpline) {
    const OdGeNurbCurve3d w = wave(), r = rationalWave(), loop = periodicLoop(), zig = zigzag(),
                          par = parabola();
    const OdGeLineSeg3d lines[] = {
        OdGeLineSeg3d(OdGePoint3d(-10, 0.3, 0), OdGePoint3d(10, 0.4, 0)),
        OdGeLineSeg3d(OdGePoint3d(-3, -4, 0), OdGePoint3d(4, 5, 0)),
        OdGeLineSeg3d(OdGePoint3d(-1, 0.2, 0), OdGePoint3d(11, 0.9, 0)),
        OdGeLineSeg3d(OdGePoint3d(-0.4, -3, 0), OdGePoint3d(0.3, 3, 0)),
        OdGeLineSeg3d(OdGePoint3d(2, 0.3, 0), OdGePoint3d(-3, 0.3, 0)),
    };
    // Besides full circles the set has a tilted, narrow ellipse and an open arc from angle 0.3 to
    // 2.6, so that crossings with the part left out of an arc must be dropped by both methods
    // alike.
    const OdGeEllipArc3d conics[] = {
        OdGeEllipArc3d(circle(0, 0, 2)),
        OdGeEllipArc3d(circle(3, 0.5, 1.3)),
        OdGeEllipArc3d(OdGePoint3d(0.2, 0.1, 0), OdGeVector3d(1, 1, 0).normal(),
                       OdGeVector3d(-1, 1, 0).normal(), 3, 0.6),
        OdGeEllipArc3d(OdGePoint3d(4, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 5, 1.2,
                       0.3, 2.6),
        OdGeEllipArc3d(circle(-0.3, 0.1, 0.7)),
    };
    const OdGeNurbCurve3d* splines[] = {&w, &r, &loop, &zig, &par};
    int compared = 0;
    for (const OdGeNurbCurve3d* s : splines) {
        // Intersects s with the other curve in its own form and again in spline form, in both
        // orders, and requires matching results. The assertion inside leaves just this lambda, so
        // a mismatch ends one comparison and the loops go on to the next pair.
        auto compare = [&](const OdGeCurve3d& other, const OdGeNurbCurve3d& otherAsSpline,
                           const std::string& name) {
            for (bool swapped : {false, true}) {
                const OdGeCurveCurveInt3d direct =
                    swapped ? OdGeCurveCurveInt3d(other, *s, OdGeVector3d::kZAxis)
                            : OdGeCurveCurveInt3d(*s, other, OdGeVector3d::kZAxis);
                const OdGeCurveCurveInt3d general =
                    swapped ? OdGeCurveCurveInt3d(otherAsSpline, *s, OdGeVector3d::kZAxis)
                            : OdGeCurveCurveInt3d(*s, otherAsSpline, OdGeVector3d::kZAxis);
                ASSERT_EQ(direct.numIntPoints(), general.numIntPoints()) << name << swapped;
                for (int i = 0; i < direct.numIntPoints(); ++i) {
                    EXPECT_THAT(direct.intPoint(i), IsNearPoint(general.intPoint(i), 1e-9))
                        << name << " point " << i << (swapped ? " swapped" : "");
                    double t1, t2, u1, u2;
                    direct.getIntParams(i, t1, t2);
                    general.getIntParams(i, u1, u2);
                    // Only the parameter on s is compared. The other curve may be parametrized
                    // differently once it is a spline, so its two values need not agree. When
                    // swapped, s is the second curve and its parameter is the second one.
                    EXPECT_NEAR(swapped ? t2 : t1, swapped ? u2 : u1, 1e-9) << name << " " << i;
                }
                compared += direct.numIntPoints();
            }
        };
        for (const OdGeLineSeg3d& l : lines) {
            compare(l, asSpline(l), "line");
        }
        for (const OdGeEllipArc3d& c : conics) {
            // A circular conic is run twice, as an OdGeCircArc3d with the same axes and angles and
            // then as an ellipse, so both types are compared with the same spline.
            if (c.isCircular()) {
                compare(OdGeCircArc3d(c.center(), c.normal(), c.majorAxis(), c.majorRadius(),
                                      c.startAng(), c.endAng()),
                        asSpline(c), "circle");
            }
            compare(c, asSpline(c), "ellipse");
        }
    }
    // Two empty results also agree, so without this total the comparisons could pass while finding
    // nothing.
    EXPECT_GT(compared, 40);  // the table crosses, it does not miss everything
}

// Sign changes of the distance to a circle (outside positive) along densely sampled
// points of c: its number of crossings.
int sampledCircleCrossings(const OdGeCurve3d& c, const OdGeCircArc3d& circle) {
    // Gives a count that owes nothing to the intersector. It sees changes of side only: a touch
    // that does not cross goes uncounted, and so do two crossings between neighbouring samples,
    // which is why the sampling is so dense.
    OdGeInterval iv;
    c.getInterval(iv);
    constexpr int kSamples = 400000;
    int changes = 0;
    double previous = 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        // The length is multiplied by i before the division, which keeps the arithmetic in double.
        // Grouping i / kSamples would divide integers and give 0 for every sample but the last.
        const OdGePoint3d q = c.evalPoint(iv.lowerBound() + iv.length() * i / kSamples);
        const double side = q.distanceTo(circle.center()) - circle.radius();
        // The first sample has no predecessor, so it just sets the starting side. A sample exactly
        // on the circle counts as inside.
        if (i > 0 && (side > 0) != (previous > 0)) {
            ++changes;
        }
        previous = side;
    }
    return changes;
}

TEST(GeSplineCrossings, CrossingsBesideCorners) {
    // A rational cubic with a corner (a knot of the degree's multiplicity) where it crosses
    // a circle three times within a short stretch, and a polyline crossing one twice beside
    // a vertex: every crossing is reported.
    const std::vector<Pole> cubicPoles = {
        {-1.5367880004265047, 2.931737258746927, 0.7359132527511727},
        {-1.5894110951355924, 2.5080252062801263, 1.2248824802911868},
        {0.54412507698513402, 1.1941937609787914, 2.7241152808067297},
        {0.93910910934658443, 2.2859907292542623, 1.3129619081527066},
        {1.1543600504503386, -2.9157862441111013, 2.785381258838501},
        {0.37961855024978153, 0.067442373230719888, 2.0366765992901779},
        {2.3708633324653245, 1.4275755176886786, 1.9269470333715761},
        {0.012052559081650926, -1.2076150111743318, 1.6088184464048643},
        {-0.90606706217473754, -0.79174486252631615, 1.7680291344392347},
        {-2.8766711750754435, 2.3101832937939211, 2.9140751449932729},
        {1.1418414897791767, 1.1163096951344471, 1.5800769100314187}};
    // Knot c1 appears three times, equal to the degree, so the curve passes through the fourth
    // pole and may turn sharply there. Knot c3 appears twice, which for a cubic still leaves the
    // tangent continuous.
    const double c1 = 1.2674408520272622, c2 = 1.5274986330370652, c3 = 2.5232104564339379,
                 c4 = 3.9943213391543697, c5 = 4.8180041102987676;
    const OdGeNurbCurve3d cubic =
        spline(3, cubicPoles, {0, 0, 0, 0, c1, c1, c1, c2, c3, c3, c4, c5, c5, c5, c5});
    const OdGeCircArc3d cubicCircle =
        circle(1.0230392274360574, 1.2261545851004159, 0.9214539692113326);
    const OdGeNurbCurve3d polyline =
        spline(1,
               {{-1.8658981229796032, -0.035735379925400323, 1},
                {-2.2476590038509769, 1.9628081149395014, 1},
                {-2.7009138028259043, 1.645391680562299, 1},
                {-1.1555081395846949, 2.3614758644546363, 1},
                {2.5483005291804792, 2.9935054174773104, 1},
                {-1.2594014952954362, 2.5135289624120842, 1}},
               {0, 0, 1.771643323237307, 2.827505070010282, 4.0562880637373713, 5.8072557785202958,
                6.3604281382782419, 6.3604281382782419});
    const OdGeCircArc3d polylineCircle =
        circle(-3.1142569953812727, 1.7865518535999094, 0.88428795083681599);
    const struct {
        const char* name;
        const OdGeNurbCurve3d* spline;
        const OdGeCircArc3d* circle;
        int count;
    } cases[] = {{"cubic with a corner", &cubic, &cubicCircle, 7},
                 {"polyline", &polyline, &polylineCircle, 4}};
    for (const auto& c : cases) {
        // The sampled count first confirms the number in the table, so a failure on the
        // intersector's count below points at the intersector and not at the data.
        ASSERT_EQ(sampledCircleCrossings(*c.spline, *c.circle), c.count) << c.name;
        const OdGeCurveCurveInt3d cci(*c.spline, *c.circle, OdGeVector3d::kZAxis);
        EXPECT_EQ(cci.numIntPoints(), c.count) << c.name;
        expectOnBoth(cci, *c.spline, *c.circle, c.name);
    }
}

// The spline's point at t in long double, by de Boor's scheme on its own data.
void pointLong(const OdGeNurbCurve3d& s, long double t, long double& x, long double& y) {
    // Works on the spline's own poles, knots and weights instead of calling evalPoint, so the
    // reference does not inherit the rounding of the library's evaluation in double.
    int p = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector kv;
    OdGePoint3dArray poles;
    OdGeDoubleArray weights;
    s.getDefinitionData(p, rational, periodic, kv, poles, weights);
    const int n = static_cast<int>(poles.size());
    int k = p;
    // Finds the span holding t. Stopping at the last pole's index keeps the end parameter in the
    // final span instead of running into the repeated end knots. A t slightly outside the range
    // uses the first or last span's polynomial, which lets a bracket reach a little past an end.
    while (k + 1 < n && kv[k + 1] <= t) {
        ++k;
    }
    // Room for degrees up to 15; the scheme needs degree + 1 entries.
    long double dx[16], dy[16], dw[16];
    for (int j = 0; j <= p; ++j) {
        const auto i = static_cast<unsigned>(k - p + j);
        const long double w = rational ? weights[i] : 1.0L;
        // Poles are multiplied by their weights, blended together with them, and divided out at
        // the end. Blending plain positions would give a wrong point on a rational spline.
        dx[j] = poles[i].x * w;
        dy[j] = poles[i].y * w;
        dw[j] = w;
    }
    for (int r = 1; r <= p; ++r) {
        // j runs downwards because each entry is blended with the one before it, which must still
        // hold the previous round's value. For the parabola at t = 0.5 the heights 1, -1, 1 become
        // 0, 0 in the first round and 0 in the second, its lowest point.
        for (int j = p; j >= r; --j) {
            const long double lo = kv[j + k - p], hi = kv[j + 1 + k - r];
            // The lower knot is at index k or below and the upper at k + 1 or above, so the
            // divisor cannot be zero while the span found above has length.
            const long double a = (t - lo) / (hi - lo);
            dx[j] = (1 - a) * dx[j - 1] + a * dx[j];
            dy[j] = (1 - a) * dy[j - 1] + a * dy[j];
            dw[j] = (1 - a) * dw[j - 1] + a * dw[j];
        }
    }
    x = dx[p] / dw[p];
    y = dy[p] / dw[p];
}

// The root of side(t) near t, bisected in long double.
template <class Side>
long double rootLong(Side side, double t) {
    // The bracket grows with the size of t: at t = 0.5 it reaches 1.5e-7 to either side. The root
    // must be the single crossing inside it.
    long double lo = t - 1e-7L * (1 + std::fabs(t)), hi = t + 1e-7L * (1 + std::fabs(t));
    const bool negLo = side(lo) < 0;
    // Bisection needs opposite signs at the two ends, so this works for true crossings and not for
    // touches. Without a sign change the test is marked as failed, though the function still
    // returns a value.
    EXPECT_NE(negLo, side(hi) < 0) << "no crossing bracketed near " << t;
    // Each pass halves the bracket, and 200 is far more than long double can resolve, so the loop
    // ends with the bounds as close as they can get and needs no stopping test.
    for (int i = 0; i < 200; ++i) {
        const long double mid = 0.5L * (lo + hi);
        ((side(mid) < 0) == negLo ? lo : hi) = mid;
    }
    return 0.5L * (lo + hi);
}

TEST(GeSplineCrossings, CrossingsAreAtLeastAsExactAsTheGeneralMethods) {
    // Along the spline, each crossing's parameter against one found in long double: no
    // farther from it than the general method's (the other curve as a spline) beyond a few
    // units in the last place, where both round the same point differently.
    const OdGeNurbCurve3d w = wave(), r = rationalWave(), par = parabola();
    const OdGeLineSeg3d line(OdGePoint3d(-10, 0.3, 0), OdGePoint3d(10, 0.4, 0));
    const OdGeLineSeg3d steep(OdGePoint3d(-3, -4, 0), OdGePoint3d(4, 5, 0));
    const OdGeCircArc3d round = circle(0, 0, 2), small = circle(0.3, 0.5, 0.8);
    // The spline form is held by value because it is made in place for the row, while the other
    // two members point to locals that outlive the table.
    const struct {
        const OdGeNurbCurve3d* spline;
        const OdGeCurve3d* other;
        OdGeNurbCurve3d otherAsSpline;
    } cases[] = {
        {&w, &line, asSpline(line)},
        {&w, &steep, asSpline(steep)},
        {&r, &line, asSpline(line)},
        {&par, &steep, asSpline(steep)},
        {&w, &round, asSpline(OdGeEllipArc3d(round))},
        {&r, &small, asSpline(OdGeEllipArc3d(small))},
        {&par, &small, asSpline(OdGeEllipArc3d(small))},
    };
    for (const auto& c : cases) {
        const OdGeCurveCurveInt3d fast(*c.spline, *c.other, OdGeVector3d::kZAxis);
        const OdGeCurveCurveInt3d general(*c.spline, c.otherAsSpline, OdGeVector3d::kZAxis);
        ASSERT_EQ(fast.numIntPoints(), general.numIntPoints());
        // Guards against a row with no crossings, which would pass without measuring anything.
        ASSERT_GT(fast.numIntPoints(), 0);
        for (int i = 0; i < fast.numIntPoints(); ++i) {
            double t, u, tg, ug;
            fast.getIntParams(i, t, u);
            general.getIntParams(i, tg, ug);
            // Signed side of the spline's point at s: distance less radius for a circle, and for a
            // line the cross product of its direction with the offset from its start. The line's
            // value is not scaled to a distance, which does not matter because rootLong looks only
            // at the sign.
            auto side = [&](long double s) {
                long double x, y;
                pointLong(*c.spline, s, x, y);
                if (c.other->type() == OdGe::kCircArc3d) {
                    const auto& ci = static_cast<const OdGeCircArc3d&>(*c.other);
                    return std::hypot(x - ci.center().x, y - ci.center().y) - ci.radius();
                }
                // The cast relies on the table holding just circles and line segments. A row with
                // another curve type would need its own branch here.
                const auto& l = static_cast<const OdGeLineSeg3d&>(*c.other);
                const long double dx = l.endPoint().x - l.startPoint().x,
                                  dy = l.endPoint().y - l.startPoint().y;
                return dx * (y - l.startPoint().y) - dy * (x - l.startPoint().x);
            };
            // The root is searched for around the direct method's parameter, and the general
            // method's error is then measured from that same root.
            const long double exact = rootLong(side, t);
            const long double err = std::fabs(t - exact), errGeneral = std::fabs(tg - exact);
            // For parameters up to 1 in size this allows about 9e-16, so the direct method does
            // not fail when the general one happens to round to the exact value.
            const long double ulps =
                4.0L * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(t));
            EXPECT_LE(err, std::max(errGeneral, ulps)) << "crossing " << i;
        }
    }
}
