// User, world and entity coordinates as the host converts them, and measures in the UCS.
#include <plinthos/views.h>

#include <host/coordinates.h>
#include <host/views.h>

namespace {

// Declared without a body: only the two specialisations below exist, so a conversion into another
// point type does not link.
template <class Point>
void keepXY(const OdGePoint3d& from, Point& to);

template <>
void keepXY(const OdGePoint3d& from, OdGePoint3d& to) {
    to = from;
}

template <>
void keepXY(const OdGePoint3d& from, OdGePoint2d& to) {
    // The planar form drops z: (3, 4, 5) becomes (3, 4).
    to.set(from.x, from.y);
}

// Shared body of the Ex functions, which return 1 on success and 0 on failure. The conversion
// writes to a local point, so out keeps its old value on failure and may be the same object as in.
// Callers wrap the host function in a lambda because an overloaded name cannot be passed as a
// template argument.
template <class Point, class Convert>
int convertEx(const OdGePoint3d& in, Point& out, const OdGeVector3d& normal, bool isDisplacement,
              Convert convert) {
    OdGePoint3d result;
    if (!convert(in, result, normal, isDisplacement)) {
        return 0;
    }
    keepXY(result, out);
    return 1;
}

// The copy comes first so that ucs holds defined values, the world ones, even if the conversion
// writes nothing; its status is not looked at.
void toUcs(const double wcs[3], ads_point ucs) {
    ucs[0] = wcs[0];
    ucs[1] = wcs[1];
    ucs[2] = wcs[2];
    modbWcs2Ucs(wcs, ucs, false);
}

}  // namespace

namespace CCommonFun {

int modbUcs2EcsEx(const OdGePoint3d& ucs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                  bool isDisplacement) {
    return convertEx(ucs, ecs, normal, isDisplacement,
                     [](auto&&... args) { return modbUcs2Ecs(args...); });
}

int modbUcs2EcsEx(const OdGePoint3d& ucs, OdGePoint2d& ecs, const OdGeVector3d& normal,
                  bool isDisplacement) {
    return convertEx(ucs, ecs, normal, isDisplacement,
                     [](auto&&... args) { return modbUcs2Ecs(args...); });
}

int modbWcs2EcsEx(const OdGePoint3d& wcs, OdGePoint2d& ecs, const OdGeVector3d& normal,
                  bool isDisplacement) {
    return convertEx(wcs, ecs, normal, isDisplacement,
                     [](auto&&... args) { return modbWcs2Ecs(args...); });
}

double moGetDistance(double p1[3], double p2[3]) {
    ads_point a;
    ads_point b;
    toUcs(p1, a);
    toUcs(p2, b);
    return moutDistance(a, b);
}

double moGetDistance(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    // The array overload takes pointers to non-const double, hence the local copies.
    double a[3] = {p1.x, p1.y, p1.z};
    double b[3] = {p2.x, p2.y, p2.z};
    return moGetDistance(a, b);
}

// Both points go to the UCS first because an angle depends on the axes it is measured against.
double moGetUcsAngle(double p1[3], double p2[3]) {
    ads_point a;
    ads_point b;
    toUcs(p1, a);
    toUcs(p2, b);
    return moutAngle(a, b);
}

double moGetUcsAngle(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    double a[3] = {p1.x, p1.y, p1.z};
    double b[3] = {p2.x, p2.y, p2.z};
    return moGetUcsAngle(a, b);
}

// The product is formed before the division, so (6, 4, 3) gives 24 / 3 = 8. A zero divisor gives 0
// instead of infinity or NaN.
double moMulDiv(double a, double b, double c) {
    return c == 0.0 ? 0.0 : a * b / c;
}

}  // namespace CCommonFun
