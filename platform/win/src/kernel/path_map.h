// Windows paths onto host paths: one host folder per drive letter (none at first: each drive is
// mapped by the host, or by the loader for the folder of a module), and the process's current
// directory with one remembered directory per drive. The files facility builds on this table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::detail {

// The full Windows form of `path` ("C:\\a\\b"): a relative path is completed from the current
// directory, a drive-relative one ("C:a") from that drive's directory, a root-relative one
// ("\\a") with the current drive; "." and ".." are resolved without leaving the drive's root,
// '/' becomes '\\' and no separator is doubled or left at the end (the root keeps its "C:\\").
// Nothing for a UNC path, or for a relative path while no current directory is known.
std::optional<std::wstring> fullWindowsPath(std::wstring_view path);

// A Windows path becomes the drive's root followed by the parts of its full form. Nothing for
// an unmapped drive, a UNC path, or a relative path while no current directory is known.
std::optional<std::string> toHostPath(std::wstring_view windowsPath);

// The Windows path of a module's file (an absolute host path), on the drive whose root holds it
// (the longest such root). On Windows every module lies on a drive: a folder that no drive holds is
// first mapped onto a drive of its own, the first free letter from Y: down.
std::wstring moduleWindowsPath(const std::string& hostFile);

// The current directory in full form; at first (and after resetDrives) the host process's
// folder when a drive holds it, else none.
std::optional<std::wstring> currentDirectory();
// `full` must be a full form; it also becomes the remembered directory of its drive.
void setCurrentDirectory(const std::wstring& full);
// The remembered directory of `drive`: the last current directory on it, else its root.
std::wstring driveDirectory(wchar_t drive);

void setDriveRoot(wchar_t drive, std::string hostRoot);
// No drive stays mapped; the current directories start again from the host process's folder.
void resetDrives();

}  // namespace win::detail
