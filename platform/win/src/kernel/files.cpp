/*
 * Carries out attribute, delete and folder calls with POSIX file functions. Calls that need an
 * existing entry first look it up with existingEntry, then check its folder, link and read-only
 * state before they touch the host. When the lookup itself fails they return at once without
 * setting an error of their own. Errors from the host calls are translated from errno.
 */
#include <win/files.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/file_entry.h"
#include "kernel/path_map.h"

using win::detail::errorFor;
using win::detail::hostPathFor;

namespace {

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

bool isDriveRoot(LPCWSTR path) {
    const std::optional<std::wstring> full = win::detail::fullWindowsPath(path);
    // A full path of three characters is a bare root such as "C:\".
    return full && full->size() == 3;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) {
    const std::optional<win::detail::ExistingEntry> found = win::detail::existingEntry(path);
    return found ? found->entry.attributes : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) {
    const std::optional<win::detail::ExistingEntry> found = win::detail::existingEntry(path);
    if (!found) {
        return FALSE;
    }
    const std::string* host = &found->hostPath;
    // Folders and links report success unchanged; chmod on a link would alter its target instead.
    if (found->entry.link || found->entry.folder) {
        return TRUE;
    }
    struct stat own {};
    if (lstat(host->c_str(), &own) != 0) {
        return fail(errorFor(errno, *host));
    }
    // Only the write bits change. Read-only turns 0664 into 0444, and clearing it gives 0644, as
    // just the owner's write bit is set again. Other attributes in the argument are ignored.
    mode_t mode = own.st_mode & 07777;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        mode |= S_IWUSR;
    }
    if (chmod(host->c_str(), mode) != 0) {
        return fail(errorFor(errno, *host));
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    const std::optional<win::detail::ExistingEntry> found = win::detail::existingEntry(path);
    if (!found) {
        return FALSE;
    }
    const std::string* host = &found->hostPath;
    // unlink looks at the permissions of the containing folder, not of the file, so a read-only
    // file has to be refused here.
    if (found->entry.folder || (found->entry.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return fail(ERROR_ACCESS_DENIED);
    }
    if (unlink(host->c_str()) != 0) {
        return fail(errorFor(errno, *host));
    }
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES /*security*/) {
    const std::optional<std::string> host = hostPathFor(path);
    if (!host) {
        return FALSE;
    }
    if (mkdir(host->c_str(), 0777) != 0) {
        // For mkdir, ENOENT means that a parent folder is missing, hence the path error.
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFor(errno, *host));
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    const std::optional<win::detail::ExistingEntry> found = win::detail::existingEntry(path);
    if (!found) {
        return FALSE;
    }
    const std::string* host = &found->hostPath;
    if (!found->entry.folder) {
        return fail(ERROR_DIRECTORY);
    }
    if (isDriveRoot(path)) {
        return fail(ERROR_ACCESS_DENIED);
    }
    // A link that counts as a folder is itself removed and its target stays; rmdir would refuse a
    // link.
    const int removed = found->entry.link ? unlink(host->c_str()) : rmdir(host->c_str());
    if (removed != 0) {
        return fail(errorFor(errno, *host));
    }
    return TRUE;
}
