// What the files facility reads of a host entry, in Windows terms.
#pragma once

#include <optional>
#include <string>

#include <win/files.h>

namespace win::detail {

struct FileEntry {
    DWORD attributes = 0;
    unsigned long long size = 0;
    FILETIME lastWrite{};
    bool link = false;
    bool folder = false;  // a folder, or a link that leads to one
};

// The entry itself (a link is not followed); nothing when there is none, with errno set.
std::optional<FileEntry> readEntry(const std::string& hostPath);

// The Windows error for a failed host call on `hostPath`: a missing entry is
// ERROR_FILE_NOT_FOUND when its folder exists, else ERROR_PATH_NOT_FOUND.
DWORD errorFor(int error, const std::string& hostPath);

// The host path of a Windows one for a files call; sets the last error and gives nothing for a
// null path, an empty one, an unmapped drive or a UNC path.
std::optional<std::string> hostPathFor(LPCWSTR path);

// The host path and entry of a Windows path that names an existing entry; nothing, with the
// last error set, when it names none.
struct ExistingEntry {
    std::string hostPath;
    FileEntry entry;
};
std::optional<ExistingEntry> existingEntry(LPCWSTR path);

}  // namespace win::detail
