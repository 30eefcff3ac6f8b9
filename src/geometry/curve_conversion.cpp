// Database curves to geometry curves.
#include <plinthos/curve_conversion.h>
#include <plinthos/polyline_views.h>
#include <plinthos/system_variables.h>

#include <sdk/db_open.h>
#include <sdk/db_ray.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/ray3d.h>
#include <sdk/resbuf.h>

#include "geometry/entity_kind.h"

#include <numbers>
#include "frame/two_pi.h"
#include "geometry/vertex_read.h"

using geometry::detail::kindOf;

namespace {

// Angles are measured from normal.perpVector(), which becomes the reference axis. The arc is
// allocated here and belongs to the caller.
OdGeCircArc3d* circleArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         double start, double end) {
    auto* arc = new OdGeCircArc3d;
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setAngles(start, end);
    arc->setAxes(normal, normal.perpVector());
    return arc;
}

// The angles are passed on as the ellipse's own, measured from the major axis, and the result
// belongs to the caller.
OdGeEllipArc3d* ellipseArc(const OdDbEllipse& ellipse, double start, double end) {
    return new OdGeEllipArc3d(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(),
                              ellipse.majorRadius(), ellipse.minorRadius(), start, end);
}

}  // namespace

namespace wyutads {

// Tries the kinds one after another and builds the matching geometry curve with its real extent: a
// line stays bounded, an arc keeps its angles. On true the caller owns geCurve and deletes it; on
// false geCurve is left as it was. Kinds without a branch, such as 2D and 3D polylines, give
// false.
bool OdDbCurve2OdGeCurve(const OdDbCurve* curve, OdGeCurve3d*& geCurve) {
    if (curve == nullptr) {
        return false;
    }
    if (const auto* line = kindOf<OdDbLine>(curve)) {
        geCurve = new OdGeLineSeg3d(line->startPoint(), line->endPoint());
    } else if (const auto* ray = kindOf<OdDbRay>(curve)) {
        geCurve = new OdGeRay3d(ray->basePoint(), ray->unitDir());
    } else if (const auto* xline = kindOf<OdDbXline>(curve)) {
        geCurve = new OdGeLine3d(xline->basePoint(), xline->unitDir());
    } else if (const auto* circle = kindOf<OdDbCircle>(curve)) {
        geCurve =
            circleArc(circle->center(), circle->radius(), circle->normal(), 0.0, frame::kTwoPi);
    } else if (const auto* arc = kindOf<OdDbArc>(curve)) {
        geCurve = circleArc(arc->center(), arc->radius(), arc->normal(), arc->startAngle(),
                            arc->endAngle());
    } else if (const auto* ellipse = kindOf<OdDbEllipse>(curve)) {
        geCurve = ellipseArc(*ellipse, ellipse->startAngle(), ellipse->endAngle());
    } else if (const auto* pline = kindOf<OdDbPolyline>(curve)) {
        MoedLwPolyLine view;
        if (view.Set(pline, nullptr) != eOk) {
            return false;
        }
        // The view is local to this branch, so the caller gets a composite curve of its own,
        // constructed from the view's.
        geCurve = new OdGeCompositeCurve3d(view.OdGePolyline());
    } else if (const auto* spline = kindOf<OdDbSpline>(curve)) {
        // Converted into a local pointer first, so that a failed conversion does not touch
        // geCurve.
        OdGeNurbCurve3d* nurbs = nullptr;
        if (!OdDbSplineCtlPnt2OdGeSpline(spline, nurbs)) {
            return false;
        }
        geCurve = nurbs;
    } else {
        return false;
    }
    return true;
}

// Same conversion for an entity known by id. The entity is open for read only during the call, and
// it is closed whether or not it turns out to be a convertible curve.
bool OdDbCurve2OdGeCurve(const OdDbObjectId& id, OdGeCurve3d*& geCurve) {
    if (!id.isValid() || id.isErased()) {
        return false;
    }
    OdDbEntity* entity = nullptr;
    if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) {
        return false;
    }
    const bool converted = entity->isKindOf(OdDbCurve::desc()) &&
                           OdDbCurve2OdGeCurve(static_cast<OdDbCurve*>(entity), geCurve);
    entity->close();
    return converted;
}

// Converts like OdDbCurve2OdGeCurve but lets curves run past their ends, so that a tangent point
// beyond a drawn end can still be found. Lines, rays and construction lines become long finite
// segments; arcs and elliptical arcs become whole circles and ellipses. The other kinds get the
// ordinary conversion. Ownership of geCurve is the same as there.
bool moDbCurve2moGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& geCurve) {
    double viewSize = 0.0;
    if (curve == nullptr || getVar(L"VIEWSIZE", viewSize) != RTNORM) {
        return false;
    }
    // The extension follows the zoom: with VIEWSIZE 20 it is 100, so a line from (0,0) to (10,0)
    // becomes a segment from (-100,0) to (110,0).
    const double ext = 5.0 * viewSize;
    if (const auto* line = kindOf<OdDbLine>(curve)) {
        const OdGePoint3d start = line->startPoint();
        const OdGePoint3d end = line->endPoint();
        const OdGeVector3d d = (end - start).normal(OdGeContext::gTol);
        geCurve = new OdGeLineSeg3d(start - d * ext, end + d * ext);
    } else if (const auto* ray = kindOf<OdDbRay>(curve)) {
        // A ray is extended behind its base point as well.
        geCurve = new OdGeLineSeg3d(ray->basePoint() - ray->unitDir() * ext,
                                    ray->basePoint() + ray->unitDir() * ext);
    } else if (const auto* xline = kindOf<OdDbXline>(curve)) {
        geCurve = new OdGeLineSeg3d(xline->basePoint() - xline->unitDir() * ext,
                                    xline->basePoint() + xline->unitDir() * ext);
    } else if (const auto* arc = kindOf<OdDbArc>(curve)) {
        // The arc's own angles are dropped in favour of the full turn from 0 to two pi.
        geCurve = new OdGeCircArc3d(arc->center(), arc->normal(), arc->normal().perpVector(),
                                    arc->radius(), 0.0, frame::kTwoPi);
    } else if (const auto* ellipse = kindOf<OdDbEllipse>(curve)) {
        geCurve = ellipseArc(*ellipse, 0.0, frame::kTwoPi);
    } else {
        return OdDbCurve2OdGeCurve(curve, geCurve);
    }
    return true;
}

// Joins the vertices with straight segments into one composite curve owned by the caller.
// Spline-fit polylines are refused, and so are those with fewer than two vertices. Four vertices
// give three segments, or four when the polyline is closed.
bool OdDb3dPolyline2OdGeCurve(OdDb3dPolyline* pline, OdGeCurve3d*& geCurve) {
    if (pline == nullptr || pline->polyType() != OdDb::k3dSimplePoly) {
        return false;
    }
    OdGePoint3dArray points;
    const bool read = eOk == geometry::detail::readVertices<OdDb3dPolylineVertex>(
                                 *pline, [&points](const OdDb3dPolylineVertex& v) {
                                     points.append(v.position());
                                     return true;
                                 });
    if (!read || points.size() < 2) {
        return false;
    }
    OdArray<OdGeCurve3d*> segments;
    // Runs parallel to segments: a 1 makes the composite the owner of that segment, which is why
    // none of them is deleted here.
    OdArray<int> owners;
    for (unsigned i = 0; i + 1 < points.size(); ++i) {
        segments.append(new OdGeLineSeg3d(points[i], points[i + 1]));
        owners.append(1);
    }
    if (pline->isClosed()) {
        segments.append(new OdGeLineSeg3d(points.last(), points[0]));
        owners.append(1);
    }
    auto* composite = new OdGeCompositeCurve3d;
    composite->setCurveList(segments, owners);
    geCurve = composite;
    return true;
}

// Builds a new 3D polyline, not yet in a database, that the caller owns. Only vertex positions are
// carried over, so an arc segment becomes its straight chord. If a vertex fails, the partial
// result is deleted and pline3d set to null; a null input leaves pline3d untouched.
bool OdDbPolyline2OdDb3dPolyline(const OdDbPolyline* pline, OdDb3dPolyline*& pline3d) {
    if (pline == nullptr) {
        return false;
    }
    auto* result = new OdDb3dPolyline;
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        OdGePoint3d point;
        if (pline->getPointAt(i, point) != eOk) {
            delete result;
            pline3d = nullptr;
            return false;
        }
        auto* vertex = new OdDb3dPolylineVertex(point);
        if (result->appendVertex(vertex) != eOk) {
            // A vertex that was not appended does not belong to the polyline and has to be deleted
            // separately.
            delete vertex;
            delete result;
            pline3d = nullptr;
            return false;
        }
    }
    // The closing segment is the polyline's too.
    if (pline->isClosed()) {
        result->makeClosed();
    }
    pline3d = result;
    return true;
}

// Each entry has to be an OdGeCurve3d pointer allocated with new, as the cast from void cannot
// check it. Null entries are harmless, and clearing the array keeps the deleted pointers from
// being used again.
void releaseOdGeVoidPtrArray(OdArray<void*>& curves) {
    for (void* entry : curves) {
        delete static_cast<OdGeCurve3d*>(entry);
    }
    curves.clear();
}

void releaseOddbVoidPtrArray(OdArray<void*>& objects) {
    for (void* entry : objects) {
        auto* object = static_cast<OdDbObject*>(entry);
        // Database-resident objects belong to their database, so only the others are released; the
        // array drops both sorts.
        if (object && !object->isDatabaseResident()) {
            object->release();
        }
    }
    objects.clear();
}

}  // namespace wyutads
