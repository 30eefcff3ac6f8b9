/*
 * Answers environment lookups from a static table that the hostsim functions fill and clear. Both
 * sides pass names through key(), which folds them to upper case, so lookups ignore case.
 */
#include <host/command_line.h>
#include <host/environment.h>

#include <cwctype>
#include <map>

#include "hostsim/host_environment.h"

namespace hostsim {

namespace {

std::map<std::wstring, std::wstring>& values() {
    static std::map<std::wstring, std::wstring> table;
    return table;
}

std::wstring key(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return folded;
}

}  // namespace

void setHostEnvironment(const std::wstring& name, const std::wstring& value) {
    values()[key(name)] = value;
}

void clearHostEnvironment(const std::wstring& name) {
    values().erase(key(name));
}

void resetHostEnvironment() {
    values().clear();
}

}  // namespace hostsim

int moedGetEnv(const wchar_t* name, wchar_t* value, int length) {
    if (!value || length <= 0) {
        return RTERROR;
    }
    // Emptied before the name is checked, so that each later failure leaves an empty string in the
    // buffer.
    value[0] = L'\0';
    if (!name || name[0] == L'\0') {
        return RTERROR;
    }
    auto found = hostsim::values().find(hostsim::key(name));
    if (found == hostsim::values().end() ||
        found->second.size() >= static_cast<std::size_t>(length)) {
        return RTERROR;
    }
    // copy() adds no terminator, so it is written separately; the size check above has kept one
    // place for it.
    found->second.copy(value, found->second.size());
    value[found->second.size()] = L'\0';
    return RTNORM;
}
