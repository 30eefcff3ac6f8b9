// World-to-display matrices and conversions of viewports, and points tested against the
// screen and the drawing limits.
#include <plinthos/system_variables.h>
#include <plinthos/views.h>

#include <host/coordinates.h>
#include <host/database_helpers.h>
#include <host/system_variables.h>
#include <host/views.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/ge/tol.h>

#include "dbservices/current_drawing.h"

namespace {

// The view's own direction, turned by its twist: the rotation acts first.
int wcs2DcsMatrix(OdGeVector3d direction, double twist, OdGeMatrix3d& m) {
    // A zero vector cannot be normalised and defines no view plane, so m is left untouched.
    if (direction.isZeroLength()) {
        return RTERROR;
    }
    direction.normalize(OdGeContext::gTol);
    // With direction (0, 0, 1) worldToPlane is the identity and only the twist shows: a twist of
    // 90 degrees takes the world point (1, 0, 0) to (0, 1, 0).
    m = OdGeMatrix3d::worldToPlane(direction) *
        OdGeMatrix3d::rotation(twist, direction, OdGePoint3d::kOrigin);
    return RTNORM;
}

bool readShort(const wchar_t* name, short& value) {
    return wyutads::getVar(name, value) == RTNORM;
}

bool readVariable(const wchar_t* name, resbuf& value) {
    return moedGetVar(name, &value) == RTNORM;
}

// These three result types all keep their value in rreal, which is what the caller reads.
bool isReal(const resbuf& value) {
    return value.restype == RTREAL || value.restype == RTANG || value.restype == RTORINT;
}

// Goes through world coordinates, then lets the type of vp choose the modbWcs2Dcs overload. When
// the first step fails, dcs is not written.
template <class Vp>
int ucs2Dcs(const Vp* vp, double ucs[3], double dcs[3]) {
    ads_point wcs;
    if (!modbUcs2Wcs(ucs, wcs, false)) {
        return RTERROR;
    }
    return wyutads::modbWcs2Dcs(vp, wcs, dcs);
}

}  // namespace

namespace wyutads {

int getCurViewDirection(OdGeVector3d& dir) {
    resbuf value{};
    if (!readVariable(L"VIEWDIR", value) || value.restype != RT3DPOINT) {
        return RTERROR;
    }
    ads_point world;
    // VIEWDIR is given in the UCS. The last argument converts it as a displacement, so the UCS
    // origin is not added to a direction.
    if (!modbUcs2Wcs(value.resval.rpoint, world, true)) {
        return RTERROR;
    }
    OdGeVector3d direction(world[0], world[1], world[2]);
    direction.normalize(OdGeContext::gTol);
    dir = direction;
    return RTNORM;
}

// For viewport objects; the overload below does the same for viewport table records, whose twist
// has a different accessor. A null vp or a zero view direction gives RTERROR and leaves m as it
// was.
int modbGetWcs2DcsMatrix(const OdDbViewport* vp, OdGeMatrix3d& m) {
    if (vp == nullptr) {
        return RTERROR;
    }
    return wcs2DcsMatrix(vp->viewDirection(), vp->twistAngle(), m);
}

int modbGetWcs2DcsMatrix(const OdDbViewportTableRecord* vp, OdGeMatrix3d& m) {
    if (vp == nullptr) {
        return RTERROR;
    }
    return wcs2DcsMatrix(vp->viewDirection(), vp->viewTwist(), m);
}

int modbWcs2Dcs(const OdDbViewport* vp, double wcs[3], double dcs[3]) {
    OdGeMatrix3d m;
    const int status = modbGetWcs2DcsMatrix(vp, m);
    return status == RTNORM ? modbWcs2Dcs(m, wcs, dcs) : status;
}

int modbWcs2Dcs(const OdDbViewportTableRecord* vp, double wcs[3], double dcs[3]) {
    OdGeMatrix3d m;
    const int status = modbGetWcs2DcsMatrix(vp, m);
    return status == RTNORM ? modbWcs2Dcs(m, wcs, dcs) : status;
}

int modbWcs2Dcs(const OdGeMatrix3d& m, double wcs[3], double dcs[3]) {
    // The copy lets wcs and dcs be the same array; without it, writing dcs[0] would spoil the
    // input of the next two rows.
    const double in[3] = {wcs[0], wcs[1], wcs[2]};
    for (int i = 0; i < 3; ++i) {
        // Only the 3x3 part is applied, not a translation. A row (0, -1, 0) with the input (3, 4,
        // 5) gives -4.
        dcs[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    }
    return RTNORM;
}

int modbUcs2Dcs(const OdDbViewport* vp, double ucs[3], double dcs[3]) {
    return ucs2Dcs(vp, ucs, dcs);
}

int modbUcs2Dcs(const OdDbViewportTableRecord* vp, double ucs[3], double dcs[3]) {
    return ucs2Dcs(vp, ucs, dcs);
}

// In model space (TILEMODE 1) the view is a viewport table record, in a layout (TILEMODE 0) a
// viewport entity, so the two are opened in different ways. The record is a raw pointer and is
// closed by hand; the entity's smart pointer closes itself.
bool getCurViewWcs2DcsMatrix(OdGeMatrix3d& m) {
    short tilemode = 0;
    if (!readShort(L"TILEMODE", tilemode)) {
        return false;
    }
    if (tilemode == 1) {
        OdDbViewportTableRecord* record = openCurViewPortTableRecord(OdDb::kForRead);
        if (record == nullptr) {
            return false;
        }
        const bool made = modbGetWcs2DcsMatrix(record, m) == RTNORM;
        record->close();
        return made;
    }
    if (tilemode == 0) {
        OdDbObjectPointer<OdDbViewport> current(moedGetCurViewportObjectId(), OdDb::kForRead);
        return current.openStatus() == eOk && modbGetWcs2DcsMatrix(current.get(), m) == RTNORM;
    }
    return false;
}

// The caller must close the viewport it gets, and must test it for null, the value it starts with,
// in case the open fails.
OdDbViewport* openCurViewPort(OdDb::OpenMode mode) {
    OdDbViewport* viewport = nullptr;
    oddbOpenObject(viewport, moedGetCurViewportObjectId(), mode);
    return viewport;
}

OdDbViewportTableRecord* openCurViewPortTableRecord(OdDb::OpenMode mode) {
    OdDbViewportTableRecord* record = nullptr;
    oddbOpenObject(record, modbGetCurVportTableRecordId(detail::currentDrawing()), mode);
    return record;
}

// Compares the point with the view's centre in display coordinates, so twist and view direction
// are accounted for. dflt is the answer whenever a variable, the matrix or the centre cannot be
// had. A point exactly on the edge counts as outside.
bool isWCSPntInScreen(const OdGePoint3d& wcsPoint, bool dflt) {
    resbuf centre{};
    resbuf size{};
    resbuf screen{};
    OdGeMatrix3d m;
    if (!readVariable(L"VIEWCTR", centre) || centre.restype != RT3DPOINT ||
        !readVariable(L"VIEWSIZE", size) || !isReal(size) || !readVariable(L"SCREENSIZE", screen) ||
        screen.restype != RTPOINT || !getCurViewWcs2DcsMatrix(m)) {
        return dflt;
    }
    ads_point centreWorld;
    // VIEWCTR is a UCS point, so it is taken to the world first and then through the same matrix
    // as the tested point.
    if (!modbUcs2Wcs(centre.resval.rpoint, centreWorld, false)) {
        return dflt;
    }
    const OdGePoint3d c =
        OdGePoint3d(centreWorld[0], centreWorld[1], centreWorld[2]).transformBy(m);
    const OdGePoint3d p = OdGePoint3d(wcsPoint).transformBy(m);
    const double viewSize = size.resval.rreal;
    const double halfHeight = viewSize * 0.5;
    // VIEWSIZE is the height of the view; the width follows from the screen's proportions. A
    // height of 100 on a 1600 by 800 screen gives half sizes of 100 across and 50 up.
    const double halfWidth = screen.resval.rpoint[0] / screen.resval.rpoint[1] * viewSize * 0.5;
    return p.x > c.x - halfWidth && p.x < c.x + halfWidth && p.y > c.y - halfHeight &&
           p.y < c.y + halfHeight;
}

// Takes a UCS point. False means inside, limits checking switched off, or no answer possible
// because there is no drawing or TILEMODE cannot be read.
bool IsPointExceedLimts(OdGePoint3d point) {
    OdDbDatabase* db = detail::currentDrawing();
    short tilemode = 0;
    if (db == nullptr || !readShort(L"TILEMODE", tilemode) || (tilemode != 0 && tilemode != 1)) {
        return false;
    }
    // Model space and paper space have separate limits.
    const OdGePoint2d min = tilemode == 1 ? db->getLIMMIN() : db->getPLIMMIN();
    const OdGePoint2d max = tilemode == 1 ? db->getLIMMAX() : db->getPLIMMAX();
    short limitCheck = 0;
    // Only a LIMCHECK that was read as 0 skips the test; when it cannot be read, the limits are
    // still applied.
    if (readShort(L"LIMCHECK", limitCheck) && limitCheck == 0) {
        return false;
    }
    OdGePoint3d world = point;
    modbUcs2Wcs(point, world, false);
    // Points on the border are inside: with limits (0, 0) to (12, 9), x = 12 passes and x = 12.5
    // exceeds. z plays no part.
    return world.x < min.x || world.x > max.x || world.y < min.y || world.y > max.y;
}

}  // namespace wyutads
