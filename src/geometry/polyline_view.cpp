#include <plinthos/polyline_views.h>

#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ray3d.h>

namespace {

// The end-segment extension: a ray from the kept end through the free end (parameter 1
// there) meets extendTo once, beyond the free end: the segment is scaled about its kept end
// to twice that distance, so the meeting point lies inside it.
void extendTowards(OdGeLineSeg3d& segment, bool freeEndIsStart, double t0, double t1,
                   const OdGeLine3d& extendTo) {
    const OdGePoint3d kept = freeEndIsStart ? segment.endPoint() : segment.startPoint();
    const OdGePoint3d free = freeEndIsStart ? segment.startPoint() : segment.endPoint();
    const OdGeRay3d ray(kept, free - kept);
    const OdGeCurveCurveInt3d meeting(extendTo, ray, OdGeVector3d::kIdentity, OdGeContext::gTol);
    if (meeting.numIntPoints() != 1) {
        return;
    }
    double onLine = 0.0;
    double p = 0.0;
    meeting.getIntParams(0, onLine, p);
    // Only a meeting beyond the free end stretches the segment; one behind the kept end
    // would be moved away from.
    if (p - t0 > t1 - t0) {
        segment.scaleBy(2 * (freeEndIsStart ? p : p - t0), kept);
    }
}

// Owner flags for n curves, all given to the composite (which only reads them): most
// polylines take theirs from one list that never changes, longer ones fill their own.
const OdArray<int>& givenCurves(unsigned int n, OdArray<int>& own) {
    static const OdArray<int> shared = [] {
        OdArray<int> ones;
        ones.resize(64, 1);
        return ones;
    }();
    if (n <= shared.size()) {
        return shared;
    }
    own.resize(n, 1);
    return own;
}

}  // namespace

MoedPolyLine::MoedPolyLine() = default;
MoedPolyLine::MoedPolyLine(const MoedPolyLine& other) = default;
MoedPolyLine::MoedPolyLine(MoedPolyLine&& other) noexcept = default;
MoedPolyLine& MoedPolyLine::operator=(const MoedPolyLine& other) = default;
MoedPolyLine& MoedPolyLine::operator=(MoedPolyLine&& other) noexcept = default;
MoedPolyLine::~MoedPolyLine() = default;

bool MoedPolyLine::GetPolylineVert(unsigned int curveIndex, unsigned int& vertex) const {
    for (unsigned int v = 0; v < m_vertexMap.size(); ++v) {
        if (m_vertexMap[v] >= 0 && static_cast<unsigned int>(m_vertexMap[v]) == curveIndex) {
            vertex = v;
            return true;
        }
    }
    return false;
}

double MoedPolyLine::globalToLocalParam(double param, int& segment) const {
    return m_polyline.globalToLocalParam(param, segment);
}

double MoedPolyLine::localToGlobalParam(double param, int segment) const {
    return m_polyline.localToGlobalParam(param, segment);
}

double MoedPolyLine::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
    return m_polyline.paramOf(point, tol);
}

OdResult MoedLwPolyLine::Set(const OdDbPolyline* pline, const OdGeLine3d* extendTo) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    OdArray<OdGeCurve3d*> curves;
    // The map is made anew, and replaces the view's only when the curve list does.
    VertexMap map;
    OdResult status = eOk;
    const unsigned int count = pline->numVerts();
    curves.reserve(count);
    map.reserve(count);
    const bool closed = pline->isClosed();
    const unsigned int last = closed ? count - 1 : count - 2;
    // Past these, a vertex is the end of an open polyline (or its only vertex): a point.
    const unsigned int segments = count < 2 ? 0 : (closed ? count : count - 1);
    for (unsigned int v = 0; v < count && status == eOk; ++v) {
        OdGeCurve3d* curve = nullptr;
        switch (v < segments ? pline->segType(v) : OdDbPolyline::kPoint) {
            case OdDbPolyline::kLine: {
                auto* segment = new OdGeLineSeg3d;
                curve = segment;
                status = pline->getLineSegAt(v, *segment);
                if (extendTo && status == eOk) {
                    const double t0 = segment->paramOf(segment->startPoint(), OdGeContext::gTol);
                    const double t1 = segment->paramOf(segment->endPoint(), OdGeContext::gTol);
                    // An open polyline of one straight segment is stretched both ways.
                    if (v == 0) {
                        extendTowards(*segment, true, t0, t1, *extendTo);
                    }
                    if (count >= 2 && v == last) {
                        extendTowards(*segment, false, t0, t1, *extendTo);
                    }
                }
                break;
            }
            case OdDbPolyline::kArc: {
                auto* arc = new OdGeCircArc3d;
                curve = arc;
                status = pline->getArcSegAt(v, *arc);
                break;
            }
            case OdDbPolyline::kCoincident:
            case OdDbPolyline::kPoint:
            case OdDbPolyline::kEmpty:
                map.append(-1);
                continue;
            default:
                status = eInvalidInput;
                continue;
        }
        curves.append(curve);
        map.append(static_cast<int>(curves.size()) - 1);
    }
    if (curves.isEmpty() && status == eOk) {
        status = eInvalidInput;
    }
    if (status != eOk) {
        for (OdGeCurve3d* curve : curves) {
            delete curve;
        }
        return status;
    }
    OdArray<int> owners;
    m_polyline.setCurveList(curves, givenCurves(curves.size(), owners));
    m_vertexMap = std::move(map);
    return eOk;
}
