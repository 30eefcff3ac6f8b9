// Icons and cursors made of a mask and a colour bitmap, drawn with the mask first.
#pragma once

#include <win/gdi.h>

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// The icon keeps copies of the bitmaps; the caller keeps and deletes its own.
HICON CreateIconIndirect(PICONINFO info);
// New copies of the icon's bitmaps, the caller's to delete.
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
// Where the mask is 0 the colour is copied; where it is 1 the destination is XORed with it.
// A size of 0 takes the icon's own.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
