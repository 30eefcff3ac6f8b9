/*
 * Lets the user drag a rectangle from a fixed base point and returns the opposite corner in UCS
 * coordinates. The run method builds a closed polyline and starts the drag, during which sampler
 * keeps the latest point and update moves the vertices to it. The kept point outlives the
 * polyline, so moGetCornerEx can still ask for the corner once the drag is over.
 */
#include <plinthos/corner_jig.h>

#include <host/coordinates.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/point2d.h>
#include <sdk/resbuf.h>

namespace {

OdGePoint3d toEcs(const OdGePoint3d& ucs, const OdGeVector3d& normal) {
    // Starts as the input, so there is a defined value to return whatever the conversion does.
    OdGePoint3d ecs = ucs;
    modbUcs2Ecs(ucs, ecs, normal, false);
    return ecs;
}

}  // namespace

CMoGetCornerJig::~CMoGetCornerJig() {
    delete m_rectangle;
}

MoEdJig::DragStatus CMoGetCornerJig::run(const double* basePoint, const wchar_t* prompt) {
    OdGeVector3d xDir;
    OdGeVector3d yDir;
    ucsXDir(xDir);
    ucsYDir(yDir);
    m_rectangle = new OdDbPolyline;
    // Set before the base point is converted, since toEcs needs this normal.
    m_rectangle->setNormal(xDir.crossProduct(yDir));
    m_base = basePoint ? OdGePoint3d(basePoint[0], basePoint[1], basePoint[2]) : OdGePoint3d();
    const OdGePoint3d base = toEcs(m_base, m_rectangle->normal());
    // All four vertices start on the base point; update later moves 1 to 3 and leaves 0.
    for (unsigned int i = 0; i < 4; ++i) {
        m_rectangle->addVertexAt(i, OdGePoint2d(base.x, base.y), 0.0, -1.0, -1.0);
    }
    m_rectangle->setElevation(base.z);
    m_rectangle->setClosed(true);

    setKeywordList(nullptr);
    setDispPrompt(prompt);
    const DragStatus status = drag();
    delete m_rectangle;
    // Cleared so that the destructor does not delete it again and a later update does nothing.
    m_rectangle = nullptr;
    return status;
}

MoEdJig::DragStatus CMoGetCornerJig::sampler() {
    const DragStatus status = acquirePoint(m_acquired);
    m_lastAcquired = m_acquired;
    return status;
}

OdGePoint3d CMoGetCornerJig::cornerInUcs() const {
    OdGePoint3d ucs = m_lastAcquired;
    modbWcs2Ucs(m_lastAcquired, ucs, false);
    return ucs;
}

bool CMoGetCornerJig::update() {
    if (m_rectangle == nullptr) {
        return true;
    }
    // The corner is derived from the kept sample each time, so a repeated update, or one that
    // never ran for the last sample, gives the same rectangle.
    const OdGePoint3d a = cornerInUcs();
    const OdGePoint3d& b = m_base;
    const OdGeVector3d normal = m_rectangle->normal();
    // In order around the rectangle: base (0,0,0) and corner (4,3,0) give (4,0), (4,3), (0,3).
    const OdGePoint3d corners[3] = {OdGePoint3d(a.x, b.y, b.z), a, OdGePoint3d(b.x, a.y, b.z)};
    for (unsigned int i = 0; i < 3; ++i) {
        const OdGePoint3d ecs = toEcs(corners[i], normal);
        m_rectangle->setPointAt(i + 1, OdGePoint2d(ecs.x, ecs.y));
    }
    return true;
}

OdDbEntity* CMoGetCornerJig::entity() const {
    return m_rectangle;
}

int moGetCornerEx(const double* basePoint, const wchar_t* prompt, double* corner) {
    CMoGetCornerJig jig;
    const MoEdJig::DragStatus status = jig.run(basePoint, prompt);
    if (status == MoEdJig::kNormal) {
        const OdGePoint3d ucs = jig.cornerInUcs();
        if (corner != nullptr) {
            corner[0] = ucs.x;
            corner[1] = ucs.y;
            corner[2] = ucs.z;
        }
        return RTNORM;
    }
    return status == MoEdJig::kCancel ? RTCAN : RTERROR;
}
