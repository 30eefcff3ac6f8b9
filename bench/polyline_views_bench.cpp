// Per-call cost of building the polyline views: the lightweight view (one curve per
// segment), the 2D view (conversion into a lightweight copy first), the lightweight view
// stretched towards a line, and the 3D view's vertex walk.
#include <benchmark/benchmark.h>

#include <cmath>

#include <plinthos/polyline_views.h>

namespace {

// A zigzag of straight and arc segments, n vertices.
OdDbPolyline zigzag(unsigned n) {
    OdDbPolyline p;
    for (unsigned i = 0; i < n; ++i) {
        p.addVertexAt(i, OdGePoint2d(i, (i % 2) * 2.0), i % 3 == 0 ? 0.4 : 0.0);
    }
    return p;
}

OdDb2dPolyline* zigzag2d(unsigned n) {
    OdGePoint3dArray points;
    OdGeDoubleArray bulges;
    for (unsigned i = 0; i < n; ++i) {
        points.append(OdGePoint3d(i, (i % 2) * 2.0, 0));
        bulges.append(i % 3 == 0 ? 0.4 : 0.0);
    }
    return new OdDb2dPolyline(OdDb::k2dSimplePoly, points, 0.0, false, 0.0, 0.0, &bulges);
}

void BM_LightweightView(benchmark::State& state) {
    const OdDbPolyline p = zigzag(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        MoedLwPolyLine view;
        benchmark::DoNotOptimize(view.Set(&p, nullptr));
    }
}

void BM_LightweightViewExtended(benchmark::State& state) {
    const OdDbPolyline p = zigzag(static_cast<unsigned>(state.range(0)));
    // Beyond the first segment's free end.
    const OdGeLine3d extendTo(OdGePoint3d(-5, 0, 0), OdGeVector3d(0.2, 1, 0));
    for (auto _ : state) {
        MoedLwPolyLine view;
        benchmark::DoNotOptimize(view.Set(&p, &extendTo));
    }
}

void BM_TwoDView(benchmark::State& state) {
    OdDb2dPolylinePtr p(zigzag2d(static_cast<unsigned>(state.range(0))), kOdRxObjAttach);
    for (auto _ : state) {
        Moed2dPolyLine view;
        benchmark::DoNotOptimize(view.Set(p.get(), nullptr));
    }
}

void BM_ThreeDViewWalk(benchmark::State& state) {
    OdGePoint3dArray points;
    for (int i = 0; i < state.range(0); ++i) {
        points.append(OdGePoint3d(i, std::sin(i), 0));
    }
    OdDb3dPolyline p(OdDb::k3dSimplePoly, points);
    for (auto _ : state) {
        Moed3dPolyLine view(&p);
        unsigned count = 0;
        view.getNumVerts(count);
        OdGePoint3d last;
        benchmark::DoNotOptimize(view.getPointAt(count - 1, last));
    }
}

}  // namespace

BENCHMARK(BM_LightweightView)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_LightweightViewExtended)->Arg(4)->Arg(64);
BENCHMARK(BM_TwoDView)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(BM_ThreeDViewWalk)->Arg(4)->Arg(64)->Arg(1024);

BENCHMARK_MAIN();
