#include <winsim/png.h>

#include <png.h>
#include <win/window.h>
#include <cstdio>
#include <memory>
#include <vector>

#include "gdi/gdi_state.h"
#include "user/window_table.h"

namespace winsim {

namespace {

bool write(const detail::Surface& s, RECT area, const std::string& path) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = s.inside(x, y) ? s.at(x, y) : 0;
            if (s.bits == 1) {
                p = p ? 0xffffff : 0;
            }
            auto* out = &row[static_cast<std::size_t>(x - area.left) * 3];
            out[0] = static_cast<png_byte>((p >> 16) & 0xff);
            out[1] = static_cast<png_byte>((p >> 8) & 0xff);
            out[2] = static_cast<png_byte>(p & 0xff);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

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
    return write(*s, {0, 0, s->width, s->height}, path);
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
    OffsetRect(&area, -rootRect.left, -rootRect.top);
    return write(*surface, area, path);
}

}  // namespace winsim
