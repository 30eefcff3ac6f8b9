// Database curves to geometry curves and back.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <plinthos/curve_conversion.h>
#include <sdk/db_ray.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/ray3d.h>
#include <sdk/resbuf.h>
#include <sdksim/database.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveConversionTest = HostTest;

// Turns the bool and out parameter into one result: an owned curve on success, null on refusal.
// The tests can then check a refusal with a plain EXPECT_FALSE, and no converted curve has to be
// deleted by hand.
std::unique_ptr<OdGeCurve3d> convert(const OdDbCurve* curve) {
    OdGeCurve3d* ge = nullptr;
    return wyutads::OdDbCurve2OdGeCurve(curve, ge) ? std::unique_ptr<OdGeCurve3d>(ge) : nullptr;
}

// The same wrapping for the variant that extends or completes curves, so a test can set the two
// conversions side by side.
std::unique_ptr<OdGeCurve3d> forTtr(const OdDbCurve* curve) {
    OdGeCurve3d* ge = nullptr;
    return wyutads::moDbCurve2moGeCurveForTTR(curve, ge) ? std::unique_ptr<OdGeCurve3d>(ge)
                                                         : nullptr;
}

// Uses EXPECT because ASSERT can only return from a void function. For a curve without a start the
// test fails, but still gets a default point to go on with.
OdGePoint3d startOf(const OdGeCurve3d& c) {
    OdGePoint3d p;
    EXPECT_TRUE(c.hasStartPoint(p));
    return p;
}

OdGePoint3d endOf(const OdGeCurve3d& c) {
    OdGePoint3d p;
    EXPECT_TRUE(c.hasEndPoint(p));
    return p;
}

// Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. The middle weight is the cosine of
// 45 degrees, which is what bends the curve into an exact circular arc from (1, 0, 0) to (0, 1,
// 0). The caller owns the result.
OdDbSpline* rationalSpline() {
    auto* spline = new OdDbSpline;
    OdGePoint3dArray ctrl;
    ctrl.append(OdGePoint3d(1, 0, 0));
    ctrl.append(OdGePoint3d(1, 1, 0));
    ctrl.append(OdGePoint3d(0, 1, 0));
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) {
        knots.append(k);
    }
    OdGeDoubleArray weights;
    weights.append(1.0);
    weights.append(std::sqrt(0.5));
    weights.append(1.0);
    EXPECT_EQ(spline->setNurbsData(2, true, false, false, ctrl, knots, weights), eOk);
    return spline;  // a quarter of the unit circle
}

// Fit points in a zigzag, (0, 0, 0), (1, 1, 0), (2, 0, 0) and so on, with the tolerance 0.01. The
// start tangent is deliberately of zero length while the end tangent is along X, so one spline
// covers both a free and a fixed end. The caller owns the result.
OdDbSpline* fitSpline(int count) {
    auto* spline = new OdDbSpline;
    OdGePoint3dArray fit;
    for (int i = 0; i < count; ++i) {
        fit.append(OdGePoint3d(i, i % 2, 0));
    }
    EXPECT_EQ(spline->setFitData(fit, 3, 0.01, OdGeVector3d(), OdGeVector3d(1, 0, 0)), eOk);
    return spline;
}

TEST_F(CurveConversionTest, EachKindBecomesItsGeometryCurve) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    OdDbRay ray;
    ray.setBasePoint(OdGePoint3d(1, 1, 0));
    OdDbXline xline;
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d(0, 0, -1));
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0),
                              0.5, 0.0, std::numbers::pi);
    // The bulge on vertex 1 shapes the side that leaves it, so this is a straight side followed by
    // a half circle: two curves in the composite.
    OdDbPolyline bend;
    bend.addVertexAt(0, OdGePoint2d(0, 0));
    bend.addVertexAt(1, OdGePoint2d(1, 0), 1.0);
    bend.addVertexAt(2, OdGePoint2d(1, 1));
    // Attaching takes over the reference that came with the new object instead of adding one, so
    // the smart pointer frees the spline at the end of the test.
    OdDbSplinePtr spline(rationalSpline(), kOdRxObjAttach);
    const struct {
        const OdDbCurve* curve;
        OdGe::EntityId kind;
    } cases[] = {{&line, OdGe::kLineSeg3d},      {&ray, OdGe::kRay3d},
                 {&xline, OdGe::kLine3d},        {&circle, OdGe::kCircArc3d},
                 {&arc, OdGe::kCircArc3d},       {&ellipse, OdGe::kEllipArc3d},
                 {&bend, OdGe::kCompositeCrv3d}, {spline.get(), OdGe::kNurbCurve3d}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve->isA()->name().c_str());
        const auto ge = convert(c.curve);
        ASSERT_TRUE(ge);
        EXPECT_EQ(ge->type(), c.kind);
        // Same shape: the database curve's points lie on the geometry curve.
        double start = 0.0;
        // A curve that cannot name a start parameter, such as an endless construction line, skips
        // the point check and is compared by type alone.
        if (c.curve->getStartParam(start) == eOk) {
            OdGePoint3d p;
            c.curve->getPointAtParam(start, p);
            EXPECT_TRUE(ge->isOn(p, OdGeTol(1e-9)));
        }
    }
    const auto fullCircle = convert(&circle);
    const auto& circleArc = static_cast<const OdGeCircArc3d&>(*fullCircle);
    EXPECT_TRUE(circleArc.isClosed());
    // The circle was built with a reversed normal. Its reference vector has to be the
    // perpendicular derived from that normal, not the one that belongs to +Z.
    EXPECT_THAT(circleArc.refVec(), IsNearVector(OdGeVector3d(0, 0, -1).perpVector()));
    const auto quarter = convert(&arc);
    EXPECT_THAT(endOf(*quarter), IsNearPoint(OdGePoint3d(0, 1, 0)));
    EXPECT_EQ(static_cast<OdGeCompositeCurve3d&>(*convert(&bend)).numCurves(), 2);

    // 2D and 3D polylines are not converted here.
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(1, 0, 0));
    const OdDb2dPolyline twoD(OdDb::k2dSimplePoly, pts);
    const OdDb3dPolyline threeD(OdDb::k3dSimplePoly, pts);
    // The 3D polyline has a conversion function of its own, used by a later test; this general one
    // turns it down.
    EXPECT_FALSE(convert(&twoD));
    EXPECT_FALSE(convert(&threeD));
    EXPECT_FALSE(convert(nullptr));
}

// Four kinds of id: a live line, an erased line, a null id and a layer table, which exists but is
// not an entity.
TEST_F(CurveConversionTest, ByIdOnlyLiveCurvesConvert) {
    const OdDbObjectId line = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    const OdDbObjectId gone = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    {
        // The block closes the line before the conversion is tried, so the refusal comes from the
        // erasure and not from an object still open for write.
        OdDbObjectPointer<OdDbLine> l(gone, OdDb::kForWrite);
        l->erase();
    }
    OdGeCurve3d* ge = nullptr;
    ASSERT_TRUE(wyutads::OdDbCurve2OdGeCurve(line, ge));
    // The converted curve belongs to the caller. From here on the pointer serves only as an out
    // parameter for calls that are expected to fail.
    delete ge;
    EXPECT_FALSE(wyutads::OdDbCurve2OdGeCurve(gone, ge));
    EXPECT_FALSE(wyutads::OdDbCurve2OdGeCurve(OdDbObjectId(), ge));
    EXPECT_FALSE(wyutads::OdDbCurve2OdGeCurve(db()->getLayerTableId(), ge));  // no entity
}

TEST_F(CurveConversionTest, TangentCircleCurvesAreExtendedAndMadeWhole) {
    // The expected ends follow from this value: each open end is moved outwards by 50, five times
    // the view size. The segment from 0 to 1 therefore runs from -50 to 51.
    hostsim::setVariable(L"VIEWSIZE", 10.0);
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const auto segment = forTtr(&line);
    ASSERT_TRUE(segment);
    EXPECT_THAT(startOf(*segment), IsNearPoint(OdGePoint3d(-50, 0, 0)));
    EXPECT_THAT(endOf(*segment), IsNearPoint(OdGePoint3d(51, 0, 0)));
    OdDbRay ray;  // at the origin along X
    // The ray is extended behind its base point as well, so the result has two ends, at -50 and
    // 50, around the origin.
    const auto both = forTtr(&ray);
    ASSERT_TRUE(both);
    EXPECT_THAT(startOf(*both), IsNearPoint(OdGePoint3d(-50, 0, 0)));
    EXPECT_THAT(endOf(*both), IsNearPoint(OdGePoint3d(50, 0, 0)));

    const OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    const auto whole = forTtr(&arc);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->isClosed());
    EXPECT_FALSE(convert(&arc)->isClosed());  // the plain conversion keeps the quarter
    const OdDbEllipse half(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 0.5,
                           0.0, std::numbers::pi);
    const auto wholeEllipse = forTtr(&half);
    ASSERT_TRUE(wholeEllipse);
    EXPECT_TRUE(wholeEllipse->isClosed());

    // Without the view size the arc fails too, although its full circle has no ends to extend.
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_FALSE(forTtr(&line));
    EXPECT_FALSE(forTtr(&arc));
}

TEST_F(CurveConversionTest, SplinesByControlPointsAndByFitPoints) {
    OdDbSplinePtr rational(rationalSpline(), kOdRxObjAttach);
    OdGeNurbCurve3d* ge = nullptr;
    ASSERT_TRUE(wyutads::OdDbSplineCtlPnt2OdGeSpline(rational.get(), ge));
    // Takes charge of the first curve at once, because the raw pointer is passed to further calls
    // and later holds another curve.
    std::unique_ptr<OdGeNurbCurve3d> owner(ge);
    EXPECT_TRUE(ge->isRational());
    EXPECT_NEAR(ge->weightAt(1), std::sqrt(0.5), 1e-15);
    // At 0.5 the blending factors are 0.25, 0.5 and 0.25. With the weights they come to 0.25,
    // 0.3536 and 0.25, which add up to 0.8536, so x is 0.6036 / 0.8536 = 0.7071, and y is the same
    // by symmetry.
    EXPECT_THAT(ge->evalPoint(0.5), IsNearPoint(OdGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0)));
    EXPECT_FALSE(wyutads::OdDbSplineFitPnt2OdGeSpline(rational.get(), ge));  // no fit data

    // Back into a fresh spline: the same definition.
    OdDbSpline copy;
    // The functions that write back into a database spline return RTNORM or RTERROR, not a bool,
    // so they are compared by value.
    ASSERT_EQ(wyutads::SetGeSplineCtlPnt2DbSpline(owner.get(), &copy), RTNORM);
    EXPECT_TRUE(copy.isRational());
    EXPECT_NEAR(copy.weightAt(1), std::sqrt(0.5), 1e-15);
    OdGePoint3d mid;
    copy.getPointAtParam(0.5, mid);
    EXPECT_THAT(mid, IsNearPoint(OdGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0)));
    EXPECT_EQ(wyutads::SetGeSplineCtlPnt2DbSpline(nullptr, &copy), RTERROR);

    // A zero tangent counts as none: that end is free.
    OdDbSplinePtr fitted(fitSpline(4), kOdRxObjAttach);
    ASSERT_TRUE(wyutads::OdDbSplineFitPnt2OdGeSpline(fitted.get(), ge));
    std::unique_ptr<OdGeNurbCurve3d> fitOwner(ge);
    OdGePoint3dArray fit;
    OdGeTol tol;
    bool tangents = false;
    OdGeVector3d start;
    OdGeVector3d end;
    ASSERT_TRUE(ge->getFitData(fit, tol, tangents, start, end));
    EXPECT_EQ(fit.size(), 4u);
    EXPECT_TRUE(start.isZeroLength());
    EXPECT_TRUE(end.isCodirectionalTo(OdGeVector3d::kXAxis));
    // The database spline has a single fit tolerance, and the conversion puts it into both the
    // point and the vector part.
    EXPECT_EQ(tol.equalPoint(), 0.01);
    EXPECT_EQ(tol.equalVector(), 0.01);
    for (const OdGePoint3d& p : fit) {
        // The fit points lie on the curve to within 1e-9 although the tolerance would allow 0.01,
        // so the curve runs through them.
        EXPECT_TRUE(ge->isOn(p, OdGeTol(1e-9)));
    }
}

TEST_F(CurveConversionTest, FitPointsAreReplacedInsertedAndRemovedToMatch) {
    // Going from 5 to 3 points needs surplus ones removed; going from 3 to 5 needs new ones
    // inserted. Both also replace the points that the two sets have in common.
    for (const auto& [from, to] : {std::pair{5, 3}, std::pair{3, 5}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        OdDbSplinePtr target(fitSpline(from), kOdRxObjAttach);
        OdGePoint3dArray fit;
        for (int i = 0; i < to; ++i) {
            // All new points have z = 1 while the old ones lie at z = 0, so an old point left in
            // place cannot pass for a new one.
            fit.append(OdGePoint3d(i, -i, 1));
        }
        // Built from fit points and two end tangents along Y. The target's own start tangent was
        // zero, so a tangent that was not written would be noticed.
        const OdGeNurbCurve3d source(fit, OdGeVector3d(0, 1, 0), OdGeVector3d(0, 1, 0));
        ASSERT_EQ(wyutads::SetGeSplineFitPnt2DbSpline(&source, target.get()), RTNORM);
        ASSERT_EQ(target->numFitPoints(), to);
        for (int i = 0; i < to; ++i) {
            OdGePoint3d p;
            target->getFitPointAt(i, p);
            EXPECT_THAT(p, IsNearPoint(fit[static_cast<unsigned>(i)]));
        }
        // The target started with 0.01, so the tolerance has to be overwritten along with the
        // points.
        EXPECT_EQ(target->fitTolerance(), 0.0);
        OdGeVector3d start;
        OdGeVector3d end;
        target->getFitTangents(start, end);
        EXPECT_TRUE(start.isCodirectionalTo(OdGeVector3d::kYAxis));
    }
    // A geometry spline without fit data has nothing to give.
    OdDbSplinePtr target(fitSpline(3), kOdRxObjAttach);
    OdGeNurbCurve3d* plain = nullptr;
    OdDbSplinePtr rational(rationalSpline(), kOdRxObjAttach);
    ASSERT_TRUE(wyutads::OdDbSplineCtlPnt2OdGeSpline(rational.get(), plain));
    std::unique_ptr<OdGeNurbCurve3d> owner(plain);
    EXPECT_EQ(wyutads::SetGeSplineFitPnt2DbSpline(plain, target.get()), RTERROR);
}

TEST_F(CurveConversionTest, ThreeDPolylinesBecomeCompositesOfSegments) {
    OdGePoint3dArray triangle;
    triangle.append(OdGePoint3d(0, 0, 0));
    triangle.append(OdGePoint3d(1, 0, 0));
    triangle.append(OdGePoint3d(0, 1, 1));
    const OdDbObjectId id = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, triangle, true));
    OdDbObjectPointer<OdDb3dPolyline> closed(id, OdDb::kForRead);
    OdGeCurve3d* ge = nullptr;
    ASSERT_TRUE(wyutads::OdDb3dPolyline2OdGeCurve(closed.get(), ge));
    std::unique_ptr<OdGeCurve3d> owner(ge);
    // Three vertices have two sides between them, and the closed flag adds the third, back to the
    // first point. The end point check below confirms where that side goes.
    EXPECT_EQ(static_cast<OdGeCompositeCurve3d*>(ge)->numCurves(), 3);
    EXPECT_THAT(endOf(*ge), IsNearPoint(OdGePoint3d(0, 0, 0)));

    OdGePoint3dArray one;
    one.append(OdGePoint3d(0, 0, 0));
    OdDb3dPolyline single(OdDb::k3dSimplePoly, one);
    EXPECT_FALSE(wyutads::OdDb3dPolyline2OdGeCurve(&single, ge));
    // The same three points as the triangle that converts above, so too few vertices cannot be the
    // reason here; what differs is the polyline's cubic spline type.
    OdDb3dPolyline spline(OdDb::k3dCubicSplinePoly, triangle);
    EXPECT_FALSE(wyutads::OdDb3dPolyline2OdGeCurve(&spline, ge));
    EXPECT_FALSE(wyutads::OdDb3dPolyline2OdGeCurve(nullptr, ge));
}

TEST_F(CurveConversionTest, ACurveOrVertexThatWillNotOpenOrWalkConvertsToNothing) {
    OdGePoint3dArray triangle;
    triangle.append(OdGePoint3d(0, 0, 0));
    triangle.append(OdGePoint3d(1, 0, 0));
    triangle.append(OdGePoint3d(0, 1, 1));
    const OdDbObjectId id = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, triangle, true));
    OdDbObjectId second;
    {
        // One step from the iterator's first position reaches the second vertex. The block closes
        // the polyline again once the id is known.
        OdDbObjectPointer<OdDb3dPolyline> pline(id, OdDb::kForRead);
        OdDbObjectIteratorPtr it = pline->vertexIterator();
        it->step();
        second = it->objectId();
    }
    OdDbObjectPointer<OdDb3dPolyline> pline(id, OdDb::kForRead);
    OdGeCurve3d* ge = nullptr;
    // Failing on the second vertex lets the first one open normally, so the conversion stops with
    // its work begun. It must then report failure and hand out no partial curve.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, second);
    EXPECT_FALSE(wyutads::OdDb3dPolyline2OdGeCurve(pline.get(), ge));
    EXPECT_EQ(ge, nullptr);

    // Bound to the polyline's id, so it is this polyline's own vertex walk that fails.
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, id);
    EXPECT_FALSE(wyutads::OdDb3dPolyline2OdGeCurve(pline.get(), ge));
    EXPECT_EQ(ge, nullptr);

    const OdDbObjectId line = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, line);
    EXPECT_FALSE(wyutads::OdDbCurve2OdGeCurve(line, ge));
    EXPECT_EQ(ge, nullptr);
    // All three failures were taken, which ties each refusal to its injected cause. One left over
    // would mean that a call gave up before reaching the step under test.
    EXPECT_EQ(sdksim::injectedFailuresTaken(), 3);
}

TEST_F(CurveConversionTest, LightweightTo3dPolylineKeepsPointsAndTheClosedFlag) {
    OdDbPolyline square;
    square.addVertexAt(0, OdGePoint2d(0, 0), 0.5);  // the bulge is not carried over
    square.addVertexAt(1, OdGePoint2d(2, 0));
    square.addVertexAt(2, OdGePoint2d(2, 2));
    square.setElevation(3.0);
    square.setClosed(true);
    OdDb3dPolyline* result = nullptr;
    ASSERT_TRUE(wyutads::OdDbPolyline2OdDb3dPolyline(&square, result));
    OdDb3dPolylinePtr owner(result, kOdRxObjAttach);
    EXPECT_TRUE(result->isClosed());
    EXPECT_EQ(result->polyType(), OdDb::k3dSimplePoly);
    OdGePoint3d p;
    ASSERT_EQ(result->getPointAtParam(1.0, p), eOk);
    // Parameter 1.0 is the second vertex, (2, 0) in the plane; z = 3 comes from the source's
    // elevation.
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(2, 0, 3)));
    ASSERT_EQ(result->getPointAtParam(0.5, p), eOk);
    // Halfway along the first side. Had the bulge of 0.5 been kept, the side would bow out here by
    // 0.5 times half its length of 2, that is by 0.5.
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(1, 0, 3)));  // straight
    double end = 0.0;
    result->getEndParam(end);
    // Each side spans one unit of parameter, so three vertices give 3.0 when closed and would give
    // 2.0 when open.
    EXPECT_EQ(end, 3.0);  // the closing side is there
    EXPECT_FALSE(wyutads::OdDbPolyline2OdDb3dPolyline(nullptr, result));
}

TEST_F(CurveConversionTest, ReleasedListsAreEmptiedAndOnlyTheirOwnObjectsGo) {
    OdArray<void*> curves;
    curves.append(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    // Null entries are allowed in both kinds of list and must not stop the release of those after
    // them.
    curves.append(nullptr);
    curves.append(new OdGeCircArc3d);
    wyutads::releaseOdGeVoidPtrArray(curves);
    EXPECT_TRUE(curves.isEmpty());

    auto* resident = new OdDbLine;
    // From here the database owns this line. The test keeps the raw pointer only to put it in the
    // list as an entry that the release must not free.
    const OdDbObjectId id = append(resident);
    OdArray<void*> entities;
    // Belongs to no database, so the release has to free it; nothing else holds this pointer.
    entities.append(new OdDbLine);
    entities.append(nullptr);
    entities.append(resident);  // the database's: left alone
    wyutads::releaseOddbVoidPtrArray(entities);
    EXPECT_TRUE(entities.isEmpty());
    // Opening by id shows that the line is still in the database and not erased, which looking at
    // the emptied list alone could not tell.
    OdDbObjectPointer<OdDbLine> still(id, OdDb::kForRead);
    EXPECT_EQ(still.openStatus(), eOk);
}

}  // namespace
