// Points, vectors, tolerances, planes and extents.
#include <gtest/gtest.h>

#include <sdk/ge/extents3d.h>
#include <sdk/ge/interval.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/scale3d.h>

#include <cmath>
#include <numbers>

#include <geometry_matchers.h>

namespace {

// An absolute tolerance for results that pass through trigonometry. cos(pi / 2) comes out near
// 6e-17 in doubles, so an exact or relative comparison with 0 would fail.
constexpr double kEps = 1e-12;

TEST(GeTol, TwoValuesAreVectorThenPoint) {
    // The two values lie far apart so that swapping them would show. The offset of 5e-4 used below
    // falls between them: equal for points (under 1e-3), different for vectors (over 1e-10).
    const OdGeTol tol(1e-10, 1e-3);
    EXPECT_EQ(tol.equalVector(), 1e-10);
    EXPECT_EQ(tol.equalPoint(), 1e-3);
    // A single argument sets both tolerances.
    const OdGeTol one(1e-8);
    EXPECT_EQ(one.equalVector(), 1e-8);
    EXPECT_EQ(one.equalPoint(), 1e-8);
    EXPECT_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_EQ(OdGeContext::gTol.equalVector(), 1e-10);
    // Point equality reads the point tolerance, vector equality the vector tolerance.
    EXPECT_TRUE(OdGePoint3d(0, 0, 0).isEqualTo(OdGePoint3d(5e-4, 0, 0), tol));
    EXPECT_FALSE(OdGeVector3d(0, 0, 0).isEqualTo(OdGeVector3d(5e-4, 0, 0), tol));
}

TEST(GeVector3d, ProductsAndLength) {
    const OdGeVector3d a(1, 2, 3), b(-2, 0.5, 4);
    EXPECT_DOUBLE_EQ(a.dotProduct(b), -2 + 1 + 12);
    // Worked out, the expected vector is (6.5, -10, 4.5).
    EXPECT_THAT(a.crossProduct(b),
                IsNearVector(OdGeVector3d(2 * 4 - 3 * 0.5, 3 * -2 - 1 * 4, 1 * 0.5 - 2 * -2)));
    EXPECT_DOUBLE_EQ(OdGeVector3d(3, 4, 12).length(), 13.0);
    EXPECT_THAT(OdGeVector3d(0, 0, 5).normal(), IsNearVector(OdGeVector3d::kZAxis));
}

// Normalising must not divide by a length of zero. The plain form hands back a zero vector without
// any signal, while the form taking a status reports the failure, so code that needs a unit vector
// has to check one or the other.
TEST(GeVector3d, NormalOfZeroVectorStaysZero) {
    EXPECT_TRUE(OdGeVector3d::kIdentity.normal().isZeroLength());
    OdGe::ErrorCondition status = OdGe::kOk;
    OdGeVector3d tiny(1e-12, 0, 0);
    tiny.normalize(OdGeContext::gTol, status);
    EXPECT_EQ(status, OdGe::kDegenerateGeometry);
    // A length of 1e-12 is below the default tolerance of 1e-10, so the vector counts as
    // degenerate and keeps its value and is not scaled up to length 1.
    EXPECT_EQ(tiny.x, 1e-12);
}

// Without a reference vector the angle lies between 0 and pi and has no sense of turn. With one it
// is counted counterclockwise about that vector, up to 2 * pi, so flipping the reference turns
// pi/2 into 3 * pi/2.
TEST(GeVector3d, AngleTo) {
    const OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
    EXPECT_NEAR(x.angleTo(y), std::numbers::pi / 2, kEps);
    EXPECT_NEAR(x.angleTo(-x), std::numbers::pi, kEps);
    EXPECT_NEAR(x.angleTo(y, OdGeVector3d::kZAxis), std::numbers::pi / 2, kEps);
    EXPECT_NEAR(x.angleTo(y, -OdGeVector3d::kZAxis), 3 * std::numbers::pi / 2, kEps);
    // Direction (1, -1, 0) is only pi/4 away from X the short way, but counterclockwise about Z it
    // is 2 * pi - pi/4 = 7 * pi/4.
    EXPECT_NEAR(x.angleTo(OdGeVector3d(1, -1, 0), OdGeVector3d::kZAxis), 7 * std::numbers::pi / 4,
                kEps);
    EXPECT_NEAR(x.angleTo(x, OdGeVector3d::kZAxis), 0.0, kEps);
}

TEST(GeVector3d, ParallelPerpendicularEqualWithTolerance) {
    const OdGeVector3d a(1, 0, 0);
    // Opposite vectors count as parallel; isCodirectionalTo below is the test that also compares
    // the sense.
    EXPECT_TRUE(a.isParallelTo(OdGeVector3d(-3, 0, 0)));
    // The next three lines bracket the tolerance: a tilt of 1e-11 is within the default 1e-10,
    // 1e-6 is not, and 1e-6 passes again once 1e-5 is given.
    EXPECT_TRUE(a.isParallelTo(OdGeVector3d(1, 1e-11, 0)));
    EXPECT_FALSE(a.isParallelTo(OdGeVector3d(1, 1e-6, 0)));
    EXPECT_TRUE(a.isParallelTo(OdGeVector3d(1, 1e-6, 0), OdGeTol(1e-5)));
    EXPECT_TRUE(a.isCodirectionalTo(OdGeVector3d(2, 0, 0)));
    EXPECT_FALSE(a.isCodirectionalTo(OdGeVector3d(-2, 0, 0)));
    EXPECT_TRUE(a.isPerpendicularTo(OdGeVector3d(0, 0, 7)));
    EXPECT_FALSE(a.isPerpendicularTo(OdGeVector3d(1e-3, 1, 0)));
    // A zero vector has no direction.
    EXPECT_FALSE(a.isParallelTo(OdGeVector3d::kIdentity));
    EXPECT_FALSE(a.isPerpendicularTo(OdGeVector3d::kIdentity));
}

TEST(GeVector3d, RotateByIsRightHanded) {
    OdGeVector3d v = OdGeVector3d::kXAxis;
    v.rotateBy(std::numbers::pi / 2, OdGeVector3d::kZAxis);
    EXPECT_THAT(v, IsNearVector(OdGeVector3d::kYAxis));
    OdGePoint3d p(2, 0, 0);
    // The point is turned about the given centre, not the origin: its offset from (1, 0, 0) is (1,
    // 0, 0), half a turn makes that (-1, 0, 0), and the result is the origin.
    p.rotateBy(std::numbers::pi, OdGeVector3d::kZAxis, OdGePoint3d(1, 0, 0));
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(0, 0, 0)));
}

// The arbitrary-axis rule: near the Z axis Ax = Wy x N, elsewhere Ax = Wz x N.
TEST(GeVector3d, PerpVectorFollowsArbitraryAxisRule) {
    struct Case {
        OdGeVector3d n, ax;
    };
    const double s = std::sqrt(0.5);
    // In components Wy x N is (Nz, 0, -Nx) and Wz x N is (-Ny, Nx, 0), both then normalised. The
    // limit 1/64 is 0.015625, so 0.015 and 0.016 fall on either side of it. Crossing it makes the
    // axis jump from near X to Y, which is why both sides are pinned down.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {-1, 0, 0}},
        {{1, 1, 0}, {-s, s, 0}},
        // just inside the 1/64 box: Wy x N
        {OdGeVector3d(0.015, 0.015, 1).normal(), OdGeVector3d(1, 0, -0.015).normal()},
        // just outside: Wz x N
        {OdGeVector3d(0.016, 0, 1).normal(), OdGeVector3d(0, 1, 0)},
    };
    for (const Case& c : cases) {
        const OdGeVector3d ax = c.n.perpVector();
        EXPECT_THAT(ax, IsNearVector(c.ax, 1e-12));
        EXPECT_TRUE(ax.isPerpendicularTo(c.n));
        EXPECT_TRUE(ax.isUnitLength());
    }
    // The length of the normal does not matter.
    EXPECT_THAT(OdGeVector3d(0, 0, 9).perpVector(), IsNearVector(OdGeVector3d::kXAxis));
    // A zero normal gives a zero vector, not some default axis, so the result is a unit vector
    // only for a usable normal.
    EXPECT_TRUE(OdGeVector3d::kIdentity.perpVector().isZeroLength());
}

TEST(GeMatrix3d, RotationTranslationScalingByHand) {
    const OdGeMatrix3d r = OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis);
    // Elements are addressed as (row, column), so the -1 for a counterclockwise turn belongs at
    // (0, 1).
    EXPECT_NEAR(r(0, 0), 0, kEps);
    EXPECT_NEAR(r(0, 1), -1, kEps);
    EXPECT_NEAR(r(1, 0), 1, kEps);
    EXPECT_NEAR(r(2, 2), 1, kEps);
    // The last check of this test expects the same (-2, 1, 3) from the origin, moved by (1, 2, 3)
    // and then turned. In the other order the origin would stay put under the turn and end at (1,
    // 2, 3).
    EXPECT_THAT(r * OdGePoint3d(1, 2, 3), IsNearPoint(OdGePoint3d(-2, 1, 3)));

    // Rotation about an off-origin centre keeps the centre.
    const OdGePoint3d c(5, 5, 0);
    EXPECT_THAT(OdGeMatrix3d::rotation(1.234, OdGeVector3d(1, 2, 3), c) * c, IsNearPoint(c));

    const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
    EXPECT_THAT(t * OdGePoint3d(1, 1, 1), IsNearPoint(OdGePoint3d(2, 3, 4)));
    // Vectors ignore translation.
    EXPECT_THAT(t * OdGeVector3d(1, 1, 1), IsNearVector(OdGeVector3d(1, 1, 1)));

    // Scaling works on the offset from the given centre: (2 - 1) * 2 + 1 = 3 in each coordinate.
    // The determinant is the cube of the factor, 8, while scale() gives the factor itself.
    const OdGeMatrix3d s = OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 1, 1));
    EXPECT_THAT(s * OdGePoint3d(2, 2, 2), IsNearPoint(OdGePoint3d(3, 3, 3)));
    EXPECT_DOUBLE_EQ(s.det(), 8.0);
    EXPECT_DOUBLE_EQ(s.scale(), 2.0);

    // Products apply right to left: translate, then rotate.
    EXPECT_THAT((r * t) * OdGePoint3d(0, 0, 0), IsNearPoint(OdGePoint3d(-2, 1, 3)));
}

TEST(GeMatrix3d, InverseAndSingularity) {
    OdGeMatrix3d m = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0)) *
                     OdGeMatrix3d::translation(OdGeVector3d(3, -2, 8)) *
                     OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 4));
    const OdGeMatrix3d inv = m.inverse();
    EXPECT_TRUE((m * inv).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
    EXPECT_FALSE(m.isSingular());
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales: 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.det(), 24.0, 1e-12);

    // A projection onto the XY plane is singular; inverting leaves it as it was.
    OdGeMatrix3d flat = OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0));
    // The uniform scale of 1e-6 at the end has a determinant of 1e-18 and still counts as regular,
    // so a fixed limit on the raw determinant would not do as the test for singularity.
    EXPECT_TRUE(flat.isSingular());
    OdGeMatrix3d out;
    // This form reports failure through its return value. The form without arguments returns the
    // matrix unchanged, which a caller could take for an inverse unless it tests isSingular first.
    EXPECT_FALSE(flat.inverse(out, 1e-10));
    EXPECT_TRUE(flat.inverse().isEqualTo(flat));
    // A tiny but uniform scale is not singular.
    EXPECT_FALSE(OdGeMatrix3d::scaling(1e-6).isSingular());
}

TEST(GeMatrix3d, OrthoTestsAndScale) {
    EXPECT_TRUE(OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 2, 3)).isUniScaledOrtho());
    // A negative uniform factor also mirrors, yet the axes stay perpendicular and equally long,
    // which is what the test asks for.
    EXPECT_TRUE(OdGeMatrix3d::scaling(-2.5).isUniScaledOrtho());
    EXPECT_FALSE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isUniScaledOrtho());
    EXPECT_TRUE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isScaledOrtho());
    OdGeMatrix3d shear;
    // A new matrix is the identity, so this tilts the Y axis to (0.5, 1, 0), no longer
    // perpendicular to X.
    shear(0, 1) = 0.5;
    EXPECT_FALSE(shear.isUniScaledOrtho());
    // With unequal factors scale() gives the largest.
    EXPECT_DOUBLE_EQ(OdGeMatrix3d::scaling(OdGeScale3d(1, 5, 2)).scale(), 5.0);

    OdGeScale3d sc;
    sc.extractScale(OdGeMatrix3d::mirroring(OdGePlane::kXYPlane) * OdGeMatrix3d::scaling(3.0));
    EXPECT_NEAR(sc.sx, 3, kEps);
    // The mirroring appears as a negative factor on z, the axis that the XY plane flips; x keeps
    // its plain 3.
    EXPECT_NEAR(sc.sz, -3, kEps);
}

TEST(GeMatrix3d, MirroringAndAlign) {
    const OdGePlane p(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis);
    // The point is 3 above the plane z = 2 and must land 3 below it, at z = -1.
    EXPECT_THAT(OdGeMatrix3d::mirroring(p) * OdGePoint3d(1, 1, 5),
                IsNearPoint(OdGePoint3d(1, 1, -1)));
    EXPECT_NEAR(OdGeMatrix3d::mirroring(p).det(), -1.0, kEps);
    EXPECT_THAT(OdGeMatrix3d::mirroring(OdGePoint3d(1, 1, 1)) * OdGePoint3d(0, 0, 0),
                IsNearPoint(OdGePoint3d(2, 2, 2)));

    // Maps the first frame onto the second: one unit along the old X becomes one unit along the
    // new X, which is world Y, starting from (10, 0, 0). That gives (10, 1, 0).
    const OdGeMatrix3d a = OdGeMatrix3d::alignCoordSys(
        OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis,
        OdGePoint3d(10, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    EXPECT_THAT(a * OdGePoint3d(1, 0, 0), IsNearPoint(OdGePoint3d(10, 1, 0)));
}

TEST(GeMatrix3d, PlaneMatricesUseArbitraryAxes) {
    const OdGeVector3d n = OdGeVector3d(1, 1, 1).normal();
    const OdGeMatrix3d p2w = OdGeMatrix3d::planeToWorld(n);
    const OdGeVector3d ax = n.perpVector();
    EXPECT_THAT(p2w.getCsXAxis(), IsNearVector(ax));
    // Y is the normal crossed with X, in that order, which keeps the frame right-handed.
    EXPECT_THAT(p2w.getCsYAxis(), IsNearVector(n.crossProduct(ax)));
    EXPECT_THAT(p2w.getCsZAxis(), IsNearVector(n));
    const OdGeMatrix3d w2p = OdGeMatrix3d::worldToPlane(n);
    EXPECT_TRUE((w2p * p2w).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
    EXPECT_THAT(w2p * (OdGePoint3d::kOrigin + n * 3.0), IsNearPoint(OdGePoint3d(0, 0, 3)));
    // World Z as normal: the identity.
    EXPECT_TRUE(
        OdGeMatrix3d::worldToPlane(OdGeVector3d::kZAxis).isEqualTo(OdGeMatrix3d::kIdentity));
    // A negative Z normal: Ax = Wy x (-Z) = -X.
    EXPECT_THAT(OdGeMatrix3d::planeToWorld(-OdGeVector3d::kZAxis).getCsXAxis(),
                IsNearVector(-OdGeVector3d::kXAxis));

    // The plane form also moves the origin.
    const OdGePlane plane(OdGePoint3d(1, 2, 3), n);
    EXPECT_THAT(OdGeMatrix3d::worldToPlane(plane) * OdGePoint3d(1, 2, 3),
                IsNearPoint(OdGePoint3d(0, 0, 0)));
    // Moving the origin must not turn the axes: they follow from the normal alone, as in the form
    // without a point.
    EXPECT_THAT(OdGeMatrix3d::planeToWorld(plane).getCsXAxis(), IsNearVector(ax));
}

TEST(GeMatrix3d, CoordSystemRoundTrip) {
    OdGeMatrix3d m;
    m.setCoordSystem(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1),
                     OdGeVector3d(1, 0, 0));
    OdGePoint3d o;
    OdGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_THAT(o, IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_THAT(x, IsNearVector(OdGeVector3d(0, 1, 0)));
    EXPECT_THAT(z, IsNearVector(OdGeVector3d(1, 0, 0)));
    // One unit along the frame's X, which is world Y, added to the origin (1, 2, 3) gives (1, 3,
    // 3).
    EXPECT_THAT(m * OdGePoint3d(1, 0, 0), IsNearPoint(OdGePoint3d(1, 3, 3)));
}

TEST(GePlane, ConstructionAndQueries) {
    // The normal has length 2 on purpose. The distances below must still be true ones, 8 - 5 = 3
    // and not 6, so the plane has to work with a unit normal.
    const OdGePlane p(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 2));
    EXPECT_NEAR(p.signedDistanceTo(OdGePoint3d(3, 3, 8)), 3.0, kEps);
    EXPECT_NEAR(p.signedDistanceTo(OdGePoint3d(3, 3, 1)), -4.0, kEps);
    EXPECT_TRUE(p.isOn(OdGePoint3d(100, -4, 5)));
    EXPECT_THAT(p.closestPointTo(OdGePoint3d(1, 2, 9)), IsNearPoint(OdGePoint3d(1, 2, 5)));
    double a, b, c, d;
    p.getCoefficients(a, b, c, d);
    EXPECT_NEAR(c, 1.0, kEps);
    EXPECT_NEAR(d, -5.0, kEps);
    // 2z - 10 = 0 is the plane z = 5 again, written with coefficients that are not normalised.
    const OdGePlane q(0, 0, 2, -10);
    EXPECT_TRUE(q.isCoplanarTo(p));

    OdGePoint3d u, o, v;
    // The second point is the origin of the plane. The third, (1, 3, 0), is not square to the
    // first, yet v comes back as (0, 1, 0), at a right angle to u and of unit length.
    const OdGePlane three(OdGePoint3d(2, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 3, 0));
    three.get(u, o, v);
    EXPECT_THAT(three.normal(), IsNearVector(OdGeVector3d::kZAxis));
    EXPECT_THAT(u, IsNearPoint(OdGePoint3d(1, 0, 0)));
    EXPECT_THAT(v, IsNearPoint(OdGePoint3d(0, 1, 0)));

    OdGePoint3d hit;
    // Following (1, 0, 1) from the origin reaches z = 5 after five steps, at x = 5. The direction
    // (1, 0, 0) below runs along the plane and never meets it, so that call returns false.
    EXPECT_TRUE(p.project(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1), hit));
    EXPECT_THAT(hit, IsNearPoint(OdGePoint3d(5, 0, 5)));
    EXPECT_FALSE(p.project(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), hit));
    EXPECT_TRUE(OdGePlane::kXYPlane.isKindOf(OdGe::kPlanarEnt));
    EXPECT_EQ(OdGePlane::kXYPlane.type(), OdGe::kPlane);
}

TEST(GeExtents3d, InvalidUntilFilledAndTransformed) {
    OdGeExtents3d e;
    EXPECT_FALSE(e.isValidExtents());
    // An empty box is stored inside out, with the minimum far above the maximum. The first point
    // added then replaces both bounds, and no separate flag is needed.
    EXPECT_EQ(e.minPoint().x, 1e20);
    EXPECT_EQ(e.maxPoint().x, -1e20);
    e.addPoint(OdGePoint3d(1, 2, 3)).addPoint(OdGePoint3d(-1, 0, 4));
    EXPECT_TRUE(e.isValidExtents());
    EXPECT_THAT(e.minPoint(), IsNearPoint(OdGePoint3d(-1, 0, 3)));
    EXPECT_THAT(e.maxPoint(), IsNearPoint(OdGePoint3d(1, 2, 4)));
    // A quarter turn sends (x, y) to (-y, x), so the old y range 0 to 2 becomes x from -2 to 0 and
    // the old x range -1 to 1 becomes y. The box stays aligned with the axes.
    e.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis));
    EXPECT_THAT(e.minPoint(), IsNearPoint(OdGePoint3d(-2, -1, 3)));
    EXPECT_THAT(e.maxPoint(), IsNearPoint(OdGePoint3d(0, 1, 4)));
    EXPECT_TRUE(e.contains(OdGePoint3d(-1, 0, 3.5)));
    EXPECT_TRUE(e.isDisjoint(OdGeExtents3d(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6))));
}

TEST(GeInterval, BoundsAndContainment) {
    // Bounds given in the wrong order are swapped, so the lower one is 1.
    OdGeInterval i(2.0, 1.0);
    EXPECT_EQ(i.lowerBound(), 1.0);
    EXPECT_EQ(i.length(), 1.0);
    // Containment allows a small tolerance at the ends: 1e-13 beyond the bound still counts as
    // inside, 1e-9 does not.
    EXPECT_TRUE(i.contains(2.0 + 1e-13));
    EXPECT_FALSE(i.contains(2.0 + 1e-9));
    // The flag true makes 0 the lower bound and leaves the top open.
    OdGeInterval below(true, 0.0);
    EXPECT_TRUE(below.isBoundedBelow());
    EXPECT_FALSE(below.isBounded());
    EXPECT_TRUE(below.contains(1e30));
    // -1 marks an interval with no finite length; test isBounded before calculating with it.
    EXPECT_EQ(below.length(), -1.0);
}

TEST(GePoint2d, Basics) {
    OdGePoint2d p(1, 0);
    p.rotateBy(std::numbers::pi / 2);
    EXPECT_NEAR(p.x, 0, kEps);
    EXPECT_NEAR(p.y, 1, kEps);
    // Angles run from 0 to 2 * pi, so straight down is 3 * pi/2, not -pi/2.
    EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * std::numbers::pi / 2, kEps);
    EXPECT_DOUBLE_EQ(OdGeVector2d(1, 0).crossProduct(OdGeVector2d(0, 1)), 1.0);
}

}  // namespace
