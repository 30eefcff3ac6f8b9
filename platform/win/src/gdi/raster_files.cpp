/*
 * Cuts pixels out of a surface and encodes them as PNG, JPEG or BMP on disk. cutRaster produces
 * the RasterImage that the writers take. Each writer first rejects an image that fails usable;
 * once its file is open, it ends in finish on success or in discard on failure, so a partial file
 * is removed. The PNG and JPEG writers stream rows through rgbRow and receive library errors by
 * longjmp, while the BMP writer builds the whole file in memory and opens the output last.
 */
#include "gdi/raster_files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

namespace winsim::detail {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File openForWrite(const std::string& hostPath) {
    return File(std::fopen(hostPath.c_str(), "wb"), &std::fclose);
}

// The pixel count must match exactly, because rgbRow and the BMP loop index the pixels without
// bounds checks. The product is taken in size_t, as large dimensions could overflow an int.
bool usable(const RasterImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

// Closes the file and removes what was written of it.
bool discard(File& file, const std::string& hostPath) {
    // Closing comes before removal, since some hosts refuse to delete an open file.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(hostPath, ignored);
    return false;
}

// Ends the file; a failed flush or close counts as a failed write.
bool finish(File& file, const std::string& hostPath) {
    // ferror also reports a write that failed earlier, even when this last flush succeeds.
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    // release gives up ownership first, so the deleter does not close the same FILE a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (flushed && closed) {
        return true;
    }
    std::error_code ignored;
    std::filesystem::remove(hostPath, ignored);
    return false;
}

// Unpacks one row into three bytes per pixel and drops the top byte: 0x00123456 becomes 0x12,
// 0x34, 0x56. The caller provides room for width * 3 bytes.
void rgbRow(const RasterImage& image, int y, unsigned char* out) {
    const std::uint32_t* row = &image.pixels[std::size_t(y) * std::size_t(image.width)];
    for (int x = 0; x < image.width; ++x) {
        out[0] = static_cast<unsigned char>((row[x] >> 16) & 0xff);
        out[1] = static_cast<unsigned char>((row[x] >> 8) & 0xff);
        out[2] = static_cast<unsigned char>(row[x] & 0xff);
        out += 3;
    }
}

// libjpeg reports errors through a callback that must not return; it jumps back here.
struct JpegErrors {
    // Must stay the first member: jpegFailed receives a pointer to it and casts that to the
    // enclosing JpegErrors.
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

// Appends the lowest byte first: 54 in four bytes becomes 54, 0, 0, 0.
void putLittle(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

RasterImage cutRaster(const Surface& surface, const RECT& area) {
    RasterImage image;
    // An inverted area gives size 0 and no pixels, which the writers then refuse.
    image.width = std::max(0, static_cast<int>(area.right - area.left));
    image.height = std::max(0, static_cast<int>(area.bottom - area.top));
    image.pixels.reserve(std::size_t(image.width) * std::size_t(image.height));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = surface.inside(x, y) ? surface.at(x, y) : 0;
            if (surface.bits == 1) {
                p = p ? 0xffffffu : 0u;
            }
            image.pixels.push_back(p);
        }
    }
    return image;
}

bool writePngFile(const RasterImage& image, const std::string& hostPath) {
    if (!usable(image)) {
        return false;
    }
    File file = openForWrite(hostPath);
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached with png null or only its info missing; libpng accepts a null structure here.
        png_destroy_write_struct(&png, nullptr);
        return discard(file, hostPath);
    }
    // Allocated before setjmp, so a longjmp cannot skip the vector's destructor.
    std::vector<png_byte> row(std::size_t(image.width) * 3);
    // With no error handler given, libpng's default one jumps back here when a later call fails, a
    // failed file write included.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return discard(file, hostPath);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        rgbRow(image, y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return finish(file, hostPath);
}

bool writeJpegFile(const RasterImage& image, const std::string& hostPath, int quality) {
    if (!usable(image)) {
        return false;
    }
    File file = openForWrite(hostPath);
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    // Set before the jump point: a longjmp may not restore locals changed after setjmp.
    std::vector<JSAMPLE> row(std::size_t(image.width) * 3);
    if (setjmp(errors.back)) {
        // Creation itself can fail and land here; as info starts zeroed, its memory manager is
        // then null and there is nothing to release.
        jpeg_destroy_compress(&info);
        return discard(file, hostPath);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; they also set a
    // quality, so the caller's value is applied after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        rgbRow(image, static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return finish(file, hostPath);
}

bool writeBmpFile(const RasterImage& image, const std::string& hostPath) {
    if (!usable(image)) {
        return false;
    }
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const std::uint32_t stride = (std::uint32_t(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * std::uint32_t(image.height);
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::vector<unsigned char> out;
    out.reserve(kHeaders + pixelBytes);
    // BITMAPFILEHEADER.
    out.push_back('B');
    out.push_back('M');
    putLittle(out, kHeaders + pixelBytes, 4);
    putLittle(out, 0, 4);
    putLittle(out, kHeaders, 4);
    // BITMAPINFOHEADER: positive height, so rows run bottom-up; 96 pixels per inch.
    putLittle(out, 40, 4);
    putLittle(out, std::uint32_t(image.width), 4);
    putLittle(out, std::uint32_t(image.height), 4);
    putLittle(out, 1, 2);
    putLittle(out, 24, 2);
    putLittle(out, 0, 4);
    putLittle(out, pixelBytes, 4);
    putLittle(out, 3780, 4);
    putLittle(out, 3780, 4);
    putLittle(out, 0, 4);
    putLittle(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint32_t* row = &image.pixels[std::size_t(y) * std::size_t(image.width)];
        for (int x = 0; x < image.width; ++x) {
            putLittle(out, row[x] & 0xffffff, 3);  // blue, green, red
        }
        // Adds the padding counted in stride, one zero byte for width 5, so that the data matches
        // the sizes in the headers.
        out.resize(out.size() + (stride - std::uint32_t(image.width) * 3), 0);
    }
    File file = openForWrite(hostPath);
    if (!file) {
        return false;
    }
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) {
        return discard(file, hostPath);
    }
    return finish(file, hostPath);
}

}  // namespace winsim::detail
