// The pieces the sampled offsets share.
#pragma once

#include <sdk/ge/curve3d.h>

namespace geometry::detail {

// At most about this many samples make one offset (a fit through them stays quick).
inline constexpr unsigned kMaxOffsetSamples = 2000;

// Samples of the curve from `from` to `to` (chords within eps, coarser when that would take
// more than kMaxOffsetSamples), each moved by shift along
// unit(planeNormal x d) with the curve's derivative d there; false when a derivative is
// missing.
bool movedSamples(const OdGeCurve3d& curve, double from, double to, double eps,
                  const OdGeVector3d& planeNormal, double shift, const OdGeTol& normalTol,
                  OdGePoint3dArray& moved, OdGeDoubleArray& params);
// The curve's first derivative at the parameter (zero when it has none).
OdGeVector3d firstDeriv(const OdGeCurve3d& curve, double param);
// The ends of a straight curve moved by -dist along unit(planeNormal x chord), with the
// chord from start to end; false for a curve without ends.
bool straightOffsetEnds(const OdGeCurve3d& curve, const OdGeVector3d& planeNormal, double dist,
                        OdGePoint3dArray& ends, OdGeVector3d& chord);

}  // namespace geometry::detail
