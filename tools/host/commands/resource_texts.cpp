// TEXT and KEYWORDS: texts of the resource libraries, by id.
#include <cwchar>

#include <win/module.h>
#include <win/resource.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// A text of the library's resource library beside it, or of the host's keyword library.
void showText(Session& session, const std::vector<std::wstring>& args, bool keywords) {
    long id = 0;
    if (args.size() != 1 || !parseInt(args[0], id)) {
        session.print(keywords ? L"Usage: KEYWORDS <id>\n" : L"Usage: TEXT <id>\n");
        return;
    }
    HMODULE module = nullptr;
    if (keywords) {
        module = LoadLibraryW(L"morlkwlres");
    } else {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(GetModuleHandleW(L"plinthos.dll"), path, MAX_PATH);
        if (wchar_t* slash = std::wcsrchr(path, L'\\')) {
            *slash = L'\0';
        }
        module = LoadLibraryW((std::wstring(path) + L"\\plinthosres.dll").c_str());
    }
    wchar_t text[1000] = {};
    const int n = module ? LoadStringW(module, static_cast<UINT>(id), text, 1000) : 0;
    if (module) {
        FreeLibrary(module);
    }
    session.print(n > 0 ? std::wstring(text) + L"\n" : L"No text " + std::to_wstring(id) + L"\n");
}

const CommandRegistration kResourceTextCommands{
    {L"TEXT", L"TEXT <id>", L"show a text of the resource library",
     [](Session& s, const auto& a) { showText(s, a, false); }},
    {L"KEYWORDS", L"KEYWORDS <id>", L"show a keyword list",
     [](Session& s, const auto& a) { showText(s, a, true); }},
};

}  // namespace

}  // namespace console
