// Bitmaps from DIB resources: LoadBitmapW, LoadImageW and MFC's system-colour bitmaps; and the
// builder of DIB resources.
#include <win/control_messages.h>
#include <win/dc.h>
#include <win/gdi.h>
#include <win/resource.h>
#include <win/window.h>
#include <winsim/resource_builders.h>
#include <cstring>

namespace {

int stride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// A 32-bit bitmap (1-bit for a 1-bit DIB) from a packed DIB: header, colour table, rows.
HBITMAP fromDib(const BYTE* dib, std::size_t size, COLORREF (*map)(COLORREF)) {
    if (!dib || size < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof(h));
    int bits = h.biBitCount;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        return nullptr;
    }
    int width = h.biWidth;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    std::size_t colours = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : (1u << bits)) : 0;
    std::size_t tableAt = h.biSize;
    std::size_t rowsAt = tableAt + colours * sizeof(RGBQUAD);
    if (rowsAt + static_cast<std::size_t>(stride(width, bits)) * height > size) {
        return nullptr;
    }
    auto colourAt = [&](std::size_t index) {
        RGBQUAD q;
        std::memcpy(&q, dib + tableAt + index * sizeof(RGBQUAD), sizeof(q));
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        int row = h.biHeight > 0 ? height - 1 - y : y;  // positive heights store rows bottom-up
        const BYTE* p = dib + rowsAt + static_cast<std::size_t>(stride(width, bits)) * row;
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            switch (bits) {
                case 1:
                    c = colourAt((p[x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    c = colourAt((p[x / 2] >> (x % 2 ? 0 : 4)) & 15);
                    break;
                case 8:
                    c = colourAt(p[x]);
                    break;
                case 24:
                    c = RGB(p[x * 3 + 2], p[x * 3 + 1], p[x * 3]);
                    break;
                default:
                    c = RGB(p[x * 4 + 2], p[x * 4 + 1], p[x * 4]);
                    break;
            }
            SetPixel(dc, x, y, map ? map(c) : c);
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

HBITMAP loadDib(HINSTANCE module, LPCWSTR name, COLORREF (*map)(COLORREF)) {
    HRSRC found = FindResourceW(module, name, RT_BITMAP);
    if (!found) {
        return nullptr;
    }
    return fromDib(static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
                   SizeofResource(module, found), map);
}

// MFC's system-colour bitmaps: the four classic greys become the button colours.
COLORREF sysColourFor(COLORREF c) {
    switch (c) {
        case RGB(0, 0, 0):
            return GetSysColor(COLOR_BTNTEXT);
        case RGB(128, 128, 128):
            return GetSysColor(COLOR_BTNSHADOW);
        case RGB(192, 192, 192):
            return GetSysColor(COLOR_BTNFACE);
        case RGB(255, 255, 255):
            return GetSysColor(COLOR_BTNHIGHLIGHT);
        default:
            return c;
    }
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
    return loadDib(module, name, nullptr);
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int, int, UINT flags) {
    if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE)) {
        return nullptr;  // icons and cursors come through their own loaders; files are not read
    }
    return loadDib(module, name, nullptr);
}

HBITMAP AfxLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL) {
    if (!resource) {
        return nullptr;
    }
    return fromDib(static_cast<const BYTE*>(LockResource(LoadResource(module, resource))),
                   SizeofResource(module, resource), &sysColourFor);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCEW(id));
}

BOOL CBitmap::LoadBitmap(LPCWSTR name) {
    return Attach(::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name));
}

namespace winsim::resources {

std::vector<BYTE> bitmapResource(int width, int height, const std::vector<COLORREF>& pixels) {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    int rowBytes = stride(width, 24);
    h.biSizeImage = static_cast<DWORD>(rowBytes * height);
    std::vector<BYTE> out(sizeof(h) + h.biSizeImage);
    std::memcpy(out.data(), &h, sizeof(h));
    for (int y = 0; y < height; ++y) {
        BYTE* row = out.data() + sizeof(h) + static_cast<std::size_t>(rowBytes) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<std::size_t>(y) * width + x];
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return out;
}

}  // namespace winsim::resources
