/*
 * Builds, combines, inverts and classifies 4x4 transforms that act on column vectors:
 * entry[row][column], with the axes in columns 0 to 2 and the translation in column 3. The setTo
 * members overwrite the whole matrix, usually by resetting it to identity and filling in the
 * linear part before the translation, and return *this. The static factories run the same members
 * on a temporary. Determinant and singularity tests take a shorter 3x3 path when the bottom row is
 * exactly 0, 0, 0, 1.
 */
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/scale3d.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Determinant of the upper-left 3x3 block. Rows are four wide so that both a full matrix and the
// minors built in det() can be passed; the fourth column is not read.
double det3(const double (*e)[4]) {
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
           e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The comparison is exact, so a bottom row that is off by rounding takes the general 4x4 path.
bool isAffine(const OdGeMatrix3d& m) {
    return m.entry[3][0] == 0.0 && m.entry[3][1] == 0.0 && m.entry[3][2] == 0.0 &&
           m.entry[3][3] == 1.0;
}

OdGeVector3d column(const OdGeMatrix3d& m, int c) {
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

// Gauss-Jordan elimination with partial pivoting. Returns false, leaving out untouched,
// when a pivot vanishes.
bool invert4(const OdGeMatrix3d& m, OdGeMatrix3d& out) {
    // The left half starts as the matrix and the right half as identity. The row operations that
    // turn the left half into identity turn the right half into the inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m.entry[r][c];
            a[r][c + 4] = (r == c) ? 1.0 : 0.0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        // Taking the largest remaining entry as pivot limits rounding error and copes with a zero
        // on the diagonal, as in a matrix that swaps two axes.
        int p = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) {
                p = r;
            }
        }
        // Only an exact zero stops the elimination; nearly singular input passes, which is why
        // inverse(inv, tol) tests isSingular() first.
        if (a[p][c] == 0.0) {
            return false;
        }
        if (p != c) {
            for (int k = 0; k < 8; ++k) {
                std::swap(a[p][k], a[c][k]);
            }
        }
        const double inv = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k) {
            a[c][k] *= inv;
        }
        for (int r = 0; r < 4; ++r) {
            if (r != c && a[r][c] != 0.0) {
                // The factor is saved because the loop below overwrites a[r][c] when k reaches c.
                // Rows above the pivot are cleared as well, so no back substitution is needed.
                const double f = a[r][c];
                for (int k = 0; k < 8; ++k) {
                    a[r][k] -= f * a[c][k];
                }
            }
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.entry[r][c] = a[r][c + 4];
        }
    }
    return true;
}

}  // namespace

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            entry[r][c] = (r == c) ? 1.0 : 0.0;
        }
    }
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const {
    // The product is collected in a separate matrix because the entries of *this are needed until
    // the last row is done. Applied to a point, m acts first and *this second.
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                s += entry[i][k] * m.entry[k][j];
            }
            r.entry[i][j] = s;
        }
    }
    return r;
}

OdGeMatrix3d& OdGeMatrix3d::invert() {
    OdGeMatrix3d inv;
    // A singular matrix stays as it is, with no sign to the caller; inverse() without arguments
    // then returns a plain copy. Use the overload that returns bool when failure matters.
    if (invert4(*this, inv)) {
        *this = inv;
    }
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const {
    OdGeMatrix3d r = *this;
    return r.invert();
}

bool OdGeMatrix3d::inverse(OdGeMatrix3d& inv, double tol) const {
    // On failure inv is not written.
    if (isSingular(OdGeTol(tol))) {
        return false;
    }
    return invert4(*this, inv);
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const {
    // Hadamard ratio |det| / product of column lengths: 1 for orthogonal columns, 0 for
    // dependent ones, independent of the overall scale.
    if (isAffine(*this)) {
        // For columns (2,0,0), (1,1,0), (0,0,1) the determinant is 2 and the product of lengths is
        // 2 * 1.414, giving a ratio of about 0.707. The translation is left out, so a large offset
        // does not affect the result.
        double product = 1.0;
        for (int c = 0; c < 3; ++c) {
            product *= column(*this, c).length();
        }
        // A zero column means the matrix is singular, and returning here avoids dividing by zero.
        if (product == 0.0) {
            return true;
        }
        return std::fabs(det3(entry)) / product <= tol.equalVector();
    }
    double product = 1.0;
    for (int c = 0; c < 4; ++c) {
        double s = 0.0;
        for (int r = 0; r < 4; ++r) {
            s += entry[r][c] * entry[r][c];
        }
        product *= std::sqrt(s);
    }
    if (product == 0.0) {
        return true;
    }
    return std::fabs(det()) / product <= tol.equalVector();
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt() {
    for (int r = 0; r < 4; ++r) {
        // Starting right of the diagonal swaps each pair once; covering the full square would swap
        // everything back.
        for (int c = r + 1; c < 4; ++c) {
            std::swap(entry[r][c], entry[c][r]);
        }
    }
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const {
    OdGeMatrix3d r = *this;
    return r.transposeIt();
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The translation entries are distances and use the point tolerance; the rest are
            // ratios and use the vector tolerance.
            const double t = (c == 3 && r < 3) ? tol.equalPoint() : tol.equalVector();
            if (std::fabs(entry[r][c] - m.entry[r][c]) > t) {
                return false;
            }
        }
    }
    return true;
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const {
    const OdGeVector3d c[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
    // Zero columns are ruled out first because they have no direction to compare. Handedness is
    // not tested, so mirrored axes pass as well.
    for (int i = 0; i < 3; ++i) {
        if (c[i].isZeroLength(tol)) {
            return false;
        }
    }
    return c[0].isPerpendicularTo(c[1], tol) && c[1].isPerpendicularTo(c[2], tol) &&
           c[0].isPerpendicularTo(c[2], tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const {
    if (!isScaledOrtho(tol)) {
        return false;
    }
    const double l0 = column(*this, 0).length();
    // Lengths compared relative to the scale, so a drawing unit change does not matter.
    for (int i = 1; i < 3; ++i) {
        // With a first column of length 1000 and a vector tolerance of 0.001, the other lengths
        // may differ by up to 1.
        if (std::fabs(column(*this, i).length() - l0) > tol.equalVector() * l0) {
            return false;
        }
    }
    return true;
}

double OdGeMatrix3d::det() const {
    // With a bottom row of 0, 0, 0, 1 the 4x4 determinant equals that of the upper-left block.
    if (isAffine(*this)) {
        return det3(entry);
    }
    // Expansion along the last row by 3x3 minors.
    double d = 0.0;
    for (int c = 0; c < 4; ++c) {
        double minor[3][4] = {};
        for (int r = 0; r < 3; ++r) {
            // k packs the three columns other than c to the left, where det3() reads them.
            int k = 0;
            for (int cc = 0; cc < 4; ++cc) {
                if (cc != c) {
                    minor[r][k++] = entry[r][cc];
                }
            }
        }
        // Signs alternate along the last row: minus for column 0, plus for column 3.
        const double sign = ((3 + c) % 2 == 0) ? 1.0 : -1.0;
        d += sign * entry[3][c] * det3(minor);
    }
    return d;
}

double OdGeMatrix3d::scale() const {
    // The longest column is returned, so scaling by 2, 3 and 1 along the axes gives 3. The sign of
    // a mirror is lost.
    return std::max(
        {column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v) {
    // Only column 3 changes and the linear part is kept, whereas setToTranslation() resets the
    // matrix first. The other builders rely on this to add their offset last.
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

OdGeVector3d OdGeMatrix3d::translation() const {
    return {entry[0][3], entry[1][3], entry[2][3]};
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
    // The loop below fills only rows 0 to 2, so this reset supplies the bottom row. The axes are
    // stored as given, neither normalised nor checked for being perpendicular.
    setToIdentity();
    const OdGeVector3d cols[4] = {xAxis, yAxis, zAxis, origin.asVector()};
    for (int c = 0; c < 4; ++c) {
        entry[0][c] = cols[c].x;
        entry[1][c] = cols[c].y;
        entry[2][c] = cols[c].z;
    }
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const {
    origin = getCsOrigin();
    xAxis = getCsXAxis();
    yAxis = getCsYAxis();
    zAxis = getCsZAxis();
}

OdGePoint3d OdGeMatrix3d::getCsOrigin() const {
    return {entry[0][3], entry[1][3], entry[2][3]};
}
OdGeVector3d OdGeMatrix3d::getCsXAxis() const {
    return column(*this, 0);
}
OdGeVector3d OdGeMatrix3d::getCsYAxis() const {
    return column(*this, 1);
}
OdGeVector3d OdGeMatrix3d::getCsZAxis() const {
    return column(*this, 2);
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v) {
    setToIdentity();
    return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis,
                                          const OdGePoint3d& center) {
    setToIdentity();
    const OdGeVector3d k = axis.normal();
    // Without a usable axis the result stays identity.
    if (k.isZeroLength()) {
        return *this;
    }
    // Rodrigues: R = cos I + sin [k]x + (1 - cos) k k^T.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    entry[0][0] = c + t * k.x * k.x;
    entry[0][1] = t * k.x * k.y - s * k.z;
    entry[0][2] = t * k.x * k.z + s * k.y;
    entry[1][0] = t * k.x * k.y + s * k.z;
    entry[1][1] = c + t * k.y * k.y;
    entry[1][2] = t * k.y * k.z - s * k.x;
    entry[2][0] = t * k.x * k.z - s * k.y;
    entry[2][1] = t * k.y * k.z + s * k.x;
    entry[2][2] = c + t * k.z * k.z;
    // Keep the centre fixed: p' = R (p - c) + c.
    const OdGeVector3d cv = center.asVector();
    // The translation is still zero here, so the product is the rotated centre alone. A quarter
    // turn about Z with centre (1,0,0) takes it to (0,1,0); the translation (1,-1,0) brings it
    // back.
    return setTranslation(cv - (*this * cv));
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& center) {
    return setToScaling(OdGeScale3d(factor), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& s, const OdGePoint3d& center) {
    setToIdentity();
    // The centre stays fixed through the offset c * (1 - s): factor 2 about x = 3 gives
    // translation -3, and 3 maps to 6 - 3 = 3.
    entry[0][0] = s.sx;
    entry[1][1] = s.sy;
    entry[2][2] = s.sz;
    return setTranslation(
        {center.x * (1.0 - s.sx), center.y * (1.0 - s.sy), center.z * (1.0 - s.sz)});
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
    setToIdentity();
    // The reflection I - 2 n n^T holds only for a unit normal, hence the normalisation. For the
    // plane z = 5 the z entry becomes -1 and the translation 10, so z = 7 maps to 3.
    const OdGeVector3d n = plane.normal().normal();
    const double nv[3] = {n.x, n.y, n.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            entry[r][c] -= 2.0 * nv[r] * nv[c];
        }
    }
    // p' = p - 2 ((p - o) . n) n
    return setTranslation(n * (2.0 * plane.pointOnPlane().asVector().dotProduct(n)));
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point) {
    // Scaling by -1 sends p to 2c - p, a reflection through the point.
    return setToScaling(-1.0, point);
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin,
                                               const OdGeVector3d& fromX, const OdGeVector3d& fromY,
                                               const OdGeVector3d& fromZ,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                               const OdGeVector3d& toY, const OdGeVector3d& toZ) {
    OdGeMatrix3d from;
    from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
    OdGeMatrix3d to;
    to.setCoordSystem(toOrigin, toX, toY, toZ);
    // The inverse turns world positions into coordinates of the source system, and the target
    // matrix places the same coordinates in the world. The source axes must be independent for
    // that inverse to exist.
    return *this = to * from.inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
    const OdGeVector3d n = normal.normal();
    if (n.isZeroLength()) {
        return setToIdentity();
    }
    const OdGeVector3d ax = n.perpVector();
    // This order makes the system right-handed: ax cross ay points along n.
    const OdGeVector3d ay = n.crossProduct(ax);
    return setCoordSystem(OdGePoint3d::kOrigin, ax, ay, n);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
    // The plane matrix of a normal is orthonormal: its inverse is its transpose.
    setToPlaneToWorld(normal);
    // The transpose also needs the origin to be zero, as it is here; a translation would end up in
    // the bottom row.
    return transposeIt();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane) {
    OdGePoint3d origin;
    OdGeVector3d ax, ay;
    plane.getCoordSystem(origin, ax, ay);
    return setCoordSystem(origin, ax, ay, plane.normal());
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane) {
    setToPlaneToWorld(plane);
    // The plane's origin is part of this matrix, so a transpose would not undo it and a full
    // inversion is used.
    return invert();
}

// These factories return by value, so the reference that the member returns to the temporary is
// copied before the temporary ends.
OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) {
    return OdGeMatrix3d().setToTranslation(v);
}
OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis,
                                    const OdGePoint3d& center) {
    return OdGeMatrix3d().setToRotation(angle, axis, center);
}
OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& center) {
    return OdGeMatrix3d().setToScaling(factor, center);
}
OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& center) {
    return OdGeMatrix3d().setToScaling(scale, center);
}
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) {
    return OdGeMatrix3d().setToMirroring(plane);
}
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& point) {
    return OdGeMatrix3d().setToMirroring(point);
}
OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                         const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                         const OdGeVector3d& toY, const OdGeVector3d& toZ) {
    return OdGeMatrix3d().setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY,
                                             toZ);
}
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) {
    return OdGeMatrix3d().setToWorldToPlane(normal);
}
// The plane form also moves the plane's origin to zero, while the form taking a normal only
// changes orientation.
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane) {
    return OdGeMatrix3d().setToWorldToPlane(plane);
}
OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) {
    return OdGeMatrix3d().setToPlaneToWorld(normal);
}
OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane) {
    return OdGeMatrix3d().setToPlaneToWorld(plane);
}
