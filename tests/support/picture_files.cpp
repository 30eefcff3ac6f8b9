/*
 * Decodes picture files into plain pixels or polylines that a test can compare. PNG and JPEG go
 * through libpng and libjpeg, whose errors jump back into the reader and become an empty result.
 * BMP and metafiles are loaded whole into memory and read field by field with a little-endian
 * helper, after checks on sizes and signatures. The three pixel readers deliver the same layout,
 * top row first with red in the high byte, so their results can be compared directly.
 */
#include "picture_files.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace testsupport {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// A failed open gives an empty File; unique_ptr does not call its deleter on null, so fclose never
// sees it.
File openForRead(const std::filesystem::path& file) {
    return File(std::fopen(file.c_str(), "rb"), &std::fclose);
}

std::optional<std::vector<unsigned char>> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Reads an unsigned number stored low byte first: the bytes 34 12 (hex) give 0x1234. It checks no
// bounds, so the caller must know that at + bytes lies inside the data; bytes is at most 4.
std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | b[at + std::size_t(i)];
    }
    return value;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and jpegFailed
// casts that to the whole struct to find the jump buffer.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
};

// Replaces libjpeg's default handler, which would exit the whole test process. An error handler
// here must not return.
[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

}  // namespace

std::optional<Picture> readPng(const std::filesystem::path& file) {
    File in = openForRead(file);
    if (!in) {
        return std::nullopt;
    }
    // With no handlers given, libpng uses its own, which ends an error by jumping to png_jmpbuf.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Picture picture;
    std::vector<png_byte> row;
    // An error in any libpng call below lands here with a nonzero value, so this is the one place
    // that frees the structs after a failed read.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, in.get());
    png_read_info(png, info);
    // These four settings bring palette, grey, 16-bit and transparent images to 8-bit RGB, three
    // bytes a pixel, which the loop below relies on. Alpha is dropped, not blended with a
    // background.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    // Must follow the settings above: it makes png_get_rowbytes report the size of the converted
    // row instead of the stored one.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < picture.width; ++x) {
            const png_byte* p = &row[std::size_t(x) * 3];
            picture.pixels.push_back((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) |
                                     p[2]);
        }
    }
    // Reads on to the end of the file, so damage after the last row also fails the read.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

std::optional<Picture> readJpeg(const std::filesystem::path& file) {
    File in = openForRead(file);
    if (!in) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite it.
    errors.manager.error_exit = jpegFailed;
    Picture picture;
    std::vector<JSAMPLE> row;
    // Armed before the decompressor is created, so errors from creation onwards come here; info
    // starts zeroed, which jpeg_destroy_decompress accepts.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in.get());
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which sets a default, and starting, which fixes the
    // output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    row.resize(std::size_t(info.output_width) * 3);
    // Each call to jpeg_read_scanlines advances output_scanline, which is what ends this loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < picture.width; ++x) {
            const JSAMPLE* p = &row[std::size_t(x) * 3];
            picture.pixels.push_back((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) |
                                     p[2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

std::optional<Picture> readBmp(const std::filesystem::path& file) {
    const auto b = bytesOf(file);
    // 54 bytes are the 14-byte file header and the 40-byte info header; the fixed offsets read
    // below all lie within them.
    if (!b || b->size() < 54 || (*b)[0] != 'B' || (*b)[1] != 'M' || little(*b, 2, 4) != b->size()) {
        return std::nullopt;
    }
    const std::uint32_t offset = little(*b, 10, 4);
    const auto width = static_cast<std::int32_t>(little(*b, 18, 4));
    const auto height = static_cast<std::int32_t>(little(*b, 22, 4));
    const std::uint32_t bits = little(*b, 28, 2);
    if (little(*b, 14, 4) < 40 || width <= 0 || height == 0 || (bits != 24 && bits != 32) ||
        little(*b, 30, 4) != 0) {
        return std::nullopt;
    }
    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and are
    // stored in 16.
    const std::size_t stride = (std::size_t(width) * (bits / 8) + 3) & ~std::size_t(3);
    if (offset + stride * std::size_t(rows) > b->size()) {
        return std::nullopt;
    }
    Picture picture{width, rows, {}};
    for (int y = 0; y < rows; ++y) {
        // A positive height means the bottom row is stored first: with 6 rows, picture row 0 is
        // stored row 5.
        const int stored = height < 0 ? y : rows - 1 - y;
        const std::size_t start = offset + stride * std::size_t(stored);
        for (int x = 0; x < width; ++x) {
            // The bytes lie as blue, green, red, so reading three of them low byte first gives
            // 0x00RRGGBB; a fourth byte is left out.
            picture.pixels.push_back(little(*b, start + std::size_t(x) * (bits / 8), 3));
        }
    }
    return picture;
}

std::optional<Metafile> readWmf(const std::filesystem::path& file) {
    const auto b = bytesOf(file);
    // The least possible file is a 22-byte placeable header, an 18-byte standard header and a
    // 6-byte end record. Metafiles are made of 16-bit words, so an odd size is refused.
    if (!b || b->size() < 22 + 18 + 6 || b->size() % 2 != 0 || little(*b, 0, 4) != 0x9AC6CDD7u) {
        return std::nullopt;
    }
    // The checksum is the XOR of the ten words that come before it.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) {
        checksum ^= static_cast<std::uint16_t>(little(*b, i, 2));
    }
    auto signedWord = [&](std::size_t at) { return int(std::int16_t(little(*b, at, 2))); };
    Metafile metafile;
    metafile.left = signedWord(6);
    metafile.top = signedWord(8);
    metafile.right = signedWord(10);
    metafile.bottom = signedWord(12);
    metafile.unitsPerInch = int(little(*b, 14, 2));
    const std::size_t header = 22;
    // Sizes here count words and leave out the placeable header: 9 words are the 18-byte header,
    // and a 46-byte file must state (46 - 22) / 2 = 12.
    if (checksum != little(*b, 20, 2) || little(*b, header + 2, 2) != 9 ||
        little(*b, header + 4, 2) != 0x0300 ||
        std::size_t(little(*b, header + 6, 4)) * 2 != b->size() - header) {
        return std::nullopt;
    }
    std::uint32_t pen = 0;
    int livePens = 0;
    bool ended = false;
    for (std::size_t at = header + 18; at < b->size();) {
        if (ended || at + 6 > b->size()) {
            return std::nullopt;
        }
        const std::size_t size = std::size_t(little(*b, at, 4)) * 2;
        const std::uint32_t function = little(*b, at + 4, 2);
        // A record's size includes its own 6-byte head. Refusing less also guarantees that the
        // loop moves forward, since a size of 0 would repeat the same record for ever.
        if (size < 6 || at + size > b->size()) {
            return std::nullopt;
        }
        const std::size_t params = at + 6;
        switch (function) {
            case 0x0000:
                ended = true;
                break;
            case 0x02FA:  // create pen: style, width x, width y, colour
                pen = little(*b, params + 6, 4);
                ++livePens;
                break;
            case 0x01F0:  // delete object
                --livePens;
                break;
            case 0x0325: {  // polyline: count, then x, y pairs
                const std::size_t count = little(*b, params, 2);
                // The count must account for the record exactly: two points need 6 + 2 + 8 = 16
                // bytes. This also keeps the point reads inside the record.
                if (6 + 2 + count * 4 != size) {
                    return std::nullopt;
                }
                MetafilePolyline line{pen, {}};
                for (std::size_t i = 0; i < count; ++i) {
                    line.points.emplace_back(signedWord(params + 2 + i * 4),
                                             signedWord(params + 4 + i * 4));
                }
                metafile.polylines.push_back(std::move(line));
                break;
            }
            default:
                break;
        }
        at += size;
    }
    if (!ended || livePens != 0) {
        return std::nullopt;
    }
    return metafile;
}

}  // namespace testsupport
