/*
 * Keeps a table of 25 reserved symbol names, each with an optional localized form, and answers the
 * host's queries about it. The modb lookups read the same table that the hostsim setters fill,
 * clear or reset, so a change shows in the next query. Slots are addressed by index. Checking
 * whether a name is valid is separate and does not consult the table.
 */
#include <host/symbol_names.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

#include <sdk/resbuf.h>

#include "hostsim/symbol_names.h"

namespace hostsim {

namespace {

struct Reserved {
    std::wstring name;  // empty: no reserved name here
    std::optional<std::wstring> localized;
};

constexpr int kReservedCount = 25;
constexpr std::size_t kMaxNameLength = 255;

std::array<Reserved, kReservedCount> defaults() {
    std::array<Reserved, kReservedCount> table{};
    const Reserved first[] = {
        {L"ByLayer", L"随层"},  {L"ByBlock", L"随块"}, {L"Continuous", L"连续"},
        {L"Standard", L"标准"}, {L"Normal", L"普通"},  {L"Model", L"模型"},
        {L"Layout", L"布局"},
    };
    std::copy(std::begin(first), std::end(first), table.begin());
    return table;
}

std::array<Reserved, kReservedCount>& table() {
    static std::array<Reserved, kReservedCount> t = defaults();
    return t;
}

bool inRange(int index) {
    return index >= 0 && index < kReservedCount;
}

// Stops at the first differing character or at the end of the shorter string; the last test then
// requires both to have ended, so "Model" does not match "Models".
bool sameNoCase(const wchar_t* a, const std::wstring& b) {
    std::size_t i = 0;
    for (; a[i] != 0 && i < b.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) {
            return false;
        }
    }
    return a[i] == 0 && i == b.size();
}

}  // namespace

void setReservedString(int index, const std::wstring& name, std::optional<std::wstring> localized) {
    if (inRange(index)) {
        table()[static_cast<std::size_t>(index)] = {name, std::move(localized)};
    }
}

void clearReservedString(int index) {
    if (inRange(index)) {
        table()[static_cast<std::size_t>(index)] = {};
    }
}

void resetSymbolNames() {
    table() = defaults();
}

}  // namespace hostsim

int modbSNValid(const wchar_t* name, int pipeTest) {
    // The null test comes first because the later ones read the string. A name of 255 characters
    // passes and one of 256 fails.
    if (name == nullptr || *name == 0 || std::wcslen(name) > hostsim::kMaxNameLength ||
        std::wcspbrk(name, L"<>/\\\":;?*,=`") != nullptr ||
        (pipeTest != 0 && std::wcschr(name, L'|') != nullptr)) {
        return RTERROR;
    }
    return RTNORM;
}

bool modbIsReservedString(const wchar_t* name, int index) {
    if (name == nullptr || !hostsim::inRange(index)) {
        return false;
    }
    const hostsim::Reserved& entry = hostsim::table()[static_cast<std::size_t>(index)];
    return !entry.name.empty() && hostsim::sameNoCase(name, entry.name);
}

// The returned pointer belongs to the table entry, so it must not be kept across a set, clear or
// reset of that slot.
const wchar_t* modbGetReservedString(int index, bool localized) {
    if (!hostsim::inRange(index)) {
        return nullptr;
    }
    const hostsim::Reserved& entry = hostsim::table()[static_cast<std::size_t>(index)];
    if (entry.name.empty()) {
        return nullptr;
    }
    if (!localized) {
        return entry.name.c_str();
    }
    // A missing localized form gives null; there is no fallback to the plain name.
    return entry.localized ? entry.localized->c_str() : nullptr;
}
