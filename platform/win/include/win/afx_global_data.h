// MFC's global visual data of the docking framework: the colours, brushes and pens its bars
// paint with, taken from the system colours.
#pragma once

#include <win/dc.h>

struct AFX_GLOBAL_DATA {
    AFX_GLOBAL_DATA();
    COLORREF clrBarFace;
    COLORREF clrBarShadow;
    COLORREF clrBarHilite;
    COLORREF clrBarText;
    COLORREF clrInactiveCaption;
    COLORREF clrActiveCaption;
    COLORREF clrWindow;
    COLORREF clrWindowText;
    CBrush brBlack;
    CBrush brBarFace;
    CPen penBarShadow;
    CPen penBarFace;
};

extern AFX_GLOBAL_DATA afxGlobalData;
