/*
 * Compares three axis factors and converts them to and from a matrix.
 */
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/scale3d.h>

#include <cmath>

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const {
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

// Signs count, so (1,1,-1) is not proportional.
bool OdGeScale3d::isProportional(const OdGeTol& tol) const {
    return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
}

void OdGeScale3d::getMatrix(OdGeMatrix3d& m) const {
    m.setToScaling(*this);
}

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& m) {
    sx = m.getCsXAxis().length();
    sy = m.getCsYAxis().length();
    sz = m.getCsZAxis().length();
    // Lengths lose the sign, so a mirroring matrix puts it on z: diagonal (-2,3,4) yields
    // (2,3,-4), which keeps the determinant at -24.
    if (m.det() < 0.0) {
        sz = -sz;
    }
    return *this;
}
