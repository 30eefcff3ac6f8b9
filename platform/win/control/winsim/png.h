// Writing what was painted to a PNG file, so a person can look at it.
#pragma once

#include <win/types.h>
#include <string>

namespace winsim {

// The raster of the DC (its bitmap, or its window) in full; false when it cannot be written.
bool savePng(HDC dc, const std::string& path);
// The window's own rectangle cut from the raster of its top-level window.
bool savePng(HWND window, const std::string& path);

}  // namespace winsim
