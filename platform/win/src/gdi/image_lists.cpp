// Image lists: each image a colour raster and, with ILC_MASK, a mask raster.
#include <win/image_list.h>
#include <map>
#include <memory>
#include <vector>

#include "gdi/gdi_state.h"

namespace winsim::detail {

// Defined with the icons and declared here by hand, so the two signatures must be changed
// together.
bool drawIconRasters(HDC dc, int x, int y, int w, int h, const Surface* mask, const Surface* color,
                     UINT flags);

namespace {

// Without ILC_MASK the mask pointer stays null, and drawing then treats the image as fully opaque.
struct Image {
    std::shared_ptr<Surface> color;
    std::shared_ptr<Surface> mask;  // 1-bit: 1 where the background shows
};

// All images in a list are cx by cy. A background of CLR_NONE means that drawing leaves the
// destination visible under masked pixels.
struct ImageListRecord {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Image> images;
};

struct Lists {
    std::map<HIMAGELIST, ImageListRecord> live;
    std::uintptr_t next = 0xB0000;
};

Lists& lists() {
    static Lists l;
    return l;
}

// The pointer goes into the map's node, so adding other lists does not move it. It ends with
// ImageList_Destroy or resetImageLists.
ImageListRecord* findList(HIMAGELIST list) {
    auto it = lists().live.find(list);
    return it == lists().live.end() ? nullptr : &it->second;
}

// Borrows the bitmap's surface without copying; it must not be used after the bitmap is deleted.
// Null covers both an absent handle and one of another kind.
const Surface* surfaceOf(HBITMAP bitmap) {
    auto* o = findObject(bitmap);
    return o && o->kind == ObjectKind::Bitmap ? o->surface.get() : nullptr;
}

// Slices of cx pixels of the image (and of the mask, when given) become images.
std::vector<Image> slices(const ImageListRecord& list, const Surface& image, const Surface* mask) {
    std::vector<Image> out;
    // At least one image comes out, and leftover columns are dropped: with cx = 16, a 50-pixel
    // strip gives 3 images and ignores the last 2 columns, while a 10-pixel strip still gives 1.
    // Callers use front() on the strength of this.
    int count = std::max(1, image.width / std::max(1, list.cx));
    for (int n = 0; n < count; ++n) {
        Image img{std::make_shared<Surface>(list.cx, list.cy, 32), nullptr};
        if (list.flags & ILC_MASK) {
            img.mask = std::make_shared<Surface>(list.cx, list.cy, 1);
            // Zero means the image covers the pixel. Any part that the given mask does not reach,
            // or the whole image when no mask is given, is therefore opaque.
            for (auto& p : img.mask->pixels) {
                p = 0;
            }
        }
        for (int y = 0; y < list.cy && y < image.height; ++y) {
            for (int x = 0; x < list.cx; ++x) {
                // Column within the strip: with cx = 16, pixel x = 3 of slice n = 2 comes from
                // column 35. Columns past the strip's edge are skipped, leaving the new surface as
                // it was constructed there.
                int sx = n * list.cx + x;
                if (sx >= image.width) {
                    continue;
                }
                std::uint32_t v = image.at(sx, y);
                // List images are stored at 32 bits whatever the source, so one-bit sources are
                // widened to black and white.
                img.color->at(x, y) = image.bits == 1 ? (v ? 0xffffff : 0) : v;
                if (img.mask && mask && sx < mask->width && y < mask->height) {
                    std::uint32_t m = mask->at(sx, y);
                    // Masks of any depth are reduced to 0 or 1; in a deeper mask, any non-black
                    // pixel counts as background.
                    img.mask->at(x, y) = mask->bits == 1 ? (m & 1) : (m ? 1u : 0u);
                }
            }
        }
        out.push_back(std::move(img));
    }
    return out;
}

HIMAGELIST addList(ImageListRecord record) {
    // Handles step by 4 from 0xB0000, a counter separate from the one for icons, and are not
    // reused until the table is reset.
    auto handle = reinterpret_cast<HIMAGELIST>(lists().next);
    lists().next += 4;
    lists().live.emplace(handle, std::move(record));
    return handle;
}

}  // namespace

int liveImageLists() {
    return static_cast<int>(lists().live.size());
}

void resetImageLists() {
    // Drops every list with its images and restarts the handle counter, so handle values from
    // before the reset can be issued again.
    lists() = Lists{};
}

}  // namespace winsim::detail

using namespace winsim::detail;

// The last two parameters are ignored, since the image vector grows as needed. Rejecting sizes
// below 1 here lets the other functions rely on a positive cx and cy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) {
        return nullptr;
    }
    ImageListRecord record;
    record.cx = cx;
    record.cy = cy;
    record.flags = flags;
    return addList(std::move(record));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    return lists().live.erase(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    auto* l = findList(list);
    // An unknown list and an empty one both report 0.
    return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    auto* l = findList(list);
    if (!l || !cx || !cy) {
        return FALSE;
    }
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

// Adds one image per slice of the bitmap and returns the index of the first. A strip of 3 added to
// a list of 2 returns 2 and fills indices 2 to 4. The mask has no effect unless the list was made
// with ILC_MASK.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    auto* l = findList(list);
    const Surface* s = surfaceOf(image);
    if (!l || !s) {
        return -1;
    }
    int first = static_cast<int>(l->images.size());
    for (auto& img : slices(*l, *s, surfaceOf(mask))) {
        l->images.push_back(std::move(img));
    }
    return first;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
    auto* l = findList(list);
    const Surface* s = surfaceOf(image);
    if (!l || !s) {
        return -1;
    }
    // Builds a one-bit mask the size of the whole strip, set where the pixel equals the key
    // colour, so slices can cut image and mask in step.
    Surface mask(s->width, s->height, 1);
    std::uint32_t key = toPixel(maskColor);
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            mask.at(x, y) = s->at(x, y) == key ? 1u : 0u;
        }
    }
    int first = static_cast<int>(l->images.size());
    UINT flags = l->flags;
    // slices makes masks only when this flag is set. The list keeps it from now on, so later
    // additions get masks too, while images already present stay without one.
    l->flags |= ILC_MASK;
    auto added = slices(*l, *s, &mask);
    l->flags = flags | ILC_MASK;
    for (auto& img : added) {
        // The masked pixels of the image turn black, so that XOR drawing leaves the background.
        for (int y = 0; y < img.color->height; ++y) {
            for (int x = 0; x < img.color->width; ++x) {
                if (img.mask->at(x, y)) {
                    img.color->at(x, y) = 0;
                }
            }
        }
        l->images.push_back(std::move(img));
    }
    return first;
}

// Appends when index is negative, otherwise overwrites that image. Returns the index used, or -1
// on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    auto* l = findList(list);
    ICONINFO info{};
    if (!l || !GetIconInfo(icon, &info)) {
        return -1;
    }
    const Surface* color = surfaceOf(info.hbmColor);
    const Surface* mask = surfaceOf(info.hbmMask);
    UINT flags = l->flags;
    l->flags |= ILC_MASK;
    // The icon is cut, not scaled: a 32-by-32 icon put into a 16-by-16 list contributes its
    // top-left quarter, since only the first slice is used. An icon without colour supplies its
    // mask as the picture.
    auto made = slices(*l, color ? *color : *mask, mask);
    l->flags = flags | ILC_MASK;
    // GetIconInfo made these bitmaps for this call. They can go only now, because color and mask
    // point into their surfaces until slices has copied the pixels.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) {
        DeleteObject(info.hbmColor);
    }
    if (made.empty()) {
        return -1;
    }
    if (index < 0) {
        l->images.push_back(std::move(made.front()));
        return static_cast<int>(l->images.size()) - 1;
    }
    if (index >= static_cast<int>(l->images.size())) {
        return -1;
    }
    l->images[static_cast<std::size_t>(index)] = std::move(made.front());
    return index;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
    auto* l = findList(list);
    const Surface* s = surfaceOf(image);
    if (!l || !s || index < 0 || index >= static_cast<int>(l->images.size())) {
        return FALSE;
    }
    // A wider bitmap is still cut into slices, but only the first is kept. Replacing never changes
    // the number of images.
    auto made = slices(*l, *s, surfaceOf(mask));
    l->images[static_cast<std::size_t>(index)] = std::move(made.front());
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    auto* l = findList(list);
    if (!l) {
        return FALSE;
    }
    // An index of -1 empties the list but keeps the list itself, with its size, flags and
    // background.
    if (index == -1) {
        l->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(l->images.size())) {
        return FALSE;
    }
    // Later images move down by one, so indices a caller has stored above this one are no longer
    // right.
    l->images.erase(l->images.begin() + index);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    auto* l = findList(list);
    if (!l || index < 0 || index >= static_cast<int>(l->images.size())) {
        return nullptr;
    }
    // Builds an icon from copies of the image, which stays usable after the image is replaced or
    // the list destroyed.
    const Image& img = l->images[static_cast<std::size_t>(index)];
    GdiObject color{ObjectKind::Bitmap};
    color.surface = std::make_shared<Surface>(*img.color);
    GdiObject mask{ObjectKind::Bitmap};
    mask.surface = img.mask ? std::make_shared<Surface>(*img.mask)
                            : std::make_shared<Surface>(l->cx, l->cy, 1);
    // CreateIconIndirect insists on a mask, so an image without one gets an all-zero mask, which
    // draws every pixel as opaque.
    if (!img.mask) {
        for (auto& p : mask.surface->pixels) {
            p = 0;
        }
    }
    auto colorBitmap = static_cast<HBITMAP>(addObject(std::move(color)));
    auto maskBitmap = static_cast<HBITMAP>(addObject(std::move(mask)));
    ICONINFO info{TRUE, 0, 0, maskBitmap, colorBitmap};
    HICON icon = CreateIconIndirect(&info);
    // The icon took its own copies of both rasters, so these temporary bitmaps are released
    // whether or not the icon was made.
    DeleteObject(colorBitmap);
    DeleteObject(maskBitmap);
    return icon;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    auto* l = findList(list);
    if (!l) {
        return CLR_NONE;
    }
    // The swap stores the new colour and leaves the old one in the parameter, which is then
    // returned as the previous background.
    std::swap(l->background, color);
    return color;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    auto* l = findList(list);
    return l ? l->background : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    auto* l = findList(list);
    if (!l || index < 0 || index >= static_cast<int>(l->images.size())) {
        return FALSE;
    }
    const Image& img = l->images[static_cast<std::size_t>(index)];
    // Either the style or the lack of a background colour makes the draw transparent, so the fill
    // below needs both a real colour and no ILD_TRANSPARENT.
    bool transparent = (style & ILD_TRANSPARENT) || l->background == CLR_NONE;
    if (img.mask && !transparent) {
        // ILD_NORMAL with a background colour: the mask shows that colour.
        HBRUSH brush = CreateSolidBrush(l->background);
        RECT r{x, y, x + l->cx, y + l->cy};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // Draws the mask alone by ANDing it in: pixels with mask 1 keep the destination and those with
    // 0 turn black.
    if (style & ILD_MASK) {
        return drawIconRasters(dc, x, y, l->cx, l->cy, img.mask.get(), nullptr, DI_MASK) ? TRUE
                                                                                         : FALSE;
    }
    // Without a mask the colour is copied straight over the destination. With one, the AND then
    // XOR sequence lets masked pixels show what is beneath, including the fill made above.
    UINT flags = img.mask ? DI_NORMAL : DI_IMAGE;
    return drawIconRasters(dc, x, y, l->cx, l->cy, img.mask.get(), img.color.get(), flags) ? TRUE
                                                                                           : FALSE;
}

CImageList::~CImageList() {
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::DeleteImageList() {
    // Detach clears the member before the list is destroyed, so a second call, or the destructor
    // after an explicit delete, finds nothing and returns FALSE.
    return m_hImageList ? ImageList_Destroy(Detach()) : FALSE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
    // Takes ownership only when no list is held yet; the caller keeps the new handle when this
    // returns FALSE.
    if (!list || m_hImageList) {
        return FALSE;
    }
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    // Hands ownership to the caller; the destructor will no longer destroy the list.
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

// A null image becomes a null handle, which the list function rejects with -1. A null mask is
// allowed.
int CImageList::Add(CBitmap* image, CBitmap* mask) {
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                         mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask) {
    return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
    return ImageList_Replace(m_hImageList, index, image ? static_cast<HBITMAP>(*image) : nullptr,
                             mask ? static_cast<HBITMAP>(*mask) : nullptr);
}
