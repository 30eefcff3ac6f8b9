// The on/off options kept in "Dialogs\\Options" of the current profile.
#include <plinthos/registry.h>
#include <plinthos/system_variables.h>

namespace {

const wchar_t* const kOptionsKey = L"Dialogs\\Options";

// The options key, created when missing; nothing open without a current profile.
void openOptions(CMoEdRegistry& options) {
    CMoEdRegistry profile;
    if (CMoEdRegistry::GetCurrentProfileKey(profile) == ERROR_SUCCESS) {
        profile.openSubKey(kOptionsKey, options);
    }
}

}  // namespace

namespace wyutads {

void GetValueFromReg(const wchar_t* name, unsigned long& value) {
    CMoEdRegistry options;
    openOptions(options);
    value = options.GetValueDW(name, 0, 0, 1);
}

void SetValueFromReg(const wchar_t* name, unsigned long value) {
    CMoEdRegistry options;
    openOptions(options);
    options.SetValueI(name, value != 0 ? 1 : 0);
}

}  // namespace wyutads
