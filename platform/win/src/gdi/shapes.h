// Rasterising shapes into regions and lines into pixels, by GDI's rules.
#pragma once

#include <win/gdi.h>
#include <vector>

#include "gdi/gdi_state.h"
#include "gdi/region.h"

namespace winsim::detail {

// Pixels whose centres lie inside the ellipse inscribed in the box (right and bottom excluded).
Region ellipseShape(const RECT& box);
Region roundRectShape(const RECT& box, int width, int height);
// Pixel centres inside the polygon, by the alternate or the winding rule.
Region polygonShape(const POINT* points, int count, bool winding);
// The pixels of a line from a to b, without b.
std::vector<POINT> linePixels(POINT a, POINT b);

// ROP2 of pen colour p on destination d (24-bit values).
std::uint32_t applyRop2(int rop2, std::uint32_t p, std::uint32_t d);
// ROP3 (the index in the raster operation's bits 16..23) on pattern, source, destination.
std::uint32_t applyRop3(int rop, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// The brush's colour at a raster pixel for a destination of `bits` per pixel.
std::uint32_t brushPixel(DcRecord& dc, const GdiObject& brush, int x, int y, int bits, bool* skip);

}  // namespace winsim::detail
