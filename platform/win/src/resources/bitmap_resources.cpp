// Bitmaps, icons and cursors from DIB resources: LoadBitmapW, LoadImageW, LoadIconW, MFC's
// system-colour bitmaps; and the builders of those resources.
#include <win/control_messages.h>
#include <win/dc.h>
#include <win/gdi.h>
#include <win/icon.h>
#include <win/input.h>
#include <win/resource.h>
#include <win/window.h>
#include <winsim/resource_builders.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int stride(int width, int bits) {
    // Bytes in one DIB row, rounded up to a multiple of four. Ten pixels at 24 bits are 240 bits:
    // (240 + 31) / 32 = 8 words, so 32 bytes for 30 bytes of colour.
    return ((width * bits + 31) / 32) * 4;
}

// A 32-bit bitmap (1-bit for a 1-bit DIB) from a packed DIB: header, colour table, rows.
HBITMAP fromDib(const BYTE* dib, std::size_t size, COLORREF (*map)(COLORREF),
                HBITMAP* iconMask = nullptr) {
    if (!dib || size < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    BITMAPINFOHEADER h;
    // Copied out because resource bytes need not be aligned for the structure.
    std::memcpy(&h, dib, sizeof(h));
    // An icon's DIB is twice as tall as the icon: the colour rows, then a 1-bit AND mask.
    if (iconMask) {
        // A stored height of 64 means 32 rows of colour and 32 of mask. Everything below works
        // with the halved value.
        h.biHeight /= 2;
    }
    int bits = h.biBitCount;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        return nullptr;
    }
    int width = h.biWidth;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Zero in biClrUsed stands for a full table, such as 256 entries at 8 bits. Depths above 8
    // bits are read as having no table, so their rows follow the header directly.
    std::size_t colours = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : (1u << bits)) : 0;
    std::size_t tableAt = h.biSize;
    std::size_t rowsAt = tableAt + colours * sizeof(RGBQUAD);
    std::size_t maskAt = rowsAt + static_cast<std::size_t>(stride(width, bits)) * height;
    std::size_t needed =
        maskAt + (iconMask ? static_cast<std::size_t>(stride(width, 1)) * height : 0);
    // Checked before any GDI object exists, so refusing has nothing to release. A 16x16 icon at 24
    // bits needs 40 for the header, 48 * 16 = 768 for colour and 4 * 16 = 64 for the mask, 872
    // bytes in all.
    if (needed > size) {
        return nullptr;
    }
    auto colourAt = [&](std::size_t index) {
        RGBQUAD q;
        // Table entries are four bytes in the order blue, green, red, reserved, and are copied for
        // the same alignment reason as the header.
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
                    // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
                    c = colourAt((p[x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    // Two pixels share a byte, with the even x in the high half.
                    c = colourAt((p[x / 2] >> (x % 2 ? 0 : 4)) & 15);
                    break;
                case 8:
                    c = colourAt(p[x]);
                    break;
                case 24:
                    // DIB pixels are stored blue first, so the indexes run backwards to fill
                    // RGB().
                    c = RGB(p[x * 3 + 2], p[x * 3 + 1], p[x * 3]);
                    break;
                default:
                    // The fourth byte of a 32-bit pixel is not read, so any alpha in it is
                    // dropped.
                    c = RGB(p[x * 4 + 2], p[x * 4 + 1], p[x * 4]);
                    break;
            }
            // The map sees the decoded colour, so it works alike for palette and direct-colour
            // DIBs.
            SetPixel(dc, x, y, map ? map(c) : c);
        }
    }
    // The bitmap has to be out of the DC before it is handed on, since GDI lets a bitmap be
    // selected into only one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    // A mask is made only once the colour part has succeeded; every earlier null return leaves
    // `*iconMask` as the caller set it.
    if (iconMask) {
        *iconMask = CreateBitmap(width, height, 1, 1, nullptr);
        HDC maskDc = CreateCompatibleDC(nullptr);
        HGDIOBJ oldMask = SelectObject(maskDc, *iconMask);
        for (int y = 0; y < height; ++y) {
            const BYTE* p =
                dib + maskAt + static_cast<std::size_t>(stride(width, 1)) * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                // A set bit in the AND mask keeps the background, so it becomes white in the mask
                // bitmap and opaque pixels become black.
                bool transparent = (p[x / 8] >> (7 - x % 8)) & 1;
                SetPixel(maskDc, x, y, transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
            }
        }
        SelectObject(maskDc, oldMask);
        DeleteDC(maskDc);
    }
    return bitmap;
}

// Group entries: 14 bytes each after a 6-byte header; the id is the entry's last WORD.
struct GroupEntry {
    int width;
    int height;
    WORD id;
};

std::vector<GroupEntry> groupEntries(const BYTE* data, std::size_t size, bool cursor) {
    std::vector<GroupEntry> out;
    if (!data || size < 6) {
        return out;
    }
    int count = data[4] | (data[5] << 8);
    // Stops at the last entry that fits whole: a count of 3 in 34 bytes yields two entries, as 6 +
    // 2 * 14 = 34.
    for (int i = 0; i < count && 6 + (i + 1) * 14 <= static_cast<int>(size); ++i) {
        const BYTE* e = data + 6 + i * 14;
        // Icon sizes are single bytes in which 0 means 256. Cursor sizes are WORDs, and the cursor
        // height counts the mask too, so it is halved: 32 by 64 is a 32x32 cursor.
        int w = cursor ? (e[0] | (e[1] << 8)) : (e[0] ? e[0] : 256);
        int h = cursor ? (e[2] | (e[3] << 8)) / 2 : (e[1] ? e[1] : 256);
        out.push_back({w, h, static_cast<WORD>(e[12] | (e[13] << 8))});
    }
    return out;
}

// Loading takes two lookups: the group resource lists the sizes on offer, and the id of the chosen
// entry names the image resource in the same module.
HICON loadIcon(HINSTANCE module, LPCWSTR name, bool cursor, int cx, int cy) {
    HRSRC group = FindResourceW(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    if (!group) {
        return nullptr;
    }
    auto entries = groupEntries(static_cast<const BYTE*>(LockResource(LoadResource(module, group))),
                                SizeofResource(module, group), cursor);
    if (entries.empty()) {
        return nullptr;
    }
    // A zero size asks for the system's icon or cursor size, each axis on its own.
    int wantX = cx ? cx : GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    int wantY = cy ? cy : GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    // The entry nearest the size asked for.
    auto best = std::min_element(entries.begin(), entries.end(),
                                 [&](const GroupEntry& a, const GroupEntry& b) {
                                     // Nearness is the width difference plus the height
                                     // difference. With 32x32 wanted, 16x16 and 48x48 both score
                                     // 32, and min_element keeps whichever is listed first.
                                     return std::abs(a.width - wantX) + std::abs(a.height - wantY) <
                                            std::abs(b.width - wantX) + std::abs(b.height - wantY);
                                 });
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(best->id), cursor ? RT_CURSOR : RT_ICON);
    if (!image) {
        return nullptr;
    }
    auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
    std::size_t size = SizeofResource(module, image);
    DWORD hotX = 0;
    DWORD hotY = 0;
    // A cursor image begins with its hot spot as two WORDs, before the DIB. They must be stepped
    // over, or fromDib would take them for the start of the header.
    if (cursor && size >= 4) {
        hotX = bytes[0] | (bytes[1] << 8);
        hotY = bytes[2] | (bytes[3] << 8);
        bytes += 4;
        size -= 4;
    }
    HBITMAP mask = nullptr;
    // Passing `&mask` is what tells fromDib to treat the height as doubled and to read the mask
    // rows.
    HBITMAP color = fromDib(bytes, size, nullptr, &mask);
    if (!color) {
        return nullptr;
    }
    ICONINFO info{cursor ? FALSE : TRUE, hotX, hotY, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of both bitmaps, so these two are still ours to
    // delete, whether or not it succeeded.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

HBITMAP loadDib(HINSTANCE module, LPCWSTR name, COLORREF (*map)(COLORREF)) {
    HRSRC found = FindResourceW(module, name, RT_BITMAP);
    if (!found) {
        return nullptr;
    }
    // No mask pointer is passed, so the header's height is taken as it stands.
    return fromDib(static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
                   SizeofResource(module, found), map);
}

// MFC's system-colour bitmaps: the four classic greys become the button colours.
COLORREF sysColourFor(COLORREF c) {
    // Only exact matches are replaced; a grey one step off, such as RGB(127, 127, 127), passes
    // through unchanged.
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

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (flags & LR_LOADFROMFILE) {
        return nullptr;  // files are not read here
    }
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        // Only icons and cursors use cx and cy; a bitmap comes back at its stored size.
        return loadIcon(module, name, type == IMAGE_CURSOR, cx, cy);
    }
    return type == IMAGE_BITMAP ? loadDib(module, name, nullptr) : nullptr;
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
    // Zero sizes make loadIcon choose by the system icon metrics.
    return loadIcon(module, name, false, 0, 0);
}

HBITMAP AfxLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL) {
    if (!resource) {
        return nullptr;
    }
    // The caller has already found the resource, so there is no lookup here, only decoding with
    // the colour map.
    return fromDib(static_cast<const BYTE*>(LockResource(LoadResource(module, resource))),
                   SizeofResource(module, resource), &sysColourFor);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCEW(id));
}

BOOL CBitmap::LoadBitmap(LPCWSTR name) {
    // The module is chosen first, so a bitmap missing from the resource module is still found in
    // the main one.
    return Attach(::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name));
}

namespace winsim::resources {

// `pixels` runs row by row from the top and must hold width * height colours. The result is a
// packed DIB that fromDib can read back: 10x2 pixels give 40 + 2 * 32 = 104 bytes.
std::vector<BYTE> bitmapResource(int width, int height, const std::vector<COLORREF>& pixels) {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    int rowBytes = stride(width, 24);
    h.biSizeImage = static_cast<DWORD>(rowBytes * height);
    std::vector<BYTE> out(sizeof(h) + h.biSizeImage);
    std::memcpy(out.data(), &h, sizeof(h));
    for (int y = 0; y < height; ++y) {
        // The positive height in the header means bottom-up rows, so the top row is written last.
        // Padding bytes keep the zeros the vector started with.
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

std::vector<BYTE> iconImageResource(int width, int height, const std::vector<COLORREF>& pixels,
                                    const std::vector<bool>& transparent) {
    // The colour part is an ordinary bitmap resource; what makes it an icon image is the doubled
    // height and the mask added after the rows. `transparent` needs one flag per pixel, in the
    // same order as `pixels`.
    std::vector<BYTE> dib = bitmapResource(width, height, pixels);
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof(h));
    h.biHeight = height * 2;
    std::memcpy(dib.data(), &h, sizeof(h));
    int maskStride = stride(width, 1);
    std::size_t maskAt = dib.size();
    // The added bytes are zero, which means opaque, so only transparent pixels need a write below.
    dib.resize(dib.size() + static_cast<std::size_t>(maskStride) * height);
    for (int y = 0; y < height; ++y) {
        BYTE* row = dib.data() + maskAt + static_cast<std::size_t>(maskStride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (transparent[static_cast<std::size_t>(y) * width + x]) {
                // Highest bit first, as fromDib reads it: x = 3 sets 0x10 in byte 0.
                row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    return dib;
}

std::vector<BYTE> groupIconResource(const std::vector<IconEntry>& entries) {
    // The header is three little-endian WORDs: reserved 0, type 1 for icons, and the entry count.
    std::vector<BYTE> out{
        0, 0, 1, 0, static_cast<BYTE>(entries.size()), static_cast<BYTE>(entries.size() >> 8)};
    for (const auto& e : entries) {
        // A width or height of 256 is cut to 0, which groupEntries turns back into 256. The 24 is
        // the bit depth iconImageResource writes, and the id goes last, low byte first, where
        // groupEntries looks for it.
        BYTE entry[14] = {static_cast<BYTE>(e.width & 0xff),
                          static_cast<BYTE>(e.height & 0xff),
                          0,
                          0,
                          1,
                          0,
                          24,
                          0,
                          0,
                          0,
                          0,
                          0,
                          static_cast<BYTE>(e.id & 0xff),
                          static_cast<BYTE>(e.id >> 8)};
        out.insert(out.end(), entry, entry + 14);
    }
    return out;
}

}  // namespace winsim::resources
