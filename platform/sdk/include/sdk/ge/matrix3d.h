// A 4x4 transformation matrix acting on column vectors: p' = M p. entry[row][col]; the
// translation is column 3. Products compose right to left: (A * B) p = A (B p).
//
// Plane matrices follow the arbitrary-axis rule (see vector3d.h): planeToWorld(N) maps
// the X, Y and Z axes to Ax, Ay and N; worldToPlane(N) is its inverse.
#pragma once

#include <sdk/ge/point3d.h>
#include <sdk/ge/scale3d.h>
#include <sdk/ge/vector3d.h>

class OdGePlane;

class OdGeMatrix3d {
  public:
    constexpr OdGeMatrix3d()  // identity
        : entry{{1.0, 0.0, 0.0, 0.0},
                {0.0, 1.0, 0.0, 0.0},
                {0.0, 0.0, 1.0, 0.0},
                {0.0, 0.0, 0.0, 1.0}} {}

    static const OdGeMatrix3d kIdentity;

    OdGeMatrix3d& setToIdentity();

    OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return *this = *this * m; }
    OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
    OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right) { return *this = *this * right; }
    OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) {
        return *this = a * b;
    }

    // Inverse by Gaussian elimination with partial pivoting. A singular matrix is left
    // unchanged by invert() and inverse() returns it unchanged; inverse(inv, tol) says so.
    OdGeMatrix3d& invert();
    OdGeMatrix3d inverse() const;
    bool inverse(OdGeMatrix3d& inv, double tol) const;
    // Singular when the volume spanned by the columns of the linear part, relative to the
    // product of their lengths, is at most equalVector (a projective matrix is judged on
    // all four columns); so uniform scaling by a small factor is not singular.
    bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeMatrix3d& transposeIt();
    OdGeMatrix3d transpose() const;

    bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }
    // Linear entries compared with equalVector, translations with equalPoint.
    bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;

    // Columns of the linear part mutually perpendicular and of one length.
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    // Columns mutually perpendicular, lengths free.
    bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    double det() const;
    // The largest length of a column of the linear part: the largest scale factor of an
    // orthogonal-with-scale matrix.
    double scale() const;

    OdGeMatrix3d& setTranslation(const OdGeVector3d& v);
    OdGeVector3d translation() const;

    // Columns are x, y, z and origin.
    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                        OdGeVector3d& zAxis) const;
    OdGePoint3d getCsOrigin() const;
    OdGeVector3d getCsXAxis() const;
    OdGeVector3d getCsYAxis() const;
    OdGeVector3d getCsZAxis() const;

    OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
    OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                                const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(const OdGeScale3d& scale,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
    OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
    // Maps the "from" coordinate system onto the "to" one.
    OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                     const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                     const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                     const OdGeVector3d& toY, const OdGeVector3d& toZ);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
    // The plane's own origin and axes (OdGePlanarEnt::getCoordSystem).
    OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);

    static OdGeMatrix3d translation(const OdGeVector3d& v);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                                 const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(const OdGeScale3d& scale,
                                const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d mirroring(const OdGePlane& plane);
    static OdGeMatrix3d mirroring(const OdGePoint3d& point);
    static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                      const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                      const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                      const OdGeVector3d& toY, const OdGeVector3d& toZ);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGePlane& plane);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d planeToWorld(const OdGePlane& plane);

    double operator()(int row, int col) const { return entry[row][col]; }
    double& operator()(int row, int col) { return entry[row][col]; }
    const double* operator[](int row) const { return entry[row]; }
    double* operator[](int row) { return entry[row]; }

    double entry[4][4];
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity;
