// Reading back the picture files that code under test wrote: PNG and JPEG through their
// libraries, BMP and placeable Windows metafiles by their published layouts. Each reader
// checks the file's structure and gives nothing for a file that breaks it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// Top-down rows of 0x00RRGGBB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

std::optional<Picture> readPng(const std::filesystem::path& file);
std::optional<Picture> readJpeg(const std::filesystem::path& file);
// Uncompressed 24- or 32-bit files, bottom-up or top-down.
std::optional<Picture> readBmp(const std::filesystem::path& file);

struct MetafilePolyline {
    std::uint32_t colour = 0;  // COLORREF of the pen selected when it was drawn
    std::vector<std::pair<int, int>> points;
};
struct Metafile {
    int left = 0, top = 0, right = 0, bottom = 0;  // the placeable header's box
    int unitsPerInch = 0;
    std::vector<MetafilePolyline> polylines;
};
// A placeable metafile: key and checksum, a version 3 header whose size matches the file,
// records that fit in it, pens created and deleted in balance, and an end record last.
std::optional<Metafile> readWmf(const std::filesystem::path& file);

}  // namespace testsupport
