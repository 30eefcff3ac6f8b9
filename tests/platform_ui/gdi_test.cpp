/*
 * Paints into small off-screen bitmaps and reads single pixels back to check the GDI drawing
 * calls. Each test works on a MemoryCanvas, whose destructor restores the DC and frees both
 * handles, so the object counts that the fixture compares in TearDown come out equal. Brushes,
 * fonts and regions created inside a test are not covered by it: the test deletes them itself,
 * after selecting them out of the DC where they were selected in.
 */
#include <win/gdi.h>
#include <win/window.h>
#include <winsim/png.h>
#include <string>

#include "ui_fixture.h"

namespace {

// A memory DC over a new bitmap, deleted on every path.
struct MemoryCanvas {
    // Members are initialised in the order they are declared, so dc and bitmap must stay above
    // old, whose initialiser uses both.
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryCanvas(int w, int h, UINT bits = 32)
        : dc(CreateCompatibleDC(nullptr)),
          bitmap(CreateBitmap(w, h, 1, bits, nullptr)),
          old(SelectObject(dc, bitmap)) {}
    ~MemoryCanvas() {
        // The DC gets its first bitmap back before the delete, because a GDI object must not be
        // deleted while it is selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void fill(COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        // Fixed at 100 by 100 and cut off at the bitmap's edge. A larger canvas, such as one 200
        // pixels wide, would be painted only in its left 100 columns.
        RECT all{0, 0, 100, 100};
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using GdiTest = UiTest;

TEST_F(GdiTest, RectanglesAndLinesLeaveOutTheirLastPixels) {
    MemoryCanvas c(20, 20);
    c.fill(kWhite);
    HBRUSH red = CreateSolidBrush(kRed);
    // Right and bottom are exclusive: this fills columns 2 to 5 and rows 2 to 4, so (5, 4) is the
    // last red pixel.
    RECT r{2, 2, 6, 5};
    FillRect(c.dc, &r, red);
    EXPECT_EQ(GetPixel(c.dc, 5, 4), kRed);
    EXPECT_EQ(GetPixel(c.dc, 6, 4), kWhite);
    EXPECT_EQ(GetPixel(c.dc, 5, 5), kWhite);
    MoveToEx(c.dc, 0, 10, nullptr);
    // The end point is left out, so the default black pen covers columns 0 to 4 of row 10.
    LineTo(c.dc, 5, 10);
    EXPECT_EQ(GetPixel(c.dc, 4, 10), kBlack);
    EXPECT_EQ(GetPixel(c.dc, 5, 10), kWhite);
    // With the null pen a Rectangle is one pixel smaller to the right and below.
    HGDIOBJ oldPen = SelectObject(c.dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(c.dc, red);
    // The box spans 10 to 13, and the border would take column 13. The null pen draws none, so the
    // fill ends at column 12.
    Rectangle(c.dc, 10, 10, 14, 14);
    EXPECT_EQ(GetPixel(c.dc, 12, 12), kRed);
    EXPECT_EQ(GetPixel(c.dc, 13, 12), kWhite);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(red);
}

TEST_F(GdiTest, TernaryRasterOperationsCombinePatternSourceAndDestination) {
    struct Case {
        DWORD rop;
        // Worked out bit by bit on each channel: SRCPAINT ors red with blue to magenta, PATINVERT
        // xors green with red to yellow, and MERGECOPY ands blue with green, which leaves black.
        COLORREF expected;
    };
    // Destination red, source blue, pattern green.
    const Case cases[] = {
        {SRCCOPY, RGB(0, 0, 255)},
        {SRCPAINT, RGB(255, 0, 255)},
        {SRCAND, RGB(0, 0, 0)},
        {SRCINVERT, RGB(255, 0, 255)},
        {NOTSRCCOPY, RGB(255, 255, 0)},
        {DSTINVERT, RGB(0, 255, 255)},
        {PATCOPY, RGB(0, 255, 0)},
        {PATINVERT, RGB(255, 255, 0)},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {MERGECOPY, RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        // New canvases for each case, since the blit overwrites the destination that the next case
        // needs to be red.
        MemoryCanvas dest(4, 4);
        MemoryCanvas source(4, 4);
        dest.fill(kRed);
        source.fill(RGB(0, 0, 255));
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        // The pattern operand is the brush selected into the destination DC. Without this the
        // default white brush would be used and the pattern cases would give other colours.
        HGDIOBJ old = SelectObject(dest.dc, green);
        BitBlt(dest.dc, 0, 0, 4, 4, source.dc, 0, 0, c.rop);
        EXPECT_EQ(GetPixel(dest.dc, 1, 1), c.expected) << std::hex << c.rop;
        SelectObject(dest.dc, old);
        DeleteObject(green);
    }
}

TEST_F(GdiTest, MonochromeAndColourConvertThroughTheDcColours) {
    // 1-bit to colour: 0 takes the destination's text colour, 1 its background colour.
    MemoryCanvas mono(2, 1, 1);
    SetPixel(mono.dc, 0, 0, kBlack);
    SetPixel(mono.dc, 1, 0, kWhite);
    MemoryCanvas colour(2, 1);
    SetTextColor(colour.dc, kRed);
    SetBkColor(colour.dc, RGB(0, 0, 255));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour.dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(colour.dc, 1, 0), RGB(0, 0, 255));
    // Colour to 1-bit: the source's background colour becomes 1 (white), all else 0.
    SetPixel(colour.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(colour.dc, 1, 0, RGB(200, 200, 200));
    // For this direction the colour is read from the source DC. It is set to the left pixel's
    // exact value; the right pixel is lighter but still turns black, because the test is equality
    // and not brightness.
    SetBkColor(colour.dc, RGB(10, 20, 30));
    BitBlt(mono.dc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mono.dc, 1, 0), kBlack);
}

TEST_F(GdiTest, CalcRectUsesTheFontsOwnMetrics) {
    MemoryCanvas c(200, 60);
    LOGFONTW lf{};
    // A negative height asks for the character height, a positive one for the cell height, which
    // includes internal leading.
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.dc, font);
    SIZE one{};
    // The count is in UTF-16 units: two letters, a space and two Chinese characters make 5.
    GetTextExtentPoint32W(c.dc, L"Ab 中文", 5, &one);
    EXPECT_GT(one.cx, 0);
    // Starts empty and away from the origin, so the width has to be taken as right minus left.
    // DT_CALCRECT moves the edges and draws nothing.
    RECT r{10, 10, 10, 10};
    int height = DrawTextW(c.dc, L"Ab 中文", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right - r.left, one.cx);
    EXPECT_EQ(height, one.cy);
    RECT two{0, 0, 100, 0};
    // Without DT_SINGLELINE the line feed breaks the text, which gives twice the height of one
    // line.
    EXPECT_EQ(DrawTextW(c.dc, L"a\nb", -1, &two, DT_CALCRECT), 2 * one.cy);
    // "&&" is one ampersand, "&x" is x, unless DT_NOPREFIX.
    RECT p1{0, 0, 0, 0};
    RECT p2{0, 0, 0, 0};
    DrawTextW(c.dc, L"&&A", -1, &p1, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(c.dc, L"&A", -1, &p2, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(p1.right, p2.right);
    SelectObject(c.dc, old);
    DeleteObject(font);
}

TEST_F(GdiTest, ClippingLimitsDrawingAndTheClipBox) {
    MemoryCanvas c(20, 20);
    c.fill(kWhite);
    IntersectClipRect(c.dc, 5, 5, 15, 15);
    // Leaves the square from 5 to 14 with a hole at 8 and 9. The hole makes the region complex,
    // yet the clip box still reports the outer square.
    ExcludeClipRect(c.dc, 8, 8, 10, 10);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{5, 5, 15, 15}));
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 20, 20};
    FillRect(c.dc, &all, red);
    // The clip is lifted before reading, because GetPixel returns CLR_INVALID for a point outside
    // the clip region.
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 4, 4), kWhite);
    EXPECT_EQ(GetPixel(c.dc, 5, 5), kRed);
    EXPECT_EQ(GetPixel(c.dc, 9, 9), kWhite);
    DeleteObject(red);
    // The long side runs along x + y = 10, so (1, 1) is inside, while (9, 9) is outside although
    // the bounding box holds it.
    POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN region = CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(region, 1, 1));
    EXPECT_FALSE(PtInRegion(region, 9, 9));
    DeleteObject(region);
}

TEST_F(GdiTest, SavedPicturesAreWritten) {
    MemoryCanvas c(40, 20);
    c.fill(RGB(240, 240, 200));
    // Keeps the text from painting its own background boxes over the fill.
    SetBkMode(c.dc, TRANSPARENT);
    TextOutW(c.dc, 2, 2, L"中文 ok", 5);
    std::string path = std::string(PNG_DIR) + "/text.png";
    EXPECT_TRUE(winsim::savePng(c.dc, path));
}

}  // namespace
