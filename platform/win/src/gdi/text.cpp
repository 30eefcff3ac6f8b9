// Text: drawing with the font's glyphs, measuring with its metrics, and DrawText's layout.
#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "gdi/draw_log.h"
#include "gdi/font_engine.h"
#include "gdi/gdi_state.h"

using namespace winsim::detail;

namespace {

// Falls back to the stock system font when the selected handle is dead or names another kind of
// object, so callers need no null check. The reference points into the font object and holds only
// while that object exists.
const LOGFONTW& fontOf(DcRecord& dc) {
    auto* font = findObject(dc.state.font);
    if (!font || font->kind != ObjectKind::Font) {
        font = findObject(stockObject(SYSTEM_FONT));
    }
    return font->font;
}

// A negative count means the text ends at its terminator. A null text gives an empty view whatever
// the count, so the measuring and drawing below treat it as zero characters.
std::wstring_view viewOf(LPCWSTR text, int count) {
    if (!text) {
        return {};
    }
    return count < 0 ? std::wstring_view(text)
                     : std::wstring_view(text, static_cast<std::size_t>(count));
}

// Draws one line with its cell's top-left corner at logical (x, y); `clip` in logical
// coordinates when the text must stay inside a rectangle.
void drawLine(DcRecord& dc, int x, int y, std::wstring_view text, const RECT* clip, bool opaque,
              UINT format, const char* name) {
    const LOGFONTW& font = fontOf(dc);
    const FontMetrics& m = fontMetrics(font);
    int width = textWidth(font, text);
    RECT box{x, y, x + width, y + m.height};
    winsim::DrawnText record{dc.handle,           std::wstring(text), box,  dc.state.text,
                             dc.state.background, dc.state.bkMode,    font, format};
    // The record and the log entry are made before the surface is looked up, so text drawn on a DC
    // without a target is still recorded, with its box in logical coordinates.
    recordText(std::move(record));
    logCall(dc, name,
            std::to_wstring(x) + L"," + std::to_wstring(y) + L" \"" + std::wstring(text) + L"\"");
    Surface* s = target(dc);
    if (!s) {
        return;
    }
    Region area = drawableArea(dc);
    if (clip) {
        // The clip rectangle arrives in logical coordinates while drawableArea is tested in raster
        // ones, so both corners are converted before the two are intersected.
        POINT a = toRaster(dc, clip->left, clip->top);
        POINT b = toRaster(dc, clip->right, clip->bottom);
        area = area.combine(Region::rect({a.x, a.y, b.x, b.y}), Region::Op::And);
    }
    // Every pixel of the line goes through here: the bounds test keeps `at` within the surface,
    // the region test applies the clipping, and a 1-bit surface gets a mono value instead of a
    // colour.
    auto put = [&](int px, int py, COLORREF colour) {
        if (s->inside(px, py) && area.contains(px, py)) {
            s->at(px, py) = s->bits == 1 ? toMono(colour) : toPixel(colour);
        }
    };
    POINT origin = toRaster(dc, x, y);
    // The cell background has to be painted before the glyphs, since it covers the full width and
    // height of the line and would erase them.
    if (opaque) {
        for (int py = origin.y; py < origin.y + m.height; ++py) {
            for (int px = origin.x; px < origin.x + width; ++px) {
                put(px, py, dc.state.background);
            }
        }
    }
    int pen = origin.x;
    // Glyph rows are placed from the baseline upwards by g.top. With origin.y 10 and ascent 12 the
    // baseline is 22, so a glyph whose top is 9 starts at row 13, and the underline lies on row
    // 23.
    int baseline = origin.y + m.ascent;
    for (wchar_t c : text) {
        const Glyph& g = glyph(font, static_cast<char32_t>(c));
        for (int gy = 0; gy < g.rows; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                // The bitmap is stored row by row with g.width entries per row. Unset entries are
                // skipped, which leaves the background or the earlier pixels visible.
                if (g.bits[static_cast<std::size_t>(gy) * g.width + gx]) {
                    put(pen + g.left + gx, baseline - g.top + gy, dc.state.text);
                }
            }
        }
        pen += g.advance;
    }
    if (font.lfUnderline) {
        for (int px = origin.x; px < origin.x + width; ++px) {
            put(px, baseline + 1, dc.state.text);
        }
    }
}

}  // namespace

// A negative count becomes zero here; passed on unchanged it would reach viewOf as "up to the
// terminator".
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    return ExtTextOutW(dc, x, y, 0, nullptr, text, count < 0 ? 0 : static_cast<UINT>(count),
                       nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT*) {
    auto* r = findDc(dc);
    if (!r) {
        return FALSE;
    }
    // The rectangle is filled in the background colour before any text is drawn. The same flag
    // later turns off drawLine's own cell background, so the area is not painted twice.
    if ((options & ETO_OPAQUE) && rect) {
        HBRUSH brush = CreateSolidBrush(r->state.background);
        FillRect(dc, rect, brush);
        DeleteObject(brush);
    }
    std::wstring_view view = viewOf(text, static_cast<int>(count));
    const LOGFONTW& font = fontOf(*r);
    const FontMetrics& m = fontMetrics(font);
    int width = textWidth(font, view);
    UINT align = r->state.textAlign;
    // The alignment constants share bits: TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE
    // (24) contains TA_BOTTOM (8). The wider value must therefore be compared in full first, or
    // centred text would be taken for right-aligned. A width of 51 centred at x 100 starts at 75,
    // because the half is rounded down.
    if ((align & TA_CENTER) == TA_CENTER) {
        x -= width / 2;
    } else if (align & TA_RIGHT) {
        x -= width;
    }
    // drawLine expects the top of the cell, so the reference point is moved up by the ascent for
    // the baseline, or by the whole height for the bottom edge.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        y -= m.ascent;
    } else if (align & TA_BOTTOM) {
        y -= m.height;
    }
    drawLine(*r, x, y, view, (options & ETO_CLIPPED) ? rect : nullptr,
             r->state.bkMode == OPAQUE && !(options & ETO_OPAQUE), 0, "TextOut");
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    auto* r = findDc(dc);
    // Unlike DrawTextW, a negative count is a failure here and leaves `size` untouched.
    if (!r || !size || count < 0) {
        return FALSE;
    }
    const LOGFONTW& font = fontOf(*r);
    size->cx = textWidth(font, viewOf(text, count));
    size->cy = fontMetrics(font).height;
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    auto* r = findDc(dc);
    if (!r || !metrics) {
        return FALSE;
    }
    const LOGFONTW& font = fontOf(*r);
    const FontMetrics& m = fontMetrics(font);
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmAveCharWidth = m.aveCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    // A LOGFONT weight of 0 means "don't care", so it is reported as the normal weight.
    metrics->tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFF;
    metrics->tmDefaultChar = L'?';
    metrics->tmBreakChar = L' ';
    metrics->tmItalic = font.lfItalic;
    metrics->tmUnderlined = font.lfUnderline;
    // Bit 0 set means variable pitch, as GDI has it.
    metrics->tmPitchAndFamily = m.fixedPitch ? 0 : 1;
    metrics->tmCharSet = font.lfCharSet;
    return TRUE;
}

// Returns the characters copied without the terminator, but a null buffer asks for the size
// needed, terminator included. For "Arial", a null buffer gives 6 and a count of 4 copies "Ari"
// and gives 3.
int GetTextFaceW(HDC dc, int count, LPWSTR face) {
    auto* r = findDc(dc);
    if (!r) {
        return 0;
    }
    const LOGFONTW& font = fontOf(*r);
    int n = static_cast<int>(std::wcslen(font.lfFaceName));
    if (!face) {
        return n + 1;
    }
    n = std::min(n, count - 1);
    // A count of zero or less leaves no room even for the terminator, so nothing is written.
    if (n < 0) {
        return 0;
    }
    std::wmemcpy(face, font.lfFaceName, static_cast<std::size_t>(n));
    face[n] = L'\0';
    return n;
}

namespace {

// Removes the mnemonic markers before measuring, so they take up no width. "&File" becomes "File",
// "A&&B" becomes "A&B", and a lone "&" at the end is dropped.
std::wstring stripPrefixes(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;  // "&&" gives "&", "&x" gives "x"
        } else if (text[i] == L'&') {
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::wstring> splitLines(const std::wstring& text, bool single) {
    std::vector<std::wstring> lines;
    // Single-line text loses its line break characters without a space in their place: "a\r\nb"
    // becomes "ab".
    if (single) {
        std::wstring line;
        for (wchar_t c : text) {
            if (c != L'\r' && c != L'\n') {
                line += c;
            }
        }
        lines.push_back(line);
        return lines;
    }
    std::wstring line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CRLF pair is skipped so that its LF alone ends the line; a CR or LF on its
        // own ends one too. A trailing break yields a last empty line, which counts towards the
        // height.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            continue;
        }
        if (text[i] == L'\n' || text[i] == L'\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

// Greedy wrapping at spaces: words are added while the joined text fits. A word wider than the box
// gets a line of its own and is not split, and an empty line still yields one empty part, so blank
// lines keep their height.
std::vector<std::wstring> wrap(const LOGFONTW& font, const std::wstring& line, int width) {
    std::vector<std::wstring> out;
    std::wstring current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find(L' ', i);
        std::wstring word =
            line.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i);
        std::wstring candidate = current.empty() ? word : current + L" " + word;
        if (!current.empty() && textWidth(font, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (end == std::wstring::npos) {
            break;
        }
        i = end + 1;
    }
    out.push_back(current);
    return out;
}

std::wstring withEllipsis(const LOGFONTW& font, const std::wstring& line, int width) {
    if (textWidth(font, line) <= width) {
        return line;
    }
    std::wstring cut = line;
    // Characters are removed from the end until the text and its dots fit. If even the dots are
    // too wide the loop stops at an empty text and the result is just "...".
    while (!cut.empty() && textWidth(font, cut + L"...") > width) {
        cut.pop_back();
    }
    return cut + L"...";
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    auto* r = findDc(dc);
    if (!r || !rect || !text) {
        return 0;
    }
    const LOGFONTW& font = fontOf(*r);
    const FontMetrics& m = fontMetrics(font);
    std::wstring_view view = viewOf(text, count);
    std::wstring body = (format & DT_NOPREFIX) ? std::wstring(view) : stripPrefixes(view);
    bool single = (format & DT_SINGLELINE) != 0;
    int boxWidth = rect->right - rect->left;
    std::vector<std::wstring> lines;
    for (const auto& line : splitLines(body, single)) {
        if ((format & DT_WORDBREAK) && !single) {
            for (auto& part : wrap(font, line, boxWidth)) {
                lines.push_back(part);
            }
        } else {
            lines.push_back(line);
        }
    }
    if (format & DT_END_ELLIPSIS) {
        for (auto& line : lines) {
            line = withEllipsis(font, line, boxWidth);
        }
    }
    int total = static_cast<int>(lines.size()) * m.height;
    // Measuring comes after wrapping and shortening, so the incoming width still decides the
    // breaks. The rectangle is then resized to the widest line and the total height, and nothing
    // is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) {
            widest = std::max(widest, textWidth(font, line));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if (single && (format & DT_VCENTER)) {
        y = rect->top + (rect->bottom - rect->top - m.height) / 2;
    } else if (single && (format & DT_BOTTOM)) {
        y = rect->bottom - m.height;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
    for (const auto& line : lines) {
        int width = textWidth(font, line);
        int x = rect->left;
        if (format & DT_CENTER) {
            x = rect->left + (boxWidth - width) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - width;
        }
        drawLine(*r, x, y, line, clip, r->state.bkMode == OPAQUE, format, "DrawText");
        y += m.height;
    }
    // The height runs from the rectangle's top to the end of the last line, so it includes the
    // offset of a centred or bottom-aligned line: 12 + 16 gives 28.
    return (y - rect->top);
}
