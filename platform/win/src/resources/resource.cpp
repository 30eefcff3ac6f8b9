/*
 * Finds the strings of a module by id and serves them through LoadStringW. A lookup first tries a
 * replacement table, set with setStrings under a key for the module, and turns to the table the
 * module exports only when there is no replacement. The replacement tables are shared by the whole
 * process and guarded by one mutex. The resource handle is a separate atomic value that the lookup
 * doesn't consult. reset() puts both back to their initial state and clears the other resources
 * too.
 */
#include <win/last_error.h>
#include <win/resource.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <map>
#include <mutex>
#include <string_view>

#include <winsim/resources.h>

#include "kernel/module_names.h"
#include "kernel/module_table.h"
#include "resources/string_table.h"

namespace win::detail {

namespace {

// The key of the main module among replacement tables (no file name is empty).
constexpr std::string_view kMainModuleKey{};

// The mutex guards the map, and lookups hold it until they have copied the text out.
struct Replacements {
    std::mutex mutex;
    std::map<std::string, winsim::resources::StringTable> tables;
};

Replacements& replacements() {
    // The object is never deleted, so it can still be used while other static objects are being
    // destroyed at exit.
    static Replacements* tables = new Replacements;
    return *tables;
}

std::atomic<HINSTANCE> resourceHandle{nullptr};

// A null name stands for the main module. When no key comes back, setStrings and clearStrings do
// nothing.
std::optional<std::string> keyOfModuleName(const wchar_t* module) {
    if (module == nullptr) {
        return std::string(kMainModuleKey);
    }
    return moduleKeyOfName(module);
}

std::optional<std::wstring> nonEmpty(const wchar_t* text) {
    if (text == nullptr || *text == 0) {
        return std::nullopt;
    }
    return std::wstring(text);
}

}  // namespace

std::optional<std::wstring> findString(HINSTANCE module, UINT id) {
    const std::optional<ModuleInfo> info = moduleInfo(module);
    if (!info) {
        return std::nullopt;
    }
    {
        // The lock lasts only for this block, so the function exported by the module runs further
        // down without it.
        Replacements& all = replacements();
        std::lock_guard lock(all.mutex);
        const auto table =
            all.tables.find(info->main ? std::string(kMainModuleKey) : moduleKey(info->path));
        if (table != all.tables.end()) {
            const auto text = table->second.find(id);
            // A replacement table hides the exported one completely: an id it lacks counts as
            // absent, with no second look at the module.
            return text == table->second.end() ? std::nullopt : nonEmpty(text->second.c_str());
        }
    }
    std::optional<std::wstring> found;
    withOwnSymbol(module, WIN_RESOURCE_TABLE_SYMBOL, [&found, id](void* symbol) {
        if (symbol == nullptr) {
            return;
        }
        const WinResourceTable* table = reinterpret_cast<WinResourceTableFunction>(symbol)();
        if (table == nullptr || table->strings == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < table->stringCount; ++i) {
            if (table->strings[i].id == id) {
                // The first entry with the id decides. If its text is empty the result is empty
                // too, even when a later entry repeats the id.
                found = nonEmpty(table->strings[i].text);
                return;
            }
        }
    });
    return found;
}

}  // namespace win::detail

// Copies as much as fits and returns the count without the closing zero. With max 4, the text
// "Hello" becomes "Hel" and the result is 3; cutting the text short sets no error.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int max) {
    if (buffer == nullptr || max < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::optional<std::wstring> text = win::detail::findString(module, id);
    if (!text) {
        // A missing string still leaves a valid empty text in the buffer, so a caller that ignores
        // the result doesn't read old contents.
        buffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const std::size_t copied = std::min(text->size(), static_cast<std::size_t>(max - 1));
    std::wmemcpy(buffer, text->data(), copied);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}

HINSTANCE AfxGetResourceHandle() {
    return win::detail::resourceHandle.load();
}

void AfxSetResourceHandle(HINSTANCE module) {
    win::detail::resourceHandle.store(module);
}

namespace winsim::resources {

void setStrings(const wchar_t* module, StringTable strings) {
    if (const auto key = win::detail::keyOfModuleName(module)) {
        auto& all = win::detail::replacements();
        std::lock_guard lock(all.mutex);
        // The new table takes the place of an earlier one as a whole; the two are not merged.
        all.tables[*key] = std::move(strings);
    }
}

void clearStrings(const wchar_t* module) {
    if (const auto key = win::detail::keyOfModuleName(module)) {
        auto& all = win::detail::replacements();
        std::lock_guard lock(all.mutex);
        all.tables.erase(*key);
    }
}

void reset() {
    {
        // The block releases the mutex before clearResources() is called.
        auto& all = win::detail::replacements();
        std::lock_guard lock(all.mutex);
        all.tables.clear();
    }
    clearResources();
    AfxSetResourceHandle(nullptr);
}

}  // namespace winsim::resources
