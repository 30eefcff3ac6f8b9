// The GDI object table: stock objects, creation, selection, deletion and description.
#include <win/window.h>
#include <winsim/gdi.h>
#include <algorithm>
#include <cstring>
#include <map>

#include "gdi/gdi_state.h"

namespace winsim::detail {

namespace {

// One table holds every kind of GDI object. The stock map only remembers which handle was given to
// each stock index; the objects themselves sit in live, marked with their stock flag.
struct Objects {
    std::map<HGDIOBJ, GdiObject> live;
    std::uintptr_t next = 0x30000;
    std::map<int, HGDIOBJ> stock;
};

Objects& objects() {
    static Objects o;
    return o;
}

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
// stays terminated even when it is cut.
LOGFONTW stockFont(LONG height, LONG weight, const wchar_t* face, BYTE pitch) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = pitch;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Builds the object without registering it. stockObject sets the stock flag and adds it to the
// table.
GdiObject makeStock(int index) {
    GdiObject o{ObjectKind::Brush};
    auto brush = [&](UINT style, COLORREF c) {
        o.kind = ObjectKind::Brush;
        o.brush = {style, c, 0};
    };
    auto pen = [&](UINT style, COLORREF c) {
        o.kind = ObjectKind::Pen;
        // The pen width is a POINT whose x holds the width; y is left at 0, as CreatePen also
        // does.
        o.pen = {style, {1, 0}, c};
    };
    switch (index) {
        case WHITE_BRUSH:
            brush(BS_SOLID, RGB(255, 255, 255));
            break;
        case LTGRAY_BRUSH:
            brush(BS_SOLID, RGB(192, 192, 192));
            break;
        case GRAY_BRUSH:
            brush(BS_SOLID, RGB(128, 128, 128));
            break;
        case DKGRAY_BRUSH:
            brush(BS_SOLID, RGB(64, 64, 64));
            break;
        case BLACK_BRUSH:
            brush(BS_SOLID, RGB(0, 0, 0));
            break;
        case NULL_BRUSH:
            brush(BS_NULL, 0);
            break;
        case DC_BRUSH:
            brush(BS_SOLID, RGB(255, 255, 255));
            break;
        case WHITE_PEN:
            pen(PS_SOLID, RGB(255, 255, 255));
            break;
        case BLACK_PEN:
            pen(PS_SOLID, RGB(0, 0, 0));
            break;
        case NULL_PEN:
            pen(PS_NULL, 0);
            break;
        case DC_PEN:
            pen(PS_SOLID, RGB(0, 0, 0));
            break;
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            o.kind = ObjectKind::Font;
            // Negative heights ask for a character height rather than a cell height, the usual
            // LOGFONT convention.
            o.font = stockFont(-16, FW_BOLD, L"WenQuanYi Micro Hei", VARIABLE_PITCH);
            break;
        case DEFAULT_GUI_FONT:
        case ANSI_VAR_FONT:
            o.kind = ObjectKind::Font;
            o.font = stockFont(-12, FW_NORMAL, L"WenQuanYi Micro Hei", VARIABLE_PITCH);
            break;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            o.kind = ObjectKind::Font;
            o.font = stockFont(-12, FW_NORMAL, L"WenQuanYi Micro Hei Mono", FIXED_PITCH);
            break;
        case DEFAULT_PALETTE:
            o.kind = ObjectKind::Palette;
            break;
        case -1:  // the 1-by-1 monochrome bitmap every memory DC starts with
            o.kind = ObjectKind::Bitmap;
            o.surface = std::make_shared<Surface>(1, 1, 1);
            break;
        default:
            o.kind = ObjectKind::Palette;
            return o;
    }
    return o;
}

}  // namespace

// The pointer refers to the stored object, so changes through it are lasting. It survives
// additions to the map but not the deletion of this object.
GdiObject* findObject(HGDIOBJ handle) {
    auto& live = objects().live;
    auto it = live.find(handle);
    return it == live.end() ? nullptr : &it->second;
}

HGDIOBJ addObject(GdiObject object) {
    auto handle = reinterpret_cast<HGDIOBJ>(objects().next);
    // Handles rise by 8 from 0x30000 and the counter never goes back, not even in resetGdiObjects.
    // A stale handle therefore fails the lookup instead of naming a newer object.
    objects().next += 8;
    objects().live.emplace(handle, std::move(object));
    return handle;
}

// Stock objects are made on first request and then reused, so asking twice for the same index
// gives the same handle.
HGDIOBJ stockObject(int index) {
    auto& stock = objects().stock;
    auto it = stock.find(index);
    if (it != stock.end()) {
        return it->second;
    }
    // Index 9 is a gap in the stock numbering. The value -1 is let through as the key for the
    // starting bitmap of memory DCs.
    if (index != -1 && (index < 0 || index > DC_PEN || index == 9)) {
        return nullptr;
    }
    GdiObject o = makeStock(index);
    o.stock = true;
    HGDIOBJ handle = addObject(std::move(o));
    stock.emplace(index, handle);
    return handle;
}

void resetGdiObjects() {
    auto& o = objects();
    for (auto it = o.live.begin(); it != o.live.end();) {
        // Stock objects stay because the stock map still holds their handles; erasing them would
        // make stockObject return handles with nothing behind them. The iterator comes from erase
        // itself, as the erased one is no longer usable.
        it = it->second.stock ? std::next(it) : o.live.erase(it);
    }
}

}  // namespace winsim::detail

using namespace winsim::detail;

HGDIOBJ GetStockObject(int index) {
    return stockObject(index);
}

DWORD GetObjectType(HGDIOBJ object) {
    // DCs are kept outside this table, so they are looked up first. For the rest, the numeric
    // value of ObjectKind is what callers receive, so renumbering that enum would change this
    // result.
    if (auto* dc = findDc(static_cast<HDC>(object))) {
        return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    auto* o = findObject(object);
    return o ? static_cast<DWORD>(o->kind) : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // A negative style turns into a very large unsigned number here, which the range check in
    // CreatePenIndirect rejects.
    LOGPEN pen{static_cast<UINT>(style), {width, 0}, color};
    return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen || pen->lopnStyle > PS_INSIDEFRAME) {
        return nullptr;
    }
    GdiObject o{ObjectKind::Pen};
    o.pen = *pen;
    return static_cast<HPEN>(addObject(std::move(o)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) {
        return nullptr;
    }
    GdiObject o{ObjectKind::Brush};
    o.brush = *brush;
    if (brush->lbStyle == BS_PATTERN) {
        // For a pattern brush, lbHatch carries a bitmap handle instead of a hatch number;
        // CreatePatternBrush packs it that way. A handle that is not a bitmap fails the whole
        // creation.
        auto* bitmap = findObject(reinterpret_cast<HGDIOBJ>(brush->lbHatch));
        if (!bitmap || bitmap->kind != ObjectKind::Bitmap) {
            return nullptr;
        }
        // The brush keeps its own copy: the bitmap may be deleted while the brush lives.
        o.pattern = std::make_shared<Surface>(*bitmap->surface);
    }
    return static_cast<HBRUSH>(addObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH b{BS_SOLID, color, 0};
    return CreateBrushIndirect(&b);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    // Only the hatch numbers from HS_HORIZONTAL to HS_DIAGCROSS are accepted, checked here because
    // CreateBrushIndirect does not look at them.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    LOGBRUSH b{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    LOGBRUSH b{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    return CreateBrushIndirect(&b);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        return nullptr;
    }
    GdiObject o{ObjectKind::Font};
    o.font = *font;
    // The caller's array may be full with no terminator, so the last character is forced to zero
    // on the stored copy.
    o.font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(addObject(std::move(o)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW lf{height,
                width,
                escapement,
                orientation,
                weight,
                static_cast<BYTE>(italic),
                static_cast<BYTE>(underline),
                static_cast<BYTE>(strikeOut),
                static_cast<BYTE>(charSet),
                static_cast<BYTE>(outPrecision),
                static_cast<BYTE>(clipPrecision),
                static_cast<BYTE>(quality),
                static_cast<BYTE>(pitchAndFamily),
                {}};
    // The name was zero-filled by the initializer, so a null face leaves it empty and a long one
    // is cut with its terminator intact.
    if (face) {
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }
    return CreateFontIndirectW(&lf);
}

namespace {

HBITMAP addBitmap(std::shared_ptr<Surface> surface) {
    GdiObject o{ObjectKind::Bitmap};
    o.surface = std::move(surface);
    return static_cast<HBITMAP>(addObject(std::move(o)));
}

// Bytes in one packed row, rounded up to the alignment: 2 for bitmap bits and 4 for DIB sizes. Ten
// one-bit pixels need (10 + 7) / 8 = 2 bytes, which stay 2 at alignment 2 and become 4 at
// alignment 4.
int rowBytes(int width, int bits, int align) {
    int bytes = (width * bits + 7) / 8;
    return (bytes + align - 1) / align * align;
}

// Packed rows in, one pixel per element out (and back).
void unpack(Surface& s, const BYTE* bits, int align) {
    int stride = rowBytes(s.width, s.bits, align);
    for (int y = 0; y < s.height; ++y) {
        const BYTE* row = bits + std::size_t(y) * stride;
        for (int x = 0; x < s.width; ++x) {
            if (s.bits == 1) {
                // The leftmost pixel is the highest bit. For x = 10 this reads byte 1 and shifts
                // by 7 - 2 = 5.
                s.at(x, y) = (row[x / 8] >> (7 - x % 8)) & 1;
            } else {
                std::uint32_t p;
                // memcpy avoids assuming that the caller's buffer is aligned for 32-bit reads. The
                // top byte is then dropped, so stored pixels hold colour only and can be compared
                // directly.
                std::memcpy(&p, row + x * 4, 4);
                s.at(x, y) = p & 0xffffff;
            }
        }
    }
}

void pack(const Surface& s, BYTE* bits, int align) {
    int stride = rowBytes(s.width, s.bits, align);
    // Clearing first gives the padding a fixed value and is required by the OR below, which can
    // only set bits.
    std::memset(bits, 0, std::size_t(stride) * s.height);
    for (int y = 0; y < s.height; ++y) {
        BYTE* row = bits + std::size_t(y) * stride;
        for (int x = 0; x < s.width; ++x) {
            if (s.bits == 1) {
                row[x / 8] |= static_cast<BYTE>((s.at(x, y) & 1) << (7 - x % 8));
            } else {
                std::uint32_t p = s.at(x, y);
                std::memcpy(row + x * 4, &p, 4);
            }
        }
    }
}

}  // namespace

// Accepts one plane at 1 or 32 bits per pixel, the two layouts that pack and unpack handle.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        // An empty size yields the shared 1-by-1 stock bitmap, so the caller gets a valid handle,
        // and deleting it has no effect.
        return static_cast<HBITMAP>(stockObject(-1));
    }
    auto s = std::make_shared<Surface>(width, height, static_cast<int>(bitsPerPixel));
    if (bits) {
        unpack(*s, static_cast<const BYTE*>(bits), 2);
    }
    return addBitmap(std::move(s));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    auto* record = findDc(dc);
    if (!record || width < 0 || height < 0) {
        return nullptr;
    }
    int bits = 32;
    // A memory DC passes on the depth of the bitmap selected into it. One that still has its
    // starting monochrome bitmap therefore gives a one-bit result; other DCs give 32.
    if (record->kind == DcKind::Memory) {
        if (auto* s = target(*record)) {
            bits = s->bits;
        }
    }
    return CreateBitmap(width, height, 1, static_cast<UINT>(bits), nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    // The width must be positive and the height nonzero. On failure the caller's bits pointer is
    // cleared as well, so it does not keep an old value.
    if (!info || info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0 ||
        (info->bmiHeader.biBitCount != 32 && info->bmiHeader.biBitCount != 24)) {
        if (bits) {
            *bits = nullptr;
        }
        return nullptr;
    }
    int height = info->bmiHeader.biHeight;
    // The sign of the height only chooses the row order: -20 makes 20 rows stored top-down, while
    // 20 makes the same size stored bottom-up.
    auto s = std::make_shared<Surface>(info->bmiHeader.biWidth, height < 0 ? -height : height, 32);
    s->bottomUp = height > 0;
    // The caller gets the surface's own storage, so writes through it change the bitmap at once.
    // The pointer ends with the bitmap and depends on the pixel vector never being resized.
    if (bits) {
        *bits = s->pixels.data();
    }
    return addBitmap(std::move(s));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    auto* o = findObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap || !bits) {
        return 0;
    }
    const auto& s = *o->surface;
    // Size of the whole bitmap in packed form: 10 by 3 one-bit pixels take 2 bytes a row, 6 in
    // total. The full image is packed first and then cut to the requested size, so a request may
    // end in the middle of a row.
    LONG total = rowBytes(s.width, s.bits, 2) * s.height;
    std::vector<BYTE> all(static_cast<std::size_t>(total));
    pack(s, all.data(), 2);
    LONG n = std::min(size, total);
    std::memcpy(bits, all.data(), static_cast<std::size_t>(n));
    return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    auto* o = findObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap || !bits) {
        return 0;
    }
    auto& s = *o->surface;
    LONG total = rowBytes(s.width, s.bits, 2) * s.height;
    std::vector<BYTE> all(static_cast<std::size_t>(total));
    // The current pixels are packed first so that a short buffer replaces only the leading bytes.
    // After the overlay everything is unpacked again, and the pixels beyond the input come back
    // unchanged.
    pack(s, all.data(), 2);
    LONG n = std::min(static_cast<LONG>(size), total);
    std::memcpy(all.data(), bits, static_cast<std::size_t>(n));
    unpack(s, all.data(), 2);
    return n;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    auto* o = findObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap || !info) {
        return 0;
    }
    const auto& s = *o->surface;
    auto& h = info->bmiHeader;
    // A null buffer makes this a query: the header is filled with the bitmap's size and depth, and
    // no pixels are copied.
    if (!bits) {
        h.biWidth = s.width;
        h.biHeight = s.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(s.bits);
        h.biCompression = BI_RGB;
        // DIB rows are aligned to 4 bytes, unlike the 2 used for bitmap bits.
        h.biSizeImage = static_cast<DWORD>(rowBytes(s.width, s.bits, 4) * s.height);
        return static_cast<int>(s.height);
    }
    // Pixels are delivered only as 32-bit values; any other requested depth returns 0 lines.
    if (h.biBitCount != 32) {
        return 0;
    }
    bool topDown = h.biHeight < 0;
    auto* out = static_cast<std::uint32_t*>(bits);
    int copied = 0;
    for (UINT line = start; line < start + lines && static_cast<int>(line) < s.height; ++line) {
        int y = topDown ? static_cast<int>(line) : s.height - 1 - static_cast<int>(line);
        for (int x = 0; x < s.width; ++x) {
            std::uint32_t p = s.at(x, y);
            if (s.bits == 1) {
                p = p ? 0xffffff : 0;
            }
            // Output is placed relative to start, so the first requested line lands at the
            // beginning of the buffer. Rows are spaced by the bitmap's own width, not the one in
            // the header, and the buffer must have room for that.
            out[std::size_t(line - start) * s.width + x] = p;
        }
        ++copied;
    }
    return copied;
}

// Removes an object only when nothing is using it. Callers must select it out of every DC first; a
// refused delete returns FALSE and leaves the object usable.
BOOL DeleteObject(HGDIOBJ object) {
    auto* o = findObject(object);
    if (!o) {
        return FALSE;
    }
    if (o->stock) {
        return TRUE;  // deleting a stock object is harmless and does nothing
    }
    // Bitmaps carry their own record of being selected, while pens, brushes and fonts do not, so
    // for those the state of every live DC is searched below.
    if (o->kind == ObjectKind::Bitmap && o->selectedInto) {
        return FALSE;
    }
    for (HDC dc : winsim::liveDcs()) {
        auto& st = findDc(dc)->state;
        if (st.pen == object || st.brush == object || st.font == object) {
            return FALSE;  // still selected
        }
    }
    objects().live.erase(object);
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    auto* o = findObject(object);
    if (!o) {
        return 0;
    }
    // A null buffer returns the size needed. Otherwise the structure is cut to the caller's size
    // and the number of bytes copied is returned. It is generic because each object kind has its
    // own structure.
    auto copy = [&](const auto& value) {
        int n = static_cast<int>(sizeof(value));
        if (!buffer) {
            return n;
        }
        n = std::min(n, size);
        std::memcpy(buffer, &value, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
        case ObjectKind::Pen:
            return copy(o->pen);
        case ObjectKind::Brush:
            return copy(o->brush);
        case ObjectKind::Font:
            return copy(o->font);
        case ObjectKind::Bitmap: {
            const auto& s = *o->surface;
            BITMAP bm{0,        s.width,
                      s.height, rowBytes(s.width, s.bits, 2),
                      1,        static_cast<WORD>(s.bits),
                      nullptr};
            // At 32 bits the caller gets a pointer to the live pixels. One-bit surfaces keep one
            // element per pixel, which does not match the packed row size reported here, so their
            // pointer stays null.
            if (s.bits == 32) {
                bm.bmBits = o->surface->pixels.data();
            }
            return copy(bm);
        }
        // Kinds without a description here, such as palettes and regions, report 0 bytes.
        default:
            return 0;
    }
}

namespace winsim::detail {
// Each is defined beside its own table and declared here by hand, so gdiCounts can include handles
// that are not in this object table.
int liveIcons();
int liveImageLists();
}  // namespace winsim::detail

namespace winsim {

GdiCounts gdiCounts() {
    GdiCounts c;
    for (auto& [handle, o] : objects().live) {
        // Stock objects live until the program ends and would blur the totals, so only objects
        // that can still be deleted are counted. Palettes fall through to the default and have no
        // counter.
        if (o.stock) {
            continue;
        }
        switch (o.kind) {
            case ObjectKind::Pen:
                ++c.pens;
                break;
            case ObjectKind::Brush:
                ++c.brushes;
                break;
            case ObjectKind::Font:
                ++c.fonts;
                break;
            case ObjectKind::Bitmap:
                ++c.bitmaps;
                break;
            case ObjectKind::Region:
                ++c.regions;
                break;
            default:
                break;
        }
    }
    c.dcs = static_cast<int>(liveDcs().size());
    c.icons = detail::liveIcons();
    c.imageLists = detail::liveImageLists();
    return c;
}

}  // namespace winsim

namespace winsim::detail {

HPEN systemPen(int colourIndex) {
    GdiObject o{ObjectKind::Pen};
    // The stock flag makes DeleteObject report success without removing the pen, keeps it out of
    // gdiCounts and lets it survive resetGdiObjects. It gets no entry in the stock map, so
    // stockObject cannot return it.
    o.stock = true;
    // The colour is read once, at creation; the pen does not follow later changes to the system
    // colour.
    o.pen = {PS_SOLID, {1, 0}, GetSysColor(colourIndex)};
    return static_cast<HPEN>(addObject(std::move(o)));
}

}  // namespace winsim::detail
