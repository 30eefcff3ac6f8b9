// What the direct answers share: arithmetic in extended precision, conics in their own
// coordinates, the angle of a point in a curve's turn, and the fate the general path gives
// a crossing's parameters (ends, seam, ranges) when that is certain.
#pragma once

#include <sdk/ge/interval.h>

#include <cmath>
#include <utility>

#include "intersect.h"

// Kept inside the library: calls bind directly and may be inlined, as they could when these
// were private to one file.
#pragma GCC visibility push(hidden)

namespace odge::detail::direct {

using Real = long double;
constexpr Real kTwoPiL = 6.283185307179586476925286766559005768L;
// Rounding of a double relative to the magnitudes involved.
constexpr double kEps = 0x1p-52;
// Parameters closer than this (relative) to an end, the seam or a range bound are decided
// by the general path; its answers differ from ours only by rounding, far below this.
constexpr double kParamMargin = 1e-9;

struct V {
    Real x, y;
};
inline V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
inline V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
inline V operator*(V a, Real s) {
    return {a.x * s, a.y * s};
}
inline Real dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
inline Real cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
inline V ld(const OdGePoint2d& p) {
    return {p.x, p.y};
}
inline V ld(const OdGeVector2d& p) {
    return {p.x, p.y};
}

constexpr Real kPiL = kTwoPiL / 2;

// Sixty-fourths: atan(k / 64) for k = 0..64, to extended precision (the C library's
// extended-precision arctangent, rounded to the 64-bit significand). Written out, so that
// the table needs no start-up work and no check that it is made.
constexpr int kAtanSteps = 64;
// clang-format off
constexpr Real kAtanTable[kAtanSteps + 1] = {
    0x0p+0L, 0xf.ffaaadddb94d5bcp-10L, 0xf.feaaddd4bb12542p-9L,
    0xb.fdc0c2186d14fcfp-8L, 0xf.faaddb967ef4e37p-8L, 0x9.facf873e2aceb59p-7L,
    0xb.f70c13017887461p-7L, 0xd.f1cf5f3783e1befp-7L, 0xf.eadd4d5617b6e33p-7L,
    0x8.f0fd7d821b93726p-6L, 0x9.eb77746331362c3p-6L, 0xa.e4c08f1f6134efbp-6L,
    0xb.dcbda5e72d81134p-6L, 0xc.d35474b643130e8p-6L, 0xd.c86ba9493051023p-6L,
    0xe.bbeaef902b9b38dp-6L, 0xf.adbafc96406eb15p-6L, 0x8.4ee2cbec31b12c6p-5L,
    0x8.c5fad185f8bc131p-5L, 0x9.3c1b902bf7a2df1p-5L, 0x9.b13b9b83f5e5e6ap-5L,
    0xa.25521b615784d45p-5L, 0xa.9856cca8e6a4edbp-5L, 0xb.0a420184e7f0cb2p-5L,
    0xb.7b0ca0f26f78474p-5L, 0xb.eab025b1d9fbad4p-5L, 0xc.59269ca50d92b6ep-5L,
    0xc.c66aa2a6b58c33dp-5L, 0xd.327761e611fe5b6p-5L, 0xd.9d488ed32e3635cp-5L,
    0xe.06da64a764f7c68p-5L, 0xe.6f29a19609a84bap-5L, 0xe.d63382b0dda7b45p-5L,
    0xf.3bf5bf8bad1a21dp-5L, 0xf.a06e85aa0a0be5cp-5L, 0x8.01ce39e0d205c9ap-4L,
    0x8.32bf4a6d9867e2ap-4L, 0x8.630a2dada1ed066p-4L, 0x8.92aecdfde9547b5p-4L,
    0x8.c1ad445f3e09b8cp-4L, 0x8.f005d5ef7f59f9bp-4L, 0x9.1db8f1664f350e2p-4L,
    0x9.4ac72c9847186f6p-4L, 0x9.7731420365e538cp-4L, 0x9.a2f80e671bdda2p-4L,
    0x9.ce1c8e6a0b8cdbap-4L, 0x9.f89fdc4f4b7a1edp-4L, 0xa.22832dbcadaae09p-4L,
    0xa.4bc7d1934f70924p-4L, 0xa.746f2ddb7602294p-4L, 0xa.9c7abdc4830f5c9p-4L,
    0xa.c3ec0fb997dd6a2p-4L, 0xa.eac4c38b4d8c08p-4L, 0xb.110688aebdc6f6ap-4L,
    0xb.36b31c91f043691p-4L, 0xb.5bcc49059ecc4bp-4L, 0xb.8053e2bc2319e74p-4L,
    0xb.a44bc7dd470782fp-4L, 0xb.c7b5deae98af281p-4L, 0xb.ea94144fd049aacp-4L,
    0xc.0ce85b8ac526641p-4L, 0xc.2eb4abb661628b6p-4L, 0xc.4ffaffabf8fbd55p-4L,
    0xc.70bd54ce602ee14p-4L, 0xc.90fdaa22168c235p-4L,
};
// clang-format on

// atan(n / d) for 0 <= n <= d in extended precision, without the slow extended-precision
// library call: atan c + atan z with c the nearest tabled value to n / d and
// z = (n - c d) / (d + c n), |z| <= 1/128, whose series is exact to extended precision by
// its fifth term.
[[gnu::always_inline]] inline Real atanRatio(Real n, Real d) {
    // Found in double: an extended-precision conversion to int changes the FPU's mode.
    const double r = static_cast<double>(n) / static_cast<double>(d);
    const int k = r >= 0.0 && r <= 1.0 ? static_cast<int>(r * kAtanSteps + 0.5) : 0;
    const Real c = Real(k) / kAtanSteps;
    const Real z = (n - c * d) / (d + c * n), z2 = z * z;
    const Real series =
        z * (1 + z2 * (-1.0L / 3 + z2 * (1.0L / 5 + z2 * (-1.0L / 7 + z2 * (1.0L / 9)))));
    return kAtanTable[k] + series;
}

// The angle of w, as atan2 gives it, in extended precision.
[[gnu::always_inline]] inline Real angle(V w) {
    const Real ax = std::fabs(w.x), ay = std::fabs(w.y);
    // Within the octants next to the x axis from atan(|y| / |x|), else from the y axis.
    Real t = ay <= ax ? atanRatio(ay, ax) : kPiL / 2 - atanRatio(ax, ay);
    if (w.x < 0) {
        t = kPiL - t;
    }
    return w.y < 0 ? -t : t;
}

// The angle of a point in conic coordinates (or any positive multiple of them), in the
// curve's turn [lo, lo + 2pi); NaN when no turn can be counted. Inline everywhere: a call
// passes and returns extended-precision values through memory, which costs more than the
// arithmetic.
[[gnu::always_inline]] inline Real angleInTurn(V w, double lo) {
    const Real t = angle(w);
    // Whole turns counted in double, for speed; a count one off leaves t next to a turn's
    // end, which the fit leaves to the general path.
    constexpr Real kTurnsPerRadian = 1 / kTwoPiL;
    const double turns = static_cast<double>((t - lo) * kTurnsPerRadian);
    if (!(std::fabs(turns) < 1e9)) {
        return NAN;  // no sensible turn: left to the general path
    }
    // The floor by truncation, which is cheap.
    const int whole = static_cast<int>(turns);
    const int n = whole - (turns < whole ? 1 : 0);
    // Mostly t lies in lo's turn or the one before: then no count is converted.
    if (n == 0) {
        return t;
    }
    return n == -1 ? t + kTwoPiL : t - kTwoPiL * n;
}

enum class Fit { Keep, Drop, Unsure };

// What the general path does with parameter t of c (its interval, then the caller's
// range), when that is certain: margin is far beyond its rounding and tolerances.
Fit fit(const Curve2& c, double t, double margin, const OdGeInterval& range);

class Collector {
  public:
    Collector(const Curve2& c1, const Curve2& c2, const OdGeInterval& r1, const OdGeInterval& r2,
              DirectHits& out)
        : m_c1(c1), m_c2(c2), m_r1(r1), m_r2(r2), m_out(out) {
        m_out.count = 0;
    }
    // A crossing at (t1, t2) with the parameter margins of each curve; false when its fate
    // is not certain.
    bool add(double t1, double m1, double t2, double m2) {
        if (!std::isfinite(t1) || !std::isfinite(t2)) {
            return false;
        }
        const Fit f1 = fit(m_c1, t1, m1, m_r1), f2 = fit(m_c2, t2, m2, m_r2);
        if (f1 == Fit::Unsure || f2 == Fit::Unsure) {
            return false;
        }
        if (f1 == Fit::Keep && f2 == Fit::Keep) {
            m_out.hits[m_out.count++] = {t1, t2};
        }
        return true;
    }
    // Into the order of the first parameter (at most two hits).
    void sort() {
        if (m_out.count == 2 && m_out.hits[1].t1 < m_out.hits[0].t1) {
            std::swap(m_out.hits[0], m_out.hits[1]);
        }
    }

  private:
    const Curve2 &m_c1, &m_c2;
    const OdGeInterval &m_r1, &m_r2;
    DirectHits& m_out;
};

// The margin for a parameter at t on a curve whose speed is at least ptol * 4 / reach.
inline double margin(double t, double reach) {
    return reach + kParamMargin * (1.0 + std::fabs(t));
}

}  // namespace odge::detail::direct

#pragma GCC visibility pop
