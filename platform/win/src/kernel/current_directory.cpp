/*
 * Answers the Windows calls for the current directory and for full path names. The path helpers in
 * win::detail resolve the names, and the functions here check the arguments, set the last error
 * and share one rule for filling the caller's buffer.
 */
#include <win/current_directory.h>

#include <cerrno>
#include <cwchar>
#include <optional>
#include <string>

#include "kernel/file_entry.h"
#include "kernel/path_map.h"

namespace {

// GetCurrentDirectoryW's sizing rule: the length copied, or the size needed with nothing copied.
DWORD copyOut(const std::wstring& text, DWORD size, LPWSTR buffer) {
    // The size must leave room for the terminator. "C:\Temp" has 7 characters: a size of 7 copies
    // nothing and returns 8, a size of 8 copies and returns 7.
    if (buffer == nullptr || text.size() >= size) {
        return static_cast<DWORD>(text.size() + 1);
    }
    std::wmemcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

bool isBareDrive(std::wstring_view path) {
    return path.size() == 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

}  // namespace

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    const std::optional<std::wstring> current = win::detail::currentDirectory();
    if (!current) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    return copyOut(*current, size, buffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only a letter and a colon, such as "D:", goes to driveDirectory; "D:\" is resolved like
    // other paths.
    const std::optional<std::wstring> full = isBareDrive(path)
                                                 ? win::detail::driveDirectory(path[0])
                                                 : win::detail::fullWindowsPath(path);
    if (!full) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    const std::optional<win::detail::ExistingEntry> found =
        win::detail::existingEntry(full->c_str());
    if (!found) {
        // existingEntry has already set the last error.
        return FALSE;
    }
    if (!found->entry.folder) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // Stored only after the folder is known to exist, so a failed call leaves the current
    // directory as it was.
    win::detail::setCurrentDirectory(*full);
    return TRUE;
}

DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
    if (name == nullptr || *name == 0) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::optional<std::wstring> full = win::detail::fullWindowsPath(name);
    if (!full) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    // The full form drops a trailing separator, which Windows keeps.
    const std::wstring_view given(name);
    if ((given.back() == L'\\' || given.back() == L'/') && full->back() != L'\\') {
        *full += L'\\';
    }
    const DWORD copied = copyOut(*full, size, buffer);
    if (filePart != nullptr) {
        *filePart = nullptr;
        // A copied length equal to the text's own means the buffer was filled; otherwise copyOut
        // returns one more. For "C:\Temp\a.txt" the last separator is at index 7, so the file part
        // starts at buffer + 8. A path ending in a separator has none.
        if (copied == full->size() && full->back() != L'\\') {
            *filePart = buffer + full->find_last_of(L'\\') + 1;
        }
    }
    return copied;
}
