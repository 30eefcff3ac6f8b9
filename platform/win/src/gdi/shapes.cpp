/*
 * Turns geometric shapes into pixels and writes those pixels through raster operations. The shape
 * functions sample each row at its centre, collect spans and let Region::fromRows clean them up.
 * fillWithBrush clips such a shape to an area, asks brushPixel for each source colour and mixes it
 * in with applyRop2; plotPen does the same for a single pen pixel. On 1-bit surfaces, values are
 * widened to black or white for the mixing and cut back to one bit for storage.
 */
#include "gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace winsim::detail {

Region ellipseShape(const RECT& box) {
    int w = box.right - box.left;
    int h = box.bottom - box.top;
    if (w <= 0 || h <= 0) {
        return {};
    }
    // Half sizes and centre are kept as doubles so that odd sizes stay symmetric. For the box {0,
    // 0, 4, 4}, row 0 has half of about 1.32 and yields [1, 3), while row 1 has about 1.94 and
    // yields [0, 4).
    double a = w / 2.0;
    double b = h / 2.0;
    double cx = box.left + a;
    double cy = box.top + b;
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        double dy = (box.top + y + 0.5 - cy) / b;
        double t = 1.0 - dy * dy;
        if (t < 0) {
            continue;
        }
        double half = a * std::sqrt(t);
        // Pixel x is inside when its centre x + 0.5 lies within [cx - half, cx + half].
        int x1 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x2 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        rows[static_cast<std::size_t>(y)].push_back(
            {std::max<int>(x1, box.left), std::min<int>(x2, box.right)});
    }
    return Region::fromRows(box.top, rows);
}

Region roundRectShape(const RECT& box, int width, int height) {
    int w = box.right - box.left;
    int h = box.bottom - box.top;
    if (w <= 0 || h <= 0) {
        return {};
    }
    // The corner ellipse cannot be larger than the box, and the sign of its size is ignored. Below
    // 2 in either direction there is nothing to round.
    width = std::min(std::abs(width), w);
    height = std::min(std::abs(height), h);
    if (width < 2 || height < 2) {
        return Region::rect(box);
    }
    // The corners are the quarters of an ellipse of the given size.
    Region corner = ellipseShape({0, 0, width, height});
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Maps a box row to a corner row, or to -1 for the straight middle. With h 10 and height
        // 5, rows 0 and 1 use ellipse rows 0 and 1, rows 7 to 9 use 2 to 4, and rows 2 to 6 are
        // full width.
        int cy = y < height / 2 ? y : (y >= h - (height - height / 2) ? y - (h - height) : -1);
        if (cy < 0) {
            rows[static_cast<std::size_t>(y)].push_back({box.left, box.right});
            continue;
        }
        const auto* spans = corner.row(cy);
        if (!spans || spans->empty()) {
            continue;
        }
        // The ellipse is symmetric, so its left gap serves as the inset on both sides.
        int inset = spans->front().x1;
        rows[static_cast<std::size_t>(y)].push_back({box.left + inset, box.right - inset});
    }
    return Region::fromRows(box.top, rows);
}

// Scan-converts the closed polygon, with an edge from the last point back to the first. count must
// be at least 1. With winding, an area is inside while the sum of edge directions is nonzero;
// otherwise, while the number of crossings is odd. The centre of a five-pointed star has sum 2, so
// winding fills it and the other rule leaves a hole.
Region polygonShape(const POINT* points, int count, bool winding) {
    int top = points[0].y;
    int bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        double sy = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (int i = 0; i < count; ++i) {
            POINT a = points[i];
            POINT b = points[(i + 1) % count];
            // A horizontal edge never crosses a row centre and would divide by zero below.
            if (a.y == b.y) {
                continue;
            }
            int dir = b.y > a.y ? 1 : -1;
            // Edges are put top to bottom for the range test and interpolation; dir keeps the
            // original direction for the winding sum.
            if (dir < 0) {
                std::swap(a, b);
            }
            if (sy < a.y || sy >= b.y) {
                continue;
            }
            double x = a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, dir});
        }
        // Left-to-right order is needed because the walk below opens a span on entering and closes
        // it on leaving.
        std::sort(crossings.begin(), crossings.end());
        auto& row = rows[static_cast<std::size_t>(y - top)];
        int wind = 0;
        double start = 0;
        for (const auto& [x, dir] : crossings) {
            bool wasInside = winding ? wind != 0 : (wind & 1) != 0;
            wind += winding ? dir : 1;
            bool inside = winding ? wind != 0 : (wind & 1) != 0;
            if (inside && !wasInside) {
                start = x;
            } else if (!inside && wasInside) {
                // Pixels whose centres lie in [start, x).
                row.push_back({static_cast<int>(std::ceil(start - 0.5)),
                               static_cast<int>(std::ceil(x - 0.5))});
            }
        }
    }
    return Region::fromRows(top, rows);
}

// Bresenham's line, including a but not b, so joined segments do not plot a shared point twice.
// (0, 0) to (3, 1) gives (0, 0), (1, 0), (2, 1), and equal points give nothing.
std::vector<POINT> linePixels(POINT a, POINT b) {
    std::vector<POINT> out;
    int dx = std::abs(b.x - a.x);
    int dy = std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    int err = dx - dy;
    POINT p = a;
    while (p.x != b.x || p.y != b.y) {
        out.push_back(p);
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            p.x += sx;
        }
        if (e2 < dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

// Each set bit of the table adds one combination of p and d. R2_XORPEN is 7, so t is 6 and the
// result is (p & ~d) | (~p & d); R2_COPYPEN is 13, so t is 12 and the result is p.
std::uint32_t applyRop2(int rop2, std::uint32_t p, std::uint32_t d) {
    // (rop2 - 1) is the truth table of (pen, destination), bit index pen * 2 + destination.
    unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
    std::uint32_t r = 0;
    if (t & 8)
        r |= p & d;
    if (t & 4)
        r |= p & ~d;
    if (t & 2)
        r |= ~p & d;
    if (t & 1)
        r |= ~p & ~d;
    return r & 0xffffff;
}

std::uint32_t applyRop3(int rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // Bit index pattern * 4 + source * 2 + destination.
    std::uint32_t r = 0;
    // Just the low eight bits of rop are read, as a truth table. 0xCC has bits 2, 3, 6 and 7 set,
    // exactly those with the source bit on, so the result is s.
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1)) {
            continue;
        }
        std::uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= term;
    }
    return r & 0xffffff;
}

namespace {

// The masks repeat an 8 by 8 tile, also for negative coordinates: -1 & 7 is 7.
bool hatchBit(int hatch, int x, int y) {
    x &= 7;
    y &= 7;
    switch (hatch) {
        case HS_HORIZONTAL:
            return y == 4;
        case HS_VERTICAL:
            return x == 4;
        case HS_FDIAGONAL:
            return x == y;
        case HS_BDIAGONAL:
            return x == 7 - y;
        case HS_CROSS:
            return x == 4 || y == 4;
        case HS_DIAGCROSS:
            return x == y || x == 7 - y;
        default:
            return false;
    }
}

}  // namespace

// Gives the brush's colour at a surface position, already suited to a target of the given bits.
// When skip comes back true the returned 0 is no colour, and the caller must leave the pixel
// untouched.
std::uint32_t brushPixel(DcRecord& dc, const GdiObject& brush, int x, int y, int bits, bool* skip) {
    *skip = false;
    auto colour = [&](COLORREF c) { return bits == 1 ? (toMono(c) ? 0xffffffu : 0u) : toPixel(c); };
    switch (brush.brush.lbStyle) {
        case BS_SOLID: {
            // The stock DC brush takes its colour from the DC's state and not from the brush
            // object, so it is recognised by identity.
            bool isDcBrush = brush.stock && &brush == findObject(stockObject(DC_BRUSH));
            return colour(isDcBrush ? dc.state.dcBrush : brush.brush.lbColor);
        }
        case BS_HATCHED:
            if (hatchBit(static_cast<int>(brush.brush.lbHatch), x - dc.origin.x, y - dc.origin.y)) {
                return colour(brush.brush.lbColor);
            }
            if (dc.state.bkMode == TRANSPARENT) {
                *skip = true;
                return 0;
            }
            return colour(dc.state.background);
        case BS_PATTERN: {
            const Surface& p = *brush.pattern;
            // Tiles from the DC's origin. % can be negative in C++, so the width is added back:
            // for width 8, -1 becomes 7.
            int px = ((x - dc.origin.x) % p.width + p.width) % p.width;
            int py = ((y - dc.origin.y) % p.height + p.height) % p.height;
            std::uint32_t v = p.at(px, py);
            if (p.bits == 1) {
                // A monochrome pattern takes the DC's colours: 0 text, 1 background.
                return colour(v ? dc.state.background : dc.state.text);
            }
            return bits == 1 ? (toMono(fromPixel(v)) ? 0xffffffu : 0u) : v;
        }
        default:
            *skip = true;
            return 0;
    }
}

void plotPen(DcRecord& dc, Surface& s, const Region& area, int x, int y, COLORREF color) {
    if (!s.inside(x, y) || !area.contains(x, y)) {
        return;
    }
    std::uint32_t& d = s.at(x, y);
    if (s.bits == 1) {
        // The raster operation works on 24-bit values, so a stored 1 is widened to white first.
        // R2_NOT then turns it into 0, and & 1 brings the result back to one bit.
        std::uint32_t dv = d ? 0xffffff : 0;
        d = applyRop2(dc.state.rop2, toMono(color) ? 0xffffff : 0, dv) & 1;
    } else {
        d = applyRop2(dc.state.rop2, toPixel(color), d);
    }
}

void fillWithBrush(DcRecord& dc, Surface& s, const Region& area, const Region& shape,
                   HGDIOBJ brushHandle) {
    auto* brush = findObject(brushHandle);
    if (!brush || brush->kind != ObjectKind::Brush || brush->brush.lbStyle == BS_NULL) {
        return;
    }
    // Clipping once as regions saves a test against area for each pixel; the surface bounds are
    // still checked below, as area may reach past them.
    Region clipped = shape.combine(area, Region::Op::And);
    for (const auto& band : clipped.bands()) {
        for (int y = band.y1; y < band.y2; ++y) {
            for (const auto& span : band.spans) {
                for (int x = span.x1; x < span.x2; ++x) {
                    if (!s.inside(x, y)) {
                        continue;
                    }
                    bool skip = false;
                    std::uint32_t p = brushPixel(dc, *brush, x, y, s.bits, &skip);
                    if (skip) {
                        continue;
                    }
                    std::uint32_t& d = s.at(x, y);
                    if (s.bits == 1) {
                        d = applyRop2(dc.state.rop2, p, d ? 0xffffff : 0) & 1;
                    } else {
                        d = applyRop2(dc.state.rop2, p, d);
                    }
                }
            }
        }
    }
}

}  // namespace winsim::detail
