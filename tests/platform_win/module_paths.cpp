/*
 * Derives the test folders from the running program's path, read from /proc/self/exe, so mapDrives
 * has to run before the L: and B: paths are used.
 */
#include "module_paths.h"

#include <filesystem>

#include <winsim/paths.h>

namespace module_paths {

namespace {

std::filesystem::path executable() {
    return std::filesystem::read_symlink("/proc/self/exe").lexically_normal();
}

}  // namespace

std::string libDirectory() {
    // For example, /out/bin/tests gives /out/lib.
    return (executable().parent_path().parent_path() / "lib").string();
}

void mapDrives() {
    winsim::paths::mapDrive(L'L', libDirectory());
    winsim::paths::mapDrive(L'B', executable().parent_path().string());
}

std::wstring windowsLibDirectory() {
    return L"L:";
}

std::wstring windowsExecutable() {
    return L"B:\\" + executable().filename().wstring();
}

}  // namespace module_paths
