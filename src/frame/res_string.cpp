#include "frame/res_string.h"

#include <cwchar>
#include <iterator>

#include <host/command_line.h>
#include <win/module.h>
#include <win/resource.h>

#include "frame/module_state.h"

namespace {

HINSTANCE g_resourceModule = nullptr;

// Loaded by bare name through the system's library search; never freed. A missing library
// is not reported: its lists fall back to their built-in texts.
const HINSTANCE g_keywordModule = LoadLibraryW(L"morlkwlres");

}  // namespace

void frame::releaseResourceModule() {
    if (g_resourceModule) {
        FreeLibrary(g_resourceModule);
        g_resourceModule = nullptr;
    }
}

HINSTANCE GetResourceModule() {
    if (g_resourceModule) {
        return g_resourceModule;
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"plinthos.dll"), path, MAX_PATH);
    if (wchar_t* slash = std::wcsrchr(path, L'\\')) {
        *slash = L'\0';
    }
    static constexpr wchar_t kName[] = L"\\plinthosres.dll";
    if (std::wcslen(path) + std::size(kName) <= MAX_PATH) {
        std::wcscat(path, kName);
        g_resourceModule = LoadLibraryW(path);
    }
    if (!g_resourceModule) {
        moutPrintf(L"Error: Cannot load plinthosres.dll!\n");
    }
    return g_resourceModule;
}

HINSTANCE GetKeywordModule() {
    return g_keywordModule;
}

const wchar_t* CResString::Load() {
    return loadFrom(GetResourceModule());
}

const wchar_t* CResString::LoadKeywords() {
    return loadFrom(g_keywordModule);
}

const wchar_t* CResString::loadFrom(HINSTANCE module) {
    // A null module would make the string lookup search the host executable, whose table
    // may hold another text under the same id: take the fallback instead.
    const int n = module ? LoadStringW(module, id, text, kCapacity) : 0;
    if (n <= 0) {
        text[0] = L'\0';
        if (defaultText) {
            std::wcsncat(text, defaultText, kCapacity - 1);
        }
    } else if (n < kCapacity && text[n - 1] != L'\0') {
        text[n] = L'\0';
    }
    return text;
}
