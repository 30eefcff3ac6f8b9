/*
 * Serves environment values from a static table filled by setEnvValue, and keeps one search path
 * list beside it. Names are folded to upper case when stored, removed and looked up, so Path and
 * PATH are the same entry. resetEnvValues empties both the table and the list.
 */
#include <host/environment.h>

#include <cwchar>
#include <cwctype>
#include <map>
#include <string>

#include <sdk/resbuf.h>

#include "environment/search_path_list.h"
#include "hostsim/environment_values.h"

namespace hostsim {

namespace {

struct EnvironmentState {
    std::map<std::wstring, std::wstring> values;  // by upper-case name
    std::wstring searchPathList;
};

EnvironmentState& state() {
    static EnvironmentState s;
    return s;
}

std::wstring key(const std::wstring& name) {
    std::wstring upper = name;
    for (wchar_t& c : upper) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return upper;
}

}  // namespace

void setEnvValue(const std::wstring& name, const std::wstring& value) {
    state().values[key(name)] = value;
}

void removeEnvValue(const std::wstring& name) {
    state().values.erase(key(name));
}

void setSearchPathList(const std::wstring& folders) {
    state().searchPathList = folders;
}

const std::wstring& searchPathListValue() {
    return state().searchPathList;
}

void resetEnvValues() {
    state() = EnvironmentState{};
}

}  // namespace hostsim

int moedGetEnv(const wchar_t* name, wchar_t* value, int length) {
    if (name == nullptr || value == nullptr || length <= 0) {
        return RTERROR;
    }
    value[0] = 0;
    const auto& values = hostsim::state().values;
    const auto found = values.find(hostsim::key(name));
    // The length counts the terminator: a value of 5 characters needs 6. One that does not fit is
    // refused, not cut, and the caller keeps the empty string set above.
    if (found == values.end() || found->second.size() >= static_cast<std::size_t>(length)) {
        return RTERROR;
    }
    std::wmemcpy(value, found->second.c_str(), found->second.size() + 1);
    return RTNORM;
}
