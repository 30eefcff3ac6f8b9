// Glyphs and metrics of the packaged CJK font, through FreeType.
#pragma once

#include <win/gdi.h>
#include <cstdint>
#include <string_view>
#include <vector>

namespace winsim::detail {

struct FontMetrics {
    int em = 0;
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;
};

struct Glyph {
    int advance = 0;
    int left = 0;  // bitmap offset from the pen position
    int top = 0;   // rows above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> bits;  // one byte per pixel, 0 or 1
};

// The file every text is drawn with; throws with a clear message when it is not installed.
const char* fontFilePath();

const FontMetrics& fontMetrics(const LOGFONTW& font);
const Glyph& glyph(const LOGFONTW& font, char32_t ch);
int textWidth(const LOGFONTW& font, std::wstring_view text);

}  // namespace winsim::detail
