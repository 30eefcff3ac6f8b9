// Offset planes and sides, sampled offsets and the local pieces of ellipses and splines.
#include <cmath>
#include <memory>
#include <numbers>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/point_on_curve3d.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveOffsetsTest = HostTest;

// Releases the geometry curves (or database objects) of an offset list, whatever the test's
// way out.
struct GeList {
    // The entries are untyped, so the list type decides how they are released: geometry curves
    // belong here, database objects in DbList. Whatever a test appends, including its own
    // placeholder, is released too, so it must not be owned elsewhere.
    OdArray<void*> items;
    ~GeList() { wyutads::releaseOdGeVoidPtrArray(items); }
};
struct DbList {
    OdArray<void*> items;
    ~DbList() { wyutads::releaseOddbVoidPtrArray(items); }
};

// Every sample of the offset lies at |dist| from the source, on the side given by the sign
// of (planeNormal x d) . (offset point - source point) at its foot point.
void expectOffsetAt(const OdGeCurve3d& offset, const OdGeCurve3d& source,
                    const OdGeVector3d& planeNormal, double dist, double leftSign, double tol) {
    OdGePoint3dArray samples;
    offset.getSamplePoints(41, samples);
    // Without this, an offset that yields no samples would skip the loop and pass.
    ASSERT_GT(samples.size(), 2u);
    for (const OdGePoint3d& p : samples) {
        OdGePointOnCurve3d foot;
        source.getClosestPointTo(p, foot);
        EXPECT_NEAR(p.distanceTo(foot.point()), std::fabs(dist), tol) << p.x << ", " << p.y;
        OdGeVector3dArray derivs;
        // Asks for one derivative, so derivs[0] is the tangent at the foot point. The closest
        // point is searched again for each sample because offset and source do not share
        // parameters.
        source.evalPoint(foot.parameter(), 1, derivs);
        // Positive means left of the source's direction, seen with the normal pointing at the
        // viewer. For a source along X and normal Z the cross product is Y, so an offset point at
        // y = -1 gives a negative side and needs leftSign -1.
        const double side = planeNormal.crossProduct(derivs[0]).dotProduct(p - foot.point());
        EXPECT_GT(side * leftSign, 0.0) << p.x << ", " << p.y;
    }
}

// Seven points of a sine curve, all at z = 0. The curve has to stay planar, since the offsets
// refuse one that does not lie in a plane square to the given normal.
OdGeNurbCurve3d wave() {
    OdGePoint3dArray fit;
    for (int i = 0; i <= 6; ++i) {
        fit.append(OdGePoint3d(i, std::sin(i * 0.8), 0));
    }
    return OdGeNurbCurve3d(fit, OdGeVector3d(1, 0.5, 0), OdGeVector3d(1, 0, 0));
}

TEST_F(CurveOffsetsTest, OffsetInfoGivesTheNormalOfThePlaneTowardsTheOtherPoint) {
    // Along X through the origin: the normal flips with the side of the other point, and
    // the side factor stays -1 (the solvers scale the radius by it).
    const OdGeLineSeg3d line(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    const OdDbLine dbLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    struct Case {
        OdGePoint3d other;
        OdGeVector3d normal;
    };
    for (const Case& c :
         {Case{{1, 1, 0}, OdGeVector3d::kZAxis}, Case{{1, -1, 0}, -OdGeVector3d::kZAxis},
          Case{{-3, 0, 2}, -OdGeVector3d::kYAxis}}) {
        OdGeVector3d normal;
        double side = 0.0;
        // The normal is (pt - other) x d made unit length. For other = (1, 1, 0) that is (-1, -1,
        // 0) x (1, 0, 0) = +Z; for (-3, 0, 2) it is (3, 0, -2) x (1, 0, 0), along -Y, the share
        // along the line dropping out.
        ASSERT_EQ(getCurveOffsetInfor(&line, OdGePoint3d(0, 0, 0), c.other, normal, side), RTNORM);
        EXPECT_THAT(normal, IsNearVector(c.normal));
        EXPECT_EQ(side, -1.0);
        ASSERT_EQ(getCurveOffsetInfor(&dbLine, OdGePoint3d(0, 0, 0), c.other, normal, side),
                  RTNORM);
        EXPECT_THAT(normal, IsNearVector(c.normal));
        EXPECT_EQ(side, -1.0);
    }
    // On a circle the normal follows (pt - other) x d as well.
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    OdGeVector3d normal;
    double side = 0.0;
    ASSERT_EQ(
        getCurveOffsetInfor(&circle, OdGePoint3d(2, 0, 0), OdGePoint3d(5, 0, 0), normal, side),
        RTNORM);
    // Here pt - other is (-3, 0, 0) and the tangent at (2, 0) points along +Y, so the product
    // points along -Z.
    EXPECT_THAT(normal, IsNearVector(-OdGeVector3d::kZAxis));
}

TEST_F(CurveOffsetsTest, OffsetInfoRefusesAnUndefinedPlane) {
    const OdGeLineSeg3d line(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    const OdDbLine dbLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    OdGeVector3d normal(7, 7, 7);
    double side = 0.0;
    // The other point on the tangent line, or on the point itself: no plane.
    for (const OdGePoint3d& other : {OdGePoint3d(3, 0, 0), OdGePoint3d(0, 0, 0)}) {
        // Both points make the cross product zero: the first gives a vector parallel to the
        // tangent, the second a zero vector.
        EXPECT_EQ(getCurveOffsetInfor(&line, OdGePoint3d(0, 0, 0), other, normal, side), RTERROR);
        EXPECT_EQ(getCurveOffsetInfor(&dbLine, OdGePoint3d(0, 0, 0), other, normal, side), RTERROR);
    }
    // A point off the database curve has no derivative.
    EXPECT_EQ(
        getCurveOffsetInfor(&dbLine, OdGePoint3d(0, 1, 0), OdGePoint3d(0, 3, 0), normal, side),
        RTERROR);
    // The cast picks the database overload, as a bare nullptr would fit the geometry one just as
    // well.
    EXPECT_EQ(getCurveOffsetInfor(static_cast<const OdDbCurve*>(nullptr), OdGePoint3d(),
                                  OdGePoint3d(0, 3, 0), normal, side),
              RTERROR);
}

TEST_F(CurveOffsetsTest, EllipticalArcOffsetsToTheLeftAfterWhatTheListHolds) {
    // The smallest radius of curvature of this ellipse is 2 * 2 / 4 = 1, at the ends of the major
    // axis. The inward offset of 0.5 stays below it and so does not fold over itself.
    const OdGeEllipArc3d arc(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2,
                             0.3, 4.0);
    GeList list;
    auto* existing = new OdGeLineSeg3d;
    list.items.append(existing);
    for (double dist : {0.5, -0.75}) {
        // The distance comes before the normal here, and a positive one goes left. The NURBS
        // overload takes the normal first and sends a positive distance to the right, so the two
        // calls are not interchangeable.
        getTrimmedOffset(&arc, dist, OdGeVector3d::kZAxis, list.items, OdGeContext::gTol);
        // Stops the test if nothing was appended, before the last entry is taken for the offset.
        ASSERT_EQ(list.items.last() == existing, false);
        const auto* offset = static_cast<const OdGeCurve3d*>(list.items.last());
        ASSERT_TRUE(offset->isKindOf(OdGe::kNurbCurve3d));
        expectOffsetAt(*offset, arc, OdGeVector3d::kZAxis, dist, dist > 0 ? 1.0 : -1.0, 1e-3);
    }
    // The other normal turns the side round.
    getTrimmedOffset(&arc, 0.5, -OdGeVector3d::kZAxis, list.items, OdGeContext::gTol);
    // Measured against +Z although the offset was made with -Z, so the left of the call shows up
    // as the right, -1.
    expectOffsetAt(*static_cast<const OdGeCurve3d*>(list.items.last()), arc, OdGeVector3d::kZAxis,
                   0.5, -1.0, 1e-3);
    // The existing entry, two offsets from the loop and one with the reversed normal.
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0], existing);

    // A normal out of the arc's plane, or no arc: nothing.
    getTrimmedOffset(&arc, 0.5, OdGeVector3d::kXAxis, list.items, OdGeContext::gTol);
    getTrimmedOffset(static_cast<const OdGeEllipArc3d*>(nullptr), 0.5, OdGeVector3d::kZAxis,
                     list.items, OdGeContext::gTol);
    EXPECT_EQ(list.items.size(), 4u);
}

TEST_F(CurveOffsetsTest, ALargeEllipseTakesABoundedNumberOfSamples) {
    // The sampling tolerance is absolute: at this size it would ask for tens of thousands of
    // samples. The offset stays at its distance all the same.
    const OdGeEllipArc3d large(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                               1e5, 5e4);
    GeList list;
    getTrimmedOffset(&large, 100.0, OdGeVector3d::kZAxis, list.items, OdGeContext::gTol);
    ASSERT_EQ(list.items.size(), 1u);
    const auto* offset = static_cast<const OdGeNurbCurve3d*>(list.items[0]);
    // The two bounds belong together: the upper one limits the cost, the lower one rules out an
    // offset too coarse to follow the ellipse.
    EXPECT_LE(offset->numFitPoints(), 2000);
    EXPECT_GT(offset->numFitPoints(), 100);
    // The tolerance of 0.1 is a thousandth of the distance, wider than for the small arcs because
    // the number of samples is bounded.
    expectOffsetAt(*offset, large, OdGeVector3d::kZAxis, 100.0, 1.0, 0.1);
}

TEST_F(CurveOffsetsTest, NurbsOffsetsToTheRight) {
    const OdGeNurbCurve3d curve = wave();
    GeList list;
    list.items.append(nullptr);  // kept in front
    ASSERT_EQ(getTrimmedOffset(&curve, OdGeVector3d::kZAxis, 0.25, list.items, OdGeContext::gTol),
              eOk);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0], nullptr);
    // A positive distance goes to the right of the curve's direction, hence leftSign -1.
    expectOffsetAt(*static_cast<const OdGeCurve3d*>(list.items[1]), curve, OdGeVector3d::kZAxis,
                   0.25, -1.0, 1e-4);
}

TEST_F(CurveOffsetsTest, StraightNurbsOffsetsToATwoPointFit) {
    // A straight curve lies in many planes and has no normal of its own, so the one passed in has
    // to settle the side.
    const OdGeNurbCurve3d straight(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)));
    GeList list;
    ASSERT_EQ(getTrimmedOffset(&straight, OdGeVector3d::kZAxis, 1.0, list.items, OdGeContext::gTol),
              eOk);
    ASSERT_EQ(list.items.size(), 1u);
    const auto* offset = static_cast<const OdGeNurbCurve3d*>(list.items[0]);
    OdGePoint3dArray fit;
    OdGeTol fitTol;
    bool tangents = false;
    OdGeVector3d start;
    OdGeVector3d end;
    // Fit data is available only from a curve that was built from fit points, so this also shows
    // how the offset was made.
    ASSERT_TRUE(offset->getFitData(fit, fitTol, tangents, start, end));
    ASSERT_EQ(fit.size(), 2u);
    // To the right of +X, with Z towards the viewer, is -Y, so the distance of 1 moves both ends
    // to y = -1.
    EXPECT_THAT(fit[0], IsNearPoint(OdGePoint3d(0, -1, 0)));
    EXPECT_THAT(fit[1], IsNearPoint(OdGePoint3d(4, -1, 0)));
    // Only the direction of the end tangents is checked; their length is left open.
    EXPECT_TRUE(start.isCodirectionalTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(end.isCodirectionalTo(OdGeVector3d::kXAxis));
}

TEST_F(CurveOffsetsTest, NurbsOffsetFailures) {
    const OdGeNurbCurve3d curve = wave();
    OdGePoint3dArray fit;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 0, 3),
                                 OdGePoint3d(3, -1, 0)}) {
        fit.append(p);
    }
    // The four points do not share a plane: the determinant of the last three, taken from the
    // origin, is 10 and not 0.
    const OdGeNurbCurve3d twisted(fit);
    GeList list;
    EXPECT_EQ(getTrimmedOffset(static_cast<const OdGeNurbCurve3d*>(nullptr), OdGeVector3d::kZAxis,
                               1.0, list.items, OdGeContext::gTol),
              eInvalidInput);
    EXPECT_EQ(getTrimmedOffset(&twisted, OdGeVector3d::kZAxis, 1.0, list.items, OdGeContext::gTol),
              eNonPlanarEntity);
    // The wave is planar, but in the XY plane. A normal that does not fit the curve's plane gives
    // the same code as a curve without a plane.
    EXPECT_EQ(getTrimmedOffset(&curve, OdGeVector3d::kXAxis, 1.0, list.items, OdGeContext::gTol),
              eNonPlanarEntity);
    EXPECT_TRUE(list.items.isEmpty());
}

TEST_F(CurveOffsetsTest, DatabaseEllipseAndSplineOffsetToTheRightAsSplines) {
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0),
                              0.5);
    OdDbSpline spline;
    ASSERT_EQ(spline.setFromGeCurve(wave()), eOk);
    DbList list;
    // For a database ellipse a positive distance goes right, the opposite of the geometry arc
    // overload. This ellipse runs counterclockwise, so 0.4 to the right lies outside it.
    ASSERT_EQ(getOffsetCurvesGivenPlaneNormal(&ellipse, OdGeVector3d::kZAxis, 0.4, list.items,
                                              OdGeContext::gTol),
              eOk);
    ASSERT_EQ(getOffsetCurvesGivenPlaneNormal(&spline, OdGeVector3d::kZAxis, -0.3, list.items,
                                              OdGeContext::gTol),
              eOk);
    ASSERT_EQ(list.items.size(), 2u);
    // The same ellipse as geometry, minor radius 3 * 0.5 = 1.5, because expectOffsetAt measures
    // against a geometry curve.
    const OdGeEllipArc3d geEllipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                   3, 1.5);
    const struct {
        const OdGeCurve3d& source;
        double dist;
    } expected[] = {{geEllipse, 0.4}, {spline.geCurve(), -0.3}};
    for (unsigned i = 0; i < 2; ++i) {
        // The entries are untyped, so the kind is asked through the base class before the cast to
        // a spline.
        auto* object = static_cast<OdDbObject*>(list.items[i]);
        ASSERT_TRUE(object->isKindOf(OdDbSpline::desc()));
        // The result belongs to no database, so the caller has to free it; here DbList does.
        EXPECT_FALSE(object->isDatabaseResident());
        expectOffsetAt(static_cast<OdDbSpline*>(object)->geCurve(), expected[i].source,
                       OdGeVector3d::kZAxis, expected[i].dist, expected[i].dist > 0 ? -1.0 : 1.0,
                       1e-3);
    }
}

TEST_F(CurveOffsetsTest, DatabaseOffsetFailures) {
    OdDbSpline twisted;
    OdGePoint3dArray fit;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 0, 3),
                                 OdGePoint3d(3, -1, 0)}) {
        fit.append(p);
    }
    ASSERT_EQ(twisted.setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    const OdDbSpline empty;
    const OdDbEllipse ellipse;
    DbList list;
    EXPECT_EQ(getOffsetCurvesGivenPlaneNormal(&twisted, OdGeVector3d::kZAxis, 1.0, list.items,
                                              OdGeContext::gTol),
              eNonPlanarEntity);
    EXPECT_EQ(getOffsetCurvesGivenPlaneNormal(&empty, OdGeVector3d::kZAxis, 1.0, list.items,
                                              OdGeContext::gTol),
              eDegenerateGeometry);  // the spline's own getNurbsData code
    // A normal out of the ellipse's plane is reported as eInvalidInput, whereas the twisted spline
    // above gives eNonPlanarEntity. Callers telling the two apart depend on this.
    EXPECT_EQ(getOffsetCurvesGivenPlaneNormal(&ellipse, OdGeVector3d::kXAxis, 1.0, list.items,
                                              OdGeContext::gTol),
              eInvalidInput);
    EXPECT_EQ(
        getOffsetCurvesGivenPlaneNormal(static_cast<const OdDbEllipse*>(nullptr),
                                        OdGeVector3d::kZAxis, 1.0, list.items, OdGeContext::gTol),
        eInvalidInput);
    // None of the refusals may leave a partial result behind.
    EXPECT_TRUE(list.items.isEmpty());
}

TEST_F(CurveOffsetsTest, SubEllipseIsTheHalfHoldingThePick) {
    // Finding the pick on the ellipse depends on VIEWSIZE, so the test sets a known value first
    // and makes it unreadable only at the end.
    hostsim::setVariable(L"VIEWSIZE", 10.0);
    // An elliptical arc: the database half keeps its kind, the geometry one comes of the
    // whole ellipse.
    const OdDbEllipse ellipse(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0),
                              0.5, 0.2, 5.0);
    // The pick's parameter and the half expected for it. The halves split at 0 and pi whatever the
    // arc's own limits are: a pick at 1.0 gives 0 to pi although the arc starts at 0.2. A pick
    // exactly at pi belongs to the first half.
    struct Case {
        double param;
        double start;
        double end;
    };
    for (const Case& c :
         {Case{1.0, 0.0, std::numbers::pi}, Case{4.0, std::numbers::pi, 2 * std::numbers::pi},
          Case{std::numbers::pi, 0.0, std::numbers::pi}}) {
        const OdGePoint3d pick = pointAt(ellipse, c.param);
        OdDbEllipse* half = nullptr;
        ASSERT_EQ(getSubEllipse(&ellipse, pick, half), eOk) << c.param;
        // The caller owns the returned half; taking it over at once keeps a later failed check
        // from leaking it.
        std::unique_ptr<OdDbEllipse> owned(half);
        EXPECT_NEAR(half->startAngle(), c.start, 1e-12) << c.param;
        // An arc's end angle is kept within one turn.
        EXPECT_NEAR(std::remainder(half->endAngle() - c.end, 2 * std::numbers::pi), 0.0, 1e-12)
            << c.param;
        EXPECT_THAT(half->center(), IsNearPoint(ellipse.center()));

        OdGeEllipArc3d* geHalf = nullptr;
        ASSERT_EQ(getSubEllipse(&ellipse, pick, geHalf), eOk) << c.param;
        std::unique_ptr<OdGeEllipArc3d> geOwned(geHalf);
        EXPECT_NEAR(geHalf->startAng(), c.start, 1e-12) << c.param;
        // The geometry half keeps 2 pi as its end, so it is compared directly, without the
        // reduction to one turn used above.
        EXPECT_NEAR(geHalf->endAng(), c.end, 1e-12) << c.param;
        EXPECT_NEAR(geHalf->majorRadius(), 2.0, 1e-12);
    }
    OdDbEllipse* half = nullptr;
    EXPECT_EQ(getSubEllipse(&ellipse, OdGePoint3d(9, 9, 0), half), eInvalidInput);
    EXPECT_EQ(half, nullptr);
    hostsim::makeUnreadable(L"VIEWSIZE");
    OdGeEllipArc3d* geHalf = nullptr;
    // The same pick succeeded in the loop, so only the unreadable variable can cause this refusal.
    EXPECT_EQ(getSubEllipse(&ellipse, pointAt(ellipse, 1.0), geHalf), eInvalidInput);
}

// A cubic through seven points: distinct knots at the fit parameters.
OdDbSpline* fitSpline(bool closed) {
    OdGePoint3dArray fit;
    const double ys[] = {0, 1, 0, -1, 0, 1, 0};
    for (int i = 0; i < 7; ++i) {
        fit.append(OdGePoint3d(i, ys[i], 0));
    }
    // Makes the last point equal to the first so that the spline closes, and pulls the middle
    // point down to y = -4.
    if (closed) {
        fit.last() = fit.first();
        fit[3].y = -4;
    }
    auto* spline = new OdDbSpline;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. The caller owns the spline.
    EXPECT_EQ(spline->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    return spline;
}

TEST_F(CurveOffsetsTest, SubSplineIsTheKnotSpanHoldingThePick) {
    for (bool closed : {false, true}) {
        std::unique_ptr<OdDbSpline> spline(fitSpline(closed));
        ASSERT_EQ(spline->isClosed(), closed);
        OdGeDoubleArray knots;
        // End knots of a cubic are repeated, which would make empty spans. With the repeats gone,
        // each neighbouring pair is a real span.
        OdGeKnotVector(spline->geCurve().knots()).getDistinctKnots(knots);
        // Span 2 reads knots[3], so four distinct knots are the least the loop can work with.
        ASSERT_GE(knots.size(), 4u);
        // First, an inner and the last span; for the closed spline the first span is where a
        // choice by index went wrong.
        for (unsigned span : {0u, 2u, knots.size() - 2}) {
            // 70 percent of the way through the span: clear of the knots, where two spans would
            // both hold the pick, and off the middle.
            const double t = 0.3 * knots[span] + 0.7 * knots[span + 1];
            OdDbSpline* piece = nullptr;
            ASSERT_EQ(getSubSpline(spline.get(), pointAt(*spline, t), piece), eOk) << span;
            std::unique_ptr<OdDbSpline> owned(piece);
            double start = 0.0;
            double end = 0.0;
            ASSERT_EQ(piece->getStartParam(start), eOk);
            ASSERT_EQ(piece->getEndParam(end), eOk);
            // The piece keeps the source's parameters and does not start again at 0, which is why
            // the same t can be evaluated on both curves below.
            EXPECT_NEAR(start, knots[span], 1e-9) << closed << " span " << span;
            EXPECT_NEAR(end, knots[span + 1], 1e-9) << closed << " span " << span;
            EXPECT_THAT(pointAt(*piece, t), IsNearPoint(pointAt(*spline, t), 1e-7));
        }
    }
}

TEST_F(CurveOffsetsTest, SubSplineFailures) {
    std::unique_ptr<OdDbSpline> spline(fitSpline(false));
    OdDbSpline* piece = nullptr;
    double end = 0.0;
    ASSERT_EQ(spline->getEndParam(end), eOk);
    // At the end parameter the pick lies on no span that starts there.
    EXPECT_EQ(getSubSpline(spline.get(), pointAt(*spline, end), piece), eInvalidIndex);
    EXPECT_EQ(getSubSpline(spline.get(), OdGePoint3d(3, 9, 0), piece), eInvalidInput);
    const OdDbSpline empty;
    // A spline without data fails with its own code, whatever the pick is.
    EXPECT_EQ(getSubSpline(&empty, OdGePoint3d(), piece), eDegenerateGeometry);
    // The pointer stays untouched through the three refusals, so a caller may test it for null.
    EXPECT_EQ(piece, nullptr);
}

}  // namespace
