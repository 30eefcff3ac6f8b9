/*
 * Saves what a device context or a window shows as a PNG by cutting a rectangle out of a surface
 * and handing it to writePngFile; a window DC is routed to the window overload.
 */
#include <winsim/png.h>

#include <win/window.h>

#include "gdi/gdi_state.h"
#include "gdi/raster_files.h"
#include "user/window_table.h"

namespace winsim {

bool savePng(HDC dc, const std::string& path) {
    auto* record = detail::findDc(dc);
    if (!record) {
        return false;
    }
    detail::Surface* s = detail::target(*record);
    if (!s) {
        return false;
    }
    if (record->kind == detail::DcKind::Window) {
        return savePng(record->window, path);
    }
    return detail::writePngFile(detail::cutRaster(*s, {0, 0, s->width, s->height}), path);
}

bool savePng(HWND window, const std::string& path) {
    auto* r = detail::find(window);
    if (!r) {
        return false;
    }
    HWND root = detail::rootOf(window);
    auto surface = detail::windowSurface(root);
    RECT area;
    GetWindowRect(window, &area);
    RECT rootRect = detail::find(root)->rect;
    // Moves the window's rectangle into the root surface's coordinates: with the root at (100,
    // 50), a child at (110, 70) is cut from (10, 20).
    OffsetRect(&area, -rootRect.left, -rootRect.top);
    return detail::writePngFile(detail::cutRaster(*surface, area), path);
}

}  // namespace winsim
