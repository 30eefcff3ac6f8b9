/*
 * Checks questions asked about database curves (direction, length, defining points, kind name,
 * shared plane, containment, width) and the step that opens a closed polyline. Most curves are
 * plain stack objects; those whose vertices are opened by id, or that must be found in a space,
 * are appended to the test's database first. Some answers depend on host state, the UCS or
 * VIEWSIZE, so the tests that change it do so after the checks that need the initial state.
 * Refusals are covered next to the normal cases, mostly as status codes, but as false or 0 where a
 * function returns only an answer.
 */
#include <cmath>
#include <numbers>
// Derivatives, the last curve of a space, lengths, defining points, names and predicates.
#include <host_test.h>
#include <hostsim/coordinates.h>
#include <hostsim/system_variables.h>
#include <plinthos/curve_conversion.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_ray.h>
#include <sdk/db_viewport.h>
#include <sdk/rx_class.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveQueryTest = HostTest;

// A straight segment of length 10, then a half circle of radius 5 about (10, 5), since bulge 1
// means 180 degrees. The caller takes over the new object, either by attaching a smart pointer or
// by other means.
OdDbPolyline* bend() {
    auto* p = new OdDbPolyline;
    p->addVertexAt(0, OdGePoint2d(0, 0));
    p->addVertexAt(1, OdGePoint2d(10, 0), 1.0);
    p->addVertexAt(2, OdGePoint2d(10, 10));
    return p;
}

TEST_F(CurveQueryTest, FirstDerivativesFallBackToTheNearestPolylineSegment) {
    OdDbPolylinePtr p(bend(), kOdRxObjAttach);
    OdGeVector3d d;
    // On the curve: the curve's own derivative.
    ASSERT_EQ(wyutads::MoEdGetFirstDeriv(p.get(), OdGePoint3d(5, 0, 0), d), eOk);
    // The polyline's parameter grows by 1 per segment, so the derivative is the whole segment
    // vector and not a unit one.
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(10, 0, 0)));
    // Off it the curve refuses; the nearest segment's own derivative answers.
    OdGeVector3d own;
    // Shows that the polyline itself gives no answer here, so the success that follows must come
    // from the fallback.
    EXPECT_EQ(p->getFirstDeriv(OdGePoint3d(5, 1, 0), own), eInvalidInput);
    ASSERT_EQ(wyutads::MoEdGetFirstDeriv(p.get(), OdGePoint3d(5, 1, 0), d), eOk);
    EXPECT_THAT(
        d, IsNearVector(OdGeVector3d(10, 0, 0)));  // the segment's vector: its parameter runs 0..1
    // One unit outside the half circle; the nearest point is (15, 5), where the tangent is +Y. The
    // arc's own parameter is its angle, so the length is 5, not the 5 pi that the polyline's unit
    // parameter would give.
    ASSERT_EQ(wyutads::MoEdGetFirstDeriv(p.get(), OdGePoint3d(16, 5, 0), d), eOk);
    EXPECT_THAT(d,
                IsNearVector(OdGeVector3d(0, 5, 0)));  // radius times the unit tangent: per radian

    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(4, 0, 0));
    OdDb2dPolylinePtr twoD(new OdDb2dPolyline(OdDb::k2dSimplePoly, pts), kOdRxObjAttach);
    ASSERT_EQ(wyutads::MoEdGetFirstDeriv(twoD.get(), OdGePoint3d(2, 3, 0), d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(4, 0, 0)));

    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // A plain line has no segments to fall back on, so a point off it is refused.
    EXPECT_EQ(wyutads::MoEdGetFirstDeriv(&line, OdGePoint3d(0.5, 1, 0), d), eInvalidInput);
    EXPECT_EQ(wyutads::MoEdGetFirstDeriv(nullptr, OdGePoint3d(), d), eInvalidInput);
    // The same point worked while the polyline was simple; only the change to a spline-fit type
    // makes the fallback refuse it.
    twoD->setPolyType(OdDb::k2dCubicSplinePoly);
    EXPECT_EQ(wyutads::MoEdGetFirstDeriv(twoD.get(), OdGePoint3d(2, 3, 0), d), eIllegalEntityType);
}

TEST_F(CurveQueryTest, TheLastCurveOfASpaceIsFoundBackwardsPastErasedEntities) {
    // The order of these appends is the test. Searching from the end meets the erased line, then
    // the circle, then the arc, and must stop there without reaching this first line.
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    append(new OdDbArc(OdGePoint3d(0, 0, 0), 2.0, 0.0, std::numbers::pi / 2));
    append(new OdDbCircle(OdGePoint3d(5, 5, 0), 1.0));  // no end: passed over
    const OdDbObjectId erased = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(9, 9, 0)));
    {
        // The inner scope closes the line before the search starts, as it was opened for write.
        OdDbObjectPointer<OdDbLine> line(erased, OdDb::kForWrite);
        line->erase();
    }
    OdGePoint3d point;
    OdGeVector3d dir;
    // A null id is the current space of the current drawing.
    ASSERT_EQ(wyutads::moGetLastPointFromLastDBCurve(point, dir, OdDbObjectId()), eOk);
    // The arc ends at 90 degrees on radius 2, so the point is (0, 2). The direction is the
    // derivative by angle, (-2, 0, 0), and is not made unit length.
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(0, 2, 0)));
    EXPECT_THAT(dir, IsNearVector(OdGeVector3d(-2, 0, 0)));

    EXPECT_EQ(wyutads::moGetLastPointFromLastDBCurve(point, dir, db()->getPaperSpaceId()),
              eInvalidInput);  // nothing there
    // A valid id of an object that is not a space gets its own code, apart from the one for an
    // empty space.
    EXPECT_EQ(wyutads::moGetLastPointFromLastDBCurve(point, dir, db()->getLayerTableId()),
              eNotABlockTableRecord);
    // Pins the number too, for callers that see the status as a plain integer.
    EXPECT_EQ(static_cast<int>(eNotABlockTableRecord), 600);
}

TEST_F(CurveQueryTest, LengthsAndDefiningPoints) {
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 2.0, 0.0, std::numbers::pi / 2);
    OdDbPolylinePtr p(bend(), kOdRxObjAttach);
    double length = 0.0;
    ASSERT_EQ(wyutads::getCurveLength(&arc, length), eOk);
    EXPECT_NEAR(length, std::numbers::pi, 1e-9);
    ASSERT_EQ(wyutads::getCurveLength(p.get(), length), eOk);
    // The straight 10 plus half the circumference of radius 5.
    EXPECT_NEAR(length, 10 + 5 * std::numbers::pi, 1e-6);
    OdDbRay ray;
    // A ray has no end and so no length; the refusal differs from the one for a null curve.
    EXPECT_EQ(wyutads::getCurveLength(&ray, length), eNotApplicable);
    EXPECT_EQ(wyutads::getCurveLength(nullptr, length), eInvalidInput);

    OdGePoint3d p1;
    OdGePoint3d p2;
    const OdDbCircle circle(OdGePoint3d(1, 1, 0), 2.0);
    // The first point is the start at angle 0, one radius to the right of the centre (1, 1).
    ASSERT_TRUE(wyutads::getCurvePoints(&circle, p1, p2));
    EXPECT_THAT(p1, IsNearPoint(OdGePoint3d(3, 1, 0)));
    EXPECT_THAT(p2, IsNearPoint(OdGePoint3d(-1, 1, 0)));  // half the parameter range on: opposite
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
    ASSERT_TRUE(wyutads::getCurvePoints(&line, p1, p2));
    EXPECT_THAT(p2, IsNearPoint(OdGePoint3d(3, 4, 0)));
    ray.setBasePoint(OdGePoint3d(1, 0, 0));
    ray.setUnitDir(OdGeVector3d(0, 1, 0));
    ASSERT_TRUE(wyutads::getCurvePoints(&ray, p1, p2));
    // A ray has no end point to give, so the second point lies 10 units along its direction: (1,
    // 0) becomes (1, 10).
    EXPECT_THAT(p2, IsNearPoint(OdGePoint3d(1, 10, 0)));
    const OdDbLine point(OdGePoint3d(2, 2, 0), OdGePoint3d(2, 2, 0));
    // Both ends coincide, so the line defines no direction and the answer is false even though the
    // curve exists.
    EXPECT_FALSE(wyutads::getCurvePoints(&point, p1, p2));
    EXPECT_FALSE(wyutads::getCurvePoints(nullptr, p1, p2));
}

// A curve of a kind the names do not know.
class OtherCurve : public OdDbCurve {};

TEST_F(CurveQueryTest, KindNamesForMessages) {
    // Default objects are enough, as the name depends on the kind alone; only the ellipse also
    // needs its range, to tell a full one from an arc.
    OdDbRay ray;
    OdDbXline xline;
    OdDbPolyline lw;
    OdDb2dPolyline twoD;
    OdDb3dPolyline threeD;
    const OdDbArc arc;
    const OdDbCircle circle;
    const OdDbEllipse full;
    const OdDbEllipse half(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0,
                           std::numbers::pi);
    const OdDbSpline spline;
    const OdDbLine line;
    const OtherCurve other;
    // The last entry shows the fallback: a kind that is not known gets the same name as a line.
    const struct {
        const OdDbCurve* curve;
        const wchar_t* name;
    } cases[] = {{&line, L"直线"},   {&ray, L"射线"},        {&xline, L"构造线"},
                 {&lw, L"多段线"},   {&twoD, L"二维多段线"}, {&threeD, L"三维多段线"},
                 {&arc, L"圆弧"},    {&circle, L"Circle"},   {&full, L"椭圆"},
                 {&half, L"椭圆弧"}, {&spline, L"样条曲线"}, {&other, L"直线"}};
    for (const auto& c : cases) {
        // The cast gives EXPECT_STREQ the characters to compare.
        EXPECT_STREQ(static_cast<const wchar_t*>(wyutads::getOddbCurveName(c.curve)), c.name);
    }
}

TEST_F(CurveQueryTest, CurvesInOnePlane) {
    const OdDbCircle low(OdGePoint3d(0, 0, 0), 1.0);
    const OdDbCircle high(OdGePoint3d(0, 0, 1), 1.0);
    // Lies in the same plane as the first circle but faces the other way. It counts as coplanar
    // unless sameSide is set, which also asks for normals pointing the same way.
    const OdDbCircle flipped(OdGePoint3d(5, 0, 0), 1.0, OdGeVector3d(0, 0, -1));
    const OdDbLine inPlane(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 1, 0));
    // Leaves the XY plane but starts at the origin, where it meets inPlane. Two lines that cross
    // share a plane, so that pair is true while the pair with the circle is false.
    const OdDbLine rising(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 1, 1));
    // Runs along X at height 3, neither parallel to inPlane nor meeting it, so no plane holds
    // both.
    const OdDbLine skew(OdGePoint3d(0, 5, 3), OdGePoint3d(1, 5, 3));
    const struct {
        const OdDbCurve* a;
        const OdDbCurve* b;
        bool sameSide;
        bool expected;
    } cases[] = {
        {&low, &high, false, false},      {&low, &flipped, false, true},
        {&low, &flipped, true, false},    {&low, &low, true, true},
        {&low, &inPlane, false, true},    {&rising, &low, false, false},
        {&inPlane, &rising, false, true}, {&inPlane, &skew, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wyutads::isCurveOnSamePanle(c.a, c.b, c.sameSide), c.expected)
            << c.a->isA()->name().c_str() << " " << c.b->isA()->name().c_str();
    }
    const OdDbViewport notACurve;
    EXPECT_FALSE(wyutads::isOnSamePlane(&low, &notACurve));
    EXPECT_TRUE(wyutads::isOnSamePlane(&low, &flipped));

    // Parallel to inPlane, direction (3, 1), but shifted to (5, 0): the same direction alone is
    // not enough.
    const OdDbLine along(OdGePoint3d(5, 0, 0), OdGePoint3d(8, 1, 0));
    EXPECT_FALSE(wyutads::isColinearTo(&inPlane, &along));
    // Starts at (6, 2), twice (3, 1), so it lies on the extension of inPlane. The segments need
    // not touch.
    const OdDbLine onIt(OdGePoint3d(6, 2, 0), OdGePoint3d(9, 3, 0));
    EXPECT_TRUE(wyutads::isColinearTo(&inPlane, &onIt));
    EXPECT_FALSE(wyutads::isColinearTo(&inPlane, nullptr));
}

TEST_F(CurveQueryTest, ParallelToTheUcsPlane) {
    const OdDbLine flat(OdGePoint3d(0, 0, 5), OdGePoint3d(1, 1, 5));
    const OdDbLine up(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1));
    const OdDbCircle circle(OdGePoint3d(0, 0, 9), 1.0);
    const OdDbEllipse other;
    // Height does not matter: the line lies at z = 5 and is still parallel.
    EXPECT_TRUE(wyutads::isObjParallelXOY(&flat));
    EXPECT_FALSE(wyutads::isObjParallelXOY(&up));
    EXPECT_TRUE(wyutads::isObjParallelXOY(&circle));
    EXPECT_TRUE(wyutads::isObjParallelXOY(&other));
    EXPECT_FALSE(wyutads::isObjParallelXOY(nullptr));
    // A UCS standing on the world's YZ plane.
    hostsim::setUcs(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
    // The UCS plane is now square to world X. The flat line has an X component and drops out,
    // while the upright one lies along the plane, so the two answers swap.
    EXPECT_FALSE(wyutads::isObjParallelXOY(&flat));
    EXPECT_TRUE(wyutads::isObjParallelXOY(&up));
    EXPECT_FALSE(wyutads::isObjParallelXOY(&other));
}

TEST_F(CurveQueryTest, InsideTheWholeCircleOrEllipse) {
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 2.0, 0.0, std::numbers::pi / 2);
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0),
                              0.5, 0.0, std::numbers::pi);
    // The arc covers a quarter; inside means inside its whole circle.
    EXPECT_EQ(wyutads::isPntInsideArc(&arc, OdGePoint3d(-1, -1, 0)), 1);
    // Outside the radius of 2, even though its direction falls within the arc's quarter.
    EXPECT_EQ(wyutads::isPntInsideArc(&arc, OdGePoint3d(3, 0, 0)), 0);
    EXPECT_EQ(wyutads::isPntInsideCircle(&circle, OdGePoint3d(1, 1, 0)), 1);
    // The ellipse covers only its upper half, yet a point below counts: 1.5 is less than the minor
    // radius of 4 * 0.5 = 2.
    EXPECT_EQ(wyutads::isPntInsideEllipse(&ellipse, OdGePoint3d(0, -1.5, 0)), 1);
    EXPECT_EQ(wyutads::isPntInsideEllipse(&ellipse, OdGePoint3d(0, 2.5, 0)), 0);
    // With VIEWSIZE unreadable the answer for a point inside is 0, the same as for one outside, so
    // a caller can't tell the two apart. It comes last because it spoils the checks above.
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_EQ(wyutads::isPntInsideCircle(&circle, OdGePoint3d(1, 1, 0)), 0);
}

TEST_F(CurveQueryTest, WidthsOf2dPolylines) {
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(4, 0, 0));
    pts.append(OdGePoint3d(4, 4, 0));
    // Has to be resident, since the vertex is opened by its id further down.
    const OdDbObjectId id = append(new OdDb2dPolyline(OdDb::k2dSimplePoly, pts));
    OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForRead);
    EXPECT_FALSE(wyutads::isPolylineHasWidth(p.get()));
    OdDbObjectIteratorPtr it = p->vertexIterator();
    // Start plus two steps reaches the third and last vertex. On an open polyline no segment
    // leaves it, yet an end width there must still count.
    it->start();
    it->step();
    it->step();
    OdDb2dVertex* last = nullptr;
    ASSERT_EQ(p->openVertex(last, it->objectId(), OdDb::kForWrite), eOk);
    last->setEndWidth(0.5);
    // Ends the write access before the polyline is asked about its widths again.
    last->close();
    EXPECT_TRUE(wyutads::isPolylineHasWidth(p.get()));
    EXPECT_FALSE(wyutads::isPolylineHasWidth(nullptr));
}

TEST_F(CurveQueryTest, ClosedPolylinesOfEachKindAreMadeOpenWithTheirClosingSegment) {
    OdDbPolyline square;
    for (unsigned i = 0; i < 4; ++i) {
        // Gives the corners (0, 0), (2, 0), (2, 2) and (0, 2).
        square.addVertexAt(i, OdGePoint2d(i == 1 || i == 2 ? 2 : 0, i >= 2 ? 2 : 0));
    }
    square.setClosed(true);
    ASSERT_EQ(wyutads::makePolyLineOpen(&square), eOk);
    EXPECT_FALSE(square.isClosed());
    // Opening must not lose the closing side, so a copy of the first vertex is added at the end:
    // four become five.
    ASSERT_EQ(square.numVerts(), 5u);
    OdGePoint2d last;
    square.getPointAt(4, last);
    EXPECT_EQ(last, OdGePoint2d(0, 0));

    // 2D: the old last vertex keeps its bulge, so the closing arc stays an arc.
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(2, 0, 0));
    pts.append(OdGePoint3d(2, 2, 0));
    OdGeDoubleArray bulges;
    bulges.append(0.3);
    bulges.append(0.0);
    // The last bulge belongs to the closing side from (2, 2) back to (0, 0), the one that opening
    // could straighten.
    bulges.append(0.5);
    const OdDbObjectId id2d =
        append(new OdDb2dPolyline(OdDb::k2dSimplePoly, pts, 0.0, true, 0, 0, &bulges));
    {
        OdDbObjectPointer<OdDb2dPolyline> p(id2d, OdDb::kForWrite);
        double areaBefore = 0.0;
        p->getArea(areaBefore);
        ASSERT_EQ(wyutads::makePolyLineOpen(p.get()), eOk);
        EXPECT_FALSE(p->isClosed());
        double end = 0.0;
        p->getEndParam(end);
        // Three segments run from parameter 0 to 3, so the former closing side is now an ordinary
        // segment.
        EXPECT_EQ(end, 3.0);
        OdGePoint3d closing;
        p->getPointAtParam(3.0, closing);
        EXPECT_THAT(closing, IsNearPoint(OdGePoint3d(0, 0, 0)));
        double areaAfter = 0.0;
        p->getArea(areaAfter);
        // The area is the check on the arc: a straightened closing side would change it, although
        // the vertices would still be right.
        EXPECT_NEAR(areaAfter, areaBefore, 1e-9);
    }

    const OdDbObjectId id3d = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts, true));
    {
        OdDbObjectPointer<OdDb3dPolyline> p(id3d, OdDb::kForWrite);
        ASSERT_EQ(wyutads::makePolyLineOpen(p.get()), eOk);
        EXPECT_FALSE(p->isClosed());
        OdGePoint3d end;
        p->getEndPoint(end);
        EXPECT_THAT(end, IsNearPoint(OdGePoint3d(0, 0, 0)));
        // Open already: nothing to do.
        ASSERT_EQ(wyutads::makePolyLineOpen(p.get()), eOk);
        // Still 3 after the second call; another added vertex would have made it 4.
        double param = 0.0;
        p->getEndParam(param);
        EXPECT_EQ(param, 3.0);
    }
    // The cast chooses one of the overloads, which exist for each polyline class.
    EXPECT_EQ(wyutads::makePolyLineOpen(static_cast<OdDbPolyline*>(nullptr)), eInvalidInput);
    // The polyline must be open for write.
    const OdDbObjectId readOnly = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts, true));
    OdDbObjectPointer<OdDb3dPolyline> p(readOnly, OdDb::kForRead);
    EXPECT_EQ(wyutads::makePolyLineOpen(p.get()), eNotOpenForWrite);
}

TEST_F(CurveQueryTest, LengthsOfClosedCurves) {
    const OdDbCircle circle(OdGePoint3d(3, 4, 0), 2.0);
    double length = 0.0;
    ASSERT_EQ(wyutads::getCurveLength(&circle, length), eOk);
    EXPECT_NEAR(length, 4 * std::numbers::pi, 1e-12);
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0),
                              1.0 / 3);
    ASSERT_EQ(wyutads::getCurveLength(&ellipse, length), eOk);
    // The perimeter is 4aE(k) with a = 3. The minor radius is 1, so k = sqrt(1 - 1/9) = sqrt(8)/3;
    // comp_ellint_2 takes k itself and not its square.
    EXPECT_NEAR(length, 4 * 3 * std::comp_ellint_2(std::sqrt(8.0) / 3), 1e-9);
}

}  // namespace
