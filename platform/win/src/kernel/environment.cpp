/*
 * Holds a simulated set of environment variables in one table for the whole process, matched by
 * name without regard to case. The Windows calls and the winsim::environment functions both work
 * through lookup and store, which lock the table for each access. Expansion looks up its names one
 * by one, so it must be called without the lock.
 */
#include <win/environment.h>
#include <win/last_error.h>

#include <cwchar>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <winsim/environment.h>

#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

struct Variable {
    std::wstring name;
    std::wstring value;
};

struct Environment {
    std::mutex mutex;
    std::vector<Variable> variables;
};

// Allocated once and not freed, so the table stays usable from static destructors.
Environment& environment() {
    static Environment* table = new Environment;
    return *table;
}

// Callers hold the table's lock.
Variable* find(Environment& table, std::wstring_view name) {
    for (Variable& variable : table.variables) {
        if (equalsNoCase(variable.name, name)) {
            return &variable;
        }
    }
    return nullptr;
}

std::optional<std::wstring> lookup(std::wstring_view name) {
    Environment& table = environment();
    std::lock_guard lock(table.mutex);
    const Variable* variable = find(table, name);
    // The value is copied while the lock is held, since the pointer from find may dangle once the
    // table changes.
    return variable == nullptr ? std::nullopt : std::optional<std::wstring>(variable->value);
}

// No value removes the variable, while an empty value is stored as such. Replacing a value keeps
// the spelling of the name first stored.
void store(std::wstring_view name, std::optional<std::wstring_view> value) {
    Environment& table = environment();
    std::lock_guard lock(table.mutex);
    Variable* variable = find(table, name);
    if (!value) {
        if (variable != nullptr) {
            table.variables.erase(table.variables.begin() + (variable - table.variables.data()));
        }
        return;
    }
    if (variable != nullptr) {
        variable->value = *value;
    } else {
        table.variables.push_back({std::wstring(name), std::wstring(*value)});
    }
}

// Replaces %NAME% pairs from left to right. With TEMP set to "C:\T", "x%TEMP%y" gives "xC:\Ty".
// Inserted values are not scanned again, and a percent sign without a partner is copied with the
// rest of the text.
std::wstring expand(std::wstring_view text) {
    std::wstring result;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find(L'%', position);
        if (open == std::wstring_view::npos) {
            break;
        }
        const std::size_t close = text.find(L'%', open + 1);
        if (close == std::wstring_view::npos) {
            break;
        }
        result.append(text.substr(position, open - position));
        const std::wstring_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::wstring> value = name.empty() ? std::nullopt : lookup(name);
        if (value) {
            result += *value;
        } else {
            // An unknown name, or an empty one as in "%%", stays in the text with both its percent
            // signs. Scanning resumes after the closing sign, which therefore cannot open another
            // name.
            result.append(text.substr(open, close - open + 1));
        }
        position = close + 1;
    }
    result.append(text.substr(position));
    return result;
}

}  // namespace

}  // namespace win::detail

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    const std::optional<std::wstring> value =
        name == nullptr ? std::nullopt : win::detail::lookup(name);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // For the value "abc", a size of 3 copies nothing and returns 4, the size with the terminator;
    // a size of 4 copies and returns 3.
    if (buffer == nullptr || value->size() >= size) {
        return static_cast<DWORD>(value->size() + 1);
    }
    std::wmemcpy(buffer, value->data(), value->size());
    buffer[value->size()] = 0;
    // An empty value returns 0 just as a missing variable does, so the last error is reset to let
    // callers tell them apart.
    if (value->empty()) {
        SetLastError(ERROR_SUCCESS);
    }
    return static_cast<DWORD>(value->size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
    if (name == nullptr || *name == 0 || std::wcschr(name, L'=') != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null value deletes the variable, and deleting one that does not exist also succeeds.
    win::detail::store(name,
                       value == nullptr ? std::nullopt : std::optional<std::wstring_view>(value));
    return TRUE;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring expanded = win::detail::expand(source);
    const auto needed = static_cast<DWORD>(expanded.size() + 1);
    if (destination != nullptr && needed <= size) {
        std::wmemcpy(destination, expanded.data(), expanded.size());
        destination[expanded.size()] = 0;
    }
    // The count includes the terminator whether or not the text was copied, so a result larger
    // than `size` tells the caller that nothing was written.
    return needed;
}

namespace winsim::environment {

void set(const std::wstring& name, const std::wstring& value) {
    win::detail::store(name, value);
}

void clear(const std::wstring& name) {
    win::detail::store(name, std::nullopt);
}

std::optional<std::wstring> get(const std::wstring& name) {
    return win::detail::lookup(name);
}

void reset() {
    auto& table = win::detail::environment();
    std::lock_guard lock(table.mutex);
    table.variables.clear();
}

}  // namespace winsim::environment
