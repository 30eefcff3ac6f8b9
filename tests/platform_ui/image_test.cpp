// The image class: its bitmap and DC, and its files in each format, read back by their own
// decoders.
#include <win/files.h>
#include <win/image.h>

#include <gtest/gtest.h>
#include <picture_files.h>
#include <temp_drive.h>
#include <winsim/files.h>
#include <winsim/png.h>

#include <fstream>
#include <iterator>

#include "ui_fixture.h"

namespace {

// Adds a drive of its own to each test. m_drive.path gives the name passed to CImage and the Win32
// calls, and m_drive.host gives the path under which std::ifstream and the decoders open the same
// file.
class ImageTest : public UiTest {
  protected:
    TempDrive m_drive;

    // A 40 x 30 picture: white, a red band across the top third, a blue square near the
    // lower right.
    static void paint(CImage& image) {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only paint, not
        // the test that called it.
        ASSERT_TRUE(image.Create(40, 30, 32));
        HDC dc = image.GetDC();
        RECT all{0, 0, 40, 30};
        RECT band{0, 0, 40, 10};
        RECT square{28, 18, 36, 26};
        // Later shapes cover earlier ones, so the white background has to come first.
        for (auto [rect, colour] :
             {std::pair{all, RGB(255, 255, 255)}, std::pair{band, RGB(255, 0, 0)},
              std::pair{square, RGB(0, 0, 255)}}) {
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        // Balances the GetDC above. The image counts these calls, and an extra one would keep its
        // DC alive.
        image.ReleaseDC();
    }
};

TEST_F(ImageTest, SavesEachFormatByItsExtension) {
    CImage image;
    paint(image);
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 30);
    EXPECT_EQ(image.GetBPP(), 32);
    using Reader = std::optional<testsupport::Picture> (*)(const std::filesystem::path&);
    struct Case {
        const wchar_t* name;
        Reader read;
        int tolerance;  // JPEG is lossy
    };
    // The mixed-case names check that the extension is matched without regard to case.
    const Case cases[] = {
        {L"a.png", testsupport::readPng, 0},   {L"a.PNG", testsupport::readPng, 0},
        {L"a.jpg", testsupport::readJpeg, 24}, {L"a.Jpeg", testsupport::readJpeg, 24},
        {L"a.bmp", testsupport::readBmp, 0},
    };
    for (const Case& c : cases) {
        // Adds the file name to any failure inside the loop, which would otherwise not tell which
        // format it came from.
        SCOPED_TRACE(testing::Message() << c.name);
        ASSERT_EQ(image.Save(m_drive.path(c.name).c_str()), S_OK);
        const auto picture = c.read(m_drive.host(c.name));
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 40);
        EXPECT_EQ(picture->height, 30);
        // Compares two 0xRRGGBB values channel by channel. With a tolerance of 24, 0xF0 against
        // 0xFF differs by 15 and passes, while 0xE0 differs by 31 and fails.
        auto near = [&](std::uint32_t got, std::uint32_t want) {
            for (int shift : {0, 8, 16}) {
                // The casts to int come before the subtraction, since an unsigned difference below
                // zero would wrap to a huge number.
                if (std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)) >
                    c.tolerance) {
                    return false;
                }
            }
            return true;
        };
        // Row 4 lies in the red band (rows 0 to 9), (5, 20) on plain white, and (31, 21) in the
        // blue square, which covers columns 28 to 35 and rows 18 to 25.
        EXPECT_TRUE(near(picture->at(20, 4), 0xFF0000));
        EXPECT_TRUE(near(picture->at(5, 20), 0xFFFFFF));
        EXPECT_TRUE(near(picture->at(31, 21), 0x0000FF));  // lower rows stay at the bottom
    }
    EXPECT_TRUE(winsim::savePng(image.GetDC(), std::string(PNG_DIR) + "/image_painted.png"));
    image.ReleaseDC();
}

TEST_F(ImageTest, RefusesWhatItCannotWrite) {
    CImage empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.GetDC(), nullptr);
    EXPECT_EQ(empty.Save(m_drive.path(L"empty.png").c_str()), E_FAIL);

    CImage image;
    paint(image);
    EXPECT_FALSE(image.Create(4, 4, 32));  // already holds a bitmap
    // The extension picks the format, so an unknown one and a missing one both fail. The third
    // name has a good extension but a folder that does not exist.
    EXPECT_EQ(image.Save(m_drive.path(L"a.gif").c_str()), E_FAIL);
    EXPECT_EQ(image.Save(m_drive.path(L"noext").c_str()), E_FAIL);
    EXPECT_EQ(image.Save(m_drive.path(L"missing\\a.png").c_str()), E_FAIL);
    // A refused save must not leave an empty file behind, nor an open handle.
    EXPECT_FALSE(m_drive.exists(L"a.gif"));
    EXPECT_FALSE(m_drive.exists(L"noext"));
    EXPECT_EQ(winsim::files::openFileHandles(), 0);

    CImage odd;
    // A zero width and a depth of 8 bits are both refused, and the object stays null after each
    // failure.
    EXPECT_FALSE(odd.Create(0, 10, 32));
    EXPECT_FALSE(odd.Create(10, 10, 8));
    EXPECT_TRUE(odd.IsNull());
}

TEST_F(ImageTest, SharesOneDcAndTakesOverBitmaps) {
    CImage image;
    paint(image);
    HDC first = image.GetDC();
    // A second GetDC returns the same handle and adds to a count. The first ReleaseDC therefore
    // leaves one DC alive, and the second brings the number to 0.
    EXPECT_EQ(image.GetDC(), first);
    image.ReleaseDC();
    EXPECT_EQ(winsim::gdiCounts().dcs, 1);
    image.ReleaseDC();
    EXPECT_EQ(winsim::gdiCounts().dcs, 0);

    // Attach destroys what was held and owns the new bitmap; Detach hands it back.
    HBITMAP other = CreateBitmap(8, 6, 1, 32, nullptr);
    image.Attach(other);
    // One bitmap, not two: the 40 by 30 picture from paint went when the new one was attached.
    EXPECT_EQ(winsim::gdiCounts().bitmaps, 1);
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(static_cast<HBITMAP>(image), other);
    EXPECT_EQ(image.Detach(), other);
    EXPECT_TRUE(image.IsNull());
    // After Detach the image no longer owns the bitmap, so the test has to delete it.
    DeleteObject(other);
}

TEST_F(ImageTest, FileHandlesWriteAndRefuse) {
    HANDLE file = CreateFileW(m_drive.path(L"out.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    EXPECT_EQ(written, 3u);
    EXPECT_TRUE(CloseHandle(file));
    // Closing the same handle again fails. The error code is read straight after, before another
    // call can change it.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    std::ifstream in(m_drive.host(L"out.bin"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abc");

    m_drive.makeFolder(L"folder");
    // One name is taken by a folder and the other lies in a folder that does not exist; neither
    // attempt may leave a handle open.
    for (const wchar_t* refused : {L"folder", L"missing\\out.bin"}) {
        EXPECT_EQ(CreateFileW(m_drive.path(refused).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr),
                  INVALID_HANDLE_VALUE);
    }
    EXPECT_EQ(winsim::files::openFileHandles(), 0);
}

}  // namespace
