// Segment kinds of lightweight polylines against the rule written out plainly, on a table
// of coordinates and bulges that includes signed zeros, tolerance borders, huge and tiny
// values, infinities and NaNs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <sdk/db_polyline.h>
#include <sdk_test.h>

namespace {

using SegmentKindTest = SdkTest;

// The rule as a sequence of plain steps: coincident within 1e-10 of the larger of 1 and the
// start's coordinates; straight for a bulge of at most 1e-10 or a sagitta within 1e-10 of
// the larger of 1 and every coordinate.
OdDbPolyline::SegType plainKind(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
    const double near = 1e-10 * std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
    if (!(std::fabs(a.x - b.x) > near || std::fabs(a.y - b.y) > near) && a.distanceTo(b) <= near) {
        return OdDbPolyline::kCoincident;
    }
    const double magnitude = std::fabs(bulge);
    if (!(magnitude > 1e-10)) {
        return OdDbPolyline::kLine;
    }
    const double size =
        std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    const double side = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (magnitude * side / 2 > 1e-10 * size) {
        return OdDbPolyline::kArc;
    }
    return magnitude * a.distanceTo(b) / 2 > 1e-10 * size ? OdDbPolyline::kArc
                                                          : OdDbPolyline::kLine;
}

TEST_F(SegmentKindTest, KindsFollowTheRuleOnEveryValue) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {0.0,    -0.0,   1.0,    -1.0,   2.5, 1e-10,
                                        -3e-10, 1e-11,  1e-300, 5e-324, 1e8, -1e8,
                                        1e300,  -1e300, inf,    -inf,   nan};
    // Offsets of the end from the start: on and around the coincidence tolerance.
    const std::vector<double> offsets = {0.0,   -0.0, 1e-10, -1e-10, 0.99e-10, 1.01e-10,
                                         7e-11, 1e-4, 1.0,   -3.0,   inf,      nan};
    const std::vector<double> bulges = {0.0,  -0.0, 1e-10, -1e-10, 1.0000001e-10, 3e-10,
                                        1e-9, 0.4,  -1.0,  7.5,    -1000.0,       inf,
                                        -inf, nan,  1e-20, 2e-6};
    OdDbPolyline p;
    p.addVertexAt(0, OdGePoint2d(0, 0));
    p.addVertexAt(1, OdGePoint2d(1, 0));
    auto check = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
        p.setPointAt(0, a);
        p.setPointAt(1, b);
        for (const double bulge : bulges) {
            p.setBulgeAt(0, bulge);
            p.setBulgeAt(1, -bulge);
            p.setClosed(false);
            ASSERT_EQ(p.segType(0), plainKind(a, b, bulge))
                << a.x << ' ' << a.y << " -> " << b.x << ' ' << b.y << " bulge " << bulge;
            ASSERT_EQ(p.segType(1), OdDbPolyline::kPoint);
            p.setClosed(true);
            ASSERT_EQ(p.segType(0), plainKind(a, b, bulge));
            ASSERT_EQ(p.segType(1), plainKind(b, a, -bulge));
            ASSERT_EQ(p.segType(2), OdDbPolyline::kEmpty);
        }
    };
    for (const double ax : values) {
        for (const double ay : values) {
            const OdGePoint2d a(ax, ay);
            for (const double bx : values) {
                check(a, OdGePoint2d(bx, ay));
            }
            for (const double dx : offsets) {
                for (const double dy : offsets) {
                    check(a, OdGePoint2d(ax + dx, ay + dy));
                }
            }
        }
    }
    // Nearly flat arcs and nearly coincident ends at random scales.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 20000; ++k) {
        const double scale = std::pow(10.0, 12 * unit(random));
        const OdGePoint2d a(scale * unit(random), scale * unit(random));
        const double reach = std::pow(10.0, -12 + 6 * unit(random)) * std::max(1.0, scale);
        const OdGePoint2d b(a.x + reach * unit(random), a.y + reach * unit(random));
        p.setPointAt(0, a);
        p.setPointAt(1, b);
        const double bulge = std::pow(10.0, -12 + 6 * unit(random)) * (k % 2 ? 1 : -1);
        p.setBulgeAt(0, bulge);
        p.setClosed(false);
        ASSERT_EQ(p.segType(0), plainKind(a, b, bulge)) << k;
    }
    // A single vertex is a point, closed or not.
    OdDbPolyline single;
    single.addVertexAt(0, OdGePoint2d(1, 1), 0.5);
    EXPECT_EQ(single.segType(0), OdDbPolyline::kPoint);
    single.setClosed(true);
    EXPECT_EQ(single.segType(0), OdDbPolyline::kPoint);
}

}  // namespace
