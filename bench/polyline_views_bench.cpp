// The polyline views beside making one heap curve per segment directly from the vertices
// (a line, or an arc from the bulge), per polyline of n vertices; then the 2D view (which
// converts into a lightweight copy first), the lightweight view stretched towards a line,
// and the 3D view's vertex walk, on their own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <plinthos/polyline_views.h>

#include "pair_report.h"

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

// The peer: the curves of an open polyline in the XY plane, straight from its vertices.
std::vector<std::unique_ptr<OdGeCurve3d>> directCurves(const OdDbPolyline& p) {
    std::vector<std::unique_ptr<OdGeCurve3d>> curves;
    const unsigned n = p.numVerts();
    curves.reserve(n);
    OdGePoint2d from;
    p.getPointAt(0, from);
    for (unsigned i = 0; i + 1 < n; ++i) {
        OdGePoint2d to;
        double bulge = 0.0;
        p.getPointAt(i + 1, to);
        p.getBulgeAt(i, bulge);
        if (bulge == 0.0) {
            curves.push_back(std::make_unique<OdGeLineSeg3d>(OdGePoint3d(from.x, from.y, 0),
                                                             OdGePoint3d(to.x, to.y, 0)));
        } else {
            const OdGeVector2d chord = to - from;
            const double c = chord.length();
            const OdGePoint2d centre =
                from + chord / 2 +
                chord.perpVector() / c * (c / 2 * (1 - bulge * bulge) / (2 * bulge));
            const double radius = c * (1 + bulge * bulge) / (4 * std::fabs(bulge));
            const OdGeVector3d ref((from.x - centre.x) / radius, (from.y - centre.y) / radius, 0);
            curves.push_back(std::make_unique<OdGeCircArc3d>(
                OdGePoint3d(centre.x, centre.y, 0),
                bulge > 0 ? OdGeVector3d::kZAxis : -OdGeVector3d::kZAxis, ref, radius, 0.0,
                4 * std::atan(std::fabs(bulge))));
        }
        from = to;
    }
    return curves;
}

void oursLightweight(benchmark::State& state) {
    const OdDbPolyline p = zigzag(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        MoedLwPolyLine view;
        benchmark::DoNotOptimize(view.Set(&p, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void peerLightweight(benchmark::State& state) {
    const OdDbPolyline p = zigzag(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(directCurves(p).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both make the same curves: as many, with the same ends.
bool bothAgree() {
    for (const unsigned n : {4u, 64u}) {
        const OdDbPolyline p = zigzag(n);
        MoedLwPolyLine view;
        if (view.Set(&p, nullptr) != eOk) {
            return false;
        }
        OdArray<OdGeCurve3d*> ours;
        view.OdGePolyline().getCurveList(ours);
        const auto theirs = directCurves(p);
        if (ours.size() != theirs.size()) {
            return false;
        }
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            OdGePoint3d a0, a1, b0, b1;
            ours[static_cast<unsigned>(i)]->hasStartPoint(a0);
            ours[static_cast<unsigned>(i)]->hasEndPoint(a1);
            theirs[i]->hasStartPoint(b0);
            theirs[i]->hasEndPoint(b1);
            if (a0.distanceTo(b0) > 1e-9 || a1.distanceTo(b1) > 1e-9) {
                return false;
            }
        }
    }
    return true;
}

void lightweightExtended(benchmark::State& state) {
    const OdDbPolyline p = zigzag(static_cast<unsigned>(state.range(0)));
    // Beyond the first segment's free end.
    const OdGeLine3d extendTo(OdGePoint3d(-5, 0, 0), OdGeVector3d(0.2, 1, 0));
    for (auto _ : state) {
        MoedLwPolyLine view;
        benchmark::DoNotOptimize(view.Set(&p, &extendTo));
    }
}

void twoDView(benchmark::State& state) {
    OdDb2dPolylinePtr p(zigzag2d(static_cast<unsigned>(state.range(0))), kOdRxObjAttach);
    for (auto _ : state) {
        Moed2dPolyLine view;
        benchmark::DoNotOptimize(view.Set(p.get(), nullptr));
    }
}

void threeDViewWalk(benchmark::State& state) {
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

// Argument: the number of vertices.
BENCHMARK(oursLightweight)->Name("lightweight/ours")->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(peerLightweight)->Name("lightweight/peer")->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(lightweightExtended)->Arg(4)->Arg(64);
BENCHMARK(twoDView)->Arg(4)->Arg(64)->Arg(1024);
BENCHMARK(threeDViewWalk)->Arg(4)->Arg(64)->Arg(1024);

int main(int argc, char** argv) {
    return bench::runPairs(argc, argv, bothAgree);
}
