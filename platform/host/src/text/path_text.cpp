/*
 * Splits a path at its last separator and tests strings for visible content.
 */
#include <host/path_text.h>

#include <cwchar>
#include <string_view>

#include <sdk/resbuf.h>

namespace {

constexpr std::size_t kRoom = 260;

}  // namespace

int moutSplitPath(const wchar_t* path, wchar_t* folder, wchar_t* fileName) {
    if (path == nullptr) {
        return RTERROR;
    }
    const std::wstring_view text(path);
    const std::size_t last = text.find_last_of(L"\\/");
    // The separator stays with the folder: "C:\a\b.dwg" gives "C:\a\" and "b.dwg". Without one,
    // the folder is empty.
    const std::size_t split = last == std::wstring_view::npos ? 0 : last + 1;
    const std::wstring_view head = text.substr(0, split);
    const std::wstring_view tail = text.substr(split);
    // At most 259 characters fit beside the terminator. Both parts are checked before either is
    // written, so a failure leaves both buffers untouched.
    if ((folder != nullptr && head.size() >= kRoom) ||
        (fileName != nullptr && tail.size() >= kRoom)) {
        return RTERROR;
    }
    if (folder != nullptr) {
        std::wmemcpy(folder, head.data(), head.size());
        folder[head.size()] = L'\0';
    }
    if (fileName != nullptr) {
        std::wmemcpy(fileName, tail.data(), tail.size());
        fileName[tail.size()] = L'\0';
    }
    return RTNORM;
}

bool moutStrValid(const wchar_t* text) {
    if (text == nullptr) {
        return false;
    }
    // Only spaces and tabs count as blank, so a lone newline passes.
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (*c != L' ' && *c != L'\t') {
            return true;
        }
    }
    return false;
}
