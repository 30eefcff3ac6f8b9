// Small geometry functions: UCS coordinates of world points, polygon self-intersection, and
// the open document of a file.
#include <plinthos/last_entity.h>

#include <memory>

#include <host/coordinates.h>
#include <host/documents.h>
#include <sdk/db_line.h>
#include <win/string_compare.h>

namespace {

// Replaces single UCS coordinates of world points, tests a run of 2D points for crossing itself,
// and finds the open document of a file. The coordinate setters end in withUcsCoordinate, which
// converts to the UCS, changes one value and converts back; copyCoordinate first reads that value
// from a second point. They change the point in place and also return it. The crossing test places
// the points at Z 0 and intersects lines pair by pair.
enum class Axis { x, y, z };

// The world point with one of its UCS coordinates replaced; unchanged when a conversion fails.
OdGePoint3d withUcsCoordinate(OdGePoint3d& point, Axis axis, double value) {
    // The axis is that of the UCS, not of the world: with the UCS turned 90 degrees about Z, world
    // (2, 3, 0) reads as (3, -2, 0), and setting x to 5 gives world (2, 5, 0).
    OdGePoint3d ucs;
    if (!modbWcs2Ucs(point, ucs, false)) {
        return point;
    }
    (axis == Axis::x ? ucs.x : (axis == Axis::y ? ucs.y : ucs.z)) = value;
    OdGePoint3d world;
    if (modbUcs2Wcs(ucs, world, false)) {
        point = world;
    }
    return point;
}

// One UCS coordinate of a world point; false when the conversion fails.
bool ucsCoordinate(const OdGePoint3d& point, Axis axis, double& value) {
    OdGePoint3d ucs;
    if (!modbWcs2Ucs(point, ucs, false)) {
        return false;
    }
    value = axis == Axis::x ? ucs.x : (axis == Axis::y ? ucs.y : ucs.z);
    return true;
}

OdGePoint3d copyCoordinate(OdGePoint3d& point, const OdGePoint3d& from, Axis axis) {
    double value = 0.0;
    return ucsCoordinate(from, axis, value) ? withUcsCoordinate(point, axis, value) : point;
}

OdGePoint3d at0(const OdGePoint2d& p) {
    return OdGePoint3d(p.x, p.y, 0.0);
}

// kOnBothOperands extends neither line, so only points within both segments count. A failed
// intersection counts as not meeting.
bool meet(const OdDbLine& a, const OdDbLine& b) {
    OdGePoint3dArray points;
    return a.intersectWith(&b, OdDb::kOnBothOperands, points) == eOk && !points.isEmpty();
}

}  // namespace

namespace CCommonFun {

OdGePoint3d setPointElevtion(OdGePoint3d& point, double z) {
    return withUcsCoordinate(point, Axis::z, z);
}

OdGePoint3d setEqualElevtion(OdGePoint3d& point, OdGePoint3d from) {
    return copyCoordinate(point, from, Axis::z);
}

OdGePoint3d setPointX(OdGePoint3d& point, OdGePoint3d from) {
    return copyCoordinate(point, from, Axis::x);
}

OdGePoint3d setPointY(OdGePoint3d& point, OdGePoint3d from) {
    return copyCoordinate(point, from, Axis::y);
}

OdGePoint3d setPointXY(OdGePoint3d& point, double value, bool isX) {
    return withUcsCoordinate(point, isX ? Axis::x : Axis::y, value);
}

int isSelfInterSect(const OdArray<OdGePoint2d>& points, int closed) {
    const int n = static_cast<int>(points.size());
    // Three points give only edges that share a vertex, so there is nothing to test.
    if (n < 4) {
        return 0;
    }
    const OdDbLine closing(at0(points[0]), at0(points[n - 1]));
    int result = 0;
    for (int i = 0; i <= n - 3; ++i) {
        const OdDbLine a(at0(points[i]), at0(points[i + 1]));
        // Neighbouring edges share a vertex and would always meet, so j starts two further on.
        // With 5 points, edge 0 is tested against edges 2 and 3, and edge 1 against edge 3.
        for (int j = i + 2; j <= n - 2; ++j) {
            if (meet(a, OdDbLine(at0(points[j]), at0(points[j + 1])))) {
                result = 1;
            }
        }
        // Edge 0 shares points[0] with the closing line and is left out; the last edge shares
        // points[n - 1], and i stops before it.
        if (closed != 0 && i > 0 && meet(a, closing)) {
            result = 1;
        }
    }
    return result;
}

}  // namespace CCommonFun

namespace wyutads {

MoApDocument* findDwgDoc(const wchar_t* path) {
    if (!path) {
        return nullptr;
    }
    // The iterator is deleted on each way out, including the return from inside the loop.
    const std::unique_ptr<MoApDocumentIterator> it(moDocManagerPtr()->newDocumentIterator());
    for (; it && !it->done(); it->step()) {
        MoApDocument* document = it->document();
        if (document && CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, document->fileName(),
                                       -1, path, -1) == CSTR_EQUAL) {
            return document;
        }
    }
    return nullptr;
}

}  // namespace wyutads
