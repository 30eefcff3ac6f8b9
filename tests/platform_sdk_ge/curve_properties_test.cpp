// Randomised checks against references the kernel does not use (dense sampling, Gauss
// quadrature on fine pieces, the curves' own definitions). Fixed seeds; each failure
// prints the inputs that rebuild the case.
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace {

// All draws come from one engine, so a test's cases follow from its seed and from the order and
// number of draws. One more draw in randomSpline or in a loop changes every case after it. The
// distributions are built anew on each call and carry nothing over, but their mapping is left to
// the standard library, so the same seed can give other cases on another platform.
class Random {
  public:
    explicit Random(unsigned seed) : m_gen(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(m_gen); }
    int between(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(m_gen); }

  private:
    std::mt19937 m_gen;
};

// A random planar NURBS curve with its definition written out: degree 1 to 3, ten poles
// spread along x with y between 2 and 12, weights from 0.2 to 1.8 (or none), knots
// clamped with random inner spacing and, now and then, a doubled inner knot.
struct SplineCase {
    OdGeNurbCurve3d curve;
    std::string text;
};

SplineCase randomSpline(Random& r, bool rational) {
    const int degree = r.between(1, 3);
    constexpr int kPoles = 10;
    OdGePoint3dArray poles;
    OdGeDoubleArray weights;
    std::ostringstream text;
    // Seventeen significant digits bring a double back exactly when the text is read in again.
    text.precision(17);
    text << "degree " << degree << " poles";
    for (int i = 0; i < kPoles; ++i) {
        // Neighbouring poles stay at least 0.4 apart in x, so the control polygon never turns back
        // on itself.
        const double x = i + r.uniform(-0.3, 0.3);
        poles.push_back(OdGePoint3d(x, r.uniform(2, 12), 0));
        text << " (" << poles[i].x << "," << poles[i].y << ")";
        if (rational) {
            weights.push_back(r.uniform(0.2, 1.8));
        }
    }
    OdGeDoubleArray knots;
    for (int i = 0; i <= degree; ++i) {
        knots.push_back(0.0);
    }
    double k = 0.0;
    bool doubled = false;
    // The clamped ends give 2 * (degree + 1) knots and this loop the other 10 - degree - 1, which
    // makes the 10 + degree + 1 that ten poles need: 4 + 6 + 4 = 14 at degree 3. The test for i >
    // 0 keeps the first inner knot off the clamped zeros, and !doubled reads the previous round,
    // so no knot comes three times.
    for (int i = 0; i < kPoles - degree - 1; ++i) {
        // Now and then a knot twice: a kink at degree 2, never more than the degree.
        doubled = degree > 1 && i > 0 && !doubled && r.between(0, 7) == 0;
        k += doubled ? 0.0 : r.uniform(0.2, 1.0);
        knots.push_back(k);
    }
    // The closing step is at least 0.2, so the end knots stay clear of the last inner one.
    k += r.uniform(0.2, 1.0);
    for (int i = 0; i <= degree; ++i) {
        knots.push_back(k);
    }
    text << " knots";
    for (double v : knots) {
        text << " " << v;
    }
    if (rational) {
        text << " weights";
        for (double w : weights) {
            text << " " << w;
        }
    }
    return {OdGeNurbCurve3d(degree, OdGeKnotVector(knots), poles, weights, false), text.str()};
}

// Arc length by five-point Gauss-Legendre on 64 equal pieces of every knot span.
double referenceLength(const OdGeNurbCurve3d& c, double a, double b) {
    static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                -0.9061798459386640};
    static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
    // The speed is smooth only between knots, so a piece must not straddle one. The strict
    // comparison with the last cut drops repeated knots and those at or before a. It relies on
    // ascending knots and a <= b.
    std::vector<double> cuts{a};
    for (int i = 0; i < c.numKnots(); ++i) {
        if (c.knotAt(i) > cuts.back() && c.knotAt(i) < b) {
            cuts.push_back(c.knotAt(i));
        }
    }
    cuts.push_back(b);
    double total = 0.0;
    for (std::size_t s = 0; s + 1 < cuts.size(); ++s) {
        constexpr int kPieces = 64;
        const double h = (cuts[s + 1] - cuts[s]) / kPieces;
        for (int p = 0; p < kPieces; ++p) {
            // The nodes lie in -1 to 1 around the middle m of a piece and are scaled by h / 2. The
            // weights add up to 2, so a constant speed v contributes v * h.
            const double m = cuts[s] + (p + 0.5) * h;
            for (int i = 0; i < 5; ++i) {
                OdGeVector3dArray d;
                c.evalPoint(m + x[i] * h / 2, 1, d);
                total += w[i] * d[0].length() * h / 2;
            }
        }
    }
    return total;
}

// Splines are compared by the distance between points, which says nothing about the parameter
// itself. Ellipse arcs are compared by parameter.
TEST(GeCurveProperties, ParametersRoundTrip) {
    Random r(20231);
    for (int n = 0; n < 200; ++n) {
        const SplineCase s = randomSpline(r, n % 2 == 1);
        OdGeInterval iv;
        s.curve.getInterval(iv);
        const double t = r.uniform(iv.lowerBound(), iv.upperBound());
        const OdGePoint3d p = s.curve.evalPoint(t);
        const double back = s.curve.paramOf(p);
        EXPECT_LT(s.curve.evalPoint(back).distanceTo(p), 1e-9) << "t " << t << " " << s.text;
    }
    for (int n = 0; n < 200; ++n) {
        // The exponent is drawn evenly, so thin ellipses down to 1:1000 come up as often as round
        // ones.
        const double major = r.uniform(0.5, 20), ratio = std::pow(10.0, r.uniform(-3, 0));
        // The sweep stays below a full turn, so a point has one parameter on the arc. The range
        // may pass 2 pi: with start 5, sweep 3 and t 7, paramOf has to answer 7 and not 0.717.
        const double start = r.uniform(0, 6), sweep = r.uniform(0.1, 6.28);
        const double x = r.uniform(-50, 50), y = r.uniform(-50, 50);
        const OdGeEllipArc3d e(OdGePoint3d(x, y, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                               major, major * ratio, start, start + sweep);
        const double t = r.uniform(start, start + sweep);
        EXPECT_NEAR(e.paramOf(e.evalPoint(t)), t, 1e-9)
            << "major " << major << " ratio " << ratio << " start " << start << " sweep " << sweep
            << " t " << t;
    }
}

TEST(GeCurveProperties, ArcLengthMatchesAnIntegratedReference) {
    Random r(5150);
    for (int n = 0; n < 200; ++n) {
        const SplineCase s = randomSpline(r, n % 2 == 1);
        OdGeInterval iv;
        s.curve.getInterval(iv);
        double a = r.uniform(iv.lowerBound(), iv.upperBound());
        double b = r.uniform(iv.lowerBound(), iv.upperBound());
        // The two draws come in either order, and referenceLength needs the lower one first.
        if (b < a) {
            std::swap(a, b);
        }
        const double expected = referenceLength(s.curve, a, b);
        // The tolerance is relative above length 1 and absolute below: a length of 20 may be off
        // by 2e-8.
        EXPECT_NEAR(s.curve.length(a, b), expected, 1e-9 * std::max(1.0, expected))
            << "from " << a << " to " << b << " " << s.text;
    }
}

// The line through p along d: each sign change of the signed distance of the curve's
// samples to it brackets a reported crossing.
void expectEveryCrossing(const OdGeCurve3d& c, const OdGePoint3d& p, const OdGeVector3d& d,
                         const std::string& text) {
    // The segment stands in for the line, so it has to outreach the curve: with the unit
    // directions passed in, 100 each way is ample for curves about ten across.
    const OdGeLineSeg3d line(p - d * 100, p + d * 100);
    const OdGeCurveCurveInt3d cci(c, line);
    OdGeInterval iv;
    c.getInterval(iv);
    constexpr int kSamples = 2000;
    const double h = iv.length() / kSamples;
    auto side = [&](double t) {
        const OdGeVector3d v = c.evalPoint(t) - p;
        // This is the Z part of d x v, positive to the left of the line. Z is ignored, so curve
        // and line have to lie in the XY plane.
        return d.x * v.y - d.y * v.x;
    };
    double previous = side(iv.lowerBound());
    for (int i = 1; i <= kSamples; ++i) {
        const double t0 = iv.lowerBound() + (i - 1) * h, t1 = iv.lowerBound() + i * h;
        const double now = side(t1);
        // Zero counts as the negative side. A touch without a change of sign, or two crossings
        // within one step, goes unnoticed, and surplus reported points are not failures.
        if ((now > 0) != (previous > 0)) {
            bool found = false;
            for (int k = 0; k < cci.numIntPoints() && !found; ++k) {
                double u = 0.0, v = 0.0;
                cci.getIntParams(k, u, v);
                // The curve was passed first, so u is its parameter. The slack admits a crossing
                // that falls right on a sample.
                found = u >= t0 - 1e-9 && u <= t1 + 1e-9;
            }
            EXPECT_TRUE(found) << "sign change in [" << t0 << ", " << t1 << "] of " << text;
        }
        previous = now;
    }
}

TEST(GeCurveProperties, EverySignChangeOfTheDistanceIsACrossing) {
    Random r(777);
    for (int n = 0; n < 150; ++n) {
        const SplineCase s = randomSpline(r, true);
        const OdGePoint3d p(4.5, r.uniform(4, 10), 0);
        const double angle = r.uniform(-0.4, 0.4);
        std::ostringstream text;
        text.precision(17);
        text << "line through (" << p.x << "," << p.y << ") at " << angle << ", " << s.text;
        expectEveryCrossing(s.curve, p, OdGeVector3d(std::cos(angle), std::sin(angle), 0),
                            text.str());
    }
    for (int n = 0; n < 150; ++n) {
        const double ratio = std::pow(10.0, r.uniform(-3, 0));
        const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10,
                               10 * ratio);
        const double x = r.uniform(-9, 9);
        // The point is drawn from a box around the ellipse and can lie outside it near a corner,
        // so a line may miss altogether. Such a case has no sign change and passes.
        const OdGePoint3d p(x, r.uniform(-1, 1) * 10 * ratio, 0);
        const double angle = r.uniform(0, 3.14);
        std::ostringstream text;
        text.precision(17);
        text << "ellipse 10 x " << 10 * ratio << ", line through (" << p.x << "," << p.y << ") at "
             << angle;
        expectEveryCrossing(e, p, OdGeVector3d(std::cos(angle), std::sin(angle), 0), text.str());
    }
}

}  // namespace
