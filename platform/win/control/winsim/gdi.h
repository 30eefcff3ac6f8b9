// Control face of GDI: live-object counts, the log of drawing calls, and the texts drawn.
#pragma once

#include <win/gdi.h>
#include <winsim/call_log.h>
#include <string>
#include <vector>

namespace winsim {

struct GdiCounts {
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int bitmaps = 0;
    int regions = 0;
    int dcs = 0;
    int icons = 0;
    int imageLists = 0;
    friend bool operator==(const GdiCounts&, const GdiCounts&) = default;
};
// Objects created and not deleted (stock objects not counted), and DCs not released.
GdiCounts gdiCounts();
std::vector<HDC> liveDcs();

// Every drawing call with the DC's state at that moment: "name" and "args | state", where the
// state reads "text=RRGGBB bk=RRGGBB mode=opaque|transparent pen=style,width,RRGGBB
// brush=style,RRGGBB font=face,height".
CallLog& gdiLog();

// One text drawn by TextOut, ExtTextOut or DrawText.
struct DrawnText {
    HDC dc;
    std::wstring text;  // as drawn (prefixes removed, ellipsis added)
    RECT box;           // logical coordinates of the text's cell box
    COLORREF color;
    COLORREF background;
    int bkMode;
    LOGFONTW font;
    UINT format;  // DrawText's flags; 0 for TextOut
};
std::vector<DrawnText> drawnTexts();
void clearDrawLog();

// Forgets every object, DC and log (stock objects stay).
void resetGdi();

}  // namespace winsim
