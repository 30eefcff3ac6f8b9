/*
 * Wraps one bitmap handle as an image that can be created, attached, drawn on through a DC and
 * saved to a file whose extension picks the format. The bitmap itself lives in the GDI object
 * table, and size and depth are looked up there on each call. GetDC and ReleaseDC share one memory
 * DC through a user count, and giving up the bitmap first unwinds that DC. Save cuts the whole
 * surface into a raster and hands it to the matching writer.
 */
#include <win/image.h>

#include <cwctype>
#include <string>

#include "gdi/gdi_state.h"
#include "gdi/raster_files.h"
#include "kernel/file_entry.h"

namespace ATL {

namespace {

constexpr int kJpegQuality = 90;

enum class FileKind { none, png, jpeg, bmp };

// Takes the extension in any letter case. The name must not be null, which Save checks before
// calling.
FileKind kindOf(LPCWSTR fileName) {
    const std::wstring name = fileName;
    // Searching for separators along with the dot keeps a dot in a folder name from counting: in
    // "a.b\photo" the last match is the backslash, so the result is none, while "shot.PNG" gives
    // png.
    const std::size_t dot = name.find_last_of(L".\\/:");
    if (dot == std::wstring::npos || name[dot] != L'.') {
        return FileKind::none;
    }
    std::wstring ext = name.substr(dot + 1);
    for (wchar_t& c : ext) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    if (ext == L"png") {
        return FileKind::png;
    }
    if (ext == L"jpg" || ext == L"jpeg" || ext == L"jpe" || ext == L"jfif") {
        return FileKind::jpeg;
    }
    if (ext == L"bmp" || ext == L"dib") {
        return FileKind::bmp;
    }
    return FileKind::none;
}

// The pointer is borrowed from the object table and is good only while the bitmap exists. A null
// or unknown handle gives null, which the size getters turn into 0.
const winsim::detail::Surface* surfaceOf(HBITMAP bitmap) {
    const auto* object = winsim::detail::findObject(bitmap);
    return object && object->kind == winsim::detail::ObjectKind::Bitmap ? object->surface.get()
                                                                        : nullptr;
}

}  // namespace

CImage::~CImage() {
    Destroy();
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD /*flags*/) {
    // An image that already holds a bitmap is refused rather than replaced; call Destroy first.
    // The height may be negative, which CreateDIBSection takes as top-down rows.
    if (m_bitmap != nullptr || width <= 0 || height == 0 ||
        (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        return FALSE;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    return m_bitmap != nullptr ? TRUE : FALSE;
}

void CImage::Attach(HBITMAP bitmap, DIBOrientation /*orientation*/) {
    // The previous bitmap is deleted before the new one is taken over. From then on this object
    // deletes the attached bitmap, unless Detach hands it back.
    Destroy();
    m_bitmap = bitmap;
}

HBITMAP CImage::Detach() {
    // Drops every outstanding GetDC use, so DCs handed out earlier become invalid. The bitmap has
    // to leave the DC here because DeleteObject refuses one that is still selected, and Destroy
    // would then fail to free it.
    while (m_dcUsers > 0) {
        ReleaseDC();
    }
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    return bitmap;
}

void CImage::Destroy() {
    if (HBITMAP bitmap = Detach()) {
        DeleteObject(bitmap);
    }
}

int CImage::GetWidth() const {
    const auto* surface = surfaceOf(m_bitmap);
    return surface ? surface->width : 0;
}

int CImage::GetHeight() const {
    const auto* surface = surfaceOf(m_bitmap);
    return surface ? surface->height : 0;
}

int CImage::GetBPP() const {
    const auto* surface = surfaceOf(m_bitmap);
    return surface ? surface->bits : 0;
}

HDC CImage::GetDC() const {
    if (m_bitmap == nullptr) {
        return nullptr;
    }
    // The DC is made on first use and shared after that, so nested callers get the same handle and
    // see each other's drawing state.
    if (m_dc == nullptr) {
        m_dc = CreateCompatibleDC(nullptr);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
    }
    ++m_dcUsers;
    return m_dc;
}

void CImage::ReleaseDC() const {
    // After two GetDC calls, the first release takes the count from 2 to 1 and returns; the second
    // reaches 0 and tears the DC down. A release without a matching GetDC does nothing.
    if (m_dcUsers == 0 || --m_dcUsers > 0) {
        return;
    }
    // The old bitmap goes back in before the DC is deleted, which frees m_bitmap to be deleted or
    // selected elsewhere.
    SelectObject(m_dc, m_oldBitmap);
    DeleteDC(m_dc);
    m_dc = nullptr;
    m_oldBitmap = nullptr;
}

HRESULT CImage::Save(LPCWSTR fileName) const {
    const auto* surface = surfaceOf(m_bitmap);
    if (surface == nullptr || fileName == nullptr) {
        return E_FAIL;
    }
    // The format and the host path are both settled before any pixels are cut, so an unknown
    // extension or an unmapped path fails without touching a file.
    const FileKind kind = kindOf(fileName);
    if (kind == FileKind::none) {
        return E_FAIL;
    }
    const std::optional<std::string> host = win::detail::hostPathFor(fileName);
    if (!host) {
        return E_FAIL;
    }
    const winsim::detail::RasterImage raster =
        winsim::detail::cutRaster(*surface, {0, 0, surface->width, surface->height});
    bool written = false;
    switch (kind) {
        case FileKind::png:
            written = winsim::detail::writePngFile(raster, *host);
            break;
        case FileKind::jpeg:
            written = winsim::detail::writeJpegFile(raster, *host, kJpegQuality);
            break;
        case FileKind::bmp:
            written = winsim::detail::writeBmpFile(raster, *host);
            break;
        case FileKind::none:
            break;
    }
    return written ? S_OK : E_FAIL;
}

}  // namespace ATL
