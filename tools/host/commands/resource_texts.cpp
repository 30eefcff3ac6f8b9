// TEXT and KEYWORDS: texts of the resource libraries, by id, or the ids there are.
#include <algorithm>
#include <cwchar>

#include <win/module.h>
#include <win/resource.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// The library's resource library beside it, or the host's keyword library.
HMODULE loadTexts(bool keywords) {
    // The keyword library is loaded by bare name, so the system's search order finds it. The other
    // one is loaded by full path.
    if (keywords) {
        return LoadLibraryW(L"morlkwlres");
    }
    wchar_t path[MAX_PATH] = {};
    // Asks where the loaded plinthos.dll lies; GetModuleHandleW adds no reference, so there is
    // nothing to release for it.
    GetModuleFileNameW(GetModuleHandleW(L"plinthos.dll"), path, MAX_PATH);
    // Cutting at the last backslash leaves the folder, to which the resource library's name is
    // added.
    if (wchar_t* slash = std::wcsrchr(path, L'\\')) {
        *slash = L'\0';
    }
    return LoadLibraryW((std::wstring(path) + L"\\plinthosres.dll").c_str());
}

// The ids of the module's string table as ranges: "101-104, 200".
std::wstring idList(HMODULE module) {
    // The module exports a function that returns its resource table. A module without that export,
    // or with no strings, is listed as "none".
    const auto table = reinterpret_cast<WinResourceTableFunction>(
        GetProcAddress(module, WIN_RESOURCE_TABLE_SYMBOL));
    const WinResourceTable* resources = table ? table() : nullptr;
    if (!resources || resources->stringCount == 0) {
        return L"none";
    }
    std::vector<UINT> ids;
    for (std::size_t i = 0; i < resources->stringCount; ++i) {
        ids.push_back(resources->strings[i].id);
    }
    // The range search below compares neighbours, so it needs the ids in ascending order.
    std::sort(ids.begin(), ids.end());
    std::wstring text;
    // Each pass writes one run and moves past it. With 101, 102, 103, 104, 200 the first pass
    // stretches last to index 3 and writes "101-104", then i becomes 4 and "200" is written alone.
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t last = i;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1) {
            ++last;
        }
        text += (text.empty() ? L"" : L", ") + std::to_wstring(ids[i]) +
                (last > i ? L"-" + std::to_wstring(ids[last]) : L"");
        i = last + 1;
    }
    return text;
}

void showText(Session& session, const std::vector<std::wstring>& args, bool keywords) {
    long long id = 0;
    // String ids are 16-bit, hence the upper limit of 0xFFFF.
    if (args.size() > 1 ||
        (args.size() == 1 && (!parseInt(args[0], id) || id < 0 || id > 0xFFFF))) {
        session.fail(keywords ? L"Usage: KEYWORDS [id]\n" : L"Usage: TEXT [id]\n");
        return;
    }
    HMODULE module = loadTexts(keywords);
    if (!module) {
        session.fail(L"The resource library cannot be loaded.\n");
        return;
    }
    if (args.empty()) {
        // The table belongs to the module, so the ids are turned into text before the library is
        // freed.
        session.print((keywords ? L"Keyword lists: " : L"Texts: ") + idList(module) + L"\n");
        FreeLibrary(module);
        return;
    }
    wchar_t text[1000] = {};
    // With a non-zero buffer size LoadStringW copies the text, cutting it at 999 characters, so
    // the module can be freed before printing. It returns 0 when there is no such string.
    const int n = LoadStringW(module, static_cast<UINT>(id), text, 1000);
    FreeLibrary(module);
    if (n > 0) {
        session.print(std::wstring(text) + L"\n");
    } else {
        session.fail(L"No text " + std::to_wstring(id) + L"\n");
    }
}

const CommandRegistration kResourceTextCommands{
    {L"TEXT", L"TEXT [id]", L"show a text of the resource library, or list the ids",
     [](Session& s, const auto& a) { showText(s, a, false); }},
    {L"KEYWORDS", L"KEYWORDS [id]", L"show a keyword list, or list the ids",
     [](Session& s, const auto& a) { showText(s, a, true); }},
};

}  // namespace

}  // namespace console
