// The part of an entity a pick hit: a sub-entity at a graphics marker, or the segment of a
// 2D or 3D polyline nearest the pick.
#include <cmath>
#include <numbers>

#include <plinthos/entity_picks.h>
#include <plinthos/entity_services.h>
#include <plinthos/polyline_views.h>
#include <plinthos/views.h>
#include <sdk/db_arc.h>
#include <sdk/db_line.h>
#include <sdk/db_planar_faces.h>
#include <sdk/db_subent_path.h>

namespace {

// A zero-length segment is drawn as an arc when its vertex bulges at least this much.
constexpr double kBulgeTolerance = 1e-8;

bool allows(const OdArray<OdRxClass*>& classes, const OdRxClass* cls) {
    return wyutads::isKindOfEntitys(cls, classes);
}

// The vertex pair (first, second) of segment i of n vertices: the second wraps to vertex 0
// on a closed polyline; on an open one a segment past the last vertex is the last segment.
bool segmentVertices(unsigned int i, unsigned int n, bool closed, unsigned int& first,
                     unsigned int& second) {
    if (n < 2) {
        return false;
    }
    if (closed) {
        first = i % n;
        second = (i + 1) % n;
        return true;
    }
    first = std::min(i, n - 2);
    second = first + 1;
    return true;
}

OdDbLine* lineBetween(const OdGePoint3d& start, const OdGePoint3d& end, const OdGeVector3d& normal,
                      double thickness) {
    auto* line = new OdDbLine(start, end);
    line->setNormal(normal);
    line->setThickness(thickness);
    return line;
}

// The arc of a segment as an entity in the polyline's plane: arcs turning the other way are
// mirrored first, and the angles are made to count from the arc entity's own axis.
OdDbArc* arcOf(OdGeCircArc3d arc, const OdGeVector3d& plineNormal) {
    if (plineNormal.dotProduct(arc.normal()) < 0.0) {
        const double start = arc.startAng();
        const double end = arc.endAng();
        arc.setAxes(plineNormal, arc.refVec());
        arc.setAngles(2 * std::numbers::pi - end, 2 * std::numbers::pi - start);
    }
    const OdGeVector3d normal = arc.normal();
    const double offset = plineNormal.perpVector().angleTo(arc.refVec(), normal);
    return new OdDbArc(arc.center(), arc.radius(), arc.startAng() + offset, arc.endAng() + offset,
                       normal);
}

OdDbEntity* segmentOf2d(OdDb2dPolyline* pline, unsigned int i, const OdArray<OdRxClass*>& classes) {
    Moed2dPolyLine view;
    if (view.Set(pline, nullptr) != eOk) {
        return nullptr;
    }
    const unsigned int n = view.numVerts();
    if (n == 0) {
        return nullptr;
    }
    const OdGeVector3d normal = view.normal();
    const OdDb::Poly2dType type = pline->polyType();
    if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
        // The segment between the two vertices after the one the parameter is at.
        unsigned int first = 0;
        unsigned int second = 0;
        OdGePoint3d start, end;
        if (!allows(classes, OdDbLine::desc()) ||
            !segmentVertices(i + 1, n, view.isClosed() != 0, first, second) ||
            view.getPointAt(first, start) != eOk || view.getPointAt(second, end) != eOk) {
            return nullptr;
        }
        return lineBetween(start, end, normal, pline->thickness());
    }
    if (!view.isClosed() && n >= 2) {
        i = std::min(i, n - 2);
    }
    OdDbPolyline::SegType segment = OdDbPolyline::kEmpty;
    if (view.segType(i, segment) != eOk) {
        return nullptr;
    }
    switch (segment) {
        case OdDbPolyline::kLine: {
            OdGeLineSeg3d line;
            if (!allows(classes, OdDbLine::desc()) || view.getLineSegAt(i, line) != eOk) {
                return nullptr;
            }
            return new OdDbLine(line.startPoint(), line.endPoint());
        }
        case OdDbPolyline::kArc: {
            OdGeCircArc3d arc;
            if (!allows(classes, OdDbArc::desc()) || view.getArcSegAt(i, arc) != eOk) {
                return nullptr;
            }
            return arcOf(arc, normal);
        }
        case OdDbPolyline::kCoincident: {
            OdGePoint3d at;
            if (view.getPointAt(0, at) != eOk) {
                return nullptr;
            }
            double bulge = 0.0;
            if (view.getBulgeAt(0, bulge) != eOk || std::fabs(bulge) >= kBulgeTolerance) {
                return new OdDbArc(at, 0.0, 0.0, 0.0, normal);
            }
            return new OdDbLine(at, at);
        }
        default:
            return nullptr;
    }
}

OdDbEntity* segmentOf3d(OdDb3dPolyline* pline, unsigned int i, const OdArray<OdRxClass*>& classes) {
    if (!allows(classes, OdDbLine::desc())) {
        return nullptr;
    }
    if (pline->polyType() == OdDb::k3dQuadSplinePoly ||
        pline->polyType() == OdDb::k3dCubicSplinePoly) {
        ++i;
    }
    Moed3dPolyLine view(pline);
    unsigned int n = 0;
    unsigned int first = 0;
    unsigned int second = 0;
    OdGePoint3d start, end;
    if (view.getNumVerts(n) != eOk || !segmentVertices(i, n, pline->isClosed(), first, second) ||
        view.getPointAt(first, start) != eOk || view.getPointAt(second, end) != eOk) {
        return nullptr;
    }
    return new OdDbLine(start, end);
}

}  // namespace

namespace wyutads {

OdDbEntity* ConstructObj(OdDbEntity* polyline, OdGePoint3d pickPoint,
                         const OdArray<OdRxClass*>& classes) {
    auto* curve = dynamic_cast<OdDbCurve*>(polyline);
    OdGeVector3d direction;
    if (!curve || getCurViewDirection(direction) != RTNORM) {
        return nullptr;
    }
    // The segment under the pick as the user saw it: nearest along the view direction.
    OdGePoint3d closest;
    double param = 0.0;
    if (curve->getClosestPointTo(pickPoint, direction, closest, false) != eOk ||
        curve->getParamAtPoint(closest, param) != eOk) {
        return nullptr;
    }
    const auto i = static_cast<unsigned int>(param > 0.0 ? std::trunc(param) : 0.0);
    if (auto* pline2d = dynamic_cast<OdDb2dPolyline*>(polyline)) {
        return segmentOf2d(pline2d, i, classes);
    }
    if (auto* pline3d = dynamic_cast<OdDb3dPolyline*>(polyline)) {
        return segmentOf3d(pline3d, i, classes);
    }
    return nullptr;
}

int moGetSubEntityByGsMark(OdDbEntity* entity, OdDbEntity*& sub, long long marker,
                           const OdGePoint3d& pickPoint, const OdArray<OdRxClass*>& classes) {
    sub = nullptr;
    if (!entity) {
        return RTERROR;
    }
    if (isKindOfEntitys(entity, classes)) {
        OdRxObjectPtr copy = entity->clone();
        if (copy.isNull()) {
            return RTERROR;
        }
        sub = static_cast<OdDbEntity*>(copy.detach());
        return RTNORM;
    }
    OdDbFullSubentPathArray paths;
    OdGeMatrix3d toDisplay;
    if (!entity->isKindOf(OdDbSolid::desc()) && !entity->isKindOf(OdDbFace::desc()) &&
        getCurViewWcs2DcsMatrix(toDisplay)) {
        entity->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, marker, pickPoint, toDisplay,
                                         paths);
    }
    if (!paths.isEmpty()) {
        OdDbEntityPtr part = entity->subentPtr(paths[0]);
        if (part.isNull()) {
            return RTERROR;
        }
        if (!isKindOfEntitys(part.get(), classes)) {
            return RTREJ;  // the part goes with its pointer
        }
        sub = part.detach();
        return RTNORM;
    }
    if (entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDb3dPolyline::desc())) {
        sub = ConstructObj(entity, pickPoint, classes);
        if (sub) {
            return RTNORM;
        }
    }
    return RTREJ;
}

}  // namespace wyutads
