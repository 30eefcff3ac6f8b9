// Fillet arcs between circles, arcs and lines.
#include <cmath>
#include <numbers>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <plinthos/fillet_arcs.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_ray.h>
#include <sdk/ge/line3d.h>

#include <geometry_matchers.h>

#include "fillet_checks.h"

namespace {

using namespace filletcheck;
using std::numbers::pi;

class FilletArcsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // Straight curves take part extended by 5 x VIEWSIZE.
        hostsim::setVariable(L"VIEWSIZE", 10.0);
    }
};

TEST_F(FilletArcsTest, CircleCircleSidesAndReferencePick) {
    struct Case {
        const char* name;
        OdGeCircArc3d c1;
        OdGePoint3d pick1;
        OdGeCircArc3d c2;
        OdGePoint3d pick2;
        double radius;
        OdGePoint3d center;
    };
    const double lens = std::sqrt(7.0);
    const Case cases[] = {
        // Apart, each pick outside the other circle: both grow; the larger circle's pick
        // chooses between the centres above and below.
        {"apart: the larger circle's pick",
         circle(0, 0, 2),
         {0, -2, 0},
         circle(10, 0, 3),
         {10, 3, 0},
         4,
         {4.35, std::sqrt(36 - 4.35 * 4.35), 0}},
        {"apart, equal radii: pick1",
         circle(0, 0, 2),
         {0, -2, 0},
         circle(10, 0, 2),
         {10, 2, 0},
         4,
         {5, -std::sqrt(11.0), 0}},
        // A small circle inside a large one: the large shrinks, the small grows; pick1 decides.
        {"small inside large",
         circle(0, 0, 10),
         {0, -10, 0},
         circle(3, 0, 2),
         {3, -2, 0},
         3,
         {5.5, -std::sqrt(49 - 5.5 * 5.5), 0}},
        // Overlapping, both picks in the lens: both shrink.
        {"both picks in the lens",
         circle(0, 0, 5),
         {5, 0.5, 0},
         circle(6, 0, 5),
         {1, 0.5, 0},
         1,
         {3, lens, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fillet f = circleCircle(&c.c1, c.pick1, &c.c2, c.pick2, c.radius);
        expectFilletInvariants(f, c.c1, c.c2, c.radius);
        EXPECT_THAT(f.center, IsNearPoint(c.center, 1e-9));
    }
}

TEST_F(FilletArcsTest, CircleCircleRefusals) {
    const OdGeCircArc3d a = circle(0, 0, 5);
    const OdGeCircArc3d b = circle(6, 0, 3);
    // Both picks in the lens with a radius not below the smaller circle's: nothing left.
    EXPECT_EQ(circleCircle(&a, OdGePoint3d(5, 0.5, 0), &b, OdGePoint3d(1, 0.5, 0), 3.0).status,
              RTREJ);
    // Circles far apart for a small radius: the offsets do not meet.
    const OdGeCircArc3d far = circle(30, 0, 3);
    EXPECT_EQ(circleCircle(&a, OdGePoint3d(5, 0, 0), &far, OdGePoint3d(27, 0, 0), 1.0).status,
              RTREJ);
    EXPECT_EQ(circleCircle(&a, OdGePoint3d(), static_cast<const OdGeCircArc3d*>(nullptr),
                           OdGePoint3d(), 1.0)
                  .status,
              RTERROR);
}

TEST_F(FilletArcsTest, ConcentricCirclesADiameterApartTouchNearThePick) {
    // A ring 4 wide and a fillet of radius 2: every angle fits; the outer circle's pick
    // chooses. The touches lie in line with the centre, and the directions still follow the
    // arc counter-clockwise in the circles' plane.
    const OdGeCircArc3d inner = circle(0, 0, 2);
    const OdGeCircArc3d outer = circle(0, 0, 6);
    const Fillet f = circleCircle(&inner, OdGePoint3d(2, 0, 0), &outer, OdGePoint3d(0, 6, 0), 2.0);
    expectFilletInvariants(f, inner, outer, 2.0);
    EXPECT_THAT(f.center, IsNearPoint(OdGePoint3d(0, 4, 0)));
    EXPECT_THAT(f.tan1, IsNearPoint(OdGePoint3d(0, 2, 0)));
    EXPECT_THAT(f.tan2, IsNearPoint(OdGePoint3d(0, 6, 0)));
    EXPECT_THAT(f.dir1, IsNearVector(OdGeVector3d(1, 0, 0)));
    EXPECT_THAT(f.dir2, IsNearVector(OdGeVector3d(-1, 0, 0)));
}

TEST_F(FilletArcsTest, CircleLineCentreMovesToTheCirclePicksSide) {
    // The line y = -1 cuts the circle; picked above or below it, the fillet lies there.
    const OdGeCircArc3d c = circle(0, 0, 2);
    const OdGeLineSeg3d line(OdGePoint3d(-10, -1, 0), OdGePoint3d(10, -1, 0));
    const OdGeLineSeg3d reversed(OdGePoint3d(10, -1, 0), OdGePoint3d(-10, -1, 0));
    struct Case {
        OdGePoint3d pick1;
        const OdGeLineSeg3d* line;
        OdGePoint3d center;
    };
    for (const Case& k :
         {Case{{0, 2, 0}, &line, {3, 0, 0}}, Case{{0, -2, 0}, &line, {std::sqrt(5.0), -2, 0}},
          Case{{0, 2, 0}, &reversed, {3, 0, 0}},
          Case{{0, -2, 0}, &reversed, {std::sqrt(5.0), -2, 0}}}) {
        const Fillet f = circleLine(&c, k.pick1, k.line, OdGePoint3d(3, -1, 0), 1.0);
        expectFilletInvariants(f, c, *k.line, 1.0);
        EXPECT_THAT(f.center, IsNearPoint(k.center)) << k.pick1.y;
    }
}

TEST_F(FilletArcsTest, CircleLineWithTheCircleShrunkToItsCentre) {
    // The radius of the circle and the line's pick inside it: the offset circle is the
    // centre itself, which the moved line passes through.
    const OdGeCircArc3d c = circle(0, 0, 2);
    const OdGeLineSeg3d tangent(OdGePoint3d(-10, -2, 0), OdGePoint3d(10, -2, 0));
    const Fillet f = circleLine(&c, OdGePoint3d(0, 2, 0), &tangent, OdGePoint3d(0.5, -1.9, 0), 2.0);
    expectFilletInvariants(f, c, tangent, 2.0);
    EXPECT_THAT(f.center, IsNearPoint(OdGePoint3d(0, 0, 0)));
    // A larger radius leaves nothing of the circle.
    EXPECT_EQ(circleLine(&c, OdGePoint3d(0, 2, 0), &tangent, OdGePoint3d(0.5, -1.9, 0), 2.5).status,
              RTREJ);
    // A line too far for the radius.
    const OdGeLineSeg3d far(OdGePoint3d(-10, -9, 0), OdGePoint3d(10, -9, 0));
    EXPECT_EQ(circleLine(&c, OdGePoint3d(0, -2, 0), &far, OdGePoint3d(0, -9, 0), 1.0).status,
              RTREJ);
}

TEST_F(FilletArcsTest, DatabaseArcsTakePartWholeAndLinesExtended) {
    // The upper half of a circle and a short line below it: the fillet touches the arc's
    // circle on its lower half and the line beyond its end.
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 2.0, 0.0, pi);
    const OdDbLine line(OdGePoint3d(-1, -4, 0), OdGePoint3d(1, -4, 0));
    const OdGeCircArc3d whole = circle(0, 0, 2);
    const OdGeLine3d infinite(OdGePoint3d(0, -4, 0), OdGeVector3d::kXAxis);
    const Fillet f = circleLine(&arc, OdGePoint3d(0, -2, 0), &line, OdGePoint3d(3, -4, 0), 1.5);
    expectFilletInvariants(f, whole, infinite, 1.5);
    EXPECT_LT(f.tan1.y, 0.0);
    EXPECT_GT(f.tan2.x, 1.0);
    // Rays and construction lines act through their extension the same way.
    OdDbRay ray;
    ray.setBasePoint(OdGePoint3d(5, -4, 0));
    ray.setUnitDir(OdGeVector3d::kXAxis);
    OdDbXline xline;
    xline.setBasePoint(OdGePoint3d(5, -4, 0));
    xline.setUnitDir(-OdGeVector3d::kXAxis);
    for (const OdDbCurve* straight :
         {static_cast<const OdDbCurve*>(&ray), static_cast<const OdDbCurve*>(&xline)}) {
        const Fillet g =
            circleLine(&arc, OdGePoint3d(0, -2, 0), straight, OdGePoint3d(3, -4, 0), 1.5);
        expectFilletInvariants(g, whole, infinite, 1.5);
        EXPECT_THAT(g.center, IsNearPoint(f.center));
    }
    // Two database circles through the geometry solver.
    const OdDbCircle small(OdGePoint3d(0, 0, 0), 2.0);
    const OdDbCircle large(OdGePoint3d(10, 0, 0), 3.0);
    const Fillet h = circleCircle(&arc, OdGePoint3d(0, -2, 0), &large, OdGePoint3d(10, 3, 0), 4.0);
    expectFilletInvariants(h, whole, circle(10, 0, 3), 4.0);
    EXPECT_THAT(h.center, IsNearPoint(OdGePoint3d(4.35, std::sqrt(36 - 4.35 * 4.35), 0)));
    EXPECT_EQ(circleCircle(&small, OdGePoint3d(0, -2, 0), &large, OdGePoint3d(10, 3, 0), 4.0)
                  .center.distanceTo(h.center),
              0.0);
}

TEST_F(FilletArcsTest, DatabaseOverloadsRefuseOtherCurves) {
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 2.0, 0.0, pi);
    const OdDbCircle other(OdGePoint3d(10, 0, 0), 3.0);
    const OdDbLine line(OdGePoint3d(-1, -4, 0), OdGePoint3d(1, -4, 0));
    const OdGePoint3d p;
    EXPECT_EQ(circleCircle(&line, p, &arc, p, 1.0).status, RTREJ);
    EXPECT_EQ(circleLine(&arc, p, &other, p, 1.0).status, RTREJ);
    EXPECT_EQ(circleLine(&line, p, &line, p, 1.0).status, RTREJ);
    EXPECT_EQ(circleLine(static_cast<const OdDbCurve*>(nullptr), p, &line, p, 1.0).status, RTERROR);
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_EQ(circleLine(&arc, p, &line, p, 1.0).status, RTERROR);
    EXPECT_EQ(circleCircle(&arc, p, &other, p, 1.0).status, RTERROR);
}

}  // namespace
