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
struct WinResourceTable {
    const WinStringResource* strings = nullptr;
    std::size_t stringCount = 0;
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
