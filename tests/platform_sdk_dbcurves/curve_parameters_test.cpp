// The parameter conventions of every curve kind, distances, derivatives and closest points.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk_test.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveParametersTest = SdkTest;

// A bulge is the tangent of a quarter of the segment's sweep, so 1.0 is a sweep of pi. With a
// chord of 10 that gives radius 5 about (10, 5), an arc length of 5 pi and (15, 5) as the arc's
// middle. Parameters 0 to 1 cover the line, 1 to 2 the arc. The caller must take ownership of the
// returned pointer.
OdDbPolyline* lineThenSemicircle() {
    auto* p = new OdDbPolyline;
    p->addVertexAt(0, OdGePoint2d(0, 0));
    p->addVertexAt(1, OdGePoint2d(10, 0), 1.0);  // counter-clockwise half circle to (10, 10)
    p->addVertexAt(2, OdGePoint2d(10, 10));
    return p;
}

// Degree 1 makes the spline run straight from control point to control point, so expected values
// can be worked out by hand. The caller takes ownership here too.
OdDbSpline* polygonalSpline() {
    auto* s = new OdDbSpline;
    OdGePoint3dArray ctrl;
    ctrl.append(OdGePoint3d(0, 0, 0));
    ctrl.append(OdGePoint3d(2, 0, 0));
    ctrl.append(OdGePoint3d(2, 2, 0));
    OdGeDoubleArray knots;
    // Three control points at degree 1 need 3 + 1 + 1 = 5 knots. The control points are reached at
    // 0, 1 and 3, so the second leg is two units long and parameter 2 is halfway along it, at (2,
    // 1, 0).
    for (double k : {0.0, 0.0, 1.0, 3.0, 3.0}) {
        knots.append(k);
    }
    EXPECT_EQ(s->setNurbsData(1, false, false, false, ctrl, knots, OdGeDoubleArray()), eOk);
    return s;
}

// One row per curve kind. The samples are checked in both directions, so a sample point must
// belong to a single parameter: the shared start and end of a closed curve would be ambiguous.
struct ParamCase {
    std::string name;
    std::function<OdDbCurve*()> make;
    double start;
    double end;
    std::vector<std::pair<double, OdGePoint3d>> samples;
};

TEST_F(CurveParametersTest, EachKindMapsItsParametersAsDocumented) {
    const double r2 = std::sqrt(2.0);
    const std::vector<ParamCase> cases = {
        {"line: distance from the start",
         [] { return new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)); },
         0,
         5,
         {{2.5, {1.5, 2, 0}}, {5, {3, 4, 0}}}},
        {"arc: the angle",
         [] { return new OdDbArc(OdGePoint3d(1, 1, 0), 2.0, 0.0, std::numbers::pi / 2); },
         0,
         std::numbers::pi / 2,
         {{std::numbers::pi / 4, {1 + r2, 1 + r2, 0}}}},
        {"arc over the zero angle: the end above the start",
         [] {
             // The end angle is below the start angle, so a full turn is added: 0.5 pi becomes 2.5
             // pi. The sample at the zero angle must come back as 2 pi, inside that range, and not
             // as 0.
             return new OdDbArc(OdGePoint3d(0, 0, 0), 1.0, 1.5 * std::numbers::pi,
                                0.5 * std::numbers::pi);
         },
         1.5 * std::numbers::pi,
         2.5 * std::numbers::pi,
         {{2 * std::numbers::pi, {1, 0, 0}}}},
        {"circle: the angle from the plane's X axis",
         [] { return new OdDbCircle(OdGePoint3d(0, 0, 0), 2.0); },
         0,
         2 * std::numbers::pi,
         {{std::numbers::pi / 2, {0, 2, 0}}}},
        {"ellipse: the parameter, not the polar angle",
         [] {
             // The half axes are 4 and 2. At pi / 3 the point is (4 cos, 2 sin) = (2, sqrt 3),
             // whose polar angle is about 41 degrees and not 60, so the two readings can be told
             // apart.
             return new OdDbEllipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis,
                                    OdGeVector3d(4, 0, 0), 0.5);
         },
         0,
         2 * std::numbers::pi,
         {{std::numbers::pi / 3, {2, std::sqrt(3.0), 0}}}},
        {"spline: its knots", [] { return polygonalSpline(); }, 0, 3, {{2, {2, 1, 0}}}},
        {"lightweight polyline: vertex index and fraction",
         [] { return lineThenSemicircle(); },
         0,
         2,
         {{0.5, {5, 0, 0}}, {1.5, {15, 5, 0}}, {2, {10, 10, 0}}}},
        {"closed polyline: up to the vertex count",
         [] {
             // Closing adds a fourth segment from vertex 3 back to vertex 0, with parameters 3 to
             // 4. At 3.5 it is halfway from (0, 10) to (0, 0).
             auto* p = new OdDbPolyline;
             p->addVertexAt(0, OdGePoint2d(0, 0));
             p->addVertexAt(1, OdGePoint2d(10, 0));
             p->addVertexAt(2, OdGePoint2d(10, 10));
             p->addVertexAt(3, OdGePoint2d(0, 10));
             p->setClosed(true);
             return p;
         },
         0,
         4,
         {{3.5, {0, 5, 0}}}},
        {"2D polyline: as the lightweight one",
         [] {
             OdGePoint3dArray pts;
             pts.append(OdGePoint3d(0, 0, 0));
             pts.append(OdGePoint3d(10, 0, 0));
             pts.append(OdGePoint3d(10, 10, 0));
             OdGeDoubleArray bulges;
             // One bulge per vertex, in vertex order; each belongs to the segment that starts at
             // its vertex, so the 1.0 curves the second segment.
             bulges.append(0.0);
             bulges.append(1.0);
             bulges.append(0.0);
             return new OdDb2dPolyline(OdDb::k2dSimplePoly, pts, 0.0, false, 0, 0, &bulges);
         },
         0,
         2,
         {{1.5, {15, 5, 0}}}},
        {"3D polyline: vertex index and fraction",
         [] {
             OdGePoint3dArray pts;
             pts.append(OdGePoint3d(0, 0, 0));
             pts.append(OdGePoint3d(1, 0, 0));
             pts.append(OdGePoint3d(1, 1, 1));
             return new OdDb3dPolyline(OdDb::k3dSimplePoly, pts);
         },
         0,
         2,
         {{1.5, {1, 0.5, 0.5}}}},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Attaching takes over the reference that new created, so the curve is freed at the end of
        // each round.
        OdDbCurvePtr curve(c.make(), kOdRxObjAttach);
        // No case starts or ends at -1, so a getter that reports success without writing its
        // result is caught.
        double start = -1;
        double end = -1;
        ASSERT_EQ(curve->getStartParam(start), eOk);
        ASSERT_EQ(curve->getEndParam(end), eOk);
        EXPECT_NEAR(start, c.start, 1e-12);
        EXPECT_NEAR(end, c.end, 1e-12);
        // Each sample goes from parameter to point and back again, which ties the two conversions
        // to each other as well as to the table.
        for (const auto& [param, point] : c.samples) {
            EXPECT_THAT(pointAt(*curve, param), IsNearPoint(point));
            EXPECT_NEAR(paramAt(*curve, point), param, 1e-9);
        }
        OdGePoint3d first;
        ASSERT_EQ(curve->getStartPoint(first), eOk);
        EXPECT_THAT(first, IsNearPoint(pointAt(*curve, start)));
    }
}

TEST_F(CurveParametersTest, StraightLinesWithoutEndsMeasureFromTheirBasePoint) {
    OdDbRay ray;
    ray.setBasePoint(OdGePoint3d(1, 1, 0));
    // Without the normalising, parameter 3 would lead to x = 1 + 3 * 2 = 7 instead of 4.
    ray.setUnitDir(OdGeVector3d(2, 0, 0));  // kept as a unit vector
    EXPECT_THAT(pointAt(ray, 3.0), IsNearPoint(OdGePoint3d(4, 1, 0)));
    OdGePoint3d point;
    double param = 0.0;
    // A ray has a start but no end, so asking for the end is not applicable, while a parameter
    // behind the base point is a bad argument. The two cases have different codes.
    EXPECT_EQ(ray.getEndPoint(point), eNotApplicable);
    EXPECT_EQ(ray.getEndParam(param), eNotApplicable);
    EXPECT_EQ(ray.getPointAtParam(-1.0, point), eInvalidInput);

    OdDbXline xline;
    xline.setBasePoint(OdGePoint3d(1, 1, 0));
    EXPECT_THAT(pointAt(xline, -2.0), IsNearPoint(OdGePoint3d(-1, 1, 0)));
    EXPECT_EQ(xline.getStartPoint(point), eNotApplicable);
    double dist = 0.0;
    // Distances on an xline are signed: behind the base point they are negative, not an absolute
    // length.
    ASSERT_EQ(xline.getDistAtParam(-2.0, dist), eOk);
    EXPECT_NEAR(dist, -2.0, 1e-12);
}

TEST_F(CurveParametersTest, PointsOffTheCurveAndParametersOutsideItAreRefused) {
    OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    OdGePoint3d point;
    double param = 0.0;
    // The first point lies beside the line by more than the tolerance; the second is exactly in
    // line with it but past the end. Neither is moved onto the curve.
    EXPECT_EQ(line.getParamAtPoint(OdGePoint3d(5, 0.001, 0), param), eInvalidInput);
    EXPECT_EQ(line.getParamAtPoint(OdGePoint3d(11, 0, 0), param), eInvalidInput);
    EXPECT_EQ(line.getPointAtParam(10.5, point), eInvalidInput);
    EXPECT_EQ(arc.getPointAtParam(std::numbers::pi, point), eInvalidInput);
    // The point lies on the arc's full circle but outside its quarter turn, so matching the radius
    // is not enough.
    EXPECT_EQ(arc.getParamAtPoint(OdGePoint3d(-1, 0, 0), param), eInvalidInput);
    // A circle has no ends: its parameters wrap.
    EXPECT_THAT(pointAt(circle, 2 * std::numbers::pi + std::numbers::pi / 2),
                IsNearPoint(OdGePoint3d(0, 2, 0)));
    EXPECT_THAT(pointAt(circle, -std::numbers::pi / 2), IsNearPoint(OdGePoint3d(0, -2, 0)));
    // A polyline without vertices answers nothing.
    OdDbPolyline empty;
    EXPECT_EQ(empty.getStartParam(param), eNotApplicable);
}

TEST_F(CurveParametersTest, DistancesAndDerivativesFollowTheParameters) {
    OdDbPolylinePtr p(lineThenSemicircle(), kOdRxObjAttach);
    double dist = 0.0;
    // The whole line plus half of the arc: 10 + 5 pi / 2, about 17.85. The two calls after it must
    // lead back to the same place from the distance and from the point.
    ASSERT_EQ(p->getDistAtParam(1.5, dist), eOk);
    EXPECT_NEAR(dist, 10 + 5 * std::numbers::pi / 2, 1e-6);
    double param = 0.0;
    ASSERT_EQ(p->getParamAtDist(10 + 5 * std::numbers::pi / 2, param), eOk);
    EXPECT_NEAR(param, 1.5, 1e-6);
    ASSERT_EQ(p->getDistAtPoint(OdGePoint3d(15, 5, 0), dist), eOk);
    EXPECT_NEAR(dist, 10 + 5 * std::numbers::pi / 2, 1e-6);

    // With respect to the polyline's parameter: the segment vector on a straight segment,
    // angle sweep times radius along the tangent on an arc.
    OdGeVector3d d;
    ASSERT_EQ(p->getFirstDeriv(0.25, d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(10, 0, 0)));
    // The overload taking a point first has to find its parameter, so it refuses a point off the
    // curve, as (15, 6) below shows.
    ASSERT_EQ(p->getFirstDeriv(OdGePoint3d(15, 5, 0), d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(0, 5 * std::numbers::pi, 0), 1e-9));
    EXPECT_EQ(p->getFirstDeriv(OdGePoint3d(15, 6, 0), d), eInvalidInput);

    // A line's parameter is a distance: its derivative is the unit direction.
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
    ASSERT_EQ(line.getFirstDeriv(1.0, d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(0.6, 0.8, 0)));
    // The vector still holds the unit direction from the call before, so a zero result shows that
    // it was really written.
    ASSERT_EQ(line.getSecondDeriv(1.0, d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d()));
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    // The second derivative by angle points from the curve to the centre with the radius as its
    // length: (-2, 0, 0) at angle 0.
    ASSERT_EQ(circle.getSecondDeriv(0.0, d), eOk);
    EXPECT_THAT(d, IsNearVector(OdGeVector3d(-2, 0, 0)));
}

TEST_F(CurveParametersTest, ClosestPointsPlainExtendedAndAlongADirection) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdGePoint3d p;
    // The foot of the perpendicular is (15, 0, 0), past the end, so the plain call stops at the
    // end point. The extended call below returns the foot itself.
    ASSERT_EQ(line.getClosestPointTo(OdGePoint3d(15, 3, 0), p), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(10, 0, 0)));
    ASSERT_EQ(line.getClosestPointTo(OdGePoint3d(15, 3, 0), p, true), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(15, 0, 0)));
    // Seen along (0, 1, 1) the point (5, 3, 3) covers (5, 0, 0).
    ASSERT_EQ(line.getClosestPointTo(OdGePoint3d(5, 3, 3), OdGeVector3d(0, 1, 1), p), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(5, 0, 0)));

    const OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    // The nearest point of the full circle, (-1, 0, 0), is not on the arc, so an end must win: (0,
    // 1) at distance sqrt 5 beats (1, 0) at distance 3.
    ASSERT_EQ(arc.getClosestPointTo(OdGePoint3d(-2, 0, 0), p), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(0, 1, 0)));
    ASSERT_EQ(arc.getClosestPointTo(OdGePoint3d(-2, 0, 0), p, true), eOk);  // the whole circle
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(-1, 0, 0)));

    // An open polyline's straight end segments run on beyond its ends.
    OdDbPolyline bend;
    bend.addVertexAt(0, OdGePoint2d(0, 0));
    bend.addVertexAt(1, OdGePoint2d(10, 0));
    bend.addVertexAt(2, OdGePoint2d(10, 10));
    ASSERT_EQ(bend.getClosestPointTo(OdGePoint3d(-5, 1, 0), p, true), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(-5, 0, 0)));
    // Beyond the last vertex the vertical segment goes on along x = 10, which gives (10, 15).
    // Without the extension the answer is the last vertex.
    ASSERT_EQ(bend.getClosestPointTo(OdGePoint3d(11, 15, 0), p, true), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(10, 15, 0)));
    ASSERT_EQ(bend.getClosestPointTo(OdGePoint3d(11, 15, 0), p), eOk);
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(10, 10, 0)));
}

TEST_F(CurveParametersTest, AResidentCurveIsReadOnlyThroughAnOpen) {
    auto* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId id = append(line);
    try {
        // startPoint() returns its value directly and has no status to report through, so the
        // refusal arrives as an exception.
        line->startPoint();
        ADD_FAILURE() << "read without an open";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotOpenForRead);
    }
    OdDbObjectPointer<OdDbLine> opened(id, OdDb::kForRead);
    ASSERT_EQ(opened.openStatus(), eOk);
    double end = 0.0;
    EXPECT_EQ(opened->getEndParam(end), eOk);
    // Open for read allows the getter above but not a change.
    EXPECT_THROW(opened->setEndPoint(OdGePoint3d(2, 0, 0)), OdError);
}

}  // namespace
