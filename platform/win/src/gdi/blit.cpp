// Block transfers with ternary raster operations, stretching and transparency.
#include <algorithm>

#include "gdi/draw_log.h"
#include "gdi/gdi_state.h"
#include "gdi/shapes.h"

using namespace winsim::detail;

namespace {

// The rop byte is a truth table indexed by pattern (4), source (2) and destination (1). Shifting
// by 2 lines up entries that differ only in the source bit; any difference means the source
// matters. 0xCC gives 0x33, while 0xF0 gives 0.
bool usesSource(int rop) {
    return (((rop >> 2) ^ rop) & 0x33) != 0;
}

// The same test for the pattern bit, with a shift of 4: 0xF0 gives 0x0F and 0xCC gives 0.
bool usesPattern(int rop) {
    return (((rop >> 4) ^ rop) & 0x0f) != 0;
}

// The source pixel as the destination sees it, in the destination's format (1-bit as 0 or
// 0xffffff).
std::uint32_t convertSource(DcRecord& source, const Surface& s, std::uint32_t v, DcRecord& dest,
                            int destBits) {
    if (s.bits == 1) {
        if (destBits == 1) {
            return v ? 0xffffff : 0;
        }
        // A set bit takes the destination's background colour and a clear bit its text colour.
        return toPixel(v ? dest.state.background : dest.state.text);
    }
    if (destBits == 1) {
        // Going to one bit, pixels in the source DC's background colour turn white and others
        // black.
        return v == toPixel(source.state.background) ? 0xffffff : 0;
    }
    return v;
}

// Sizes may be negative; the sign says which way the rectangle runs from its origin.
struct Transfer {
    int x, y, w, h;      // destination, logical
    int sx, sy, sw, sh;  // source, logical
};

// Returns FALSE only when a DC it needs is not found. An empty size or a DC with no surface is a
// success that draws nothing.
BOOL transfer(HDC destDc, HDC sourceDc, const Transfer& t, DWORD ropCode, const char* name,
              const UINT* transparent) {
    auto* dest = findDc(destDc);
    if (!dest) {
        return FALSE;
    }
    // The truth table sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
    int rop = static_cast<int>((ropCode >> 16) & 0xff);
    bool needSource = transparent || usesSource(rop);
    // Looked up only when needed, which lets PatBlt pass a null source.
    auto* source = needSource ? findDc(sourceDc) : nullptr;
    if (needSource && !source) {
        return FALSE;
    }
    logCall(*dest, name,
            rectArgs({t.x, t.y, t.x + t.w, t.y + t.h}) + L" from " +
                rectArgs({t.sx, t.sy, t.sx + t.sw, t.sy + t.sh}) + L" rop=" + std::to_wstring(rop));
    Surface* d = target(*dest);
    if (!d || t.w == 0 || t.h == 0) {
        return TRUE;
    }
    Surface* s = source ? target(*source) : nullptr;
    if (needSource && !s) {
        return TRUE;
    }
    Region area = drawableArea(*dest);
    const GdiObject* brush = usesPattern(rop) ? findObject(dest->state.brush) : nullptr;
    POINT origin = toRaster(*dest, t.x, t.y);
    POINT sourceOrigin = source ? toRaster(*source, t.sx, t.sy) : POINT{0, 0};
    int w = std::abs(t.w);
    int h = std::abs(t.h);
    // A negative width or height on either side mirrors the picture.
    bool mirrorX = (t.w < 0) != (t.sw < 0);
    bool mirrorY = (t.h < 0) != (t.sh < 0);
    // With a negative width the origin is the rightmost column: -10 at 20 covers 11 to 20.
    int left = t.w < 0 ? origin.x - w + 1 : origin.x;
    int top = t.h < 0 ? origin.y - h + 1 : origin.y;
    int sourceW = std::abs(t.sw);
    int sourceH = std::abs(t.sh);
    int sourceLeft = t.sw < 0 ? sourceOrigin.x - sourceW + 1 : sourceOrigin.x;
    int sourceTop = t.sh < 0 ? sourceOrigin.y - sourceH + 1 : sourceOrigin.y;
    std::vector<std::uint32_t> result;
    for (int j = 0; j < h; ++j) {
        int y = top + j;
        for (int i = 0; i < w; ++i) {
            int x = left + i;
            if (!d->inside(x, y) || !area.contains(x, y)) {
                continue;
            }
            std::uint32_t sv = 0;
            if (s) {
                int si = mirrorX ? w - 1 - i : i;
                int sj = mirrorY ? h - 1 - j : j;
                // Picks the source column by proportion, rounding down: 2 columns stretched to 4
                // are read as 0, 0, 1, 1. The wide product avoids overflow.
                int sx = sourceLeft + static_cast<int>(static_cast<long long>(si) * sourceW / w);
                int sy = sourceTop + static_cast<int>(static_cast<long long>(sj) * sourceH / h);
                // Where the source has no pixel, the destination keeps what it had.
                if (!s->inside(sx, sy)) {
                    continue;
                }
                std::uint32_t raw = s->at(sx, sy);
                if (transparent) {
                    // The key is compared in the source's own format, before conversion could
                    // change the value.
                    std::uint32_t key = s->bits == 1 ? toMono(*transparent) : toPixel(*transparent);
                    if (raw == key) {
                        continue;
                    }
                }
                sv = convertSource(*source, *s, raw, *dest, d->bits);
            }
            std::uint32_t pv = 0;
            if (brush) {
                bool skip = false;
                pv = brushPixel(*dest, *brush, x, y, d->bits, &skip);
            }
            std::uint32_t& dv = d->at(x, y);
            // A one-bit pixel is widened to 0 or 0xffffff so that the raster operation combines
            // like with like. Its lowest bit is stored back.
            std::uint32_t current = d->bits == 1 ? (dv ? 0xffffff : 0) : dv;
            std::uint32_t out = transparent ? sv : applyRop3(rop, pv, sv, current);
            dv = d->bits == 1 ? (out & 1) : out;
        }
    }
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return transfer(dest, source, {x, y, width, height, sx, sy, width, height}, rop, "BitBlt",
                    nullptr);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw,
                int sh, DWORD rop) {
    if (sw == 0 || sh == 0) {
        return FALSE;
    }
    return transfer(dest, source, {x, y, width, height, sx, sy, sw, sh}, rop, "StretchBlt",
                    nullptr);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // With no source DC, an operation that reads one cannot be carried out: SRCCOPY is refused and
    // PATCOPY passes.
    if (usesSource(static_cast<int>((rop >> 16) & 0xff))) {
        return FALSE;
    }
    return transfer(dc, nullptr, {x, y, width, height, 0, 0, width, height}, rop, "PatBlt",
                    nullptr);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                    int sw, int sh, UINT transparent) {
    // Mirroring is not offered here. A destination size of zero is let through and draws nothing.
    if (width < 0 || height < 0 || sw <= 0 || sh <= 0) {
        return FALSE;
    }
    return transfer(dest, source, {x, y, width, height, sx, sy, sw, sh}, SRCCOPY, "TransparentBlt",
                    &transparent);
}
