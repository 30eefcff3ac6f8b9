/*
 * Takes a small strip bitmap into an image list, draws from it, pulls an image out as an icon and
 * puts that icon back in another slot. The single test runs these stages in order on one list and
 * one 4 by 4 target, which is painted white again before each new drawing so that old pixels can't
 * satisfy a check. Its handles and the list are freed at the end, ahead of the fixture's object
 * count.
 */
#include <win/image_list.h>
#include <winsim/png.h>
#include <string>

#include "ui_fixture.h"

namespace {

using IconTest = UiTest;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(90, 90, 90);

// A 4 by 2 picture of two 2-by-2 images: the first blue with a magenta corner, the second grey.
HBITMAP strip() {
    HBITMAP bitmap = CreateBitmap(4, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            SetPixel(dc, x, y, x < 2 ? ((x == 0 && y == 0) ? kMagenta : kBlue) : kGrey);
        }
    }
    // The bitmap is selected out before it is returned, as it can be in only one DC at a time and
    // the caller hands it to the image list.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

TEST_F(IconTest, MaskedImagesDrawTransparentlyAndComeOutAsIcons) {
    CImageList list;
    ASSERT_TRUE(list.Create(2, 2, ILC_COLOR32 | ILC_MASK, 2, 2));
    HBITMAP bitmap = strip();
    CBitmap* image = CBitmap::FromHandle(bitmap);
    // The strip is cut by the list's image width, 4 / 2 = 2 images, and the index of the first is
    // returned. Pixels equal to kMagenta become the transparent part.
    EXPECT_EQ(list.Add(image, kMagenta), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    HBITMAP target = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 4, 4};
    FillRect(dc, &all, white);
    // Image 0 starts at (1, 1), so its masked corner falls there and its blue neighbour on (2, 1).
    list.Draw(CDC::FromHandle(dc), 0, {1, 1}, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255)) << "the masked corner shows the background";
    EXPECT_EQ(GetPixel(dc, 2, 1), kBlue);
    HICON icon = list.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    FillRect(dc, &all, white);
    // Each icon pixel becomes a 2 by 2 block, so (3, 3) is reached only if the icon is stretched.
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 3, 3), kGrey) << "stretched to the size asked for";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    // GetIconInfo makes new bitmaps that belong to the caller; destroying the icon does not free
    // them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(list.Replace(0, icon), 0);
    FillRect(dc, &all, white);
    list.Draw(CDC::FromHandle(dc), 0, {0, 0}, ILD_TRANSPARENT);
    // This corner was transparent in the old image 0, so grey here shows that the mask was
    // replaced along with the colours.
    EXPECT_EQ(GetPixel(dc, 0, 0), kGrey);
    DestroyIcon(icon);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    DeleteObject(white);
    DeleteObject(bitmap);
    list.DeleteImageList();
}

}  // namespace
