// Pieces, projections, planes, areas, transforms, explode and copies.
#include <cmath>
#include <numbers>

#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_spline.h>
#include <sdk/ge/scale3d.h>
#include <sdk_test.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveShapeTest = SdkTest;

// Five points of a sine curve at uneven x steps, fitted at degree 3 with both end tangents along
// X. The spline lies in the XY plane and has no simple closed form, so the tests compare it with
// itself. The caller takes ownership.
OdDbSpline* fitSpline() {
    auto* spline = new OdDbSpline;
    OdGePoint3dArray fit;
    for (double x : {0.0, 2.0, 5.0, 7.0, 10.0}) {
        fit.append(OdGePoint3d(x, std::sin(x), 0));
    }
    EXPECT_EQ(spline->setFitData(fit, 3, 0.0, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0)), eOk);
    return spline;
}

TEST_F(CurveShapeTest, SplitsGivePiecesOfTheSameKindMeetingAtTheCuts) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdGeDoubleArray params;
    // The cuts are given out of order on purpose. Sorted, with the repeat and the outside value
    // dropped, 3 and 7 remain and give the pieces 0 to 3, 3 to 7 and 7 to 10.
    params.append(7.0);
    params.append(3.0);
    params.append(3.0);   // once
    params.append(20.0);  // off the line
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(line.getSplitCurves(params, pieces), eOk);
    ASSERT_EQ(pieces.size(), 3u);
    // The middle piece is the telling one: both of its ends are cuts, so it is right only if they
    // were sorted first.
    EXPECT_THAT(static_cast<OdDbLine*>(pieces[1].get())->startPoint(),
                IsNearPoint(OdGePoint3d(3, 0, 0)));
    EXPECT_THAT(static_cast<OdDbLine*>(pieces[1].get())->endPoint(),
                IsNearPoint(OdGePoint3d(7, 0, 0)));

    // A circle has no ends: two cuts give two arcs, the second over the seam.
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 1.0);
    OdGeDoubleArray two;
    two.append(std::numbers::pi / 2);
    // This is the same place as 3 pi / 2. The first arc runs from pi / 2 to there, the second from
    // there through angle 0 back to pi / 2.
    two.append(-std::numbers::pi / 2);
    OdRxObjectPtrArray arcs;
    ASSERT_EQ(circle.getSplitCurves(two, arcs), eOk);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(static_cast<OdDbArc*>(arcs[0].get())->startAngle(), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(static_cast<OdDbArc*>(arcs[1].get())->endAngle(), std::numbers::pi / 2, 1e-12);
    OdGeDoubleArray one;
    one.append(1.0);
    // A single cut opens a circle without dividing it, so it is refused rather than answered with
    // one piece.
    EXPECT_EQ(circle.getSplitCurves(one, arcs), eInvalidInput);

    // A polyline piece through an arc keeps the arc's part.
    OdDbPolyline bend;
    // A counter-clockwise half circle of radius 5 about (5, 0), which passes below the chord; its
    // middle is (5, -5).
    bend.addVertexAt(0, OdGePoint2d(0, 0), 1.0);
    bend.addVertexAt(1, OdGePoint2d(10, 0));
    bend.addVertexAt(2, OdGePoint2d(10, 10));
    OdGeDoubleArray half;
    half.append(0.5);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(bend.getSplitCurves(half, parts), eOk);
    ASSERT_EQ(parts.size(), 2u);
    const auto* first = static_cast<OdDbPolyline*>(parts[0].get());
    double bulge = 0.0;
    first->getBulgeAt(0, bulge);
    // Halving the arc does not halve its bulge. The sweep falls from pi to pi / 2, and the bulge
    // is the tangent of a quarter of that: tan(pi / 8), about 0.414 and not 0.5.
    EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 8), 1e-12);  // a quarter turn
    OdGePoint3d end;
    first->getEndPoint(end);
    EXPECT_THAT(end, IsNearPoint(OdGePoint3d(5, -5, 0)));
    // The cut point, (10, 0) and (10, 10).
    EXPECT_EQ(static_cast<OdDbPolyline*>(parts[1].get())->numVerts(), 3u);

    // Spline pieces run along the spline.
    OdDbSplinePtr spline(fitSpline(), kOdRxObjAttach);
    double startParam = 0.0;
    double endParam = 0.0;
    spline->getStartParam(startParam);
    spline->getEndParam(endParam);
    OdGeDoubleArray cut;
    cut.append((startParam + endParam) / 3);
    OdRxObjectPtrArray splinePieces;
    ASSERT_EQ(spline->getSplitCurves(cut, splinePieces), eOk);
    ASSERT_EQ(splinePieces.size(), 2u);
    for (const OdRxObjectPtr& piece : splinePieces) {
        const auto* s = static_cast<OdDbCurve*>(piece.get());
        double a = 0.0;
        double b = 0.0;
        s->getStartParam(a);
        s->getEndParam(b);
        // Nine samples from end to end of each piece. They are compared by distance to the spline
        // and not by parameter, so a piece is free to number its parameters differently.
        for (int k = 0; k <= 8; ++k) {
            OdGePoint3d onPiece = pointAt(*s, a + (b - a) * k / 8);
            OdGePoint3d onSpline;
            spline->getClosestPointTo(onPiece, onSpline);
            EXPECT_LT(onPiece.distanceTo(onSpline), 1e-9);
        }
    }
}

TEST_F(CurveShapeTest, ProjectionsKeepTheKindWhereTheyCan) {
    // The normal leans 45 degrees from Z while the X axis stays within the plane, which is what
    // fixes the ellipse's radii below.
    const OdGePlane tilted(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 1));
    const OdDbCircle circle(OdGePoint3d(0, 0, 5), 2.0);
    // This one pointer receives each result in turn. A result must be attached to its own smart
    // pointer before the next call overwrites it, or it would leak.
    OdDbCurve* projected = nullptr;
    ASSERT_EQ(circle.getOrthoProjectedCurve(OdGePlane::kXYPlane, projected), eOk);
    OdDbCurvePtr flat(projected, kOdRxObjAttach);
    ASSERT_TRUE(flat->isKindOf(OdDbCircle::desc()));
    EXPECT_THAT(static_cast<OdDbCircle*>(flat.get())->center(), IsNearPoint(OdGePoint3d(0, 0, 0)));

    ASSERT_EQ(circle.getOrthoProjectedCurve(tilted, projected), eOk);
    OdDbCurvePtr slanted(projected, kOdRxObjAttach);
    ASSERT_TRUE(slanted->isKindOf(OdDbEllipse::desc()));
    const auto* e = static_cast<OdDbEllipse*>(slanted.get());
    // The diameter along X is parallel to the plane and keeps its length. The one across it
    // shrinks by cos 45 degrees, from 2 to about 1.414.
    EXPECT_NEAR(e->majorRadius(), 2.0, 1e-12);
    EXPECT_NEAR(e->minorRadius(), 2.0 / std::sqrt(2.0), 1e-12);
    // Every point of the projection is a projected point of the circle.
    for (double t : {0.0, 1.0, 2.5}) {
        const OdGePoint3d onCircle = pointAt(circle, t);
        OdGePoint3d near;
        // The ellipse may measure its parameter from another axis than the circle, so the test
        // looks for the nearest point instead of comparing equal parameters.
        e->getClosestPointTo(onCircle.orthoProject(tilted), near);
        EXPECT_LT(near.distanceTo(onCircle.orthoProject(tilted)), 1e-9);
    }
    // Seen edge-on a circle is no curve.
    EXPECT_EQ(circle.getOrthoProjectedCurve(OdGePlane::kYZPlane, projected), eNotApplicable);

    OdDbSplinePtr spline(fitSpline(), kOdRxObjAttach);
    ASSERT_EQ(spline->getOrthoProjectedCurve(tilted, projected), eOk);
    OdDbCurvePtr splineShadow(projected, kOdRxObjAttach);
    const OdGePoint3d mid = pointAt(*spline, 3.0);
    // A parallel projection of a spline can be done on its control points with the knots left
    // alone, so the point at parameter 3 must still be at 3 in the projection.
    EXPECT_NEAR(paramAt(*splineShadow, mid.orthoProject(tilted)), 3.0, 1e-9);
}

TEST_F(CurveShapeTest, PlanesAndAreas) {
    OdGePlane plane;
    // Starting from the non-planar value makes sure that the line's answer was written by the
    // call.
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    ASSERT_EQ(line.getPlane(plane, planarity), eOk);
    // A straight line lies in endlessly many planes, so it has a result of its own, apart from
    // planar.
    EXPECT_EQ(planarity, OdDb::kLinear);
    const OdDbCircle circle(OdGePoint3d(1, 2, 3), 1.0, OdGeVector3d(0, 1, 0));
    ASSERT_EQ(circle.getPlane(plane, planarity), eOk);
    EXPECT_EQ(planarity, OdDb::kPlanar);
    // Parallel accepts both senses of the normal; the test does not fix which side the plane
    // faces.
    EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kYAxis));
    OdGePoint3dArray skew;
    skew.append(OdGePoint3d(0, 0, 0));
    skew.append(OdGePoint3d(1, 0, 0));
    skew.append(OdGePoint3d(1, 1, 0));
    // The first three points lie in z = 0 and this one leaves it, so no single plane holds all
    // four.
    skew.append(OdGePoint3d(1, 1, 1));
    const OdDb3dPolyline twisted(OdDb::k3dSimplePoly, skew);
    ASSERT_EQ(twisted.getPlane(plane, planarity), eOk);
    EXPECT_EQ(planarity, OdDb::kNonPlanar);

    OdDbPolyline rounded;
    rounded.addVertexAt(0, OdGePoint2d(0, 0));
    rounded.addVertexAt(1, OdGePoint2d(2, 0), 1.0);  // a half disc of radius 1 outside
    rounded.addVertexAt(2, OdGePoint2d(2, 2));
    rounded.addVertexAt(3, OdGePoint2d(0, 2));
    rounded.setClosed(true);
    OdGePoint3dArray triangle;
    triangle.append(OdGePoint3d(0, 0, 0));
    triangle.append(OdGePoint3d(0, 3, 0));
    triangle.append(OdGePoint3d(0, 0, 4));
    // The last argument closes the triangle. It stands in the YZ plane with legs 3 and 4, so its
    // area is 6; measured in the XY plane it would come out as 0.
    const OdDb3dPolyline upright(OdDb::k3dSimplePoly, triangle, true);
    // An open curve is closed by its chord. For an ellipse arc that leaves half of a * b * (sweep
    // - sin(sweep)), here 0.5 * 2 * 1 * (pi / 2 - 1), about 0.571.
    const OdDbEllipse quarterEllipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis,
                                     OdGeVector3d(2, 0, 0), 0.5, 0.0, std::numbers::pi / 2);
    const OdDbArc half(OdGePoint3d(0, 0, 0), 2.0, 0.0, std::numbers::pi);
    // The rows hold plain pointers to the locals above, which outlive the loop. Expected areas are
    // positive or zero, so the -1 set before each call cannot pass for a result.
    const struct {
        const OdDbCurve* curve;
        double area;
    } cases[] = {
        {&circle, std::numbers::pi},
        {&half, 2 * std::numbers::pi},
        {&quarterEllipse, 0.5 * 2 * 1 * (std::numbers::pi / 2 - 1)},
        {&rounded, 4 + std::numbers::pi / 2},
        {&upright, 6.0},
        {&line, 0.0},
    };
    for (const auto& c : cases) {
        double area = -1.0;
        ASSERT_EQ(c.curve->getArea(area), eOk) << c.curve->isA()->name().c_str();
        EXPECT_NEAR(area, c.area, 1e-9) << c.curve->isA()->name().c_str();
    }
    // Splines by their chords: close to the exact value.
    OdDbSpline circleSpline;
    OdGePoint3dArray fit;
    // Seventeen points in steps of pi / 16 cover the upper half of the unit circle, so the area up
    // to the closing chord is pi / 2.
    for (int k = 0; k <= 16; ++k) {
        fit.append(OdGePoint3d(std::cos(std::numbers::pi * k / 16),
                               std::sin(std::numbers::pi * k / 16), 0));
    }
    // The end tangents are those of the circle at (1, 0) and (-1, 0), which keeps the fitted
    // spline close to it near its ends.
    circleSpline.setFitData(fit, 3, 0.0, OdGeVector3d(0, 1, 0), OdGeVector3d(0, -1, 0));
    double area = 0.0;
    ASSERT_EQ(circleSpline.getArea(area), eOk);
    EXPECT_NEAR(area, std::numbers::pi / 2, 1e-4);
}

TEST_F(CurveShapeTest, TransformsMoveTheGeometryOrAreRefused) {
    // A mirror keeps the arc's points: its normal turns round.
    OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    ASSERT_EQ(arc.transformBy(OdGeMatrix3d::mirroring(OdGePlane::kZXPlane)), eOk);
    OdGePoint3d start;
    OdGePoint3d end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    // Mirroring in the ZX plane changes the sign of y, so the ends are (1, 0) and (0, -1). Either
    // may come first, since the turned normal can reverse the direction of travel.
    EXPECT_TRUE((start.isEqualTo(OdGePoint3d(1, 0, 0)) && end.isEqualTo(OdGePoint3d(0, -1, 0))) ||
                (start.isEqualTo(OdGePoint3d(0, -1, 0)) && end.isEqualTo(OdGePoint3d(1, 0, 0))));
    // Stretching along one axis would turn the arc into part of an ellipse, which an arc object
    // cannot hold.
    EXPECT_EQ(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eInvalidInput);

    // An ellipse stays an ellipse under any affine map.
    OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
    const OdGeMatrix3d shear = [] {
        OdGeMatrix3d m;
        // One entry added to the identity gives x' = x + y. The images of the old axes are then no
        // longer perpendicular, so the ellipse needs new axes.
        m(0, 1) = 1.0;
        return m;
    }();
    const OdGePoint3d before = pointAt(ellipse, 1.0);
    ASSERT_EQ(ellipse.transformBy(shear), eOk);
    OdGePoint3d near;
    // With new axes, parameter 1 may belong to another point. The moved point is therefore looked
    // for by distance.
    ellipse.getClosestPointTo(shear * before, near);
    EXPECT_LT(near.distanceTo(shear * before), 1e-9);

    // A rotated polyline keeps its bulges and lengths.
    OdDbPolyline bend;
    bend.addVertexAt(0, OdGePoint2d(0, 0), 0.5);
    bend.addVertexAt(1, OdGePoint2d(10, 0));
    double before2 = 0.0;
    // At parameter 1 this is the length of the whole arc: bulge 0.5 over a chord of 10 gives
    // radius 6.25 and a sweep of about 1.855, so about 11.59.
    bend.getDistAtParam(1.0, before2);
    // Turning about (1, 1, 1) tips the polyline out of the XY plane, so its plane has to move
    // along with its vertices.
    ASSERT_EQ(bend.transformBy(OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 1, 1))), eOk);
    double after = 0.0;
    bend.getDistAtParam(1.0, after);
    EXPECT_NEAR(after, before2, 1e-9);
    OdGePoint3d moved;
    bend.getPointAt(1, moved);
    EXPECT_THAT(moved, IsNearPoint(OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 1, 1)) *
                                   OdGePoint3d(10, 0, 0)));
}

TEST_F(CurveShapeTest, ExplodedPolylinesAndCopiesLiveOutsideTheDatabase) {
    auto* bend = new OdDbPolyline;
    bend->addVertexAt(0, OdGePoint2d(0, 0));
    // A negative bulge runs clockwise, so this half circle from (10, 0) to (10, 10) passes through
    // (5, 5).
    bend->addVertexAt(1, OdGePoint2d(10, 0), -1.0);
    bend->addVertexAt(2, OdGePoint2d(10, 10));
    bend->addVertexAt(3, OdGePoint2d(10, 10));  // a zero-length segment gives nothing
    bend->setColorIndex(3);
    const OdDbObjectId id = append(bend);
    OdDbObjectPointer<OdDbPolyline> p(id, OdDb::kForRead);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(p->explode(pieces), eOk);
    // Four vertices make three segments, and the last of them has no length.
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(pieces[0]->isKindOf(OdDbLine::desc()));
    ASSERT_TRUE(pieces[1]->isKindOf(OdDbArc::desc()));
    const auto* arc = static_cast<OdDbArc*>(pieces[1].get());
    // A clockwise segment becomes a counter-clockwise arc from its end to its start.
    OdGePoint3d from;
    OdGePoint3d to;
    arc->getStartPoint(from);
    arc->getEndPoint(to);
    EXPECT_THAT(from, IsNearPoint(OdGePoint3d(10, 10, 0)));
    EXPECT_THAT(to, IsNearPoint(OdGePoint3d(10, 0, 0)));
    EXPECT_FALSE(arc->isDatabaseResident());

    const OdRxObjectPtr copy = p->clone();
    ASSERT_FALSE(copy.isNull());
    auto* twin = static_cast<OdDbPolyline*>(copy.get());
    EXPECT_FALSE(twin->isDatabaseResident());
    EXPECT_EQ(twin->numVerts(), 4u);
    EXPECT_EQ(twin->colorIndex(), 3);
    // The copy is in no database, so it can be changed without an open; the polyline it came from
    // is open for read at the same time and must keep its first vertex.
    twin->setPointAt(0, OdGePoint2d(-1, 0));
    OdGePoint2d original;
    p->getPointAt(0, original);
    EXPECT_EQ(original.x, 0.0);

    // By value, too: a deep copy.
    OdDbPolyline byValue(*twin);
    // Changing the source after the copy was made shows whether the two share their vertices: the
    // copy must still have four.
    twin->removeVertexAt(0);
    EXPECT_EQ(byValue.numVerts(), 4u);
}

TEST_F(CurveShapeTest, BlockReferencesExplodeIntoPlacedCopiesOfTheirBlock) {
    const OdDbObjectId blockId = addBlock(L"Parts");
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), blockId);
    append(new OdDbCircle(OdGePoint3d(0, 0, 0), 1.0), blockId);
    const OdDbObjectId gone =
        append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0)), blockId);
    {
        // The inner scope closes the write open before the block is read by the explode below.
        OdDbObjectPointer<OdDbLine> line(gone, OdDb::kForWrite);
        line->erase();
    }
    auto* reference = new OdDbBlockReference(OdGePoint3d(10, 0, 0), blockId);
    // Unequal factors are the point of this test: the circle cannot stay a circle, while the line
    // merely gets longer.
    reference->setScaleFactors(OdGeScale3d(2, 1, 1));
    const OdDbObjectId refId = append(reference);
    OdDbObjectPointer<OdDbBlockReference> ref(refId, OdDb::kForRead);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(ref->explode(pieces), eOk);
    ASSERT_EQ(pieces.size(), 2u);  // the erased line stays out
    const auto* line = static_cast<OdDbLine*>(pieces[0].get());
    // The pieces come in the order of appending. The end (1, 0, 0) is scaled to (2, 0, 0) and then
    // moved by 10 to x = 12.
    EXPECT_THAT(line->endPoint(), IsNearPoint(OdGePoint3d(12, 0, 0)));
    // Stretched, the circle is an ellipse.
    ASSERT_TRUE(pieces[1]->isKindOf(OdDbEllipse::desc()));
    const auto* ellipse = static_cast<OdDbEllipse*>(pieces[1].get());
    EXPECT_NEAR(ellipse->majorRadius(), 2.0, 1e-12);
    EXPECT_NEAR(ellipse->minorRadius(), 1.0, 1e-12);
    EXPECT_THAT(ellipse->center(), IsNearPoint(OdGePoint3d(10, 0, 0)));
}

TEST_F(CurveShapeTest, ANestedReferenceExplodesToAPlacedReferenceOneLevelDown) {
    const OdDbObjectId inner = addBlock(L"Inner");
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), inner);
    const OdDbObjectId outer = addBlock(L"Outer");
    auto* nested = new OdDbBlockReference(OdGePoint3d(10, 0, 0), inner);
    nested->setColorIndex(5);
    append(nested, outer);
    // This reference is never appended, so exploding must work from the block id alone.
    const OdDbBlockReference top(OdGePoint3d(0, 100, 0), outer);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(top.explode(pieces), eOk);
    // The single piece is the inner reference itself and not the line inside it: one call opens
    // one level.
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_TRUE(pieces[0]->isKindOf(OdDbBlockReference::desc()));
    const auto* copy = static_cast<OdDbBlockReference*>(pieces[0].get());
    EXPECT_FALSE(copy->isDatabaseResident());
    EXPECT_EQ(copy->blockTableRecord(), inner);
    EXPECT_EQ(copy->colorIndex(), 5);
    // The two placements add up: (10, 0) within the outer block plus (0, 100) of the outer
    // reference.
    EXPECT_THAT(copy->position(), IsNearPoint(OdGePoint3d(10, 100, 0)));
    OdRxObjectPtrArray leaves;
    // The piece can be exploded again though it is in no database. The line's end (1, 0, 0) moves
    // by (10, 100) to (11, 100).
    ASSERT_EQ(copy->explode(leaves), eOk);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_THAT(static_cast<OdDbLine*>(leaves[0].get())->endPoint(),
                IsNearPoint(OdGePoint3d(11, 100, 0)));
}

}  // namespace

namespace {

// A straight segment of a polyline in the XY plane is placed without its frame: the points
// must be bit for bit what the frame (the identity) makes of them, signed zeros included.
TEST_F(CurveShapeTest, StraightSegmentsInTheXYPlaneAreWhatTheFrameGives) {
    const OdGeMatrix3d frame = OdGeMatrix3d::planeToWorld(OdGeVector3d::kZAxis);
    // A product with the identity also adds zero terms, and -0.0 + 0.0 is +0.0, so coordinates
    // that are merely copied can differ from it in the sign of a zero.
    for (const double elevation : {0.0, -0.0, 2.5}) {
        OdDbPolyline p;
        p.addVertexAt(0, OdGePoint2d(-0.0, 1e-300));
        p.addVertexAt(1, OdGePoint2d(3.0, -0.0));
        p.addVertexAt(2, OdGePoint2d(-1e15, 7.25));
        p.setElevation(elevation);
        for (unsigned i = 0; i < 2; ++i) {
            OdGeLineSeg3d line;
            ASSERT_EQ(p.getLineSegAt(i, line), eOk);
            // Each end of the segment is paired with the index of the vertex it must come from: i
            // for the start, i + 1 for the end.
            for (const auto& [got, vertex] :
                 {std::pair{line.startPoint(), i}, std::pair{line.endPoint(), i + 1}}) {
                OdGePoint2d v;
                p.getPointAt(vertex, v);
                const OdGePoint3d expected = frame * OdGePoint3d(v.x, v.y, elevation);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(got[k], expected[k]);
                    // Comparison treats -0.0 and 0.0 as equal, so the sign needs a check of its
                    // own.
                    EXPECT_EQ(std::signbit(got[k]), std::signbit(expected[k]));
                }
            }
        }
    }
}

}  // namespace

namespace {

// An arc segment of a polyline in the XY plane is made without its frame: every value must
// be bit for bit what the three-point arc placed by the frame (the identity) gives.
TEST_F(CurveShapeTest, ArcSegmentsInTheXYPlaneAreWhatTheFrameGives) {
    const OdGeMatrix3d frame = OdGeMatrix3d::planeToWorld(OdGeVector3d::kZAxis);
    const auto same = [](double got, double expected) {
        EXPECT_EQ(got, expected);
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
    };
    // An ordinary chord, signed zeros with a tiny value, a short chord far from the origin where
    // differences lose digits, and a vertical chord.
    const OdGePoint2d ends[][2] = {{OdGePoint2d(0, 0), OdGePoint2d(1, 2)},
                                   {OdGePoint2d(-0.0, 1e-300), OdGePoint2d(3.0, -0.0)},
                                   {OdGePoint2d(1e8, -2e8), OdGePoint2d(1e8 + 0.5, -2e8 + 0.25)},
                                   {OdGePoint2d(-7.125, 3), OdGePoint2d(-7.125, -3)}};
    for (const double elevation : {0.0, -0.0, 2.5, -1e6}) {
        // Both directions of travel, from nearly flat through half circles to almost full ones.
        for (const double bulge : {0.4, -0.4, 1.0, -1.0, 7.5, -1e3, 1e-6, -3e-4}) {
            for (const auto& [from, to] : ends) {
                OdDbPolyline p;
                p.addVertexAt(0, from, bulge);
                p.addVertexAt(1, to);
                p.setElevation(elevation);
                // At coordinates around 1e8 a small bulge rises less than the tolerance. For the
                // short chord there, 1e-6 gives a height near 3e-7 against a limit of 0.02, so
                // there is no arc to fetch.
                if (p.segType(0) != OdDbPolyline::kArc) {
                    continue;  // too flat for its size: a line
                }
                OdGeCircArc3d arc;
                ASSERT_EQ(p.getArcSegAt(0, arc), eOk);
                const OdGeVector2d chord = to - from;
                // The arc's middle lies half the bulge times the chord from the chord's middle, to
                // the right for a positive bulge. From (0, 0) to (1, 2) with 0.4 it is (0.5, 1) +
                // (0.4, -0.2) = (0.9, 0.8). Since results are compared bit for bit, regrouping
                // these operations could change the last digit and fail the test.
                const OdGePoint2d middle = from + chord / 2 + chord.perpVector() * (-bulge / 2);
                OdGeCircArc3d expected(OdGePoint3d(from.x, from.y, elevation),
                                       OdGePoint3d(middle.x, middle.y, elevation),
                                       OdGePoint3d(to.x, to.y, elevation));
                // Although the frame is the identity, applying it can still touch the signs of
                // zeros, so it belongs to the expected value.
                expected.transformBy(frame);
                for (int k = 0; k < 3; ++k) {
                    same(arc.center()[k], expected.center()[k]);
                    same(arc.normal()[k], expected.normal()[k]);
                    same(arc.refVec()[k], expected.refVec()[k]);
                    same(arc.startPoint()[k], expected.startPoint()[k]);
                    same(arc.endPoint()[k], expected.endPoint()[k]);
                }
                same(arc.radius(), expected.radius());
                same(arc.startAng(), expected.startAng());
                same(arc.endAng(), expected.endAng());
            }
        }
    }
}

}  // namespace
