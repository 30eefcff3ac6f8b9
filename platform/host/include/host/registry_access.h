// The host user-interface library's reader of one registry key.
#pragma once

#include <win/cstring.h>
#include <win/types.h>

class CNyUiRegistryAccess {
  public:
    // Opens root\path for reading (no creation); isOpen() tells whether it succeeded.
    CNyUiRegistryAccess(HKEY root, const wchar_t* path);
    ~CNyUiRegistryAccess();
    CNyUiRegistryAccess(const CNyUiRegistryAccess&) = delete;
    CNyUiRegistryAccess& operator=(const CNyUiRegistryAccess&) = delete;

    bool isOpen() const { return m_key != nullptr; }
    // A REG_SZ or REG_EXPAND_SZ value (null or empty name: the key's unnamed value); false,
    // value untouched, when the key is not open or the value is absent or no text.
    bool readString(const wchar_t* name, CString& value) const;

  private:
    HKEY m_key = nullptr;
};
