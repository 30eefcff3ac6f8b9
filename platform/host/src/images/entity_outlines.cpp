/*
 * Turns an entity into a coloured polyline in world x and y, and maps world points to device
 * points. outlinesOf picks the colour and samples a curve or takes the extents box; outlineBox
 * measures the result, and WorldToDevice is built from a world box and then applied point by
 * point. An entity that yields no points yields no outline, so an outline from here has at least
 * one point.
 */
#include "images/entity_outlines.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <sdk/db_curve.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>

namespace hostsim::detail {

namespace {

// Points per curve besides its whole parameters: smooth enough for a picture of a few
// hundred pixels, few enough for a metafile.
constexpr int kCurveSamples = 96;
// Curves with more whole parameters than this (no polyline has them) are sampled evenly only.
constexpr double kMostCorners = 4096.0;

COLORREF standardColour(int index, COLORREF foreground) {
    switch (index) {
        case 1:
            return RGB(255, 0, 0);
        case 2:
            return RGB(255, 255, 0);
        case 3:
            return RGB(0, 255, 0);
        case 4:
            return RGB(0, 255, 255);
        case 5:
            return RGB(0, 0, 255);
        case 6:
            return RGB(255, 0, 255);
        default:
            return foreground;
    }
}

COLORREF colourOf(const OdDbEntity& entity, COLORREF foreground) {
    int index = entity.colorIndex();
    // 256 means by layer. The sign of the layer's number is dropped, so -3 draws as 3, green. A
    // layer that cannot be opened counts as 7, which becomes the foreground.
    if (index == 256) {
        OdDbObjectPointer<OdDbLayerTableRecord> layer(entity.layerId(), OdDb::kForRead);
        index = layer.openStatus() == eOk ? std::abs(layer->colorIndex()) : 7;
    }
    return standardColour(index, foreground);
}

std::vector<OdGePoint2d> sampled(const OdDbCurve& curve) {
    std::vector<OdGePoint2d> points;
    if (const auto* line = dynamic_cast<const OdDbLine*>(&curve)) {
        const OdGePoint3d a = line->startPoint();
        const OdGePoint3d b = line->endPoint();
        return {{a.x, a.y}, {b.x, b.y}};
    }
    double start = 0.0;
    double end = 0.0;
    // The negated comparison also turns away NaN. Equal parameters pass and give a single point.
    if (curve.getStartParam(start) != eOk || curve.getEndParam(end) != eOk || !(end >= start)) {
        return points;
    }
    // The set sorts the parameters and merges equal ones. For a range of 0 to 5 the even steps
    // give 97 values and miss 1, 2, 3 and 4, which the second loop adds, making 101.
    std::set<double> params;
    for (int i = 0; i <= kCurveSamples; ++i) {
        params.insert(start + (end - start) * i / kCurveSamples);
    }
    if (end - start <= kMostCorners) {
        for (double p = std::ceil(start); p < end; p += 1.0) {
            params.insert(p);
        }
    }
    for (const double p : params) {
        OdGePoint3d point;
        if (curve.getPointAtParam(p, point) == eOk) {
            points.emplace_back(point.x, point.y);
        }
    }
    return points;
}

}  // namespace

std::vector<Outline> outlinesOf(const OdDbEntity& entity, COLORREF foreground) {
    Outline outline;
    outline.colour = colourOf(entity, foreground);
    if (const auto* curve = dynamic_cast<const OdDbCurve*>(&entity)) {
        outline.points = sampled(*curve);
    } else {
        OdGeExtents3d box;
        if (entity.getGeomExtents(box) == eOk && box.isValidExtents()) {
            const OdGePoint3d a = box.minPoint();
            const OdGePoint3d b = box.maxPoint();
            outline.points = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
        }
    }
    if (outline.points.empty()) {
        return {};
    }
    return {outline};
}

bool outlineBox(const std::vector<Outline>& outlines, OdGePoint2d& min, OdGePoint2d& max) {
    bool any = false;
    for (const Outline& outline : outlines) {
        for (const OdGePoint2d& p : outline.points) {
            if (!any) {
                // The first point sets both corners; without one they stay as the caller passed
                // them.
                min = max = p;
                any = true;
            }
            min.set(std::min(min.x, p.x), std::min(min.y, p.y));
            max.set(std::max(max.x, p.x), std::max(max.y, p.y));
        }
    }
    return any;
}

WorldToDevice::WorldToDevice(const OdGePoint2d& min, const OdGePoint2d& max, const POINT& lowerLeft,
                             const POINT& upperRight, int margin)
    : m_centre((min.x + max.x) / 2.0, (min.y + max.y) / 2.0),
      m_deviceX((lowerLeft.x + upperRight.x) / 2.0),
      m_deviceY((lowerLeft.y + upperRight.y) / 2.0),
      m_ySign(upperRight.y < lowerLeft.y ? -1.0 : 1.0) {
    // Example: world 0,0 to 200,100, device corners 0,200 and 400,0, margin 10. The rooms are 380
    // and 180 and the scales 1.9 and 1.8; the smaller is kept so that both sides fit. World 0,0
    // then lands on 20,190.
    const double room = std::max(0.0, std::abs(double(upperRight.x - lowerLeft.x)) - 2.0 * margin);
    const double roomY = std::max(0.0, std::abs(double(upperRight.y - lowerLeft.y)) - 2.0 * margin);
    const double width = max.x - min.x;
    const double height = max.y - min.y;
    // A box without width or height (one point, a horizontal line) fits by its other side.
    double scale = 0.0;
    if (width > 0.0) {
        scale = room / width;
    }
    if (height > 0.0) {
        scale = scale > 0.0 ? std::min(scale, roomY / height) : roomY / height;
    }
    // A single point has no scale of its own; with 1 it lands on the device centre.
    m_scale = scale > 0.0 ? scale : 1.0;
}

POINT WorldToDevice::operator()(const OdGePoint2d& world) const {
    return {static_cast<LONG>(std::lround(m_deviceX + (world.x - m_centre.x) * m_scale)),
            static_cast<LONG>(std::lround(m_deviceY + m_ySign * (world.y - m_centre.y) * m_scale))};
}

COLORREF foregroundFor(COLORREF background) {
    // The weights add up to 100, so the level runs from 0 to 25500 and 12800 is a grey of 128.
    // Grey 127 gives 12700 and a white foreground.
    const int level =
        GetRValue(background) * 30 + GetGValue(background) * 59 + GetBValue(background) * 11;
    return level >= 12800 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace hostsim::detail
