// Angle sweeps of circular and elliptical arcs: [start, end] with end >= start and at most
// one turn between them.
#pragma once

#include <cmath>

namespace odge::detail {

constexpr double kTwoPi = 2.0 * M_PI;
// Sweeps closer than this to a full turn are full.
constexpr double kFullTurnTol = 1e-12;

inline bool isFullTurn(double start, double end) {
    return end - start >= kTwoPi - kFullTurnTol;
}

// End moved by whole turns to lie after start, and at most one turn after it.
inline void normalizeSweep(double start, double& end) {
    if (end < start) {
        end += kTwoPi * std::ceil((start - end) / kTwoPi);
    }
    if (end - start > kTwoPi) {
        end = start + kTwoPi;
    }
}

// The sweep traversed backwards, as angles about the reversed normal: [-end, -start],
// shifted by whole turns so the start lies in [0, 2pi).
inline void reverseSweep(double& start, double& end) {
    const double s = -end, e = -start;
    const double shift = kTwoPi * std::ceil(-s / kTwoPi);
    start = s + shift;
    end = e + shift;
}

// The period of a sweep: 2pi for a full turn; false for a part of one.
inline bool sweepPeriod(double start, double end, double& period) {
    period = isFullTurn(start, end) ? kTwoPi : 0.0;
    return period > 0.0;
}

// The angle t moved by whole turns into [start, start + 2pi).
inline double intoTurn(double t, double start) {
    // A turn is added only to a negative remainder: adding it to a tiny angle would round
    // the angle to the turn's precision.
    double r = std::fmod(t - start, kTwoPi);
    if (r < 0.0) {
        r += kTwoPi;
        if (r >= kTwoPi) {
            r = 0.0;
        }
    }
    return start + r;
}

}  // namespace odge::detail
