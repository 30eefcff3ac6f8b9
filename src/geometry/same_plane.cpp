#include <plinthos/curve_predicates.h>

#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>

bool moxgeIsOnSamePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                        const OdGePoint3d& p1, const OdGePoint3d& p2) {
    const OdGePlane plane(planePoint, planeNormal);
    // Two equal points make no line: the point itself must lie in the plane.
    if (p1.isEqualTo(p2, OdGeContext::gTol)) {
        return plane.isOn(p1, OdGeContext::gTol);
    }
    return OdGeLine3d(p1, p2).isOn(plane, OdGeContext::gTol);
}
