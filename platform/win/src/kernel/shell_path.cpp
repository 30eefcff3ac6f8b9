/*
 * Tests whether a path exists and gives a path without an extension a default one, in the caller's
 * buffer.
 */
#include <win/shell_path.h>

#include <cwchar>

#include <win/files.h>

BOOL PathFileExistsW(LPCWSTR path) {
    return path != nullptr && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL PathAddExtensionW(LPWSTR path, LPCWSTR extension) {
    if (path == nullptr) {
        return FALSE;
    }
    const std::size_t length = std::wcslen(path);
    // The extension starts at the last '.' of the last part that no space follows.
    bool hasExtension = false;
    for (std::size_t i = 0; i < length; ++i) {
        if (path[i] == L'\\' || path[i] == L'/' || path[i] == L' ') {
            hasExtension = false;
        } else if (path[i] == L'.') {
            hasExtension = true;
        }
    }
    if (hasExtension) {
        return TRUE;
    }
    const wchar_t* added = extension == nullptr || *extension == 0 ? L".exe" : extension;
    const std::size_t addedLength = std::wcslen(added);
    // The buffer must hold MAX_PATH characters, terminator included. With MAX_PATH at 260, a path
    // of 255 characters still takes ".exe" and one of 256 is refused unchanged.
    if (length + addedLength >= MAX_PATH) {
        return FALSE;
    }
    std::wmemcpy(path + length, added, addedLength + 1);
    return TRUE;
}
