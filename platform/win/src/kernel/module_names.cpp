/*
 * Turns Windows module names into host library file names, and reduces those to the lower-case
 * keys by which modules are compared. Keys for names go through the same file-name rule as
 * loading, so a name and the file it stands for end up with the same key.
 */
#include "kernel/module_names.h"

#include "kernel/path_map.h"
#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

// Both "foo" and "foo.dll" become "libfoo.so", while "foo.so" is kept as it is.
std::string libraryFileName(std::wstring_view file) {
    if (endsWithNoCase(file, L".so")) {
        return narrow(file);
    }
    if (endsWithNoCase(file, L".dll")) {
        file.remove_suffix(4);
    }
    return "lib" + narrow(file) + ".so";
}

}  // namespace

std::optional<std::string> moduleHostName(std::wstring_view name) {
    const std::size_t cut = name.find_last_of(L"\\/");
    const std::wstring_view file = cut == std::wstring_view::npos ? name : name.substr(cut + 1);
    if (file.empty()) {
        return std::nullopt;
    }
    const std::string fileName = libraryFileName(file);
    if (cut == std::wstring_view::npos) {
        return fileName;
    }
    // The separator stays with the directory, so that "Z:\\" and "\\" read as roots.
    std::optional<std::string> directory = toHostPath(name.substr(0, cut + 1));
    if (!directory) {
        return std::nullopt;
    }
    if (directory->empty() || directory->back() != '/') {
        *directory += '/';
    }
    return *directory + fileName;
}

std::string moduleKey(std::string_view hostPath) {
    const std::size_t cut = hostPath.find_last_of('/');
    std::string key(cut == std::string_view::npos ? hostPath : hostPath.substr(cut + 1));
    // Folds ASCII letters only, so other bytes pass unchanged and the key does not depend on a
    // locale.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

std::optional<std::string> moduleKeyOfName(std::wstring_view name) {
    const std::size_t cut = name.find_last_of(L"\\/");
    // "Z:\x\Foo.dll" is cut to "Foo.dll", becomes "libFoo.so" and yields the key "libfoo.so".
    const std::optional<std::string> file =
        moduleHostName(cut == std::wstring_view::npos ? name : name.substr(cut + 1));
    return file ? std::optional<std::string>(moduleKey(*file)) : std::nullopt;
}

}  // namespace win::detail
