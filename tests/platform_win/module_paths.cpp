#include "module_paths.h"

#include <filesystem>

namespace module_paths {

namespace {

std::wstring windowsForm(const std::filesystem::path& path) {
    std::wstring result = L"Z:" + path.wstring();
    for (wchar_t& c : result) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return result;
}

std::filesystem::path executable() {
    return std::filesystem::read_symlink("/proc/self/exe").lexically_normal();
}

}  // namespace

std::string libDirectory() {
    return (executable().parent_path().parent_path() / "lib").string();
}

std::wstring windowsLibDirectory() {
    return windowsForm(libDirectory());
}

std::wstring windowsExecutable() {
    return windowsForm(executable());
}

}  // namespace module_paths
