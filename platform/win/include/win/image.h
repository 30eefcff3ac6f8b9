// ATL's image class: a device-independent bitmap with its own memory DC, saved to a file in the
// format its extension names.
#pragma once

#include <win/com.h>
#include <win/gdi.h>
#include <win/types.h>

namespace ATL {

class CImage {
  public:
    // The row order of a bitmap taken over with Attach. Kept for the call's shape: every
    // bitmap here reads top-down through its DC.
    enum DIBOrientation { DIBOR_DEFAULT, DIBOR_BOTTOMUP, DIBOR_TOPDOWN };

    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // A new DIB section of width x height; a negative height gives top-down rows. FALSE when
    // the image already holds a bitmap, for a size below 1 or a depth other than 24 or 32.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    // Takes over the bitmap (the image deletes it); an image already held is destroyed first.
    void Attach(HBITMAP bitmap, DIBOrientation orientation = DIBOR_DEFAULT);
    // Gives the bitmap back to the caller.
    HBITMAP Detach();
    void Destroy();

    bool IsNull() const { return m_bitmap == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBPP() const;
    operator HBITMAP() const { return m_bitmap; }  // NOLINT: implicit as in ATL

    // A memory DC with the bitmap selected: the same one until every GetDC is matched by a
    // ReleaseDC. Null for an empty image.
    HDC GetDC() const;
    void ReleaseDC() const;

    // Writes the image to the file, the format chosen by the extension without regard to case:
    // ".png", ".jpg"/".jpeg"/".jpe"/".jfif" or ".bmp"/".dib". S_OK; E_FAIL for an empty image,
    // another extension or a file that cannot be written.
    HRESULT Save(LPCWSTR fileName) const;

  private:
    HBITMAP m_bitmap = nullptr;
    mutable HDC m_dc = nullptr;
    mutable HGDIOBJ m_oldBitmap = nullptr;
    mutable int m_dcUsers = 0;
};

}  // namespace ATL

using ATL::CImage;
