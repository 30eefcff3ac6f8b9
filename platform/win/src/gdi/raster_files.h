// Writing a raster to a picture file on the host: PNG (libpng), JPEG (libjpeg) and BMP (written
// here, as its layout is a fixed header followed by rows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/gdi_state.h"

namespace winsim::detail {

// Top-down rows of 0x00RRGGBB pixels.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The area (raster coordinates) of a surface; pixels outside it are black, 1-bit ones black
// or white.
RasterImage cutRaster(const Surface& surface, const RECT& area);

// Each is false, leaving no file behind, when the image is empty or the file cannot be written.
bool writePngFile(const RasterImage& image, const std::string& hostPath);
bool writeJpegFile(const RasterImage& image, const std::string& hostPath, int quality);
// 24 bits per pixel, rows bottom-up as the format keeps them.
bool writeBmpFile(const RasterImage& image, const std::string& hostPath);

}  // namespace winsim::detail
