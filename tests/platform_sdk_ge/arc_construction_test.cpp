// An arc through three points, then placed by a transform, is the same to the last bit as
// the plain sequence of vector operations it stands for (written out below as the
// reference): the construction is tuned for speed, and any reordering of its arithmetic
// would move its centre, radius or axes in their last bits.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/scale3d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The state of an arc as the plain operations make it (a new arc's to start with).
struct ArcState {
    OdGePoint3d center;
    OdGePoint3d anchor = OdGePoint3d(1, 0, 0);  // the point at angle 0
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    OdGeVector3d refVec = OdGeVector3d::kXAxis;
    double radius = 1.0;
    double startAng = 0.0;
    double endAng = kTwoPi;
};

// Through start, pnt and end: the circumcentre, the normal of the turn, the reference
// direction towards the start, the sweep measured through the start. False (and the state
// unchanged) for three points on a line.
bool throughPoints(ArcState& arc, const OdGePoint3d& s, const OdGePoint3d& p,
                   const OdGePoint3d& e) {
    const OdGeVector3d a = s - p, b = e - p;
    const OdGeVector3d axb = a.crossProduct(b);
    const double den = 2.0 * axb.lengthSqrd();
    if (den <= 0.0 || axb.length() <= OdGeContext::gTol.equalPoint() * (a.length() + b.length())) {
        return false;
    }
    const OdGePoint3d c = p + (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / den;
    const OdGeVector3d n = (p - s).crossProduct(e - p).normal();
    const OdGeVector3d ref = (s - c).normal();
    const double radius = c.distanceTo(s);
    arc.center = c;
    const OdGeVector3d nn = n.normal();
    if (!nn.isZeroLength()) {
        OdGeVector3d r = ref.orthoProject(nn).normal();
        if (r.isZeroLength()) {
            r = nn.perpVector();
        }
        arc.normal = nn;
        arc.refVec = r;
    }
    arc.radius = radius;
    arc.anchor = s;
    const OdGeVector3d v = (e - s).orthoProject(arc.normal);
    const OdGeVector3d y = arc.normal.crossProduct(arc.refVec);
    double sweep = std::atan2(v.dotProduct(y), arc.radius + v.dotProduct(arc.refVec));
    if (sweep <= 0.0) {
        sweep += kTwoPi;
    }
    if (sweep > kTwoPi) {
        sweep = kTwoPi;
    }
    arc.startAng = 0.0;
    arc.endAng = sweep;
    return true;
}

// Placed by a transform: the axes' images, the radius scaled by their mean length, the
// anchor moved with the centre unless the transform scales the axes unevenly.
void placeBy(ArcState& arc, const OdGeMatrix3d& xfm) {
    const OdGeVector3d y = arc.normal.crossProduct(arc.refVec);
    const OdGeVector3d x2 = xfm * arc.refVec, y2 = xfm * y;
    arc.center = xfm * arc.center;
    arc.anchor = xfm * arc.anchor;
    const bool similar = std::fabs(x2.length() - y2.length()) <= 1e-12 * x2.length();
    arc.radius *= 0.5 * (x2.length() + y2.length());
    arc.refVec = x2.normal();
    arc.normal = x2.crossProduct(y2).normal();
    if (!similar) {
        arc.anchor = arc.center + arc.refVec * arc.radius;
    }
}

void expectSameBits(double got, double expected, const char* what) {
    EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
        << what << ": " << got << " against " << expected;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << what;
}

void expectSameArc(const OdGeCircArc3d& got, const ArcState& expected) {
    for (int k = 0; k < 3; ++k) {
        expectSameBits(got.center()[k], expected.center[k], "centre");
        expectSameBits(got.normal()[k], expected.normal[k], "normal");
        expectSameBits(got.refVec()[k], expected.refVec[k], "reference vector");
        // Points are evaluated from the anchor: at angle 0 it is the point.
        EXPECT_EQ(got.evalPoint(0.0)[k], expected.anchor[k]) << "anchor";
    }
    expectSameBits(got.radius(), expected.radius, "radius");
    expectSameBits(got.startAng(), expected.startAng, "start angle");
    expectSameBits(got.endAng(), expected.endAng, "end angle");
}

// The three points of a bulged segment from a to b in the plane z: its ends and middle.
struct Through {
    OdGePoint3d s, p, e;
};
Through bulged(double ax, double ay, double bx, double by, double bulge, double z) {
    const double cx = bx - ax, cy = by - ay;
    // chord / 2 + left normal of the chord times -bulge / 2, as a polyline's arc is made
    const double mx = ax + cx / 2 + (-cy) * (-bulge / 2);
    const double my = ay + cy / 2 + cx * (-bulge / 2);
    return {OdGePoint3d(ax, ay, z), OdGePoint3d(mx, my, z), OdGePoint3d(bx, by, z)};
}

std::vector<Through> cases() {
    std::vector<Through> all;
    for (const double z : {0.0, -0.0, 2.5, -1e6}) {
        for (const double bulge : {0.4, -0.4, 1.0, -1.0, 1e-9, -3e-7, 7.5, -1e3, 0.999999}) {
            all.push_back(bulged(0, 0, 1, 2, bulge, z));
            all.push_back(bulged(-0.0, 1e-300, 3.0, -0.0, bulge, z));
            all.push_back(bulged(1e8, -2e8, 1e8 + 0.5, -2e8 + 0.25, bulge, z));
            all.push_back(bulged(-7.125, 3, -7.125, -3, bulge, z));
            // So small that the turn's normal is below the vector tolerance.
            all.push_back(bulged(0, 0, 1e-6, 2e-6, bulge, z));
        }
    }
    // Off every coordinate plane, and a triangle nearly on a line.
    all.push_back({OdGePoint3d(1, 2, 3), OdGePoint3d(-4, 5, 0.5), OdGePoint3d(2, -1, -6)});
    all.push_back({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1e-9, 1), OdGePoint3d(2, 0, 2)});
    all.push_back(
        {OdGePoint3d(0.1, 0.2, 0.3), OdGePoint3d(0.3, 0.1, 0.2), OdGePoint3d(0.2, 0.3, 0.1)});
    return all;
}

std::vector<OdGeMatrix3d> placements() {
    return {OdGeMatrix3d::planeToWorld(OdGeVector3d::kZAxis),
            OdGeMatrix3d::planeToWorld(-OdGeVector3d::kZAxis),
            OdGeMatrix3d::planeToWorld(OdGeVector3d(1, 1, 1)),
            OdGeMatrix3d::planeToWorld(OdGeVector3d(1e-3, 0, 1)),
            OdGeMatrix3d::translation(OdGeVector3d(-0.0, 5, 1e9)),
            OdGeMatrix3d::rotation(0.3, OdGeVector3d(0, 1, 1), OdGePoint3d(2, 3, 4)),
            OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 2, 0))),
            OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 0.5), OdGePoint3d(1, 1, 1))};
}

TEST(GeCircArcConstruction, ThroughThreePointsIsThePlainSequenceBitForBit) {
    for (const Through& t : cases()) {
        OdGeCircArc3d arc;
        OdGe::ErrorCondition status = OdGe::kOk;
        arc.set(t.s, t.p, t.e, status);
        ArcState expected;
        const bool made = throughPoints(expected, t.s, t.p, t.e);
        EXPECT_EQ(status, made ? OdGe::kOk : OdGe::kDegenerateGeometry);
        expectSameArc(arc, expected);
        for (const OdGeMatrix3d& xfm : placements()) {
            OdGeCircArc3d placed(arc);
            placed.transformBy(xfm);
            ArcState placedExpected = expected;
            placeBy(placedExpected, xfm);
            expectSameArc(placed, placedExpected);
        }
    }
}

TEST(GeCircArcConstruction, PointsOnALineLeaveTheArcAsItWas) {
    const std::vector<Through> degenerate = {
        {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)},
        {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)},
        {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3)},
        {OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 1e-12, 0), OdGePoint3d(1, 0, 0)},
    };
    for (const Through& t : degenerate) {
        OdGeCircArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0), 2.0,
                          0.5, 1.5);
        ArcState before;
        before.center = arc.center();
        before.anchor = arc.evalPoint(0.0);
        before.normal = arc.normal();
        before.refVec = arc.refVec();
        before.radius = arc.radius();
        before.startAng = arc.startAng();
        before.endAng = arc.endAng();
        OdGe::ErrorCondition status = OdGe::kOk;
        arc.set(t.s, t.p, t.e, status);
        EXPECT_EQ(status, OdGe::kDegenerateGeometry);
        expectSameArc(arc, before);
    }
}

}  // namespace
