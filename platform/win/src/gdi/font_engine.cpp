/*
 * Turns a LOGFONTW and a character into a one-bit glyph, and a LOGFONTW into metrics, with
 * FreeType and a single font file. One Engine, created on first use, keeps faces by face index and
 * pixel size, and each face keeps the glyphs it has rendered. Requests first resolve the font to a
 * sized face, loading it if needed, and then look up the glyph. Returned references point into
 * these caches, whose entries stay until the engine is destroyed.
 */
#include "gdi/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>
#include <cwctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace winsim::detail {

namespace {

// Debian's fonts-wqy-microhei installs one collection: face 0 proportional, face 1 fixed-width.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The pitch is in the two lowest bits, with the family above them. Failing that, a face name
// containing "mono" in any letter case selects the fixed face.
bool wantsFixedFace(const LOGFONTW& font) {
    if ((font.lfPitchAndFamily & 3) == FIXED_PITCH) {
        return true;
    }
    std::wstring face(font.lfFaceName);
    for (auto& c : face) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return face.find(L"mono") != std::wstring::npos;
}

struct SizedFace {
    FT_Face face = nullptr;
    FontMetrics metrics;
    std::map<char32_t, Glyph> glyphs;
    ~SizedFace() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

class Engine {
  public:
    Engine() {
        struct stat info;
        if (stat(kFontFile, &info) != 0) {
            throw std::runtime_error(
                std::string("text needs the font ") + kFontFile +
                " from Debian's package fonts-wqy-microhei (.ci/install-deps)");
        }
        if (FT_Init_FreeType(&m_library) != 0) {
            throw std::runtime_error("FreeType did not start");
        }
    }
    ~Engine() {
        // Faces must be released while their library still exists. Members are destroyed only
        // after this body has run, so without the explicit clear FT_Done_Face would follow
        // FT_Done_FreeType.
        m_faces.clear();
        FT_Done_FreeType(m_library);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SizedFace& face(const LOGFONTW& font) {
        int index = wantsFixedFace(font) ? 1 : 0;
        int em = emSize(index, font.lfHeight);
        // Only the face index and pixel size form the key, so fonts that differ in other fields
        // share one face and its glyphs.
        auto key = std::make_pair(index, em);
        auto it = m_faces.find(key);
        if (it != m_faces.end()) {
            return *it->second;
        }
        auto sized = std::make_unique<SizedFace>();
        if (FT_New_Face(m_library, kFontFile, index, &sized->face) != 0) {
            throw std::runtime_error(std::string("cannot read the font ") + kFontFile);
        }
        FT_Set_Pixel_Sizes(sized->face, 0, static_cast<FT_UInt>(em));
        const auto& m = sized->face->size->metrics;
        auto& fm = sized->metrics;
        fm.em = em;
        // FreeType gives these in 1/64 pixel, and adding 63 rounds up so that no row is cut off:
        // 705 becomes 12. The descender is negative below the baseline, hence the sign change.
        fm.ascent = static_cast<int>((m.ascender + 63) >> 6);
        fm.descent = static_cast<int>((-m.descender + 63) >> 6);
        fm.height = fm.ascent + fm.descent;
        fm.internalLeading = std::max(0, fm.height - em);
        fm.maxCharWidth = static_cast<int>((m.max_advance + 63) >> 6);
        fm.fixedPitch = index == 1;
        auto& result = *m_faces.emplace(key, std::move(sized)).first->second;
        // The average width is the advance of "x", which can be measured only once the pixel size
        // has been set.
        result.metrics.aveCharWidth = glyphOf(result, U'x').advance;
        return result;
    }

    const Glyph& glyphOf(SizedFace& face, char32_t ch) {
        auto it = face.glyphs.find(ch);
        if (it != face.glyphs.end()) {
            return it->second;
        }
        // If loading fails, this blank glyph with zero advance is cached as well, so the character
        // takes no space and is not tried again.
        Glyph g;
        FT_UInt index = FT_Get_Char_Index(face.face, ch);
        // Monochrome rendering: GDI's text here is never antialiased.
        if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            FT_GlyphSlot slot = face.face->glyph;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            g.bits.resize(static_cast<std::size_t>(g.width) * g.rows);
            for (int y = 0; y < g.rows; ++y) {
                // Rows are stepped by pitch because they can be padded beyond the width. In mono
                // bitmaps the leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
                const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
                for (int x = 0; x < g.width; ++x) {
                    bool on = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                  ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0
                                  : row[x] >= 128;
                    g.bits[static_cast<std::size_t>(y) * g.width + x] = on ? 1 : 0;
                }
            }
        }
        return face.glyphs.emplace(ch, std::move(g)).first->second;
    }

  private:
    // A negative height is the em size itself and zero picks a default of 12. A positive one is
    // scaled by em over cell height: with a ratio of 0.8, height 20 gives 16.
    int emSize(int index, LONG height) {
        if (height < 0) {
            return static_cast<int>(-height);
        }
        if (height == 0) {
            return 12;
        }
        // A positive height is the cell: ascender plus descender of the design.
        auto& ratio = m_cellRatio[index];
        // Zero marks a ratio not yet measured; the face is opened once for it and closed again.
        if (ratio == 0) {
            FT_Face probe = nullptr;
            if (FT_New_Face(m_library, kFontFile, index, &probe) != 0) {
                throw std::runtime_error(std::string("cannot read the font ") + kFontFile);
            }
            ratio = double(probe->units_per_EM) / double(probe->ascender - probe->descender);
            FT_Done_Face(probe);
        }
        return std::max(1, static_cast<int>(height * ratio + 0.5));
    }

    FT_Library m_library = nullptr;
    std::map<std::pair<int, int>, std::unique_ptr<SizedFace>> m_faces;
    double m_cellRatio[2] = {0, 0};
};

Engine& engine() {
    static Engine e;
    return e;
}

}  // namespace

const char* fontFilePath() {
    // Called only for its effect: constructing the engine throws if the font file is missing.
    engine();
    return kFontFile;
}

const FontMetrics& fontMetrics(const LOGFONTW& font) {
    return engine().face(font).metrics;
}

const Glyph& glyph(const LOGFONTW& font, char32_t ch) {
    auto& e = engine();
    return e.glyphOf(e.face(font), ch);
}

// Adds whole-pixel advances without kerning, taking each wchar_t as one character; empty text
// gives 0.
int textWidth(const LOGFONTW& font, std::wstring_view text) {
    int width = 0;
    for (wchar_t c : text) {
        width += glyph(font, static_cast<char32_t>(c)).advance;
    }
    return width;
}

}  // namespace winsim::detail
