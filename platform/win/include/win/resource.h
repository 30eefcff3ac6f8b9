// Resources of a module. Every resource library (and, optionally, the executable) exports one
// table with C linkage under the name winResourceTable:
//
//   static const WinStringResource strings[] = {{101, L"..."}, {102, L"..."}};
//   static const WinResourceTable table{.strings = strings, .stringCount = std::size(strings)};
//   WIN_DEFINE_RESOURCE_TABLE(table)
//
// An executable's table is seen only when the executable exports its symbols (CMake:
// ENABLE_EXPORTS). Tests replace a module's table through winsim/resources.h.
#pragma once

#include <cstddef>

#include <win/types.h>

struct WinStringResource {
    UINT id;
    const wchar_t* text;
};

// Kinds added later (dialog templates, menus, toolbars, bitmaps, icons for FindResourceW and
// LoadResource) are appended as further (pointer, count) pairs, so tables written with
// designated initialisers stay valid.
struct WinBinaryResource;

struct WinResourceTable {
    const WinStringResource* strings = nullptr;
    std::size_t stringCount = 0;
    const WinBinaryResource* resources = nullptr;
    std::size_t resourceCount = 0;
};

using WinResourceTableFunction = const WinResourceTable* (*)();

#define WIN_RESOURCE_TABLE_SYMBOL "winResourceTable"

#define WIN_DEFINE_RESOURCE_TABLE(table)                                                           \
    extern "C" __attribute__((visibility("default"))) const WinResourceTable* winResourceTable() { \
        return &(table);                                                                           \
    }

// Windows semantics: copies at most max - 1 characters and a terminator and returns the number
// copied; 0 (the buffer emptied) when the module has no such string, or the string is empty. A
// null module is the main module. A null buffer or max < 1 gives 0 and writes nothing.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int max);

// The module MFC takes resources from (CString::LoadString); null, the main module, until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Resources other than strings. A table lists them as (type, name, bytes): a numbered type
// (RT_MENU, RT_TOOLBAR, ...) or a type name, and a number or a name.
struct WinBinaryResource {
    UINT type;
    LPCWSTR typeName;  // null: the numbered type
    UINT id;
    LPCWSTR name;  // null: the number
    const void* data;
    std::size_t size;
};

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_TOOLBAR MAKEINTRESOURCEW(241)

// Null when the module has no such resource (last error 1814).
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
#define FindResource FindResourceW
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The module that holds the resource: the resource handle when it does, else the main module.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000
// Bitmaps from RT_BITMAP (a packed DIB of 1, 4, 8, 24 or 32 bits per pixel).
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
#define LoadBitmap LoadBitmapW
// IMAGE_BITMAP from RT_BITMAP; IMAGE_ICON and IMAGE_CURSOR from RT_GROUP_ICON and
// RT_GROUP_CURSOR, the image nearest the size asked for (0: the system's). Files are not read.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
#define LoadImage LoadImageW
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
#define LoadIcon LoadIconW
// The DIB with black, dark grey, light grey and white replaced by the button colours.
HBITMAP AfxLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL mono = FALSE);
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
#define LoadMenu LoadMenuW
HMENU LoadMenuIndirectW(const void* menuTemplate);
