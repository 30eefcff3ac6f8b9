// Builders of resource bytes in the layouts the loaders read, for tests to install with
// winsim::resources::setResource.
#pragma once

#include <win/gdi.h>
#include <win/types.h>
#include <string>
#include <vector>

namespace winsim::resources {

// A menu template: items (id, text, MF_ flags), separators and popups, in order.
class MenuTemplate {
  public:
    MenuTemplate& item(UINT id, const std::wstring& text, UINT flags = 0);
    MenuTemplate& separator();
    MenuTemplate& popup(const std::wstring& text, const MenuTemplate& items, UINT flags = 0);
    // Header (version 0, offset 0), then each item: WORD options (MF_POPUP, MF_END on the
    // last of a level), WORD id unless a popup, the text as UTF-16 with its terminator.
    std::vector<BYTE> bytes() const;

  private:
    struct Entry {
        UINT id;
        std::wstring text;
        UINT flags;
        std::vector<Entry> children;
        bool popup;
    };
    std::vector<Entry> m_entries;
};

// A toolbar resource: WORDs version 1, image width, image height, count, then the ids.
std::vector<BYTE> toolbarResource(WORD width, WORD height, const std::vector<WORD>& ids);

// A DIB resource (BITMAPINFOHEADER then bottom-up rows) of 24-bit pixels given top-down as
// COLORREFs, row by row.
std::vector<BYTE> bitmapResource(int width, int height, const std::vector<COLORREF>& pixels);

// An RT_ICON image: the colour rows, then the AND mask (1 where transparent).
std::vector<BYTE> iconImageResource(int width, int height, const std::vector<COLORREF>& pixels,
                                    const std::vector<bool>& transparent);
// An RT_GROUP_ICON directory naming the RT_ICON images by id.
struct IconEntry {
    WORD id;
    int width;
    int height;
};
std::vector<BYTE> groupIconResource(const std::vector<IconEntry>& entries);

}  // namespace winsim::resources

namespace winsim::resources {

// A dialog template (DS_SETFONT with the given font): the dialog, then its controls in order.
// A control's class is a name or one of the standard ordinals (0x80 button ... 0x85 combo).
class DialogTemplate {
  public:
    DialogTemplate(DWORD style, short x, short y, short cx, short cy, const std::wstring& title,
                   WORD pointSize = 9, const std::wstring& face = L"WenQuanYi Micro Hei");
    DialogTemplate& control(const std::wstring& className, const std::wstring& text, WORD id,
                            DWORD style, short x, short y, short cx, short cy, DWORD exStyle = 0);
    std::vector<BYTE> bytes() const;

  private:
    struct Item {
        std::wstring className;
        std::wstring text;
        WORD id;
        DWORD style;
        DWORD exStyle;
        short x, y, cx, cy;
    };
    DWORD m_style;
    short m_x, m_y, m_cx, m_cy;
    std::wstring m_title;
    WORD m_points;
    std::wstring m_face;
    std::vector<Item> m_items;
};

}  // namespace winsim::resources
