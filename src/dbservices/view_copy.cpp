// Copying view state between viewports, viewport settings and saved views.
#include <plinthos/views.h>

#include <host/views.h>
#include <sdk/db_abstract_viewport_data.h>
#include <sdk/db_open.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/od_error.h>

namespace CCommonFun {

int moCopyVpObjStatus(OdDbViewport* dst, OdDbViewport* src) {
    if (dst == nullptr || src == nullptr) {
        return RTERROR;
    }
    // A destination without the extension throws: the caller sees the SDK's class error.
    const OdDbAbstractViewportDataPtr data(dst);
    data->setView(dst, src);
    data->setUcs(dst, src);
    data->setProps(dst, src);
    dst->setGridBoundToLimits(src->isGridBoundToLimits());
    dst->setTwistAngle(0.0);
    return RTNORM;
}

int moCopyVpObjStatus(OdDbViewport* dst, OdDbObjectId srcId) {
    // Held by a scope object, so that a class error from the copy still closes the source.
    OdDbObjectPointer<OdDbViewport> src(srcId, OdDb::kForRead);
    if (src.openStatus() != eOk) {
        return RTERROR;
    }
    return moCopyVpObjStatus(dst, src.get());
}

int moCopyVpObjStatus(OdDbViewport* dst, int vpNumber) {
    return moCopyVpObjStatus(dst, moedViewportIdFromNumber(vpNumber));
}

int moCopyVpRecdStatus(OdDbViewport* dst, OdDbViewportTableRecord* src) {
    if (dst == nullptr || src == nullptr) {
        return RTERROR;
    }
    dst->setViewDirection(src->viewDirection());
    dst->setViewTarget(src->target());
    dst->setTwistAngle(src->viewTwist());
    dst->setRenderMode(src->renderMode());
    dst->setVisualStyle(src->visualStyle());
    dst->setGridBoundToLimits(src->isGridBoundToLimits());
    dst->setGridIncrement(src->gridIncrements());
    dst->setGridMajor(src->gridMajor());
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    src->getUcs(origin, xAxis, yAxis);
    dst->setUcs(origin, xAxis, yAxis);
    // Only ever turned on.
    if (src->gridEnabled()) {
        dst->setGridOn(true);
    }
    if (src->snapEnabled()) {
        dst->setSnapOn(true);
    }
    if (src->iconAtOrigin()) {
        dst->setUcsIconAtOrigin(true);
    }
    return RTNORM;
}

}  // namespace CCommonFun

namespace wyutads {

void ViewPortRecord2viewRecord(const OdDbViewportTableRecord* src, OdDbViewTableRecord* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    try {
        dst->copyFrom(src);
    } catch (const OdError&) {
        // A saved view does not take over a viewport setting whole; the fields follow.
    }
    dst->setTarget(src->target());
    dst->setViewTwist(src->viewTwist());
    dst->setCenterPoint(src->centerPoint());
    dst->setHeight(src->height());
    dst->setWidth(src->width());
    dst->setViewDirection(src->viewDirection());
}

}  // namespace wyutads
