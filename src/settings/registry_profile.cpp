// CMoEdRegistry: the keys of the current user profile, the fixed profile and the dialog
// settings.
#include <plinthos/registry.h>

#include <host/product.h>
#include <host/profiles.h>
#include <host/registry_access.h>
#include <sdk/resbuf.h>

namespace {

// The unnamed value of a key as text; empty when absent or no text.
CString unnamedText(CRegKey& key) {
    DWORD type = REG_NONE;
    ULONG bytes = 0;
    if (key.QueryValue(nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        return CString();
    }
    CString text;
    ULONG chars = bytes / sizeof(wchar_t) + 1;
    wchar_t* buffer = text.GetBuffer(static_cast<int>(chars));
    buffer[0] = L'\0';
    if (key.QueryStringValue(nullptr, buffer, &chars) != ERROR_SUCCESS) {
        buffer[0] = L'\0';
    }
    text.ReleaseBuffer(-1);
    return text;
}

CString productSubkey(const wchar_t* leaf) {
    const wchar_t* product = morxProductKey();
    CString path;
    path.Format(L"%s\\%s", product != nullptr ? product : L"", leaf);
    return path;
}

enum class ProfileKey { none, noRoot, found };

// The registry key of a profile without its root's name ("HKEY_CURRENT_USER\\").
ProfileKey profileKeyBelowRoot(const MoApProfileManager& manager, const wchar_t* name,
                               CString& key) {
    wchar_t* handedOut = manager.profileRegistryKey(name);
    if (handedOut == nullptr) {
        return ProfileKey::none;
    }
    const CString full(handedOut);
    char* buffer = reinterpret_cast<char*>(handedOut);
    odutDelBuffer(buffer);
    const int slash = full.Find(L'\\');
    if (slash < 0) {
        return ProfileKey::noRoot;
    }
    key = full.Mid(slash + 1);
    return ProfileKey::found;
}

}  // namespace

bool CMoEdRegistry::getRegProfileKey(CString& key) {
    const MoApProfileManager* manager = moProfileManagerPtr();
    OdArray<OdString> names;
    if (manager == nullptr || !manager->profileNames(names) || names.isEmpty()) {
        return false;
    }
    CString found;
    if (profileKeyBelowRoot(*manager, names[0].c_str(), found) != ProfileKey::found) {
        return false;
    }
    // The folder holding the profiles names the current one in its unnamed value.
    const int parentEnd = found.ReverseFind(L'\\');
    if (parentEnd < 0) {
        return false;
    }
    CString current;
    {
        const CNyUiRegistryAccess folder(HKEY_CURRENT_USER, found.Left(parentEnd));
        folder.readString(nullptr, current);
    }
    // The current profile's own key when the manager knows it, else the first profile's.
    if (!current.IsEmpty() && profileKeyBelowRoot(*manager, current, found) == ProfileKey::noRoot) {
        return false;
    }
    key = found;
    return true;
}

int CMoEdRegistry::GetCurrentProfileKey(CMoEdRegistry& target) {
    CString key;
    // Without a profile nothing is opened: settings never land under HKEY_CURRENT_USER itself.
    if (!getRegProfileKey(key) || key.IsEmpty()) {
        target.close();
        return ERROR_FILE_NOT_FOUND;
    }
    return REG_HKEY_CURRENT_USER().openSubKey(key, target);
}

int CMoEdRegistry::GetCurrentProfileKeyEx(CMoEdRegistry& target) {
    return GetCurrentProfileKey(target);
}

int CMoEdRegistry::GetCurrentFixedProfileKey(CMoEdRegistry& target) {
    CMoEdRegistry fixed = REG_HKEY_CURRENT_USER();
    if (const int result = fixed.open(productSubkey(L"FixedProfile"))) {
        target.close();
        return result;
    }
    CString name = unnamedText(fixed.m_key);
    if (name.GetLength() >= MAX_PATH) {
        name.Empty();  // read into 260 characters: a longer name is none
    }
    return fixed.openSubKey(name, target);
}

CString CMoEdRegistry::GetCurrentConfig() {
    CMoEdRegistry profiles = REG_HKEY_CURRENT_USER();
    if (profiles.open(productSubkey(L"Profiles")) != ERROR_SUCCESS) {
        return CString();
    }
    return unnamedText(profiles.m_key);
}

CMoEdRegistry CMoEdRegistry::RegDialogSettingRoot() {
    CMoEdRegistry root;
    CMoEdRegistry profile;
    if (GetCurrentProfileKey(profile) == ERROR_SUCCESS) {
        profile.openSubKey(L"Dialogs", root);
    }
    return root;
}
