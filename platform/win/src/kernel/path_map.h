// Windows paths onto host paths: one host folder per drive letter (by default only Z:, the root
// "/"). The files facility builds on this table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::detail {

// An absolute Windows path ("C:\\a\\b", or "\\a\\b" on drive Z:) becomes the drive's root
// followed by the path; "." and ".." are resolved without ever leaving the root. A relative
// path keeps its parts with '/' between them. Nothing for an unmapped drive or a UNC path.
std::optional<std::string> toHostPath(std::wstring_view windowsPath);

// An absolute host path becomes the path on the drive whose root holds it (the longest such
// root); other paths only swap '/' for '\\'.
std::wstring toWindowsPath(std::string_view hostPath);

void setDriveRoot(wchar_t drive, std::string hostRoot);
void resetDrives();

}  // namespace win::detail
