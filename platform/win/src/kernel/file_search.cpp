/*
 * Serves directory searches from a snapshot. The first call lists the host folder, keeps the names
 * that match the wildcard, sorts them and stores the whole result in a heap object whose address
 * is the search handle. Later calls just move an index through that result, so changes made to the
 * folder in the meantime do not show up. Closing deletes the object, so a handle must be closed
 * once and not used afterwards. A counter goes up with each opened search and down with each
 * closed one.
 */
#include <win/files.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

#include <winsim/files.h>

#include "kernel/file_entry.h"
#include "kernel/wildcard.h"
#include "kernel/path_map.h"
#include "kernel/text_encoding.h"

namespace {

struct Search {
    std::vector<WIN32_FIND_DATAW> found;
    // Index of the entry the next FindNextFileW call hands out.
    std::size_t next = 0;
};

std::atomic<int> openSearchCount{0};

// The result serves as a sort key; the name reported to the caller keeps its own case.
std::wstring upperFolded(std::wstring_view name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return folded;
}

WIN32_FIND_DATAW findData(std::wstring_view name, const win::detail::FileEntry& entry) {
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = entry.attributes;
    // The entry carries a single time, so creation and access report the last write as well.
    data.ftCreationTime = entry.lastWrite;
    data.ftLastAccessTime = entry.lastWrite;
    data.ftLastWriteTime = entry.lastWrite;
    // The 64-bit size is split into two halves: 0x100000002 gives high 1 and low 2.
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size & 0xffffffffu);
    // A longer name is cut so that the terminator still fits in cFileName.
    const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::wmemcpy(data.cFileName, name.data(), length);
    data.cFileName[length] = 0;
    return data;
}

HANDLE fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (pattern == nullptr || data == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const std::optional<std::wstring> full = win::detail::fullWindowsPath(pattern);
    // Refusing an empty pattern here also guarantees that given.back() below has a character to
    // read.
    if (!full || *pattern == 0) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    // A pattern that ends with a separator names no entry.
    const std::wstring_view given(pattern);
    if (given.back() == L'\\' || given.back() == L'/') {
        return fail(ERROR_FILE_NOT_FOUND);
    }
    // The separator stays with the folder: "C:\dir\*.txt" splits into "C:\dir\" and "*.txt".
    const std::size_t cut = full->find_last_of(L'\\');
    const std::wstring folder = full->substr(0, cut + 1);
    const std::wstring namePattern = full->substr(cut + 1);
    if (namePattern.empty()) {
        return fail(ERROR_FILE_NOT_FOUND);
    }
    const std::optional<std::string> hostFolder = win::detail::toHostPath(folder);
    if (!hostFolder) {
        return fail(ERROR_PATH_NOT_FOUND);
    }
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(hostFolder->c_str()), closedir);
    if (!listing) {
        // A missing folder, or a file standing where a folder is needed, is a path error; "file
        // not found" is kept for a folder without a match.
        return fail(errno == ENOENT || errno == ENOTDIR
                        ? ERROR_PATH_NOT_FOUND
                        : win::detail::errorFor(errno, *hostFolder));
    }
    // "C:\" has three characters. The host lists "." and ".." there too, but a drive root must not
    // report them.
    const bool driveRoot = folder.size() == 3;
    const std::string prefix = hostFolder->back() == '/' ? *hostFolder : *hostFolder + '/';
    std::vector<std::pair<std::wstring, WIN32_FIND_DATAW>> named;
    auto search = std::make_unique<Search>();
    while (const dirent* item = readdir(listing.get())) {
        const std::wstring name = win::detail::widen(item->d_name);
        const bool dots = name == L"." || name == L"..";
        if ((dots && driveRoot) || !win::detail::matchesWildcard(namePattern, name)) {
            continue;
        }
        // An entry that cannot be read, for instance because it vanished after readdir returned
        // it, is skipped and the search goes on.
        const std::optional<win::detail::FileEntry> entry =
            win::detail::readEntry(prefix + item->d_name);
        if (!entry) {
            continue;
        }
        // The dot entries bypass the name sort, so they come before all other names.
        if (dots) {
            search->found.push_back(findData(name, *entry));
        } else {
            named.emplace_back(upperFolded(name), findData(name, *entry));
        }
    }
    // readdir promises no order; sorting by length puts "." before "..".
    std::sort(search->found.begin(), search->found.end(),
              [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
                  return std::wcslen(a.cFileName) < std::wcslen(b.cFileName);
              });
    // Sorting on the folded key puts "A.txt" before "b.txt". Names that differ only in case have
    // equal keys and stay in the order the host listed them.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, found] : named) {
        search->found.push_back(found);
    }
    if (search->found.empty()) {
        return fail(ERROR_FILE_NOT_FOUND);
    }
    *data = search->found[0];
    // Entry 0 has just been handed out, so the next call continues with entry 1.
    search->next = 1;
    ++openSearchCount;
    // Ownership passes to the caller with the handle; FindClose takes it back.
    return search.release();
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
    if (find == nullptr || find == INVALID_HANDLE_VALUE || data == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The handle must come from FindFirstFileW and still be open, because it is cast straight to
    // the object it points at.
    auto* search = static_cast<Search*>(find);
    // The index stays at the end, so repeated calls keep reporting ERROR_NO_MORE_FILES and leave
    // the caller's data untouched.
    if (search->next >= search->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = search->found[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    if (find == nullptr || find == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete static_cast<Search*>(find);
    --openSearchCount;
    return TRUE;
}

namespace winsim::files {

int openSearches() {
    return openSearchCount.load();
}

}  // namespace winsim::files
