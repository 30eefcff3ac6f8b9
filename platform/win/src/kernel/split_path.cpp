/*
 * Cuts a path into drive, folder, name and extension from both ends, then copies each piece that
 * the caller wants.
 */
#include <win/split_path.h>

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

void copyPart(std::wstring_view part, wchar_t* out, std::size_t capacity) {
    if (out == nullptr) {
        return;
    }
    // capacity counts the terminator and must be at least 1. Longer parts are cut short.
    const std::size_t length = std::min(part.size(), capacity - 1);
    std::wmemcpy(out, part.data(), length);
    out[length] = 0;
}

}  // namespace

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
    std::wstring_view rest = path == nullptr ? std::wstring_view() : std::wstring_view(path);
    std::wstring_view drivePart;
    if (rest.size() >= 2 && rest[1] == L':') {
        drivePart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    const std::size_t lastSeparator = rest.find_last_of(L"\\/");
    const std::wstring_view dirPart =
        lastSeparator == rest.npos ? std::wstring_view() : rest.substr(0, lastSeparator + 1);
    rest.remove_prefix(dirPart.size());
    // Searched only after the folder is removed, so a dot in a folder name starts no extension:
    // "C:\\a.b\\c.tar.gz" gives "\\a.b\\", "c.tar" and ".gz".
    const std::size_t dot = rest.find_last_of(L'.');
    const std::wstring_view extPart = dot == rest.npos ? std::wstring_view() : rest.substr(dot);
    rest.remove_suffix(extPart.size());
    copyPart(drivePart, drive, _MAX_DRIVE);
    copyPart(dirPart, dir, _MAX_DIR);
    copyPart(rest, fname, _MAX_FNAME);
    copyPart(extPart, ext, _MAX_EXT);
}
