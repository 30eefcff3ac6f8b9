// Files and directories on the mapped drives (see win/module.h for the drive mapping): attributes,
// creation and removal, and the FindFirstFileW search. Paths may be relative to the current
// directory (win/current_directory.h); '/' and '\\' both separate.
//
// How host files show as Windows ones:
// - A folder has FILE_ATTRIBUTE_DIRECTORY. A file without its owner's write permission is
//   read-only; a file with no other attribute reports FILE_ATTRIBUTE_NORMAL. Names are kept in
//   the host's case; wildcard searches compare without regard to case.
// - A symbolic link is a reparse point: FILE_ATTRIBUTE_REPARSE_POINT, with
//   FILE_ATTRIBUTE_DIRECTORY when it leads to a folder. No function here follows one to change
//   or remove what it leads to: RemoveDirectoryW of a folder link and DeleteFileW of a file link
//   remove the link itself.
// Failures set the last error: ERROR_FILE_NOT_FOUND (no such entry in an existing folder),
// ERROR_PATH_NOT_FOUND (the folder, or the drive, is not there), ERROR_ACCESS_DENIED,
// ERROR_ALREADY_EXISTS, ERROR_DIR_NOT_EMPTY, ERROR_DIRECTORY (a folder was expected),
// ERROR_NO_MORE_FILES, ERROR_INVALID_PARAMETER (a null path).
#pragma once

#include <win/last_error.h>
#include <win/types.h>

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

DWORD GetFileAttributesW(LPCWSTR path);
// Only the read-only attribute is kept, and only for files: as on Windows it is not honoured on
// folders. A link keeps no attributes of its own (the call succeeds and changes nothing).
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);

// A read-only file is refused with ERROR_ACCESS_DENIED, as is a folder or a folder link.
BOOL DeleteFileW(LPCWSTR path);
// The security attributes are not used.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// Only an empty folder is removed (ERROR_DIR_NOT_EMPTY otherwise); a drive's root is refused
// with ERROR_ACCESS_DENIED, a file with ERROR_DIRECTORY.
BOOL RemoveDirectoryW(LPCWSTR path);

// The last part of `pattern` may hold the wildcards '*' and '?' ("*.*" and "a.*" also match
// names without a dot). A folder other than a drive's root lists "." and ".." first; the other
// entries follow in the order of their names folded to upper case. ERROR_FILE_NOT_FOUND when
// nothing matches.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

// Opening a file for writing: CREATE_ALWAYS makes it (emptying one that exists). Only
// GENERIC_WRITE with CREATE_ALWAYS is offered; the share mode, security attributes, flags and
// template are not used. INVALID_HANDLE_VALUE on failure (a read-only file or a folder is
// refused with ERROR_ACCESS_DENIED).
#define GENERIC_WRITE 0x40000000u
#define CREATE_ALWAYS 2
#define FILE_SHARE_READ 0x00000001u
HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
// Writes all `bytes` or fails; *written (when given) receives what was written.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPVOID overlapped);
// Closes a handle of CreateFileW; FALSE (ERROR_INVALID_HANDLE) for any other.
BOOL CloseHandle(HANDLE handle);
