// Control face of the host's profiles. After a reset there is one profile,
// "<<Unnamed Profile>>", current, under "HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles".
#pragma once

#include <string>
#include <vector>

#include <winsim/call_log.h>

namespace hostsim {

void setProfiles(std::vector<std::wstring> names, std::wstring current);
// The key holding one subkey per profile, with its root name.
void setProfilesKey(std::wstring key);

// "profileNames", "profileRegistryKey" (the name).
winsim::CallLog& profileLog();

void resetProfiles();

}  // namespace hostsim
