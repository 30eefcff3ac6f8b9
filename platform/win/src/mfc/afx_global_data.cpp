/*
 * Gathers system colours, brushes and pens into one global object when it is constructed.
 */
#include <win/afx_global_data.h>
#include <win/window.h>

namespace winsim::detail {
HPEN systemPen(int colourIndex);
}

AFX_GLOBAL_DATA::AFX_GLOBAL_DATA()
    : clrBarFace(GetSysColor(COLOR_BTNFACE)),
      clrBarShadow(GetSysColor(COLOR_BTNSHADOW)),
      clrBarHilite(GetSysColor(COLOR_BTNHIGHLIGHT)),
      clrBarText(GetSysColor(COLOR_BTNTEXT)),
      clrInactiveCaption(GetSysColor(COLOR_INACTIVECAPTION)),
      clrActiveCaption(GetSysColor(COLOR_ACTIVECAPTION)),
      clrWindow(GetSysColor(COLOR_WINDOW)),
      clrWindowText(GetSysColor(COLOR_WINDOWTEXT)) {
    // Shared objects, like the system's own: resets of the stand-in leave them alive.
    brBlack.Attach(GetStockObject(BLACK_BRUSH));
    brBarFace.Attach(GetSysColorBrush(COLOR_BTNFACE));
    penBarShadow.Attach(winsim::detail::systemPen(COLOR_BTNSHADOW));
    penBarFace.Attach(winsim::detail::systemPen(COLOR_BTNFACE));
}

// Constructed during static initialisation, so the colour, brush and pen functions must already
// work before main runs. The colours are copied once and do not follow later changes.
AFX_GLOBAL_DATA afxGlobalData;
