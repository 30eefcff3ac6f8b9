// Region objects: creation from rectangles, rounded rectangles, ellipses and polygons, and
// their combinations.
#include <algorithm>
#include <cmath>

#include "gdi/gdi_state.h"
#include "gdi/shapes.h"

using namespace winsim::detail;

namespace {

// Wraps the region in a new GDI object; an empty region still gets an object of its own.
HRGN addRegion(Region region) {
    GdiObject o{ObjectKind::Region};
    o.region = std::move(region);
    return static_cast<HRGN>(addObject(std::move(o)));
}

// Gives access to the region inside the object, so changes through the pointer affect what the
// handle refers to. A handle to another kind of object yields null.
Region* regionOf(HRGN handle) {
    auto* o = findObject(handle);
    return o && o->kind == ObjectKind::Region ? &o->region : nullptr;
}

// An empty region must be tested first, since isRect is false for it too and it would count as
// complex.
int kindOf(const Region& r) {
    return r.empty() ? NULLREGION : (r.isRect() ? SIMPLEREGION : COMPLEXREGION);
}

// Sorts each pair of coordinates, so callers may give corners in either order: (10, 8, 2, 3)
// becomes {2, 3, 10, 8}.
RECT ordered(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return addRegion(Region::rect(ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return addRegion(roundRectShape(ordered(left, top, right, bottom), width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return addRegion(ellipseShape(ordered(left, top, right, bottom)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    // polygonShape reads points[0] unconditionally, so an empty list must stop here. Two points
    // pass, but enclose no area and give an empty region.
    if (!points || count < 2) {
        return nullptr;
    }
    return addRegion(polygonShape(points, count, fillMode == WINDING));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    Region* d = regionOf(dest);
    Region* ra = regionOf(a);
    if (!d || !ra) {
        return ERROR;
    }
    // A copy does not use b, so it is handled before b is looked up and b may be null.
    if (mode == RGN_COPY) {
        *d = *ra;
        return kindOf(*d);
    }
    Region* rb = regionOf(b);
    if (!rb) {
        return ERROR;
    }
    // A mode not matched here is carried out as a difference, a minus b.
    Region::Op op = mode == RGN_AND   ? Region::Op::And
                    : mode == RGN_OR  ? Region::Op::Or
                    : mode == RGN_XOR ? Region::Op::Xor
                                      : Region::Op::Diff;
    *d = ra->combine(*rb, op);
    return kindOf(*d);
}

// Replaces the contents in place, so the handle stays the same.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    Region* r = regionOf(region);
    if (!r) {
        return FALSE;
    }
    *r = Region::rect(ordered(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    Region* r = regionOf(region);
    if (!r) {
        return ERROR;
    }
    r->offset(dx, dy);
    return kindOf(*r);
}

// An empty region stores {0, 0, 0, 0} and returns NULLREGION, which differs from the ERROR given
// for a bad handle or null rect.
int GetRgnBox(HRGN region, LPRECT rect) {
    Region* r = regionOf(region);
    if (!r || !rect) {
        return ERROR;
    }
    *rect = r->bounds();
    return kindOf(*r);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    Region* r = regionOf(region);
    return r && r->contains(x, y) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    Region* ra = regionOf(a);
    Region* rb = regionOf(b);
    return ra && rb && *ra == *rb ? TRUE : FALSE;
}
