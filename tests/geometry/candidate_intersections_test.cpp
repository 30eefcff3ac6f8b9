// Choosing among intersections, intersections with the first curve extended by rays, and
// the leaf entities of nested block references.
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <plinthos/candidate_intersections.h>
#include <plinthos/curve_conversion.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_spline.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/line_seg3d.h>

#include <geometry_matchers.h>

#include "geometry/extended_intersection.h"

namespace {

using CandidateIntersectionsTest = HostTest;
using std::numbers::pi;

OdGeCircArc3d circle(double x, double y, double r) {
    return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

// The two crossings of the curves, the upper one first.
std::pair<OdGePoint3d, OdGePoint3d> crossings(const OdGeCurve3d& a, const OdGeCurve3d& b) {
    const OdGeCurveCurveInt3d cut(a, b);
    EXPECT_EQ(cut.numIntPoints(), 2);
    OdGePoint3d upper = cut.intPoint(0);
    OdGePoint3d lower = cut.intPoint(1);
    if (upper.y < lower.y) {
        std::swap(upper, lower);
    }
    return {upper, lower};
}

OdArray<OdGePoint3d> points(std::initializer_list<OdGePoint3d> list) {
    OdArray<OdGePoint3d> result;
    for (const OdGePoint3d& p : list) {
        result.append(p);
    }
    return result;
}

TEST_F(CandidateIntersectionsTest, ClosestAlongTheCurveTheShorterWayRound) {
    const OdGeCircArc3d c = circle(0, 0, 1);
    const OdGePoint3d ref(1, 0, 0);
    OdGePoint3d result;
    // Angle 6 lies 0.28 behind the reference across the seam; angle 1 lies 1 ahead.
    ASSERT_EQ(
        wyutads::findColsestPnt(&c, points({c.evalPoint(1.0), c.evalPoint(6.0)}), ref, result),
        RTNORM);
    EXPECT_THAT(result, IsNearPoint(c.evalPoint(6.0)));
    // Equal distances either side: the first.
    ASSERT_EQ(wyutads::findColsestPnt(&c, points({c.evalPoint(2 * pi - 0.5), c.evalPoint(0.5)}),
                                      ref, result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(c.evalPoint(2 * pi - 0.5)));
    EXPECT_EQ(wyutads::findColsestPnt(&c, OdArray<OdGePoint3d>(), ref, result), RTERROR);
    EXPECT_EQ(wyutads::findColsestPnt(nullptr, points({ref}), ref, result), RTERROR);
}

// Two crossing circles, c1 about the origin with radius 5 and c2 about (6, 0); each pick lies
// nearer, along its own circle, to a different crossing, so the crossing chosen tells which
// circle judged.
TEST_F(CandidateIntersectionsTest, CircleCircleChooserTable) {
    struct Case {
        const char* name;
        double r2;
        OdGePoint3d pick1;  // nearer the upper crossing along c1
        OdGePoint3d pick2;  // nearer the lower crossing along c2
        bool in1;           // pick2 inside c1
        bool in2;           // pick1 inside c2
        int judge;
    };
    const Case cases[] = {
        {"both inside: the smaller circle", 3, {5, 1.5, 0}, {4, -1, 0}, true, true, 2},
        {"both inside, equal radii: c1", 5, {4, 3, 0}, {2, -1, 0}, true, true, 1},
        {"pick2 inside c1 only: c1", 3, {2, 4, 0}, {4, -1, 0}, true, false, 1},
        {"pick1 inside c2 only: c2", 3, {5, 1.5, 0}, {6, -2.5, 0}, false, true, 2},
        {"neither: the larger circle", 7, {1, 6, 0}, {7, -8, 0}, false, false, 2},
        {"neither, equal radii: c1", 5, {1, 6, 0}, {6, -6, 0}, false, false, 1},
    };
    const OdGeCircArc3d c1 = circle(0, 0, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OdGeCircArc3d c2 = circle(6, 0, c.r2);
        ASSERT_EQ(c1.isInside(c.pick2), c.in1);
        ASSERT_EQ(c2.isInside(c.pick1), c.in2);
        const auto [upper, lower] = crossings(c1, c2);
        OdGePoint3d result;
        ASSERT_EQ(
            find_circle_circle_IntPnt(&c1, c.pick1, &c2, c.pick2, points({lower, upper}), result),
            RTNORM);
        EXPECT_THAT(result, IsNearPoint(c.judge == 1 ? upper : lower));
    }
}

TEST_F(CandidateIntersectionsTest, EllipseChoosers) {
    // An ellipse 4 by 2 about the origin and a circle of radius 2 about (4, 0): they cross
    // above and below the X axis.
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2);
    const OdGeCircArc3d c = circle(4, 0, 2);
    auto [upper, lower] = crossings(e, c);
    const OdArray<OdGePoint3d> candidates = points({lower, upper});
    OdGePoint3d result;
    // pick2 inside the ellipse, pick1 outside the circle: the ellipse judges by pick1.
    ASSERT_EQ(find_ellipse_circle_IntPnt(&e, OdGePoint3d(0, 3, 0), &c, OdGePoint3d(3, -0.5, 0),
                                         candidates, result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(upper));
    // pick1 inside the circle as well: the circle judges by pick2.
    ASSERT_EQ(find_ellipse_circle_IntPnt(&e, OdGePoint3d(3.5, 0.5, 0), &c, OdGePoint3d(3, -0.5, 0),
                                         candidates, result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(lower));

    // Two ellipses: e2 judges only when pick1 lies inside it and pick2 outside e1.
    const OdGeEllipArc3d e2(OdGePoint3d(4, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, 3,
                            1.5);
    std::tie(upper, lower) = crossings(e, e2);
    ASSERT_EQ(find_ellipse_ellipse_IntPnt(&e, OdGePoint3d(3.5, 0.5, 0), &e2, OdGePoint3d(4, -4, 0),
                                          points({upper, lower}), result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(lower));
    ASSERT_EQ(find_ellipse_ellipse_IntPnt(&e, OdGePoint3d(1, 3, 0), &e2, OdGePoint3d(4, -4, 0),
                                          points({lower, upper}), result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(upper));
    EXPECT_EQ(find_ellipse_ellipse_IntPnt(&e, OdGePoint3d(), &e2, OdGePoint3d(),
                                          OdArray<OdGePoint3d>(), result),
              RTERROR);
}

TEST_F(CandidateIntersectionsTest, DatabaseChoosersTakeArcsAsWholeCircles) {
    hostsim::setVariable(L"VIEWSIZE", 10.0);
    // An arc of c1's upper left quarter only: as a whole circle it still judges.
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 5.0, pi / 2, pi);
    const OdDbCircle c2(OdGePoint3d(6, 0, 0), 3.0);
    const OdGeCircArc3d g1 = circle(0, 0, 5);
    const OdGeCircArc3d g2 = circle(6, 0, 3);
    const auto [upper, lower] = crossings(g1, g2);
    OdGePoint3d result;
    ASSERT_EQ(find_circle_circle_IntPnt(&arc, OdGePoint3d(2, 4, 0), &c2, OdGePoint3d(4, -1, 0),
                                        points({lower, upper}), result),
              RTNORM);
    EXPECT_THAT(result, IsNearPoint(upper));

    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbEllipse ellipse;
    const OdArray<OdGePoint3d> one = points({upper});
    EXPECT_EQ(find_circle_circle_IntPnt(&line, OdGePoint3d(), &arc, OdGePoint3d(), one, result),
              RTREJ);
    EXPECT_EQ(
        find_ellipse_circle_IntPnt(&ellipse, OdGePoint3d(), &line, OdGePoint3d(), one, result),
        RTREJ);
    EXPECT_EQ(find_circle_circle_IntPnt(static_cast<const OdDbCurve*>(nullptr), OdGePoint3d(), &arc,
                                        OdGePoint3d(), one, result),
              RTERROR);
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_EQ(
        find_ellipse_ellipse_IntPnt(&ellipse, OdGePoint3d(), &ellipse, OdGePoint3d(), one, result),
        RTERROR);
}

TEST_F(CandidateIntersectionsTest, ExtendedIntersectionPerMode) {
    // A line that reaches the circle only when extended beyond its end.
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    const OdDbCircle target(OdGePoint3d(5, 0, 0), 1.0);
    struct Case {
        OdDb::Intersect mode;
        bool reaches;
    };
    for (const Case& c : {Case{OdDb::kOnBothOperands, false}, Case{OdDb::kExtendThis, true},
                          Case{OdDb::kExtendArg, false}, Case{OdDb::kExtendBoth, true}}) {
        SCOPED_TRACE(c.mode);
        OdArray<OdGePoint3d> found;
        EXPECT_EQ(intersectWithExtended(&line, &target, c.mode, found, 0, 0), eOk);
        if (!c.reaches) {
            EXPECT_TRUE(found.isEmpty());
            continue;
        }
        ASSERT_FALSE(found.isEmpty());
        for (const OdGePoint3d& p : found) {
            EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 0, 0)) || p.isEqualTo(OdGePoint3d(6, 0, 0)))
                << p.x << ", " << p.y;
        }
    }
    // A closed first curve: only its plain intersection, appended after what was there.
    OdArray<OdGePoint3d> found = points({OdGePoint3d(9, 9, 9)});
    EXPECT_EQ(intersectWithExtended(&target, &line, OdDb::kExtendBoth, found, 0, 0), eOk);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_THAT(found[0], IsNearPoint(OdGePoint3d(9, 9, 9)));
    EXPECT_EQ(intersectWithExtended(nullptr, &line, OdDb::kExtendBoth, found, 0, 0), eInvalidInput);
}

TEST_F(CandidateIntersectionsTest, ASplineSecondCurveIsContinuedByRaysToo) {
    // A straight spline from (4, 1) up to (6, 3): the ray back from its start crosses the X
    // axis at (3, 0), on the line's own ray when the line ends at 1, on the line itself when
    // it ends at 3.5.
    OdDbSpline spline;
    OdGePoint3dArray fit =
        points({OdGePoint3d(4, 1, 0), OdGePoint3d(5, 2, 0), OdGePoint3d(6, 3, 0)});
    ASSERT_EQ(spline.setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    for (double end : {1.0, 3.5}) {
        SCOPED_TRACE(end);
        const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(end, 0, 0));
        OdArray<OdGePoint3d> found;
        EXPECT_EQ(intersectWithExtended(&line, &spline, OdDb::kExtendBoth, found, 0, 0), eOk);
        ASSERT_FALSE(found.isEmpty());
        for (const OdGePoint3d& p : found) {
            EXPECT_THAT(p, IsNearPoint(OdGePoint3d(3, 0, 0), 1e-6));
        }
        // Extending the first curve alone leaves the spline's rays out.
        OdArray<OdGePoint3d> firstOnly;
        intersectWithExtended(&line, &spline, OdDb::kExtendThis, firstOnly, 0, 0);
        EXPECT_TRUE(firstOnly.isEmpty());
    }
}

TEST_F(CandidateIntersectionsTest, NestedBlockReferencesGiveTheirLeavesDepthFirst) {
    const OdDbObjectId inner = addBlock(L"Inner");
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), inner);
    append(new OdDbCircle(OdGePoint3d(0, 0, 0), 1.0), inner);
    const OdDbObjectId outer = addBlock(L"Outer");
    append(new OdDbArc(OdGePoint3d(0, 0, 0), 2.0, 0.0, pi), outer);
    append(new OdDbBlockReference(OdGePoint3d(10, 0, 0), inner), outer);
    append(new OdDbLine(OdGePoint3d(0, 5, 0), OdGePoint3d(1, 5, 0)), outer);
    const OdDbBlockReference top(OdGePoint3d(0, 100, 0), outer);

    struct Leaves {
        OdArray<void*> items;
        ~Leaves() { wyutads::releaseOddbVoidPtrArray(items); }
    } list;
    OdArray<void*>& leaves = list.items;
    leaves.append(nullptr);  // kept in front
    wyutads::explodeBlockReferenceToSubEntsArray(&top, leaves);
    ASSERT_EQ(leaves.size(), 5u);
    EXPECT_EQ(leaves[0], nullptr);
    const OdRxClass* kinds[] = {OdDbArc::desc(), OdDbLine::desc(), OdDbCircle::desc(),
                                OdDbLine::desc()};
    for (unsigned i = 1; i < leaves.size(); ++i) {
        const auto* entity = static_cast<OdDbEntity*>(static_cast<OdDbObject*>(leaves[i]));
        EXPECT_EQ(entity->isA(), kinds[i - 1]) << i;
        EXPECT_FALSE(entity->isDatabaseResident());
    }
    // Both transforms apply to the inner block's entities.
    EXPECT_THAT(static_cast<OdDbCircle*>(static_cast<OdDbObject*>(leaves[3]))->center(),
                IsNearPoint(OdGePoint3d(10, 100, 0)));
    wyutads::releaseOddbVoidPtrArray(leaves);

    // Not a block reference: nothing.
    const OdDbLine line;
    wyutads::explodeBlockReferenceToSubEntsArray(&line, leaves);
    wyutads::explodeBlockReferenceToSubEntsArray(nullptr, leaves);
    EXPECT_TRUE(leaves.isEmpty());
}

}  // namespace
