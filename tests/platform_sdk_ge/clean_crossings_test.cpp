// Lines and conics seen along their plane's normal are answered directly when every
// crossing is clean. The same curves intersected in true 3D (coplanar, so in that plane)
// take the general path; both must report the same hits in the same order, and the
// parameters may differ only by rounding, toward the exact crossing (found here by Newton's
// method in extended precision on the curves as their evaluators draw them).
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <geometry_matchers.h>

namespace {

using Real = long double;

struct V3 {
    Real x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, Real s) {
    return {a.x * s, a.y * s, a.z * s};
}
Real dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 ld(const OdGePoint3d& p) {
    return {p.x, p.y, p.z};
}
V3 ld(const OdGeVector3d& v) {
    return {v.x, v.y, v.z};
}

// A curve as its evaluator draws it: o + x f(t) + y g(t), evaluated in long double.
struct Exact {
    enum Kind { Line, Circle, Ellipse } kind;
    V3 o, x, y;

    V3 at(Real t) const {
        switch (kind) {
            case Line:
                return o + x * t;
            case Circle:
                return o + x * (std::cos(t) - 1) + y * std::sin(t);
            default:
                return o + x * std::cos(t) + y * std::sin(t);
        }
    }
    V3 deriv(Real t) const { return kind == Line ? x : x * -std::sin(t) + y * std::cos(t); }
};

Exact exactOf(const OdGeCurve3d& c) {
    if (c.type() == OdGe::kCircArc3d) {
        const auto& a = static_cast<const OdGeCircArc3d&>(c);
        return {Exact::Circle, ld(a.evalPoint(0.0)), ld(a.refVec() * a.radius()),
                ld(a.normal().crossProduct(a.refVec()) * a.radius())};
    }
    if (c.type() == OdGe::kEllipArc3d) {
        const auto& e = static_cast<const OdGeEllipArc3d&>(c);
        return {Exact::Ellipse, ld(e.center()), ld(e.majorAxis() * e.majorRadius()),
                ld(e.minorAxis() * e.minorRadius())};
    }
    OdGeVector3dArray d;
    const OdGePoint3d o = c.evalPoint(0.0, 1, d);
    return {Exact::Line, ld(o), ld(d[0]), {0, 0, 0}};
}

// The crossing of a and b in the plane of normal n nearest (t1, t2).
void refine(const Exact& a, const Exact& b, const OdGeVector3d& n, Real& t1, Real& t2) {
    const OdGeVector3d e1v = n.perpVector().normal();
    const V3 e1 = ld(e1v), e2 = ld(n.normal().crossProduct(e1v));
    for (int i = 0; i < 8; ++i) {
        const V3 r = a.at(t1) - b.at(t2), da = a.deriv(t1), db = b.deriv(t2) * -1;
        const Real f1 = dot(r, e1), f2 = dot(r, e2);
        const Real j11 = dot(da, e1), j12 = dot(db, e1), j21 = dot(da, e2), j22 = dot(db, e2);
        const Real det = j11 * j22 - j12 * j21;
        t1 -= (j22 * f1 - j12 * f2) / det;
        t2 -= (j11 * f2 - j21 * f1) / det;
    }
}

// One unit in the last place of t.
Real ulp(double t) {
    return std::nextafter(std::fabs(t), INFINITY) - std::fabs(t);
}

struct Case {
    std::string name;
    std::function<const OdGeCurve3d&()> a, b;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    bool clean = true;  // every crossing clean; else a case the general path answers
    OdGeInterval range1 = OdGeInterval(), range2 = OdGeInterval();
};

template <class T>
std::function<const OdGeCurve3d&()> keep(T curve) {
    auto held = std::make_shared<T>(curve);
    return [held]() -> const OdGeCurve3d& { return *held; };
}

OdGeCircArc3d circle(double x, double y, double r, double start = 0.0,
                     double end = 2 * std::numbers::pi) {
    return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, r, start,
                         end);
}
// An ellipse turned by angle about the Z axis.
OdGeEllipArc3d ellipseAt(double x, double y, double angle, double major, double minor,
                         double start = 0.0, double end = 2 * std::numbers::pi) {
    return OdGeEllipArc3d(OdGePoint3d(x, y, 0), OdGeVector3d(std::cos(angle), std::sin(angle), 0),
                          OdGeVector3d(-std::sin(angle), std::cos(angle), 0), major, minor, start,
                          end);
}
OdGeLineSeg3d segment(double x0, double y0, double x1, double y1) {
    return OdGeLineSeg3d(OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0));
}

std::vector<Case> cases() {
    const double pi = std::numbers::pi;
    const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                 4, 2);
    const OdGeEllipArc3d turned(OdGePoint3d(1, 0.5, 0), OdGeVector3d(1, 1, 0).normal(),
                                OdGeVector3d(-1, 1, 0).normal(), 3, 1.5);
    // A plane that is no axis plane, and one seen from below.
    OdGeMatrix3d tilt;
    tilt.setToRotation(0.9, OdGeVector3d(1, 2, 3).normal(), OdGePoint3d(4, -2, 1));
    OdGeCircArc3d tiltedCircle = circle(0.5, 0.2, 2);
    OdGeLineSeg3d tiltedLine = segment(-3, 0.3, 3, -0.4);
    OdGeCircArc3d tiltedOther = circle(1.5, 0.5, 1.7);
    OdGeEllipArc3d tiltedEllipse = ellipse;
    tiltedCircle.transformBy(tilt);
    tiltedLine.transformBy(tilt);
    tiltedOther.transformBy(tilt);
    tiltedEllipse.transformBy(tilt);
    OdGeEllipArc3d tiltedUpright = ellipseAt(0.2, 0.1, pi / 2 + 0.1, 3.5, 1.2);
    tiltedUpright.transformBy(tilt);
    const OdGeEllipArc3d wide = ellipseAt(0, 0, 0, 4, 2),
                         upright = ellipseAt(0.2, 0.1, pi / 2 + 0.1, 3.5, 1.2);
    const OdGeCircArc3d below(OdGePoint3d(0.3, 0, 0), -OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                              1.5, 0.2, 4.0);
    return {
        {"line across a circle", keep(segment(-10, 0.3, 10, 0.4)), keep(circle(0, 0, 2))},
        {"circle across a line", keep(circle(0, 0, 2)), keep(segment(-10, 0.3, 10, 0.4))},
        {"two close cuts", keep(segment(-5, 1 - 1e-6, 5, 1 - 1e-6)), keep(circle(0, 0, 1))},
        {"tangency", keep(segment(-5, 1, 5, 1)), keep(circle(0, 0, 1)), OdGeVector3d::kZAxis,
         false},
        {"tangency within tolerance", keep(segment(-5, 1 + 5e-11, 5, 1 + 5e-11)),
         keep(circle(0, 0, 1)), OdGeVector3d::kZAxis, false},
        {"near miss", keep(segment(-5, 1.001, 5, 1.001)), keep(circle(0, 0, 1))},
        {"line ending on the circle", keep(segment(-5, 0.5, 0, 0.5)), keep(circle(0, 0, 1)),
         OdGeVector3d::kZAxis, false},
        {"line ending just short of it", keep(segment(-0.5, 0.5, 0.5, 0.5)), keep(circle(0, 0, 1))},
        {"arc ending on the line", keep(circle(0, 0, 1, 0, pi)), keep(segment(-2, 0, -0.5, 0)),
         OdGeVector3d::kZAxis, false},
        {"arc missing a cut", keep(circle(0, 0, 2, 0, pi / 2)), keep(segment(-3, 1, 3, 1))},
        {"cut at the seam", keep(circle(0, 0, 1)), keep(segment(0, -1, 2, 1)), OdGeVector3d::kZAxis,
         false},
        {"cut just after the seam", keep(circle(0, 0, 1)),
         keep(segment(0, -1 + 1e-6, 2, 1 + 1e-6))},
        {"cut just before the seam", keep(circle(0, 0, 1)),
         keep(segment(0, -1 - 1e-6, 2, 1 - 1e-6))},
        {"arc through the seam", keep(circle(0, 0, 2, 1.5 * pi, 2.5 * pi)),
         keep(segment(1, -3, 1.5, 3))},
        {"circles crossing", keep(circle(0, 0, 2)), keep(circle(1.5, 0.5, 1.7))},
        {"circles crossing, swapped", keep(circle(1.5, 0.5, 1.7)), keep(circle(0, 0, 2))},
        {"circles with close cuts", keep(circle(0, 0, 1)), keep(circle(2 - 1e-5, 0, 1))},
        {"circles touching outside", keep(circle(0, 0, 1)), keep(circle(2, 0, 1)),
         OdGeVector3d::kZAxis, false},
        {"circles touching inside", keep(circle(0, 0, 1)), keep(circle(0.5, 0, 0.5)),
         OdGeVector3d::kZAxis, false},
        {"circles apart", keep(circle(0, 0, 1)), keep(circle(0, 3, 1))},
        {"one circle inside the other", keep(circle(0, 0, 3)), keep(circle(0.5, 0.5, 1))},
        {"concentric circles", keep(circle(0, 0, 1)), keep(circle(0, 0, 2)), OdGeVector3d::kZAxis,
         false},
        {"the same circle", keep(circle(0, 0, 1)), keep(circle(0, 0, 1)), OdGeVector3d::kZAxis,
         false},
        {"arc ending on the other circle", keep(circle(0, 0, 1, 0, pi)), keep(circle(2, 0, 1)),
         OdGeVector3d::kZAxis, false},
        {"arcs crossing once", keep(circle(0, 0, 2, 0.2, 2.0)), keep(circle(1.5, 0.5, 1.7, 1, 5))},
        {"line across an ellipse", keep(segment(-10, 0.3, 10, 0.4)), keep(ellipse)},
        {"ellipse across a line", keep(turned), keep(segment(-10, 0.3, 10, 0.4))},
        {"line through a turned ellipse's centre", keep(segment(-4, -2, 6, 3)), keep(turned)},
        {"tilted plane: line and circle", keep(tiltedLine), keep(tiltedCircle),
         tiltedCircle.normal()},
        {"tilted plane: circles", keep(tiltedCircle), keep(tiltedOther), tiltedCircle.normal()},
        {"tilted plane: ellipse and line", keep(tiltedEllipse), keep(tiltedLine),
         tiltedEllipse.normal()},
        {"clockwise arc", keep(below), keep(segment(-3, 0.7, 3, -0.2)), below.normal()},
        {"far from the origin", keep(segment(1e5 - 10, 1e5 + 0.3, 1e5 + 10, 1e5 + 0.4)),
         keep(circle(1e5, 1e5, 2)), OdGeVector3d::kZAxis, false},
        {"ranges", keep(segment(-10, 0.3, 10, 0.4)), keep(circle(0, 0, 2)), OdGeVector3d::kZAxis,
         true, OdGeInterval(0.0, 0.5), OdGeInterval(-1.0, 10.0)},
        {"ellipses crossing at four points", keep(wide), keep(upright)},
        {"ellipses crossing at four points, swapped", keep(upright), keep(wide)},
        {"ellipses crossing at two points", keep(wide), keep(ellipseAt(3.5, 0.5, 0.3, 2, 1))},
        {"turned ellipses", keep(ellipse), keep(turned)},
        {"turned ellipses, swapped", keep(turned), keep(ellipse)},
        {"one ellipse inside the other", keep(wide), keep(ellipseAt(0.5, 0.2, 0.4, 2, 1))},
        {"ellipses apart", keep(wide), keep(ellipseAt(10, 0, 0, 2, 1))},
        {"ellipses with close cuts", keep(wide), keep(ellipseAt(0, 3 - 1e-5, 0, 4, 1)),
         OdGeVector3d::kZAxis, false},
        {"the same ellipse", keep(wide), keep(wide), OdGeVector3d::kZAxis, false},
        {"ellipses touching", keep(wide), keep(ellipseAt(0, 3, 0, 4, 1)), OdGeVector3d::kZAxis,
         false},
        {"ellipses touching within tolerance", keep(wide), keep(ellipseAt(0, 3 + 5e-11, 0, 4, 1)),
         OdGeVector3d::kZAxis, false},
        {"ellipse arc ending where it touches another", keep(ellipseAt(0, 0, 0, 4, 2, 0, pi)),
         keep(ellipseAt(5, 0, 0, 1, 0.5)), OdGeVector3d::kZAxis, false},
        {"a circle and an ellipse", keep(circle(1, 0.5, 2.5)), keep(wide)},
        {"an ellipse and a circle", keep(turned), keep(circle(-0.5, 0.2, 2))},
        {"ellipse arcs", keep(ellipseAt(0, 0, 0, 4, 2, 0.3, 2.5)),
         keep(ellipseAt(0.2, 0.1, pi / 2 + 0.1, 3.5, 1.2, 1.0, 5.5))},
        {"ellipse arc through the seam", keep(ellipseAt(0, 0, 0, 4, 2, 1.5 * pi, 2.6 * pi)),
         keep(upright)},
        {"ellipses far from the origin", keep(ellipseAt(1e5, 1e5, 0, 4, 2)),
         keep(ellipseAt(1e5 + 0.2, 1e5 + 0.1, pi / 2 + 0.1, 3.5, 1.2)), OdGeVector3d::kZAxis,
         false},
        {"ellipses with ranges", keep(wide), keep(upright), OdGeVector3d::kZAxis, true,
         OdGeInterval(0.5, 4.0), OdGeInterval(0.0, 5.0)},
        {"tilted plane: ellipses", keep(tiltedEllipse), keep(tiltedUpright),
         tiltedEllipse.normal()},
        {"range ending on a cut", keep(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis)),
         keep(circle(0, 0, 2)), OdGeVector3d::kZAxis, false, OdGeInterval(-2.0, 0.0)},
    };
}

// Who answers a case along the plane's normal: the direct path, the general path, or
// either (then the parameters tell).
enum class Answer { Direct, General, Either };

// The hits of a and b along normal (direct) and in true 3D (general, in their plane) are
// the same hits in the same order. Where the general path answered, its very parameters;
// where the direct path did, parameters never farther from the exact crossing than the
// general path's, and within a unit in the last place of their scale (their size, or 1).
void expectSameHits(const OdGeCurveCurveInt3d& direct, const OdGeCurveCurveInt3d& general,
                    const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeVector3d& normal,
                    Answer answer) {
    ASSERT_EQ(direct.numIntPoints(), general.numIntPoints());
    const Exact ea = exactOf(a), eb = exactOf(b);
    for (int i = 0; i < direct.numIntPoints(); ++i) {
        double t1, t2, g1, g2;
        direct.getIntParams(i, t1, t2);
        general.getIntParams(i, g1, g2);
        EXPECT_NEAR(t1, g1, 1e-9);
        EXPECT_NEAR(t2, g2, 1e-9);
        EXPECT_THAT(direct.intPoint(i), IsNearPoint(general.intPoint(i), 1e-9));
        if (answer == Answer::General) {
            EXPECT_EQ(t1, g1);
            EXPECT_EQ(t2, g2);
            continue;
        }
        if (answer == Answer::Either && t1 == g1 && t2 == g2) {
            continue;
        }
        Real r1 = t1, r2 = t2;
        refine(ea, eb, normal, r1, r2);
        const Real slack = 1e-18L * (1 + std::fabs(r1) + std::fabs(r2));
        EXPECT_LE(std::fabs(t1 - r1), std::fabs(g1 - r1) + slack) << "t1 of hit " << i;
        EXPECT_LE(std::fabs(t2 - r2), std::fabs(g2 - r2) + slack) << "t2 of hit " << i;
        EXPECT_LE(std::fabs(t1 - r1), ulp(std::max(1.0, std::fabs(t1)))) << "t1 of hit " << i;
        EXPECT_LE(std::fabs(t2 - r2), ulp(std::max(1.0, std::fabs(t2)))) << "t2 of hit " << i;
    }
}

TEST(GeCurveCurveInt3d, CleanCrossingsAreTheExactOnesRounded) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const OdGeCurve3d &a = c.a(), &b = c.b();
        const OdGeCurveCurveInt3d direct(a, b, c.range1, c.range2, c.normal);
        const OdGeCurveCurveInt3d general(a, b, c.range1, c.range2);
        expectSameHits(direct, general, a, b, c.normal, c.clean ? Answer::Direct : Answer::General);
    }
}

// A sweep of ellipse pairs (crossing, nested, apart, arcs, symmetric about an axis, near
// a tangency):
// whatever the direct path answers is what the general path answers, rounded toward the
// exact crossing.
TEST(GeCurveCurveInt3d, EllipsePairsAnswerAsTheGeneralPath) {
    const double pi = std::numbers::pi;
    const OdGeEllipArc3d wide = ellipseAt(0, 0, 0, 4, 2);
    const OdGeEllipArc3d arc = ellipseAt(0, 0, 0, 4, 2, 0.4, 4.0);
    for (int i = 0; i < 400; ++i) {
        // Centres, turns and sizes spread over a few hundred pairs; every fifth centre on
        // an axis, where the pairs are symmetric.
        const double x = (i % 5 == 0) ? 0.0 : -5.0 + 10.0 * std::fmod(i * 0.618034, 1.0);
        const double y = (i % 7 == 0) ? 0.0 : -3.0 + 6.0 * std::fmod(i * 0.414214, 1.0);
        const double turn = (i % 3 == 0) ? 0.0 : pi * std::fmod(i * 0.732051, 1.0);
        const double major = 0.5 + 4.0 * std::fmod(i * 0.236068, 1.0);
        const double minor = major * (0.2 + 0.8 * std::fmod(i * 0.162278, 1.0));
        const OdGeEllipArc3d other = ellipseAt(x, y, turn, major, minor);
        for (const OdGeEllipArc3d* first : {&wide, &arc}) {
            SCOPED_TRACE(::testing::Message() << "pair " << i << (first == &arc ? " (arc)" : ""));
            const OdGeCurveCurveInt3d direct(*first, other, OdGeVector3d::kZAxis);
            const OdGeCurveCurveInt3d general(*first, other);
            expectSameHits(direct, general, *first, other, OdGeVector3d::kZAxis, Answer::Either);
        }
    }
    // Two crossings ever closer to a tangency at the top of the wide ellipse (ill
    // conditioned: a crossing's parameter moves far more than the curves do), then apart.
    for (int k = 2; k <= 13; ++k) {
        for (const double side : {-1.0, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "shift " << side << "e-" << k);
            const OdGeEllipArc3d other =
                ellipseAt(0.0, 3.5 + side * std::pow(10.0, -k), 0.0, 3.0, 1.5);
            const OdGeCurveCurveInt3d direct(wide, other, OdGeVector3d::kZAxis);
            const OdGeCurveCurveInt3d general(wide, other);
            expectSameHits(direct, general, wide, other, OdGeVector3d::kZAxis, Answer::Either);
        }
    }
}

}  // namespace
