// Per-call cost of the geometry kernel's main queries: closest points, intersections and
// the tangent circle.
#include <benchmark/benchmark.h>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

namespace {

const OdGeLineSeg3d kLine(OdGePoint3d(-10, 0.3, 0), OdGePoint3d(10, 0.4, 0));
const OdGeCircArc3d kCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
const OdGeCircArc3d kCircle2(OdGePoint3d(1.5, 0.5, 0), OdGeVector3d::kZAxis, 1.7);
const OdGeEllipArc3d kEllipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4,
                              2);
const OdGeEllipArc3d kEllipse2(OdGePoint3d(1, 0.5, 0), OdGeVector3d(1, 1, 0),
                               OdGeVector3d(-1, 1, 0), 3, 1.5);

OdGeNurbCurve3d makeSpline() {
    OdGePoint3dArray fit;
    const double xs[] = {-6, -4, -2, 0, 2, 4, 6};
    const double ys[] = {1, -1, 1.5, -1, 1, -1.5, 1};
    for (int i = 0; i < 7; ++i) {
        fit.push_back(OdGePoint3d(xs[i], ys[i], 0));
    }
    return OdGeNurbCurve3d(fit, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0));
}

const OdGeNurbCurve3d& spline() {
    static const OdGeNurbCurve3d s = makeSpline();
    return s;
}

void closestPoint(benchmark::State& state, const OdGeCurve3d& c) {
    double x = 0.0;
    for (auto _ : state) {
        x += 0.001;
        benchmark::DoNotOptimize(c.closestPointTo(OdGePoint3d(3 + x, 2.5, 0.5)));
    }
}

void intersect(benchmark::State& state, const OdGeCurve3d& a, const OdGeCurve3d& b) {
    for (auto _ : state) {
        const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kZAxis);
        benchmark::DoNotOptimize(cci.numIntPoints());
    }
}

void BM_ClosestPointLine(benchmark::State& s) {
    closestPoint(s, kLine);
}
void BM_ClosestPointCircle(benchmark::State& s) {
    closestPoint(s, kCircle);
}
void BM_ClosestPointEllipse(benchmark::State& s) {
    closestPoint(s, kEllipse);
}
void BM_ClosestPointNurbs(benchmark::State& s) {
    closestPoint(s, spline());
}
void BM_IntersectLineCircle(benchmark::State& s) {
    intersect(s, kLine, kCircle);
}
void BM_IntersectCircleCircle(benchmark::State& s) {
    intersect(s, kCircle, kCircle2);
}
void BM_IntersectLineEllipse(benchmark::State& s) {
    intersect(s, kLine, kEllipse);
}
void BM_IntersectEllipseEllipse(benchmark::State& s) {
    intersect(s, kEllipse, kEllipse2);
}
void BM_IntersectNurbsLine(benchmark::State& s) {
    intersect(s, spline(), kLine);
}
void BM_IntersectNurbsCircle(benchmark::State& s) {
    intersect(s, spline(), kCircle);
}

void BM_TangentCircleLineCircle(benchmark::State& state) {
    const OdGeLineSeg3d line(OdGePoint3d(-20, -3, 0), OdGePoint3d(20, -3, 0));
    for (auto _ : state) {
        double t1 = 0.6, t2 = 4.5;
        bool ok = false;
        OdGeCircArc3d arc;
        arc.set(line, kCircle, 1.0, t1, t2, ok);
        benchmark::DoNotOptimize(ok);
    }
}

}  // namespace

BENCHMARK(BM_ClosestPointLine);
BENCHMARK(BM_ClosestPointCircle);
BENCHMARK(BM_ClosestPointEllipse);
BENCHMARK(BM_ClosestPointNurbs);
BENCHMARK(BM_IntersectLineCircle);
BENCHMARK(BM_IntersectCircleCircle);
BENCHMARK(BM_IntersectLineEllipse);
BENCHMARK(BM_IntersectEllipseEllipse);
BENCHMARK(BM_IntersectNurbsLine);
BENCHMARK(BM_IntersectNurbsCircle);
BENCHMARK(BM_TangentCircleLineCircle);

BENCHMARK_MAIN();
