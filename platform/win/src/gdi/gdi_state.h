// GDI's records: rasters, objects and device contexts, and the tables that hold them.
#pragma once

#include <win/gdi.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/region.h"

namespace winsim::detail {

// A raster: 32-bit pixels 0x00RRGGBB, or 1-bit pixels stored one per element as 0 or 1.
struct Surface {
    int width = 0;
    int height = 0;
    int bits = 32;
    bool bottomUp = false;  // DIB sections with a positive height keep rows bottom-up
    std::vector<std::uint32_t> pixels;

    Surface(int w, int h, int b)
        : width(w), height(h), bits(b), pixels(std::size_t(w) * h, b == 1 ? 1u : 0u) {}
    std::uint32_t& at(int x, int y) {
        return pixels[std::size_t(bottomUp ? height - 1 - y : y) * width + x];
    }
    std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(bottomUp ? height - 1 - y : y) * width + x];
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Colour conversions between COLORREF (0x00BBGGRR) and raster pixels (0x00RRGGBB).
inline std::uint32_t toPixel(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF fromPixel(std::uint32_t p) {
    return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}
// A colour drawn on a 1-bit raster: white (1) when bright.
inline std::uint32_t toMono(COLORREF c) {
    return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) >= 12800 ? 1u : 0u;
}

enum class ObjectKind {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    Palette = OBJ_PAL
};

struct GdiObject {
    explicit GdiObject(ObjectKind k) : kind(k) {}
    ObjectKind kind;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    std::shared_ptr<Surface> pattern;  // pattern brush
    LOGFONTW font{};
    std::shared_ptr<Surface> surface;  // bitmap
    HDC selectedInto = nullptr;        // bitmap
    Region region;
};

GdiObject* findObject(HGDIOBJ handle);
HGDIOBJ addObject(GdiObject object);
HGDIOBJ stockObject(int index);

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF text = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretchMode = COLORONCOLOR;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    COLORREF dcBrush = RGB(255, 255, 255);
    COLORREF dcPen = RGB(0, 0, 0);
    std::optional<Region> clip;  // device coordinates
};

enum class DcKind { Memory, Window, Screen };

struct DcRecord {
    HDC handle = nullptr;
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;
    POINT origin{0, 0};            // of device (0, 0) in the target raster
    std::optional<Region> system;  // raster coordinates: the window's visible area
    DcState state;
    std::vector<DcState> saved;
};

DcRecord* findDc(HDC dc);
HDC addDc(DcRecord record);
void removeDc(HDC dc);

// The raster a DC draws on: its selected bitmap, or its window's top-level raster.
Surface* target(DcRecord& dc);
// The area drawing may touch, in raster coordinates.
Region drawableArea(DcRecord& dc);
// Logical to raster coordinates.
POINT toRaster(const DcRecord& dc, int x, int y);

// The raster behind a top-level window, sized to it.
std::shared_ptr<Surface> windowSurface(HWND root);

// Writes one pixel with the DC's ROP2 (pens) or as given (brushes), converting for 1-bit.
void plotPen(DcRecord& dc, Surface& s, const Region& area, int x, int y, COLORREF color);
// Fills the raster spans of `shape` (raster coordinates) with a brush, clipped to `area`.
void fillWithBrush(DcRecord& dc, Surface& s, const Region& area, const Region& shape,
                   HGDIOBJ brush);

void resetGdiObjects();
void resetDcs();

}  // namespace winsim::detail
