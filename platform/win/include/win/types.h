// Basic Windows data types and constants, with their Windows sizes on a 64-bit system.
// wchar_t stays 32-bit here: texts are wide strings of the platform's wchar_t.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;
using LSTATUS = LONG;
using COLORREF = DWORD;
using WCHAR = wchar_t;
using CHAR = char;
using TCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

#ifndef TRUE
// BOOL is a plain int and Win32 promises only non-zero for success, so test a result against zero,
// not against TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Gives each handle its own pointer type, so passing an HWND where an HDC is expected does not
// compile. The use supplies the last semicolon. Any of these handles converts to HANDLE, a void*,
// without a cast, but not back.
#define WIN_DECLARE_HANDLE(name) \
    struct name##__ {            \
        int unused;              \
    };                           \
    using name = name##__*

WIN_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
WIN_DECLARE_HANDLE(HWND);
// The predefined keys are fixed numbers cast to this type, so an HKEY need not point at anything
// and must not be dereferenced.
WIN_DECLARE_HANDLE(HKEY);
WIN_DECLARE_HANDLE(HDC);
WIN_DECLARE_HANDLE(HMENU);
WIN_DECLARE_HANDLE(HBITMAP);
WIN_DECLARE_HANDLE(HICON);
WIN_DECLARE_HANDLE(HFONT);
WIN_DECLARE_HANDLE(HBRUSH);
WIN_DECLARE_HANDLE(HPEN);
WIN_DECLARE_HANDLE(HRSRC);
WIN_DECLARE_HANDLE(HGLOBAL);
WIN_DECLARE_HANDLE(HRGN);
WIN_DECLARE_HANDLE(HDWP);
using HANDLE = void*;
using HCURSOR = HICON;
using HGDIOBJ = void*;

// LONG is a fixed 32-bit type, so this stays 8 bytes even where the platform's own long has 64
// bits.
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Red goes in the lowest byte: RGB(0x12, 0x34, 0x56) gives 0x00563412, the reverse of the usual
// web notation. The top byte stays 0.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xff);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xff);
}

// Takes a pointer-wide value, so a WPARAM or LPARAM fits without a cast; bits above the low 32
// play no part here or in HIWORD.
constexpr WORD LOWORD(DWORD_PTR v) {
    return static_cast<WORD>(v & 0xffff);
}
// The result is unsigned. For a packed point 0xFFFB000A this gives 0xFFFB, 65531, and only a cast
// to SHORT turns it into the coordinate -5.
constexpr WORD HIWORD(DWORD_PTR v) {
    return static_cast<WORD>((v >> 16) & 0xffff);
}

// Counts the terminator, so a path has at most 259 characters. Such a buffer takes 1040 bytes with
// the 32-bit wchar_t, so sizes in bytes and in characters must not be mixed.
#define MAX_PATH 260

// Security descriptors are never looked at here: only null is passed.
struct _SECURITY_ATTRIBUTES;
using SECURITY_ATTRIBUTES = _SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = _SECURITY_ATTRIBUTES*;

// Timeout of the wait functions that never gives up.
#define INFINITE 0xFFFFFFFFu

// DllMain reasons.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Windows error codes used by the stand-ins.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_ENVVAR_NOT_FOUND 203L
#define ERROR_FILENAME_EXCED_RANGE 206L
// Registry reads report a buffer that is too small with this code, together with the size needed,
// and not with ERROR_INSUFFICIENT_BUFFER.
#define ERROR_MORE_DATA 234L
#define ERROR_DIRECTORY 267L
#define ERROR_NOT_OWNER 288L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
