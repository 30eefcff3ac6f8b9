// The geometry kernel beside OpenCASCADE doing the same job: tangent circles of a given
// radius (its analytic solver for lines and circles, its general one for an ellipse),
// intersections of lines and conics (its analytic solver) and of a spline with a line or a
// circle (its general curve intersector); then the kernel's closest points on their own.
// Each pair's answers are checked to agree before anything is timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <GCE2d_MakeSegment.hxx>
#include <GccAna_Circ2d2TanRad.hxx>
#include <GccEnt.hxx>
#include <GccEnt_QualifiedCirc.hxx>
#include <GccEnt_QualifiedLin.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <IntAna2d_AnaIntersection.hxx>
#include <IntAna2d_Conic.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>
#include <gp_Lin2d.hxx>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/knot_vector.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include "pair_report.h"

namespace {

// Largest distance, in drawing units, at which two points or two centres count as the same. It is
// absolute, which suits shapes only a few units in size.
constexpr double kAgree = 1e-7;

// The shapes, ours and the peer's (in the XY plane).
const OdGeLineSeg3d kLine(OdGePoint3d(-10, 0.3, 0), OdGePoint3d(10, 0.4, 0));
// Used by the line, circle and spline intersections and by two tangent cases, so changing it
// changes all of them.
const OdGeCircArc3d kCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
// Its centre is about 1.58 from that of kCircle, between 2 - 1.7 = 0.3 and 2 + 1.7 = 3.7, so the
// two circles cross at two points.
const OdGeCircArc3d kCircle2(OdGePoint3d(1.5, 0.5, 0), OdGeVector3d::kZAxis, 1.7);
const OdGeEllipArc3d kEllipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4,
                              2);
// Turned by 45 degrees and shifted off the origin, so the pair shares neither axes nor centre. The
// axes are normalised because the radii 3 and 1.5 are given separately.
const OdGeEllipArc3d kEllipse2(OdGePoint3d(1, 0.5, 0), OdGeVector3d(1, 1, 0).normal(),
                               OdGeVector3d(-1, 1, 0).normal(), 3, 1.5);
// Tangent circles: a line below the circle, a second circle to the right, a slanted line.
const OdGeLineSeg3d kBase(OdGePoint3d(-20, -3, 0), OdGePoint3d(20, -3, 0));
// Rises 40 over 20, a slope of 2, and so meets kBase at x = -5 + 17 / 2 = 3.5, y = -3.
const OdGeLineSeg3d kSlant(OdGePoint3d(-5, -20, 0), OdGePoint3d(15, 20, 0));
// The centres are about 4.53 apart and the radii sum to 3.5. The gap of about 1.03 is less than 2,
// so a circle of radius 1 can touch both from outside.
const OdGeCircArc3d kRight(OdGePoint3d(4.5, 0.5, 0), OdGeVector3d::kZAxis, 1.5);

// Drops z, which loses nothing while the shapes being compared stay in the plane z = 0.
gp_Pnt2d flat(const OdGePoint3d& p) {
    return {p.x, p.y};
}

gp_Lin2d peerLine(const OdGeLineSeg3d& line) {
    // Only a point and a direction survive: the peer's line has no ends. An intersection case must
    // therefore meet the line within the segment's span, or the counts will differ.
    const OdGeVector3d d = (line.endPoint() - line.startPoint()).normal();
    return gp_Lin2d(flat(line.startPoint()), gp_Dir2d(d.x, d.y));
}

gp_Circ2d peerCircle(const OdGeCircArc3d& circle) {
    return gp_Circ2d(gp_Ax2d(flat(circle.center()), gp_Dir2d(1, 0)), circle.radius());
}

gp_Elips2d peerEllipse(const OdGeEllipArc3d& e) {
    const OdGeVector3d x = e.majorAxis();
    // Only the major axis is passed; true makes the minor axis a quarter turn counterclockwise
    // from it, which matches the axes of both ellipses here.
    return gp_Elips2d(gp_Ax22d(flat(e.center()), gp_Dir2d(x.x, x.y), true), e.majorRadius(),
                      e.minorRadius());
}

OdGeNurbCurve3d makeSpline() {
    OdGePoint3dArray fit;
    // The heights swing between at least 1 and at most -1 from one fit point to the next, while
    // kLine stays near 0.35. The curve therefore crosses it in each of the six spans.
    const double xs[] = {-6, -4, -2, 0, 2, 4, 6};
    const double ys[] = {1, -1, 1.5, -1, 1, -1.5, 1};
    for (int i = 0; i < 7; ++i) {
        fit.push_back(OdGePoint3d(xs[i], ys[i], 0));
    }
    return OdGeNurbCurve3d(fit, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0));
}

const OdGeNurbCurve3d& spline() {
    // Built once and shared by the check and the timed runs, so fitting is not measured.
    static const OdGeNurbCurve3d s = makeSpline();
    return s;
}

Handle(Geom2d_BSplineCurve) peerSpline() {
    const OdGeNurbCurve3d& s = spline();
    TColgp_Array1OfPnt2d poles(1, s.numControlPoints());
    for (int i = 0; i < s.numControlPoints(); ++i) {
        // The peer's arrays start at 1. Weights are not passed on, so this conversion is good only
        // for a curve that does not depend on them.
        poles.SetValue(i + 1, flat(s.controlPointAt(i)));
    }
    OdGeDoubleArray distinct;
    OdGeIntArray multiplicity;
    // Turns the repeated knots into distinct values with a count for each, the form the peer's
    // constructor takes.
    s.knots().getDistinctKnots(distinct, &multiplicity);
    TColStd_Array1OfReal knots(1, static_cast<int>(distinct.size()));
    TColStd_Array1OfInteger mults(1, static_cast<int>(distinct.size()));
    for (unsigned i = 0; i < distinct.size(); ++i) {
        knots.SetValue(static_cast<int>(i) + 1, distinct[i]);
        mults.SetValue(static_cast<int>(i) + 1, multiplicity[i]);
    }
    return new Geom2d_BSplineCurve(poles, knots, mults, s.degree());
}

// Our points of intersection.
std::vector<OdGePoint3d> oursMeet(const OdGeCurve3d& a, const OdGeCurve3d& b) {
    // The Z axis is the normal of the plane in which the curves are intersected.
    const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kZAxis);
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        points.push_back(cci.intPoint(i));
    }
    return points;
}

// Order does not matter: each peer point needs one of ours within kAgree. The search runs in one
// direction only, so the count test is what rejects an extra point on our side. Two empty lists
// agree.
bool samePoints(const std::vector<OdGePoint3d>& ours, const std::vector<gp_Pnt2d>& theirs) {
    if (ours.size() != theirs.size()) {
        return false;
    }
    for (const gp_Pnt2d& p : theirs) {
        bool found = false;
        for (const OdGePoint3d& q : ours) {
            found = found || std::hypot(p.X() - q.x, p.Y() - q.y) < kAgree;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

std::vector<gp_Pnt2d> analyticPoints(const IntAna2d_AnaIntersection& meet) {
    std::vector<gp_Pnt2d> points;
    // IsDone is tested before NbPoints is asked for. A solver that failed yields an empty list,
    // which then disagrees with any points we found.
    for (int i = 1; meet.IsDone() && i <= meet.NbPoints(); ++i) {
        points.push_back(meet.Point(i).Value());
    }
    return points;
}

std::vector<gp_Pnt2d> generalPoints(const Geom2dAPI_InterCurveCurve& meet) {
    std::vector<gp_Pnt2d> points;
    // Collects isolated points only; stretches where the curves overlap are reported separately by
    // this class and are not read.
    for (int i = 1; i <= meet.NbPoints(); ++i) {
        points.push_back(meet.Point(i));
    }
    return points;
}

// The peer's answers for each intersection case.
IntAna2d_AnaIntersection peerLineCircle() {
    // The peer functions convert the shapes on each call, so that small cost is part of the peer's
    // timing. The check and the benchmarks use the same functions, so what was compared is what is
    // timed.
    return IntAna2d_AnaIntersection(peerLine(kLine), peerCircle(kCircle));
}
IntAna2d_AnaIntersection peerCircleCircle() {
    return IntAna2d_AnaIntersection(peerCircle(kCircle), peerCircle(kCircle2));
}
IntAna2d_AnaIntersection peerLineEllipse() {
    // The analytic solver takes an ellipse as its second shape only in the form of a general
    // conic, hence the wrapping here and in the next function.
    return IntAna2d_AnaIntersection(peerLine(kLine), IntAna2d_Conic(peerEllipse(kEllipse)));
}
IntAna2d_AnaIntersection peerEllipseEllipse() {
    return IntAna2d_AnaIntersection(peerEllipse(kEllipse), IntAna2d_Conic(peerEllipse(kEllipse2)));
}
Geom2dAPI_InterCurveCurve peerSplineLine(const Handle(Geom2d_BSplineCurve) & s) {
    // This intersector works on Geom2d curves, so the line becomes a trimmed one with the same
    // ends as kLine. The spline comes in ready made, which keeps its conversion out of the timing.
    return Geom2dAPI_InterCurveCurve(
        s, GCE2d_MakeSegment(flat(kLine.startPoint()), flat(kLine.endPoint())).Value());
}
Geom2dAPI_InterCurveCurve peerSplineCircle(const Handle(Geom2d_BSplineCurve) & s) {
    return Geom2dAPI_InterCurveCurve(s, new Geom2d_Circle(peerCircle(kCircle)));
}

// Our tangent circle's centre near the picks.
bool oursTangent(const OdGeCurve3d& a, const OdGeCurve3d& b, double radius, double t1, double t2,
                 OdGePoint3d& centre) {
    bool ok = false;
    OdGeCircArc3d arc;
    // t1 and t2 are this function's own copies, so even if set() changes them the case keeps its
    // values and each iteration starts from the same guesses.
    arc.set(a, b, radius, t1, t2, ok);
    // Read even when the solve failed, so the centre means something only if the function returns
    // true.
    centre = arc.center();
    return ok;
}

// A template because the analytic and the general solver are unrelated types with the same calls.
// We produce one circle while the peer lists several, so a match with any of them is enough.
template <typename Solver>
bool peerHasCentre(const Solver& solver, const OdGePoint3d& centre) {
    for (int i = 1; solver.IsDone() && i <= solver.NbSolutions(); ++i) {
        const gp_Pnt2d c = solver.ThisSolution(i).Location();
        if (std::hypot(c.X() - centre.x, c.Y() - centre.y) < kAgree) {
            return true;
        }
    }
    return false;
}

// Tolerance given to the peer's solvers, a hundred times finer than kAgree so that it uses up
// little of the comparison's margin.
constexpr double kTol = 1e-9;

GccAna_Circ2d2TanRad peerLineCircleTangent() {
    // The circle comes first here although kLineCircle lists the line first; only centres are
    // compared, so the order does not affect the check. The centres are 1 above the line and 3
    // from the origin, at x = ±2.236, y = -2.
    return GccAna_Circ2d2TanRad(GccEnt::Unqualified(peerCircle(kCircle)),
                                GccEnt::Unqualified(peerLine(kBase)), 1.0, kTol);
}
GccAna_Circ2d2TanRad peerCircleCircleTangent() {
    // Outside both circles the centre is 3 from one and 2.5 from the other. Those reaches overlap
    // across 4.53, which gives two solutions.
    return GccAna_Circ2d2TanRad(GccEnt::Unqualified(peerCircle(kCircle)),
                                GccEnt::Unqualified(peerCircle(kRight)), 1.0, kTol);
}
GccAna_Circ2d2TanRad peerLineLineTangent() {
    // With no side prescribed there is one circle in each of the four angles where the lines
    // cross.
    return GccAna_Circ2d2TanRad(GccEnt::Unqualified(peerLine(kBase)),
                                GccEnt::Unqualified(peerLine(kSlant)), 1.0, kTol);
}
Geom2dGcc_Circ2d2TanRad peerLineEllipseTangent() {
    const Geom2dAdaptor_Curve line(new Geom2d_Line(peerLine(kBase)));
    const Geom2dAdaptor_Curve ellipse(new Geom2d_Ellipse(peerEllipse(kEllipse)));
    // The ellipse's lowest point is exactly 1 above kBase, the diameter of a circle of radius 0.5.
    // The circle just fits between them, centred at (0, -2.5).
    return Geom2dGcc_Circ2d2TanRad(Geom2dGcc_QualifiedCurve(line, GccEnt_unqualified),
                                   Geom2dGcc_QualifiedCurve(ellipse, GccEnt_unqualified), 0.5,
                                   kTol);
}

// Holds plain pointers to the constant shapes above and owns nothing, so copying a case into a
// benchmark is cheap and stays valid for the whole run. t1 belongs to a and t2 to b.
struct TangentCase {
    const OdGeCurve3d* a;
    const OdGeCurve3d* b;
    double radius, t1, t2;
};
// The radius in each case is repeated as a literal in the matching peer function, so the two must
// be changed together.
const TangentCase kLineCircle{&kBase, &kCircle, 1.0, 0.6, 4.5};
const TangentCase kCircleCircle{&kCircle, &kRight, 1.0, 0.3, 3.0};
const TangentCase kLineLine{&kBase, &kSlant, 1.0, 0.3, 0.2};
const TangentCase kLineEllipse{&kBase, &kEllipse, 0.5, 0.55, 4.5};

bool tangentAgrees(const TangentCase& c, auto&& peer) {
    OdGePoint3d centre;
    // The peer is run only if our solve succeeded. Taking it as auto&& lets one function accept
    // either solver type.
    return oursTangent(*c.a, *c.b, c.radius, c.t1, c.t2, centre) && peerHasCentre(peer(), centre);
}

bool bothAgree() {
    // Converted once and shared by both spline cases. The chain below stops at the first
    // disagreement, and a false result means nothing is timed.
    const Handle(Geom2d_BSplineCurve) s = peerSpline();
    return samePoints(oursMeet(kLine, kCircle), analyticPoints(peerLineCircle())) &&
           samePoints(oursMeet(kCircle, kCircle2), analyticPoints(peerCircleCircle())) &&
           samePoints(oursMeet(kLine, kEllipse), analyticPoints(peerLineEllipse())) &&
           samePoints(oursMeet(kEllipse, kEllipse2), analyticPoints(peerEllipseEllipse())) &&
           samePoints(oursMeet(spline(), kLine), generalPoints(peerSplineLine(s))) &&
           samePoints(oursMeet(spline(), kCircle), generalPoints(peerSplineCircle(s))) &&
           tangentAgrees(kLineCircle, peerLineCircleTangent) &&
           tangentAgrees(kCircleCircle, peerCircleCircleTangent) &&
           tangentAgrees(kLineLine, peerLineLineTangent) &&
           tangentAgrees(kLineEllipse, peerLineEllipseTangent);
}

void oursIntersect(benchmark::State& state, const OdGeCurve3d& a, const OdGeCurve3d& b) {
    for (auto _ : state) {
        // Constructed inside the loop so that no result carries over between iterations. Asking
        // for the count makes the answer needed, and the peer's loops ask for a count as well.
        const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kZAxis);
        benchmark::DoNotOptimize(cci.numIntPoints());
    }
}

template <typename Peer>
void peerRun(benchmark::State& state, Peer peer) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(peer());
    }
}

void oursTangentRun(benchmark::State& state, const TangentCase& c) {
    for (auto _ : state) {
        OdGePoint3d centre;
        benchmark::DoNotOptimize(oursTangent(*c.a, *c.b, c.radius, c.t1, c.t2, centre));
    }
}

void registerPairs() {
    using benchmark::RegisterBenchmark;
    // The shapes are copied into the registered benchmark as their own types and seen as
    // OdGeCurve3d only at the call, so nothing is sliced off.
    RegisterBenchmark("intersect/ours/line_circle", oursIntersect, kLine, kCircle);
    RegisterBenchmark("intersect/peer/line_circle", [](benchmark::State& s) {
        peerRun(s, [] { return peerLineCircle().NbPoints(); });
    });
    RegisterBenchmark("intersect/ours/circle_circle", oursIntersect, kCircle, kCircle2);
    RegisterBenchmark("intersect/peer/circle_circle", [](benchmark::State& s) {
        peerRun(s, [] { return peerCircleCircle().NbPoints(); });
    });
    RegisterBenchmark("intersect/ours/line_ellipse", oursIntersect, kLine, kEllipse);
    RegisterBenchmark("intersect/peer/line_ellipse", [](benchmark::State& s) {
        peerRun(s, [] { return peerLineEllipse().NbPoints(); });
    });
    RegisterBenchmark("intersect/ours/ellipse_ellipse", oursIntersect, kEllipse, kEllipse2);
    RegisterBenchmark("intersect/peer/ellipse_ellipse", [](benchmark::State& s) {
        peerRun(s, [] { return peerEllipseEllipse().NbPoints(); });
    });
    // The lambda puts off the call to spline() until the benchmark runs; passing the curve
    // directly would build it during registration.
    RegisterBenchmark("intersect/ours/nurbs_line",
                      [](benchmark::State& s) { oursIntersect(s, spline(), kLine); });
    RegisterBenchmark("intersect/peer/nurbs_line", [](benchmark::State& s) {
        // Converted before the loop, so only the intersection is timed. Capturing by reference is
        // fine because peerRun returns before the handle goes out of scope.
        const Handle(Geom2d_BSplineCurve) curve = peerSpline();
        peerRun(s, [&curve] { return peerSplineLine(curve).NbPoints(); });
    });
    RegisterBenchmark("intersect/ours/nurbs_circle",
                      [](benchmark::State& s) { oursIntersect(s, spline(), kCircle); });
    RegisterBenchmark("intersect/peer/nurbs_circle", [](benchmark::State& s) {
        const Handle(Geom2d_BSplineCurve) curve = peerSpline();
        peerRun(s, [&curve] { return peerSplineCircle(curve).NbPoints(); });
    });
    // Passing the case by value copies its pointers, which still refer to the shapes at namespace
    // scope.
    RegisterBenchmark("tangent/ours/line_circle", oursTangentRun, kLineCircle);
    RegisterBenchmark("tangent/peer/line_circle", [](benchmark::State& s) {
        peerRun(s, [] { return peerLineCircleTangent().NbSolutions(); });
    });
    RegisterBenchmark("tangent/ours/circle_circle", oursTangentRun, kCircleCircle);
    RegisterBenchmark("tangent/peer/circle_circle", [](benchmark::State& s) {
        peerRun(s, [] { return peerCircleCircleTangent().NbSolutions(); });
    });
    RegisterBenchmark("tangent/ours/line_line", oursTangentRun, kLineLine);
    RegisterBenchmark("tangent/peer/line_line", [](benchmark::State& s) {
        peerRun(s, [] { return peerLineLineTangent().NbSolutions(); });
    });
    // The peer's side builds its two curve adaptors again in each iteration, so their cost is in
    // its figure.
    RegisterBenchmark("tangent/ours/line_ellipse", oursTangentRun, kLineEllipse);
    RegisterBenchmark("tangent/peer/line_ellipse", [](benchmark::State& s) {
        peerRun(s, [] { return peerLineEllipseTangent().NbSolutions(); });
    });
}

void closestPoint(benchmark::State& state, const OdGeCurve3d& c) {
    double x = 0.0;
    for (auto _ : state) {
        // Moves the query a little each time, so no two iterations ask the same question and the
        // work cannot be lifted out of the loop. It starts at (3.001, 2.5, 0.5) and reaches x = 4
        // after 1000 iterations; z = 0.5 keeps it off the curves' plane.
        x += 0.001;
        benchmark::DoNotOptimize(c.closestPointTo(OdGePoint3d(3 + x, 2.5, 0.5)));
    }
}

}  // namespace

// These names have a single slash, as in closestPoint/line, so the pair reporter prints their
// times but leaves them out of the ratios.
BENCHMARK_CAPTURE(closestPoint, line, kLine);
BENCHMARK_CAPTURE(closestPoint, circle, kCircle);
BENCHMARK_CAPTURE(closestPoint, ellipse, kEllipse);
BENCHMARK_CAPTURE(closestPoint, nurbs, spline());

int main(int argc, char** argv) {
    // Must come before runPairs, which runs only what has been registered by then.
    registerPairs();
    return bench::runPairs(argc, argv, bothAgree);
}
