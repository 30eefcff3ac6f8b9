// The screen, system metrics and colours, system parameters, the version, and the reset of
// the whole window manager.
#include <win/system_parameters.h>
#include <win/window.h>
#include <winsim/clock.h>
#include <winsim/gdi.h>
#include <winsim/windows.h>
#include <cstring>
#include <map>

#include "gdi/gdi_state.h"
#include "user/user_state.h"
#include "user/window_table.h"

namespace winsim::detail {
// The reset hooks are declared here and called by resetWindows at the end of the file.
void resetInput();
void resetTemporaryObjects();
void resetGdiTemporaries();
void resetDialogs();
}  // namespace winsim::detail

using namespace winsim::detail;

namespace {

// The metrics and colours maps hold only overrides; an index without an entry falls back to
// defaultMetric or defaultColour, so clearing the maps restores the defaults.
struct SystemState {
    int screenWidth = 1280;
    int screenHeight = 1024;
    std::map<int, int> metrics;
    std::map<int, COLORREF> colours;
    // Caches the last brush made for each index. An entry may outlive its object or its colour, so
    // GetSysColorBrush checks it at each use.
    std::map<int, HBRUSH> brushes;
    DWORD major = 6, minor = 1, build = 7601;
};

SystemState& sys() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static SystemState s;
    return s;
}

// Classic colours, each nudged where two indices would share a value, so that a colour names
// its index.
COLORREF defaultColour(int index) {
    // A new entry must differ from all others, if only by one step in one channel: COLOR_HIGHLIGHT
    // is (51, 153, 255) and COLOR_MENUHILIGHT (51, 153, 254). Equal values would stop a test from
    // telling which index was used.
    switch (index) {
        case COLOR_SCROLLBAR:
            return RGB(200, 200, 200);
        case COLOR_BACKGROUND:
            return RGB(0, 128, 128);
        case COLOR_ACTIVECAPTION:
            return RGB(0, 0, 128);
        case COLOR_INACTIVECAPTION:
            return RGB(128, 128, 128);
        case COLOR_MENU:
            return RGB(240, 240, 240);
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME:
            return RGB(100, 100, 100);
        case COLOR_MENUTEXT:
            return RGB(0, 0, 1);
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT:
            return RGB(255, 255, 254);
        case COLOR_ACTIVEBORDER:
            return RGB(180, 180, 180);
        case COLOR_INACTIVEBORDER:
            return RGB(244, 247, 252);
        case COLOR_APPWORKSPACE:
            return RGB(171, 171, 171);
        case COLOR_HIGHLIGHT:
            return RGB(51, 153, 255);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 254, 255);
        case COLOR_BTNFACE:
            return RGB(236, 233, 216);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_BTNTEXT:
            return RGB(1, 0, 0);
        case COLOR_INACTIVECAPTIONTEXT:
            return RGB(67, 78, 84);
        case COLOR_BTNHIGHLIGHT:
            return RGB(254, 255, 255);
        case COLOR_3DDKSHADOW:
            return RGB(105, 105, 105);
        case COLOR_3DLIGHT:
            return RGB(227, 227, 227);
        case COLOR_INFOTEXT:
            return RGB(0, 1, 0);
        case COLOR_INFOBK:
            return RGB(255, 255, 225);
        case 25:
            return RGB(181, 181, 181);
        case COLOR_HOTLIGHT:
            return RGB(0, 102, 204);
        case COLOR_GRADIENTACTIVECAPTION:
            return RGB(185, 209, 234);
        case COLOR_GRADIENTINACTIVECAPTION:
            return RGB(215, 228, 242);
        case COLOR_MENUHILIGHT:
            return RGB(51, 153, 254);
        case COLOR_MENUBAR:
            return RGB(240, 240, 239);
        default:
            // Marks an index without a colour; GetSysColorBrush turns it into a null brush.
            return CLR_INVALID;
    }
}

// Used only when setSystemMetric has set nothing for the index. Screen sizes are read from the
// state at each call, so setScreenSize shows at once; an unlisted index gives 0, which a caller
// can't tell from a real 0.
int defaultMetric(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXVIRTUALSCREEN:
            return sys().screenWidth;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
            return sys().screenHeight;
        case SM_CYFULLSCREEN:
            // The same 40 pixels are taken off in SPI_GETWORKAREA, so 1024 gives 984 in both
            // places. Change the two together.
            return sys().screenHeight - 40;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 17;
        case SM_CYCAPTION:
            return 23;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYMENU:
            return 20;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXDRAG:
        case SM_CYDRAG:
            return 4;
        case SM_CXMENUCHECK:
        case SM_CYMENUCHECK:
            return 13;
        case SM_CMONITORS:
            return 1;
        default:
            return 0;
    }
}

// A negative height asks for a character height rather than a cell height, as GDI defines
// lfHeight.
LOGFONTW interfaceFont(LONG height) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // wcsncpy writes no terminator when it fills its limit; the zeroed structure and the one
    // character held back guarantee it.
    std::wcsncpy(lf.lfFaceName, L"WenQuanYi Micro Hei", LF_FACESIZE - 1);
    return lf;
}

}  // namespace

int GetSystemMetrics(int index) {
    // An override wins whatever its value, 0 included.
    auto it = sys().metrics.find(index);
    return it != sys().metrics.end() ? it->second : defaultMetric(index);
}

DWORD GetSysColor(int index) {
    auto it = sys().colours.find(index);
    return it != sys().colours.end() ? it->second : defaultColour(index);
}

HBRUSH GetSysColorBrush(int index) {
    COLORREF colour = GetSysColor(index);
    if (colour == CLR_INVALID) {
        return nullptr;
    }
    // The first request for an index creates a null slot here, which the lookup below then finds
    // to have no object.
    auto& slot = sys().brushes[index];
    auto* o = findObject(slot);
    // A new brush is made when none exists, when the handle no longer names an object, or when
    // setSysColor has changed the colour. The earlier brush is not recoloured, so a handle taken
    // before the change keeps the old colour.
    if (!o || o->brush.lbColor != colour) {
        GdiObject brush{ObjectKind::Brush};
        brush.stock = true;  // system brushes are never the caller's to delete
        brush.brush = {BS_SOLID, colour, 0};
        slot = static_cast<HBRUSH>(addObject(std::move(brush)));
    }
    return slot;
}

HWND GetDesktopWindow() {
    return reinterpret_cast<HWND>(0x10000);
}

DWORD GetVersion() {
    auto& s = sys();
    // Major goes in the low byte, minor in the next and the build in the high word: 6.1 build 7601
    // gives 0x1DB10106. The 15-bit mask keeps the top bit clear, which in this format marks the NT
    // family.
    return (s.major & 0xff) | ((s.minor & 0xff) << 8) | ((s.build & 0x7fff) << 16);
}

BOOL GetVersionExW(OSVERSIONINFOW* info) {
    // The caller must fill in the size first. A larger structure passes, but only the basic fields
    // are written.
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        return FALSE;
    }
    auto& s = sys();
    info->dwMajorVersion = s.major;
    info->dwMinorVersion = s.minor;
    info->dwBuildNumber = s.build;
    info->dwPlatformId = 2;  // VER_PLATFORM_WIN32_NT
    info->szCSDVersion[0] = L'\0';
    return TRUE;
}

// Answers a handful of queries and returns FALSE for other actions. The size argument is ignored,
// so value must point to the structure that the action calls for.
BOOL SystemParametersInfoW(UINT action, UINT, PVOID value, UINT) {
    if (!value) {
        return FALSE;
    }
    switch (action) {
        case SPI_GETICONTITLELOGFONT:
            *static_cast<LOGFONTW*>(value) = interfaceFont(-12);
            return TRUE;
        case SPI_GETNONCLIENTMETRICS: {
            auto* m = static_cast<NONCLIENTMETRICSW*>(value);
            if (m->cbSize < sizeof(NONCLIENTMETRICSW) - sizeof(int)) {
                return FALSE;
            }
            // The assignment below zeroes the whole structure, so the caller's size is kept and
            // put back.
            UINT size = m->cbSize;
            *m = NONCLIENTMETRICSW{};
            m->cbSize = size;
            m->iBorderWidth = 1;
            // Read through GetSystemMetrics so that overrides show here too. By default the
            // caption comes to 23 - 1 = 22 and the menu to 20 - 1 = 19.
            m->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
            m->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
            m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
            m->iSmCaptionWidth = m->iSmCaptionHeight = 17;
            m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
            m->lfCaptionFont = interfaceFont(-12);
            m->lfCaptionFont.lfWeight = FW_BOLD;
            m->lfSmCaptionFont = interfaceFont(-12);
            m->lfMenuFont = interfaceFont(-12);
            m->lfStatusFont = interfaceFont(-12);
            m->lfMessageFont = interfaceFont(-12);
            return TRUE;
        }
        case SPI_GETWORKAREA:
            *static_cast<RECT*>(value) = {0, 0, sys().screenWidth, sys().screenHeight - 40};
            return TRUE;
        case SPI_GETMOUSEHOVERTIME:
            *static_cast<UINT*>(value) = 400;
            return TRUE;
        default:
            return FALSE;
    }
}

namespace winsim {

// Changes the default metrics and the work area, but not a screen metric overridden by
// setSystemMetric. No window is told of the change.
void setScreenSize(int width, int height) {
    sys().screenWidth = width;
    sys().screenHeight = height;
}

// Lasts until resetWindows; there is no way to drop a single override.
void setSystemMetric(int index, int value) {
    sys().metrics[index] = value;
}

void setSysColor(int index, COLORREF color) {
    sys().colours[index] = color;
}

// GetVersionExW reports these values in full, while GetVersion cuts major and minor to 8 bits and
// the build to 15.
void setVersion(DWORD major, DWORD minor, DWORD build) {
    sys().major = major;
    sys().minor = minor;
    sys().build = build;
}

void resetWindows() {
    detail::resetTemporaryObjects();
    detail::resetGdiTemporaries();
    // The qualifier is needed: a bare resetWindows would name this very function and recurse.
    // Windows go before classes because each window record points to its class.
    detail::resetWindows();
    detail::resetDialogs();
    detail::resetClasses();
    detail::resetUser();
    detail::resetInput();
    resetDeferredBatches();
    // These values repeat the initialisers of SystemState and must change with them. The brush
    // cache stays, as GetSysColorBrush replaces entries that no longer fit.
    auto& s = sys();
    s.screenWidth = 1280;
    s.screenHeight = 1024;
    s.metrics.clear();
    s.colours.clear();
    s.major = 6;
    s.minor = 1;
    s.build = 7601;
}

}  // namespace winsim
