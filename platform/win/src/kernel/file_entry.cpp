/*
 * Reads host file entries with lstat and stat and translates their times, attributes and errors
 * into Windows terms. A Windows path is first mapped to a host path, then its entry is read, and a
 * failure at either step sets the last error. readEntry itself reports only through errno, which
 * callers must use before another host call changes it.
 */
#include "kernel/file_entry.h"

#include <sys/stat.h>

#include <cerrno>

#include "kernel/path_map.h"

namespace win::detail {

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr unsigned long long kUnixEpochInFileTime = 116444736000000000ull;

FILETIME fileTime(const timespec& time) {
    // One second after the Unix epoch gives 116444736010000000. Times before 1970 also work,
    // because the negative seconds wrap in unsigned arithmetic and the sum wraps back.
    const unsigned long long ticks = kUnixEpochInFileTime +
                                     static_cast<unsigned long long>(time.tv_sec) * 10000000ull +
                                     static_cast<unsigned long long>(time.tv_nsec) / 100ull;
    return {static_cast<DWORD>(ticks & 0xffffffffu), static_cast<DWORD>(ticks >> 32)};
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives the current folder.
std::string parentOf(const std::string& hostPath) {
    const std::size_t cut = hostPath.find_last_of('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? std::string("/") : hostPath.substr(0, cut);
}

}  // namespace

std::optional<FileEntry> readEntry(const std::string& hostPath) {
    struct stat own {};
    if (lstat(hostPath.c_str(), &own) != 0) {
        return std::nullopt;
    }
    FileEntry entry;
    entry.lastWrite = fileTime(own.st_mtim);
    if (S_ISLNK(own.st_mode)) {
        struct stat target {};
        entry.link = true;
        // stat follows the link, so a link to a folder counts as a folder, and a dangling one as a
        // file. The time stays that of the link itself, and the size stays 0.
        entry.folder = stat(hostPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        entry.attributes = FILE_ATTRIBUTE_REPARSE_POINT |
                           (entry.folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE);
        return entry;
    }
    if (S_ISDIR(own.st_mode)) {
        entry.folder = true;
        entry.attributes = FILE_ATTRIBUTE_DIRECTORY;
        return entry;
    }
    entry.size = static_cast<unsigned long long>(own.st_size);
    entry.attributes =
        (own.st_mode & S_IWUSR) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    return entry;
}

DWORD errorFor(int error, const std::string& hostPath) {
    switch (error) {
        case ENOENT: {
            struct stat parent {};
            // With "/a/b" missing, an existing folder "/a" means the file was not found; otherwise
            // the path was not.
            const bool folderThere =
                stat(parentOf(hostPath).c_str(), &parent) == 0 && S_ISDIR(parent.st_mode);
            return folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        }
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EBUSY:
            return ERROR_SHARING_VIOLATION;
        case EINVAL:
            return ERROR_INVALID_NAME;
        default:
            return ERROR_ACCESS_DENIED;
    }
}

std::optional<std::string> hostPathFor(LPCWSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::optional<std::string> host;
    // An empty path skips the mapping and ends in the same error as an unmappable one.
    if (*path != 0) {
        host = toHostPath(path);
    }
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
    }
    return host;
}

std::optional<ExistingEntry> existingEntry(LPCWSTR path) {
    std::optional<std::string> host = hostPathFor(path);
    if (!host) {
        return std::nullopt;
    }
    std::optional<FileEntry> entry = readEntry(*host);
    if (!entry) {
        SetLastError(errorFor(errno, *host));
        return std::nullopt;
    }
    return ExistingEntry{std::move(*host), *entry};
}

}  // namespace win::detail
