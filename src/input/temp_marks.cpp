/*
 * Draws temporary arrows and crosses that keep the same size on screen at any zoom. Each draw call
 * builds a fresh ViewSpace, carries its UCS point into display coordinates, works out the strokes
 * there and sends them back to UCS for moedGrDraw. Lengths are fractions of VIEWSIZE, so a mark
 * fits the view in force when it was drawn. The strokes are not entities and no list of them is
 * kept; clear relies on a redraw.
 */
#include <plinthos/temp_marks.h>

#include <cmath>
#include <numbers>

#include <host/coordinates.h>
#include <host/display.h>
#include <plinthos/system_variables.h>
#include <plinthos/views.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/tol.h>

namespace {

// The cross is a 25th of the view high, the shaft an eighth, each barb a sixth of the shaft.
constexpr double kCrossFraction = 1.0 / 25.0;
constexpr double kShaftFraction = 0.125;
constexpr double kBarbFraction = 1.0 / 6.0;
constexpr double kBarbAngle = std::numbers::pi / 6.0;

// The current view: display coordinates and back, and its size.
struct ViewSpace {
    OdGeMatrix3d toDisplay;
    OdGeMatrix3d fromDisplay;
    double size = 0.0;

    // Without a view matrix, display and world coordinates are the same. Without VIEWSIZE the size
    // is 0 and a mark shrinks to a point.
    ViewSpace() {
        if (!wyutads::getCurViewWcs2DcsMatrix(toDisplay)) {
            toDisplay.setToIdentity();
        }
        fromDisplay = toDisplay.inverse();
        if (wyutads::getVar(L"VIEWSIZE", size) != RTNORM) {
            size = 0.0;
        }
    }

    OdGePoint3d displayOf(const double* ucs) const {
        OdGePoint3d world(ucs[0], ucs[1], ucs[2]);
        modbUcs2Wcs(OdGePoint3d(ucs[0], ucs[1], ucs[2]), world, false);
        return world.transformBy(toDisplay);
    }

    // A stroke between two display points, drawn in UCS.
    int stroke(const OdGePoint3d& from, const OdGePoint3d& to, int color, int highlight) const {
        ads_point a;
        ads_point b;
        toUcs(from, a);
        toUcs(to, b);
        return moedGrDraw(a, b, color, highlight);
    }

  private:
    void toUcs(const OdGePoint3d& display, ads_point ucs) const {
        const OdGePoint3d world = OdGePoint3d(display).transformBy(fromDisplay);
        // The input is a copy, and ucs is filled from it first, so it holds the world coordinates
        // before the conversion is asked to write to it.
        const ads_point in = {world.x, world.y, world.z};
        ucs[0] = in[0];
        ucs[1] = in[1];
        ucs[2] = in[2];
        modbWcs2Ucs(in, ucs, false);
    }
};

}  // namespace

int CMoDrawTempEnts::drawArrow(const double* point, const OdGeVector3d& direction, int color,
                               int highlight) {
    const ViewSpace view;
    const double length = view.size * kShaftFraction;
    OdGeVector3d d = direction;
    // The last argument is true because this is a displacement: the UCS turns it but its origin
    // must not shift it. Points pass false.
    modbUcs2Wcs(direction, d, true);
    d.transformBy(view.toDisplay);
    // Flattened to the screen plane, a direction straight along the line of sight has no length
    // left and could not be normalized.
    d.z = 0.0;
    if (d.isZeroLength()) {
        return RTNORM;  // no direction to show
    }
    d.normalize(OdGeContext::gTol);
    OdGePoint3d centre = view.displayOf(point);
    centre.z = 0.0;
    // The given point is the middle of the shaft, not its tip.
    const OdGePoint3d tail = centre - d * (length / 2.0);
    const OdGePoint3d tip = centre + d * (length / 2.0);
    int status = view.stroke(tail, tip, color, highlight);
    for (const double angle : {kBarbAngle, -kBarbAngle}) {
        if (status != RTNORM) {
            break;
        }
        // Turned 30 degrees to either side and subtracted from the tip, the barbs point backwards.
        // At a VIEWSIZE of 240 the shaft is 30 long and each barb 5.
        OdGeVector3d barb = d;
        barb.rotateBy(angle, OdGeVector3d::kZAxis);
        barb.normalize(OdGeContext::gTol);
        status = view.stroke(tip - barb * (length * kBarbFraction), tip, color, highlight);
    }
    return status;
}

int CMoDrawTempEnts::drawFork(const double* point, int color, int highlight) {
    const ViewSpace view;
    const OdGePoint3d d = view.displayOf(point);
    // Half the side of the cross: a VIEWSIZE of 240 gives a side of 9.6 and h = 4.8.
    const double h = view.size * kCrossFraction / 2.0;
    const int status = view.stroke(OdGePoint3d(d.x - h, d.y + h, d.z),
                                   OdGePoint3d(d.x + h, d.y - h, d.z), color, highlight);
    if (status != RTNORM) {
        return status;
    }
    return view.stroke(OdGePoint3d(d.x - h, d.y - h, d.z), OdGePoint3d(d.x + h, d.y + h, d.z),
                       color, highlight);
}

int CMoDrawTempEnts::clear() {
    return moedRedraw(nullptr, 1);
}
