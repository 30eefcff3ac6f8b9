/*
 * Answers profile queries from a list of names, a current name and a base registry key held in
 * memory; the registry itself is not read. The setters replace these values, and resetProfiles()
 * restores the defaults and clears the call log.
 */
#include <host/profiles.h>

#include <algorithm>
#include <cstring>

#include <sdk/resbuf.h>

#include "hostsim/profiles.h"

namespace hostsim {

namespace {

struct ProfileState {
    std::vector<std::wstring> names{L"<<Unnamed Profile>>"};
    std::wstring current = L"<<Unnamed Profile>>";
    std::wstring key = L"HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles";
};

ProfileState& state() {
    static ProfileState s;
    return s;
}

}  // namespace

void setProfiles(std::vector<std::wstring> names, std::wstring current) {
    state().names = std::move(names);
    state().current = std::move(current);
}

void setProfilesKey(std::wstring key) {
    state().key = std::move(key);
}

winsim::CallLog& profileLog() {
    static winsim::CallLog calls;
    return calls;
}

void resetProfiles() {
    // A fresh ProfileState brings back the defaults written in the struct.
    state() = ProfileState{};
    profileLog().clear();
}

}  // namespace hostsim

bool MoApProfileManager::profileNames(OdArray<OdString>& names) const {
    hostsim::profileLog().add("profileNames");
    for (const auto& name : hostsim::state().names) {
        // Names are appended, so whatever the caller's array already holds stays in front.
        names.push_back(OdString(name.c_str()));
    }
    return !hostsim::state().names.empty();
}

wchar_t* MoApProfileManager::profileRegistryKey(const wchar_t* name) const {
    hostsim::profileLog().add("profileRegistryKey", name ? name : L"(null)");
    const auto& names = hostsim::state().names;
    // The comparison is exact, including case; a null or unknown name gives null.
    if (!name || std::find(names.begin(), names.end(), name) == names.end()) {
        return nullptr;
    }
    std::wstring key = hostsim::state().key + L"\\" + name;
    char* buffer = nullptr;
    // Counts the terminator as well, so the copy below ends the string.
    std::size_t bytes = (key.size() + 1) * sizeof(wchar_t);
    if (odutNewBuffer(buffer, bytes) != RTNORM || !buffer) {
        return nullptr;
    }
    std::memcpy(buffer, key.c_str(), bytes);
    // The buffer was allocated for this call and no pointer to it is kept here, so releasing it
    // falls to the caller.
    return reinterpret_cast<wchar_t*>(buffer);
}

OdString MoApProfileManager::currentProfileName() const {
    return OdString(hostsim::state().current.c_str());
}

MoApProfileManager* moProfileManagerPtr() {
    static MoApProfileManager manager;
    return &manager;
}
