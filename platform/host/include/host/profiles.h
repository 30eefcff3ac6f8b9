// The host's user profiles: named sets of settings, each kept under its own registry key.
#pragma once

#include <sdk/od_array.h>
#include <sdk/od_string.h>

class MoApProfileManager {
  public:
    // Appends the profile names; false (nothing appended) when there is no profile.
    bool profileNames(OdArray<OdString>& names) const;
    // The registry key of a profile with its root ("HKEY_CURRENT_USER\\...\\Profiles\\Name")
    // in a new buffer made with odutNewBuffer, which the caller releases with odutDelBuffer;
    // null for an unknown name.
    wchar_t* profileRegistryKey(const wchar_t* name) const;
    OdString currentProfileName() const;
};

MoApProfileManager* moProfileManagerPtr();
