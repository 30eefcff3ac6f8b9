// Icons: a mask and a colour raster kept by the icon, and their drawing.
#include <win/icon.h>
#include <map>
#include <memory>

#include "gdi/draw_log.h"
#include "gdi/gdi_state.h"

namespace winsim::detail {

namespace {

// Icons own deep copies of their rasters. CopyIcon shares these pointers between records, which
// works because no function here writes to a raster once its record is stored.
struct IconRecord {
    BOOL icon = TRUE;
    POINT hotspot{0, 0};
    std::shared_ptr<Surface> mask;
    std::shared_ptr<Surface> color;
};

struct Icons {
    std::map<HICON, IconRecord> live;
    // Handle values are plain counters cast to HICON, moving by 4: the first icon gets 0xA0000 and
    // the second 0xA0004. Destroyed values are not handed out again until resetIcons restarts the
    // count.
    std::uintptr_t next = 0xA0000;
};

Icons& icons() {
    static Icons i;
    return i;
}

// Gives the icon a raster independent of the caller's bitmap, so that bitmap may be changed or
// deleted afterwards. Returns null for an unknown handle or an object that is not a bitmap.
std::shared_ptr<Surface> copyOf(HBITMAP bitmap) {
    auto* o = findObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap) {
        return nullptr;
    }
    auto copy = std::make_shared<Surface>(*o->surface);
    // The copy is made top-down, and the pixels are then rewritten through at() on both sides.
    // Clearing the flag alone would leave the rows in the order of the source's storage.
    copy->bottomUp = false;
    for (int y = 0; y < copy->height; ++y) {
        for (int x = 0; x < copy->width; ++x) {
            copy->at(x, y) = o->surface->at(x, y);
        }
    }
    return copy;
}

// Registers a fresh copy in the object table, so whoever receives the handle must release it with
// DeleteObject.
HBITMAP bitmapOf(const Surface& s) {
    GdiObject o{ObjectKind::Bitmap};
    o.surface = std::make_shared<Surface>(s);
    return static_cast<HBITMAP>(addObject(std::move(o)));
}

}  // namespace

int liveIcons() {
    return static_cast<int>(icons().live.size());
}

void resetIcons() {
    icons() = Icons{};
}

// Draws the icon's rasters onto a DC, stretched to w by h.
bool drawIconRasters(HDC dc, int x, int y, int w, int h, const Surface* mask, const Surface* color,
                     UINT flags) {
    // An unknown DC is a failure, but a DC without a target raster counts as success with nothing
    // drawn.
    auto* r = findDc(dc);
    if (!r) {
        return false;
    }
    Surface* target = detail::target(*r);
    if (!target) {
        return true;
    }
    Region area = drawableArea(*r);
    // The colour raster sets the source size when there is one; a monochrome icon or a mask-only
    // draw falls back to the mask.
    const Surface* size = color ? color : mask;
    if (!size) {
        return false;
    }
    POINT origin = toRaster(*r, x, y);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            int px = origin.x + i;
            int py = origin.y + j;
            if (!target->inside(px, py) || !area.contains(px, py)) {
                continue;
            }
            // Nearest-neighbour scaling with integer truncation: for a 32-pixel source drawn 16
            // wide, column i = 5 reads source column 5 * 32 / 16 = 10.
            int sx = i * size->width / w;
            int sy = j * size->height / h;
            std::uint32_t& d = target->at(px, py);
            // One-bit pixels are widened to black or white first, so that the AND and XOR below
            // work on full colour values whatever the depth of either side.
            std::uint32_t dest = target->bits == 1 ? (d ? 0xffffff : 0) : d;
            if ((flags & DI_MASK) && mask) {
                std::uint32_t m = mask->at(sx, sy);
                dest &= (mask->bits == 1 ? (m ? 0xffffff : 0) : m);
            }
            if ((flags & DI_IMAGE) && color) {
                std::uint32_t c = color->at(sx, sy);
                if (color->bits == 1) {
                    c = c ? 0xffffff : 0;
                }
                // With both flags the result is (dest AND mask) XOR colour. A white mask pixel
                // with black colour keeps 0x336699 as it was; a black mask pixel clears it to 0,
                // so the XOR leaves exactly the colour. Without the mask step the colour simply
                // replaces the destination.
                dest = (flags & DI_MASK) && mask ? (dest ^ c) : c;
            }
            d = target->bits == 1 ? (dest ? 1u : 0u) : dest;
        }
    }
    return true;
}

}  // namespace winsim::detail

using namespace winsim::detail;

HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask) {
        return nullptr;
    }
    // A mask is required while colour is optional. Both rasters are copied before a handle is
    // issued, so a failed copy leaves the table and the counter untouched.
    IconRecord record{info->fIcon,
                      {static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)},
                      copyOf(info->hbmMask),
                      info->hbmColor ? copyOf(info->hbmColor) : nullptr};
    if (!record.mask || (info->hbmColor && !record.color)) {
        return nullptr;
    }
    auto handle = reinterpret_cast<HICON>(icons().next);
    icons().next += 4;
    icons().live.emplace(handle, std::move(record));
    return handle;
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    auto it = icons().live.find(icon);
    if (it == icons().live.end() || !info) {
        return FALSE;
    }
    const auto& r = it->second;
    info->fIcon = r.icon;
    info->xHotspot = static_cast<DWORD>(r.hotspot.x);
    info->yHotspot = static_cast<DWORD>(r.hotspot.y);
    // These are new bitmaps made on every call and owned by the caller; ImageList_ReplaceIcon
    // shows the expected DeleteObject calls.
    info->hbmMask = bitmapOf(*r.mask);
    info->hbmColor = r.color ? bitmapOf(*r.color) : nullptr;
    return TRUE;
}

HICON CopyIcon(HICON icon) {
    auto it = icons().live.find(icon);
    if (it == icons().live.end()) {
        return nullptr;
    }
    // Copies the record but shares its rasters through the shared pointers. Destroying either icon
    // leaves the other drawable, since the pixels go only with the last record.
    IconRecord copy = it->second;
    auto handle = reinterpret_cast<HICON>(icons().next);
    icons().next += 4;
    icons().live.emplace(handle, std::move(copy));
    return handle;
}

BOOL DestroyIcon(HICON icon) {
    return icons().live.erase(icon) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    auto it = icons().live.find(icon);
    auto* r = findDc(dc);
    if (it == icons().live.end() || !r) {
        return FALSE;
    }
    const auto& rec = it->second;
    // A cx or cy that is zero or negative means the raster's own size, chosen separately per axis.
    // DrawIcon relies on this by passing 0 for both.
    const Surface* size = rec.color ? rec.color.get() : rec.mask.get();
    int w = cx > 0 ? cx : size->width;
    int h = cy > 0 ? cy : size->height;
    logCall(*r, "DrawIconEx",
            std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(w) + L"x" +
                std::to_wstring(h));
    // Flags of 0 would select neither raster and draw nothing, so they are turned into DI_NORMAL.
    return drawIconRasters(dc, x, y, w, h, rec.mask.get(), rec.color.get(),
                           flags ? flags : DI_NORMAL)
               ? TRUE
               : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}
