// Making the current view look at the whole drawing along the axis of a coordinate system.
#include <plinthos/system_variables.h>
#include <plinthos/views.h>

#include <algorithm>
#include <cmath>

#include <host/coordinates.h>
#include <host/database_helpers.h>
#include <host/views.h>
#include <sdk/db_database.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_open.h>
#include <sdk/db_ucs_table.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>

#include "dbservices/current_drawing.h"

namespace {

// Margins around the extents: wide on the screen, narrow in a layout's viewport.
constexpr double kModelMargin = 5.0;
constexpr double kViewportMargin = 0.5;
// Below this the extents count as flat in Y.
constexpr double kFlatRatio = 1e-6;

struct Frame {
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    OdGeVector3d zAxis = OdGeVector3d::kZAxis;
};

Frame frameOf(const OdGeMatrix3d& ucs) {
    Frame frame;
    ucs.getCoordSystem(frame.origin, frame.xAxis, frame.yAxis, frame.zAxis);
    return frame;
}

struct Extents {
    OdGePoint3d min;
    OdGePoint3d max;
    // EXTMIN above EXTMAX in X, or extents that cannot be read.
    bool empty() const { return min.x > max.x; }
};

Extents drawingExtents() {
    Extents extents{OdGePoint3d(1.0, 0.0, 0.0), OdGePoint3d(0.0, 0.0, 0.0)};
    OdGePoint3d min;
    OdGePoint3d max;
    if (wyutads::getVar(L"EXTMAX", max) == RTNORM && wyutads::getVar(L"EXTMIN", min) == RTNORM) {
        extents = {min, max};
    }
    return extents;
}

// The view's twist: the angle about Z from the frame's X axis to the SDK's own X axis of a
// plane with normal Z.
double twistOf(const Frame& frame) {
    return frame.xAxis.angleTo(frame.zAxis.perpVector(), frame.zAxis);
}

OdGeMatrix3d viewMatrix(const Frame& frame, double twist) {
    return OdGeMatrix3d::worldToPlane(frame.zAxis) *
           OdGeMatrix3d::rotation(twist, frame.zAxis, OdGePoint3d::kOrigin);
}

struct ViewSize {
    double height = 1.0;
    double width = 1.0;
};

// Fits the extents seen through m into the height a and width b with margin factor k.
ViewSize fitExtents(const OdGeMatrix3d& m, const Extents& extents, double a, double b, double k) {
    ViewSize size;
    if (extents.empty()) {
        return size;
    }
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (int corner = 0; corner < 8; ++corner) {
        OdGePoint3d p((corner & 1) ? extents.max.x : extents.min.x,
                      (corner & 2) ? extents.max.y : extents.min.y,
                      (corner & 4) ? extents.max.z : extents.min.z);
        p.transformBy(m);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double xspan = maxX - minX;
    const double yspan = maxY - minY;
    const double ry = yspan / a;
    const double rx = xspan / b;
    if (ry < kFlatRatio) {
        size.height = xspan * a / b + rx * k;
        size.width = size.height * b / a;
    } else if (ry > rx) {
        size.width = yspan * b / a + ry * k;
        size.height = size.width * a / b;
    } else {
        // The margin follows ry here too.
        size.height = xspan * a / b + ry * k;
        size.width = size.height * b / a;
    }
    // Extents that collapse to a point (or a screen without size) would give a view of no
    // size at all: such a drawing is framed like an empty one.
    if (!(size.height > 0.0) || !(size.width > 0.0) || !std::isfinite(size.height) ||
        !std::isfinite(size.width)) {
        size = ViewSize{};
    }
    return size;
}

OdGePoint3d extentsCentre(const OdGeMatrix3d& m, const Extents& extents) {
    return (extents.min + (extents.max - extents.min) / 2.0).transformBy(m);
}

// SCREENSIZE's height and width; 1 and 1 when it cannot be read.
void screenSize(double& a, double& b) {
    OdGePoint2d screen(1.0, 1.0);
    if (wyutads::getVar(L"SCREENSIZE", screen) != RTNORM) {
        screen.set(1.0, 1.0);
    }
    a = screen.y;
    b = screen.x;
}

bool modelSpaceCurrent() {
    OdDbDatabase* db = oddbHostApplicationServices()->workingDatabase();
    return db == nullptr || db->getTILEMODE();
}

// A new view looking along the frame, of the fitted size.
void describeView(OdDbViewTableRecord& view, const Frame& frame, const ViewSize& size,
                  double twist) {
    view.setHeight(size.height);
    view.setWidth(size.width);
    view.setViewTwist(twist);
    view.setViewDirection(frame.zAxis);
}

// Forms B and C: the view keeps the target and is centred on the extents around it.
void setViewWithTarget(const Frame& frame, double a, double b, double k, const OdGePoint3d& target,
                       OdDbViewport* viewport) {
    const double twist = twistOf(frame);
    const OdGeMatrix3d m = viewMatrix(frame, twist);
    const Extents extents = drawingExtents();
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    describeView(*view, frame, fitExtents(m, extents, a, b, k), twist);
    view->setTarget(target);
    if (!extents.empty()) {
        const OdGePoint3d centre = extentsCentre(m, extents);
        const OdGePoint3d shift = OdGePoint3d(target).transformBy(m);
        view->setCenterPoint(OdGePoint2d(centre.x - shift.x, centre.y - shift.y));
    }
    moedSetCurrentView(view.get(), viewport);
}

void dispatch(const OdGeMatrix3d& ucs) {
    if (modelSpaceCurrent()) {
        CCommonFun::SetViewInModelSpace(ucs);
    } else {
        CCommonFun::SetViewInPaperSpace(ucs);
    }
}

}  // namespace

namespace CCommonFun {

void SetUCSView(const OdDbUCSTableRecord* ucs) {
    if (ucs == nullptr) {
        SetView();
        return;
    }
    Frame frame;
    frame.origin = ucs->origin();
    frame.xAxis = ucs->xAxis();
    frame.yAxis = ucs->yAxis();
    frame.zAxis = frame.xAxis.crossProduct(frame.yAxis);
    const double twist = twistOf(frame);
    const OdGeMatrix3d m = viewMatrix(frame, twist);
    const Extents extents = drawingExtents();
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();

    if (modelSpaceCurrent()) {
        double a = 1.0;
        double b = 1.0;
        screenSize(a, b);
        describeView(*view, frame, fitExtents(m, extents, a, b, kModelMargin), twist);
        const OdGePoint3d centre = extentsCentre(m, extents);
        view->setCenterPoint(OdGePoint2d(centre.x, centre.y));
        moedSetCurrentView(view.get(), nullptr);
        return;
    }
    OdDbObjectPointer<OdDbObject> current(modbGetCurVportId(wyutads::detail::currentDrawing()),
                                          OdDb::kForWrite);
    if (current.openStatus() != eOk) {
        return;
    }
    if (current->isKindOf(OdDbViewport::desc())) {
        auto* viewport = static_cast<OdDbViewport*>(current.get());
        describeView(*view, frame,
                     fitExtents(m, extents, viewport->height(), viewport->width(), kViewportMargin),
                     twist);
        if (!extents.empty()) {
            const OdGePoint3d centre = extentsCentre(m, extents);
            view->setCenterPoint(OdGePoint2d(centre.x, centre.y));
        }
        moedSetCurrentView(view.get(), viewport);
    }
}

void SetView(const OdGeMatrix3d& ucs) {
    dispatch(ucs);
}

void SetView() {
    OdGeMatrix3d ucs;
    if (moedGetCurrentUCS(ucs) == 0) {
        dispatch(ucs);
    }
}

void SetWCSView() {
    dispatch(OdGeMatrix3d());
}

void SetViewInModelSpace(const OdGeMatrix3d& ucs) {
    double a = 1.0;
    double b = 1.0;
    screenSize(a, b);
    OdGePoint3d target;
    if (wyutads::getVar(L"TARGET", target) != RTNORM) {
        target = OdGePoint3d::kOrigin;
    }
    OdGePoint3d world = target;
    modbUcs2Wcs(target, world, false);
    setViewWithTarget(frameOf(ucs), a, b, kModelMargin, world, nullptr);
}

void SetViewInPaperSpace(const OdGeMatrix3d& ucs) {
    OdDbViewport* viewport = nullptr;
    if (oddbOpenObject(viewport, moedGetCurViewportObjectId(), OdDb::kForRead) != eOk) {
        return;
    }
    if (viewport->upgradeOpen() != eOk) {
        viewport->close();
        return;
    }
    setViewWithTarget(frameOf(ucs), viewport->height(), viewport->width(), kViewportMargin,
                      viewport->viewTarget(), viewport);
    viewport->close();
}

}  // namespace CCommonFun
