// SystemParametersInfoW for the values callers read: the non-client metrics, the icon-title font
// and the work area.
#pragma once

#include <win/gdi.h>
#include <win/types.h>

// Declares a single query whose action code decides what `value` must point to, in Win32 a
// LOGFONTW, a NONCLIENTMETRICSW, a RECT or a UINT for the four codes in order.
#define SPI_GETICONTITLELOGFONT 0x001F
#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_GETWORKAREA 0x0030
#define SPI_GETMOUSEHOVERTIME 0x0066

struct NONCLIENTMETRICSW {
    // By Win32 convention the caller sets this to sizeof(NONCLIENTMETRICSW) before the query.
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
using NONCLIENTMETRICS = NONCLIENTMETRICSW;

BOOL SystemParametersInfoW(UINT action, UINT param, PVOID value, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW
