// Small questions about database curves.
#include <memory>

#include <plinthos/curve_conversion.h>
#include <plinthos/polyline_views.h>

#include <host/coordinates.h>
#include <host/documents.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/db_ray.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>

#include "frame/res_string.h"
#include "geometry/entity_kind.h"

using geometry::detail::kindOf;

namespace {

// Step 2 of MoEdGetFirstDeriv: the derivative of the segment of the lightweight polyline
// nearest to the point, in the segment's own parameter.
OdResult segmentDerivative(const OdDbPolyline& pline, const OdGePoint3d& point,
                           OdGeVector3d& deriv) {
    // The point is located on the view's curve as a whole, and that global parameter is then split
    // into a curve index and a local parameter. The polyline itself is asked for the segment, so
    // the index is first mapped to a vertex.
    MoedLwPolyLine view;
    if (const OdResult set = view.Set(&pline, nullptr); set != eOk) {
        return set;
    }
    int curveIndex = 0;
    view.globalToLocalParam(view.paramOf(point, OdGeContext::gTol), curveIndex);
    unsigned int vertex = 0;
    if (curveIndex < 0 || !view.GetPolylineVert(static_cast<unsigned int>(curveIndex), vertex)) {
        return eInvalidInput;
    }
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    // Points at line or arc above, so it is valid only within this function.
    const OdGeCurve3d* segment = nullptr;
    switch (pline.segType(vertex)) {
        case OdDbPolyline::kLine:
            if (const OdResult read = pline.getLineSegAt(vertex, line); read != eOk) {
                return read;
            }
            segment = &line;
            break;
        case OdDbPolyline::kArc:
            if (const OdResult read = pline.getArcSegAt(vertex, arc); read != eOk) {
                return read;
            }
            segment = &arc;
            break;
        default:
            return eInvalidInput;
    }
    OdGeVector3dArray derivs;
    // One derivative is requested, so anything but a single vector means the evaluation failed.
    // Its length depends on the segment: a line from (0,0) to (4,0) gives (4,0,0), an arc of
    // radius 2 a vector of length 2.
    segment->evalPoint(segment->paramOf(point, OdGeContext::gTol), 1, derivs);
    if (derivs.size() != 1) {
        return eInvalidInput;
    }
    deriv = derivs[0];
    return eOk;
}

// The walk's candidates: the curves with an end and a direction there.
bool isLastCurveKind(const OdDbEntity* entity) {
    // Circles, ellipses, splines, rays and construction lines are passed over by the walk.
    return kindOf<OdDbLine>(entity) || kindOf<OdDbPolyline>(entity) ||
           kindOf<OdDb2dPolyline>(entity) || kindOf<OdDb3dPolyline>(entity) ||
           kindOf<OdDbArc>(entity);
}

// The kinds' names for messages, the first matching kind deciding.
struct CurveName {
    // A string resource id and the text that goes with it; getOddbCurveName hands both to
    // CResString.
    unsigned int id;
    const wchar_t* fallback;
};

// A curve that matches no kind gets the line's name, so a message always has something to show.
CurveName curveNameOf(const OdDbCurve* curve) {
    if (kindOf<OdDbLine>(curve)) {
        return {20019, L"直线"};
    }
    if (kindOf<OdDbRay>(curve)) {
        return {20020, L"射线"};
    }
    if (kindOf<OdDbXline>(curve)) {
        return {20021, L"构造线"};
    }
    if (kindOf<OdDbPolyline>(curve)) {
        return {20022, L"多段线"};
    }
    if (kindOf<OdDb2dPolyline>(curve)) {
        return {20023, L"二维多段线"};
    }
    if (kindOf<OdDb3dPolyline>(curve)) {
        return {20024, L"三维多段线"};
    }
    if (kindOf<OdDbArc>(curve)) {
        return {20025, L"圆弧"};
    }
    if (kindOf<OdDbCircle>(curve)) {
        return {20121, L"Circle"};
    }
    if (const auto* ellipse = kindOf<OdDbEllipse>(curve)) {
        // A full ellipse and an elliptical arc are the same class and differ only in being closed.
        return ellipse->isClosed() ? CurveName{20026, L"椭圆"} : CurveName{20027, L"椭圆弧"};
    }
    if (kindOf<OdDbSpline>(curve)) {
        return {20028, L"样条曲线"};
    }
    return {20019, L"直线"};
}

}  // namespace

namespace wyutads {

// The curve's own answer is taken first. Only when it fails are lightweight and 2D polylines
// retried through the segment nearest to the point; other kinds then give eInvalidInput. The
// vector is not normalised, so use its direction rather than its length.
OdResult MoEdGetFirstDeriv(const OdDbCurve* curve, const OdGePoint3d& point, OdGeVector3d& deriv) {
    if (curve == nullptr) {
        return eInvalidInput;
    }
    if (curve->getFirstDeriv(point, deriv) == eOk) {
        return eOk;
    }
    if (const auto* pline = kindOf<OdDbPolyline>(curve)) {
        return segmentDerivative(*pline, point, deriv);
    }
    if (const auto* pline2d = kindOf<OdDb2dPolyline>(curve)) {
        // A temporary lightweight copy lets 2D polylines use the same segment lookup, and it is
        // gone when the function returns.
        OdDbPolyline flat;
        if (const OdResult converted =
                flat.convertFrom(const_cast<OdDb2dPolyline*>(pline2d), false);
            converted != eOk) {
            return converted;
        }
        return segmentDerivative(flat, point, deriv);
    }
    return eInvalidInput;
}

// Gives the end point and the direction there of the last suitable curve in a block, by default
// the current space of the current document. Both outputs count only when eOk is returned: point
// may already be set when the derivative fails.
OdResult moGetLastPointFromLastDBCurve(OdGePoint3d& point, OdGeVector3d& dir, OdDbObjectId space) {
    if (space.isNull()) {
        const MoApDocument* document = moDocManagerPtr()->curDocument();
        if (document == nullptr || document->database() == nullptr) {
            return eNoDatabase;
        }
        space = document->database()->currentSpaceId();
    }
    OdDbObject* object = nullptr;
    if (const OdResult opened = oddbOpenOdDbObject(object, space, OdDb::kForRead); opened != eOk) {
        return opened;
    }
    const auto* record = kindOf<OdDbBlockTableRecord>(object);
    if (record == nullptr) {
        object->close();
        return eNotABlockTableRecord;
    }
    // This status stands when the block holds no suitable curve or no iterator could be made.
    OdResult result = eInvalidInput;
    if (OdDbObjectIteratorPtr it = record->newIterator(false, false); !it.isNull()) {
        // Backwards from the last entity, past erased ones: an erased curve is not the last.
        for (it->start(true, true); !it->done(); it->step(true, true)) {
            OdDbEntity* entity = nullptr;
            if (const OdResult opened = oddbOpenOdDbEntity(entity, it->objectId(), OdDb::kForRead);
                opened != eOk) {
                // An entity that cannot be opened ends the search with its error; going on would
                // present an earlier curve as the last.
                result = opened;
                break;
            }
            if (!isLastCurveKind(entity)) {
                entity->close();
                continue;
            }
            const auto* curve = static_cast<const OdDbCurve*>(entity);
            // The end point comes first because the derivative is taken at that point.
            result = curve->getEndPoint(point);
            if (result == eOk) {
                result = curve->getFirstDeriv(point, dir);
            }
            entity->close();
            break;
        }
    }
    // The iterator has gone out of scope by now, so it no longer refers to the record being
    // closed. The record pointer is the same object and needs no close of its own.
    object->close();
    return result;
}

// Subtracts the distance at the start parameter from the one at the end, so the start need not lie
// at distance zero. On an error length keeps its old value.
OdResult getCurveLength(const OdDbCurve* curve, double& length) {
    if (curve == nullptr) {
        return eInvalidInput;
    }
    double start = 0.0;
    double end = 0.0;
    double startDist = 0.0;
    double endDist = 0.0;
    if (const OdResult r = curve->getStartParam(start); r != eOk) {
        return r;
    }
    if (const OdResult r = curve->getDistAtParam(start, startDist); r != eOk) {
        return r;
    }
    if (const OdResult r = curve->getEndParam(end); r != eOk) {
        return r;
    }
    if (const OdResult r = curve->getDistAtParam(end, endDist); r != eOk) {
        return r;
    }
    length = endDist - startDist;
    return eOk;
}

// Gives two distinct points that fix the direction of a straight curve. Rays and construction
// lines have no end point, so theirs is taken 10 units along the unit direction. Either point may
// have been overwritten even when the result is false.
bool getCurvePoints(const OdDbCurve* curve, OdGePoint3d& p1, OdGePoint3d& p2) {
    if (curve == nullptr) {
        return false;
    }
    if (const auto* ray = kindOf<OdDbRay>(curve)) {
        p1 = ray->basePoint();
        p2 = p1 + ray->unitDir() * 10.0;
    } else if (const auto* xline = kindOf<OdDbXline>(curve)) {
        p1 = xline->basePoint();
        p2 = p1 + xline->unitDir() * 10.0;
    } else {
        double start = 0.0;
        double end = 0.0;
        if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk ||
            curve->getPointAtParam(start, p1) != eOk) {
            return false;
        }
        // On a closed curve the end is the start again: the middle defines it instead.
        const double second = curve->isClosed() ? 0.5 * (start + end) : end;
        // A full circle with parameters 0 to two pi is read at pi, which gives the point opposite
        // the start.
        if (curve->getPointAtParam(second, p2) != eOk) {
            return false;
        }
    }
    // Coinciding points, as on a zero-length line, define no direction and count as failure.
    return !p1.isEqualTo(p2, OdGeContext::gTol);
}

CString getOddbCurveName(const OdDbCurve* curve) {
    const CurveName name = curveNameOf(curve);
    CResString text(name.id, name.fallback);
    // The string is built before the local text object is destroyed, so the caller gets a value of
    // its own.
    return CString(text.Load());
}

}  // namespace wyutads
