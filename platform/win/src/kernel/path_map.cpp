#include "kernel/path_map.h"

#include <map>
#include <mutex>
#include <vector>

#include <winsim/paths.h>

#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

struct DriveTable {
    std::mutex mutex;
    std::map<wchar_t, std::string> roots;
};

std::map<wchar_t, std::string> defaultRoots() {
    return {{L'Z', "/"}};
}

// Never destroyed: modules may map paths from their static destructors at exit.
DriveTable& drives() {
    static DriveTable* table = new DriveTable{{}, defaultRoots()};
    return *table;
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A root without its trailing '/' ("/" becomes ""), so that parts append as "/part".
std::string trimmedRoot(std::string root) {
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

std::vector<std::wstring_view> splitParts(std::wstring_view path) {
    std::vector<std::wstring_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        if (end > i) {
            parts.push_back(path.substr(i, end - i));
        }
        i = end;
    }
    return parts;
}

}  // namespace

std::optional<std::string> toHostPath(std::wstring_view windowsPath) {
    std::wstring_view rest;
    wchar_t drive = 0;
    if (windowsPath.size() >= 2 && isDriveLetter(windowsPath[0]) && windowsPath[1] == L':') {
        drive = asciiUpper(windowsPath[0]);
        rest = windowsPath.substr(2);
    } else if (windowsPath.size() >= 2 && isSeparator(windowsPath[0]) &&
               isSeparator(windowsPath[1])) {
        return std::nullopt;
    } else if (!windowsPath.empty() && isSeparator(windowsPath[0])) {
        drive = L'Z';
        rest = windowsPath;
    } else {
        std::wstring relative(windowsPath);
        for (wchar_t& c : relative) {
            if (c == L'\\') {
                c = L'/';
            }
        }
        return narrow(relative);
    }

    std::string root;
    {
        DriveTable& table = drives();
        std::lock_guard lock(table.mutex);
        const auto found = table.roots.find(drive);
        if (found == table.roots.end()) {
            return std::nullopt;
        }
        root = trimmedRoot(found->second);
    }
    std::vector<std::wstring_view> kept;
    for (const std::wstring_view part : splitParts(rest)) {
        if (part == L".") {
            continue;
        }
        if (part == L"..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(part);
    }
    std::string host = root;
    for (const std::wstring_view part : kept) {
        host += '/';
        host += narrow(part);
    }
    return host.empty() ? std::string("/") : host;
}

std::wstring toWindowsPath(std::string_view hostPath) {
    std::wstring result;
    if (!hostPath.empty() && hostPath[0] == '/') {
        DriveTable& table = drives();
        std::lock_guard lock(table.mutex);
        const std::pair<const wchar_t, std::string>* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& entry : table.roots) {
            const std::string root = trimmedRoot(entry.second);
            const bool holds = hostPath.substr(0, root.size()) == root &&
                               (hostPath.size() == root.size() || hostPath[root.size()] == '/');
            if (holds && (best == nullptr || root.size() > bestLength)) {
                best = &entry;
                bestLength = root.size();
            }
        }
        if (best != nullptr) {
            result.push_back(best->first);
            result.push_back(L':');
            hostPath.remove_prefix(bestLength);
            if (hostPath.empty()) {
                hostPath = "/";
            }
        }
    }
    for (const wchar_t c : widen(hostPath)) {
        result.push_back(c == L'/' ? L'\\' : c);
    }
    return result;
}

void setDriveRoot(wchar_t drive, std::string hostRoot) {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    table.roots[asciiUpper(drive)] = std::move(hostRoot);
}

void resetDrives() {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    table.roots = defaultRoots();
}

}  // namespace win::detail

namespace winsim::paths {

void mapDrive(wchar_t drive, const std::string& hostRoot) {
    win::detail::setDriveRoot(drive, hostRoot);
}

void reset() {
    win::detail::resetDrives();
}

}  // namespace winsim::paths
