/*
 * Translates paths both ways through one process-wide table of drive roots and current
 * directories. Incoming Windows paths are first completed and cleaned into a full form, and the
 * drive letter of that form then selects the host folder its parts are appended to. In the other
 * direction the drive with the longest fitting root supplies the letter. The table is guarded by
 * its own mutex: the exported functions take it, and the helpers ending in Locked expect it to be
 * held already. Drives should be mapped before the current directory is first asked for, because
 * that answer is remembered.
 */
#include "kernel/path_map.h"

#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include <winsim/paths.h>

#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

// The keys of both maps are upper-case letters, so lookups fold the letter first. Roots are stored
// as given and trimmed when used. currentKnown with an empty current means the host folder was
// read and no drive held it, which is not tried again until a reset.
struct DriveTable {
    std::mutex mutex;
    std::map<wchar_t, std::string> roots;
    // Unknown until first asked: the host process's folder is read then.
    bool currentKnown = false;
    std::optional<std::wstring> current;
    std::map<wchar_t, std::wstring> driveCurrent;
};

// Never destroyed: modules may map paths from their static destructors at exit.
DriveTable& drives() {
    static DriveTable* table = new DriveTable;
    return *table;
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool hasDrive(std::wstring_view path) {
    return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == L':';
}

// A root without its trailing '/' ("/" becomes ""), so that parts append as "/part".
std::string trimmedRoot(std::string root) {
    // A loop, since a root may end in several slashes: "/srv//" becomes "/srv".
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

// Empty parts are dropped, so doubled, leading and trailing separators vanish: "\\a//b\\" gives
// "a" and "b". The views point into path, which must outlive them.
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

// "C:" and the parts below the root, "." and ".." resolved.
std::wstring normalised(wchar_t drive, std::wstring_view rest) {
    // Works as a stack: ".." takes off the last kept part and does nothing on an empty stack, so
    // "a\\..\\..\\b" on C ends as "C:\\b" and cannot climb above the root.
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
    std::wstring full{drive, L':'};
    for (const std::wstring_view part : kept) {
        full += L'\\';
        full += part;
    }
    // Without parts the loop wrote no separator, and "C:" alone would mean the drive's directory
    // instead of its root.
    if (kept.empty()) {
        full += L'\\';
    }
    return full;
}

std::wstring windowsPathLocked(DriveTable& table, std::string_view hostPath) {
    std::wstring result;
    if (!hostPath.empty() && hostPath[0] == '/') {
        const std::pair<const wchar_t, std::string>* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& entry : table.roots) {
            const std::string root = trimmedRoot(entry.second);
            // The root must end at a part boundary: "/srv/data" holds "/srv/data/a" but not
            // "/srv/database". A root of "/" was trimmed to nothing and so holds every absolute
            // path.
            const bool holds = hostPath.substr(0, root.size()) == root &&
                               (hostPath.size() == root.size() || hostPath[root.size()] == '/');
            // Strictly longer, so of two drives with the same root the lower letter wins.
            if (holds && (best == nullptr || root.size() > bestLength)) {
                best = &entry;
                bestLength = root.size();
            }
        }
        if (best != nullptr) {
            result.push_back(best->first);
            result.push_back(L':');
            hostPath.remove_prefix(bestLength);
            // The path was the root itself; the slash turns it into "C:\\" rather than a bare
            // "C:".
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

std::optional<std::wstring>& currentLocked(DriveTable& table) {
    if (!table.currentKnown) {
        // Set before the folder is read, so a failed read or an unmapped folder also counts as
        // answered.
        table.currentKnown = true;
        std::vector<char> buffer(4096);
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            const std::wstring path = windowsPathLocked(table, buffer.data());
            if (hasDrive(path)) {
                table.current = normalised(asciiUpper(path[0]), std::wstring_view(path).substr(2));
                table.driveCurrent[(*table.current)[0]] = *table.current;
            }
        }
    }
    return table.current;
}

std::wstring driveDirectoryLocked(DriveTable& table, wchar_t drive) {
    // Called for its effect: the first call may enter the host folder as the remembered directory
    // of its drive, which the lookup below must see.
    currentLocked(table);
    drive = asciiUpper(drive);
    const auto found = table.driveCurrent.find(drive);
    return found != table.driveCurrent.end() ? found->second : std::wstring{drive, L':', L'\\'};
}

}  // namespace

std::optional<std::wstring> fullWindowsPath(std::wstring_view path) {
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        return std::nullopt;
    }
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    if (hasDrive(path)) {
        const wchar_t drive = asciiUpper(path[0]);
        const std::wstring_view rest = path.substr(2);
        if (!rest.empty() && isSeparator(rest[0])) {
            return normalised(drive, rest);
        }
        // Cutting the two characters of "C:" leaves the directory part: with "C:\\x" remembered,
        // "C:a" becomes "\\x\\a". A root directory gives a doubled separator here, which splitting
        // removes.
        return normalised(
            drive, driveDirectoryLocked(table, drive).substr(2) + L'\\' + std::wstring(rest));
    }
    const std::optional<std::wstring>& current = currentLocked(table);
    if (!path.empty() && isSeparator(path[0])) {
        // With no current directory known, a path such as "\\a" is placed on Z.
        return normalised(current ? (*current)[0] : L'Z', path);
    }
    if (!current) {
        return std::nullopt;
    }
    return normalised((*current)[0], current->substr(2) + L'\\' + std::wstring(path));
}

std::optional<std::string> toHostPath(std::wstring_view windowsPath) {
    if (windowsPath.size() >= 2 && isSeparator(windowsPath[0]) && isSeparator(windowsPath[1])) {
        return std::nullopt;
    }
    // This call takes and releases the table's mutex itself. The mutex is not recursive, so it
    // must not be held here.
    const std::optional<std::wstring> full = fullWindowsPath(windowsPath);
    if (!full) {
        return std::nullopt;
    }
    std::string host;
    {
        DriveTable& table = drives();
        std::lock_guard lock(table.mutex);
        const auto found = table.roots.find((*full)[0]);
        if (found == table.roots.end()) {
            return std::nullopt;
        }
        host = trimmedRoot(found->second);
    }
    for (const std::wstring_view part : splitParts(std::wstring_view(*full).substr(2))) {
        host += '/';
        host += narrow(part);
    }
    // A drive rooted at "/" with no parts left nothing to join, so the root is put back.
    return host.empty() ? std::string("/") : host;
}

std::wstring moduleWindowsPath(const std::string& hostFile) {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    std::wstring path = windowsPathLocked(table, hostFile);
    const std::size_t cut = hostFile.find_last_of('/');
    if (hasDrive(path) || cut == std::string::npos) {
        return path;
    }
    for (wchar_t drive = L'Y'; drive >= L'A'; --drive) {
        // emplace refuses a letter already in use, which moves the search on to the next one. For
        // "/opt/m/x.so" with Y free, Y gets "/opt/m" and the result is "Y:\\x.so". With no letter
        // free, the path is returned without a drive.
        if (table.roots.emplace(drive, cut == 0 ? "/" : hostFile.substr(0, cut)).second) {
            return windowsPathLocked(table, hostFile);
        }
    }
    return path;
}

std::optional<std::wstring> currentDirectory() {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    return currentLocked(table);
}

void setCurrentDirectory(const std::wstring& full) {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    // Going through currentLocked marks the directory as known; otherwise a later first query
    // would replace it with the host folder.
    currentLocked(table) = full;
    table.driveCurrent[full[0]] = full;
}

std::wstring driveDirectory(wchar_t drive) {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    return driveDirectoryLocked(table, drive);
}

void setDriveRoot(wchar_t drive, std::string hostRoot) {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    table.roots[asciiUpper(drive)] = std::move(hostRoot);
}

void resetDrives() {
    DriveTable& table = drives();
    std::lock_guard lock(table.mutex);
    table.roots.clear();
    table.currentKnown = false;
    table.current.reset();
    table.driveCurrent.clear();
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
