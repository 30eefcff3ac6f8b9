// What the host's pictures draw of an entity: its outline as world polylines (seen from above,
// z dropped) in the entity's colour, and the mapping of a world box onto a device rectangle.
#pragma once

#include <vector>

#include <sdk/db_entity.h>
#include <sdk/ge/extents3d.h>
#include <sdk/ge/point2d.h>
#include <win/types.h>

namespace hostsim::detail {

struct Outline {
    std::vector<OdGePoint2d> points;  // world x and y, in drawing order
    COLORREF colour = 0;
};

// A curve sampled along its parameter (every whole parameter included, so a polyline keeps
// its corners); any other entity with extents gives its box. Colour numbers 1 to 6 are the
// standard colours, by-layer colours come from the layer, anything else is `foreground`.
std::vector<Outline> outlinesOf(const OdDbEntity& entity, COLORREF foreground);

// The box holding every point of the outlines; false when they hold none.
bool outlineBox(const std::vector<Outline>& outlines, OdGePoint2d& min, OdGePoint2d& max);

// A world box fitted, centred and with its aspect kept, into a device box whose corners
// `lowerLeft` and `upperRight` are the device points of the world box's lower-left and
// upper-right corners (y may run either way).
class WorldToDevice {
  public:
    WorldToDevice(const OdGePoint2d& min, const OdGePoint2d& max, const POINT& lowerLeft,
                  const POINT& upperRight, int margin);
    POINT operator()(const OdGePoint2d& world) const;

  private:
    OdGePoint2d m_centre;
    double m_scale = 1.0;
    double m_deviceX = 0.0;
    double m_deviceY = 0.0;
    double m_ySign = 1.0;
};

// White on a dark background, black on a light one.
COLORREF foregroundFor(COLORREF background);

}  // namespace hostsim::detail
