// CMoEdRegistry: the value forms (texts, integers, raw doubles, reals and booleans as text).
#include <plinthos/registry.h>

#include <cwchar>
#include <string>

#include <win/format.h>

#include "settings/value_path.h"

using settings::detail::expandLeadingVariable;
using settings::detail::parseValuePath;

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
// Room of the texts that reals and booleans are read into.
constexpr unsigned long kTextRoom = 260;
constexpr const wchar_t* kErrorText = L"*ERROR*";

bool blankOnly(const std::wstring& text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring::npos;
}

// The key that a getter reads and the value name there: key itself, or the subkey of the
// name's path opened (no creation) into `subkey`. Null when the name is malformed or the
// subkey is missing. With `blankIsDefault`, a name without subkey path that is blank means
// the unnamed value.
CRegKey* locateForRead(CRegKey& key, const wchar_t* name, bool blankIsDefault, CRegKey& subkey,
                       std::wstring& valueName) {
    std::wstring path;
    if (parseValuePath(name, path, valueName) != 0) {
        return nullptr;
    }
    if (path.empty()) {
        if (blankIsDefault && blankOnly(valueName)) {
            valueName.clear();
        }
        return &key;
    }
    return subkey.Open(key, path.c_str(), kAccess) == ERROR_SUCCESS ? &subkey : nullptr;
}

// The key that a setter writes: key itself, or the subkey of the name's path, created when
// missing. 3 or 2 for a malformed name, else the create result.
LONG locateForWrite(CRegKey& key, const wchar_t* name, CRegKey& subkey, CRegKey*& target,
                    std::wstring& valueName) {
    std::wstring path;
    if (const int malformed = parseValuePath(name, path, valueName)) {
        return malformed;
    }
    target = &key;
    if (path.empty()) {
        return ERROR_SUCCESS;
    }
    target = &subkey;
    return subkey.Create(key, path.c_str(), nullptr, REG_OPTION_NON_VOLATILE, kAccess);
}

// An empty name stands for the unnamed value, which the registry functions take as null.
const wchar_t* valueArgument(const std::wstring& valueName) {
    return valueName.empty() ? nullptr : valueName.c_str();
}

LONG write(CRegKey& key, const wchar_t* name, DWORD type, const void* data, ULONG bytes) {
    CRegKey subkey;
    CRegKey* target = nullptr;
    std::wstring valueName;
    if (const LONG result = locateForWrite(key, name, subkey, target, valueName)) {
        return result;
    }
    return target->SetValue(valueArgument(valueName), type, data, bytes);
}

// A string value into a buffer of `chars` characters, terminator included.
bool readText(CRegKey& key, const wchar_t* name, wchar_t* buffer, unsigned long chars) {
    CRegKey subkey;
    std::wstring valueName;
    CRegKey* target = locateForRead(key, name, true, subkey, valueName);
    ULONG room = static_cast<ULONG>(chars);
    return target != nullptr &&
           target->QueryStringValue(valueArgument(valueName), buffer, &room) == ERROR_SUCCESS;
}

// A REG_DWORD value of 4 bytes.
bool readDword(CRegKey& key, const wchar_t* name, DWORD& value) {
    CRegKey subkey;
    std::wstring valueName;
    CRegKey* target = locateForRead(key, name, false, subkey, valueName);
    return target != nullptr &&
           target->QueryDWORDValue(valueArgument(valueName), value) == ERROR_SUCCESS;
}

}  // namespace

int CMoEdRegistry::GetValueS(const wchar_t* name, CString& value) {
    CRegKey subkey;
    std::wstring valueName;
    CRegKey* target = locateForRead(m_key, name, true, subkey, valueName);
    if (target == nullptr) {
        return FALSE;
    }
    const HKEY where = *target;
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    const wchar_t* argument = valueArgument(valueName);
    if (RegQueryValueExW(where, argument, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return FALSE;
    }
    const int chars = static_cast<int>((bytes + sizeof(wchar_t) - 1) / sizeof(wchar_t));
    wchar_t* buffer = value.GetBuffer(chars + 1);
    std::wmemset(buffer, L'\0', static_cast<std::size_t>(chars) + 1);
    const LONG result =
        RegQueryValueExW(where, argument, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    if (result != ERROR_SUCCESS) {
        buffer[0] = L'\0';
    }
    value.ReleaseBuffer(-1);
    return TRUE;
}

wchar_t* CMoEdRegistry::GetValueS(const wchar_t* name, wchar_t* buffer, const wchar_t* defaultText,
                                  unsigned long size) {
    if (buffer == nullptr || size == 0) {
        return buffer;
    }
    if (!readText(m_key, name, buffer, size)) {
        const wchar_t* fallback = defaultText != nullptr ? defaultText : L"";
        const std::size_t length = std::wcslen(fallback);
        const std::size_t kept = length < size - 1 ? length : size - 1;
        std::wmemmove(buffer, fallback, kept);
        buffer[kept] = L'\0';
    }
    expandLeadingVariable(buffer, size);
    return buffer;
}

int CMoEdRegistry::GetValueI(const wchar_t* name, int defaultValue) {
    DWORD value = 0;
    return readDword(m_key, name, value) ? static_cast<int>(value) : defaultValue;
}

unsigned long CMoEdRegistry::GetValueDW(const wchar_t* name, unsigned long defaultValue,
                                        unsigned long low, unsigned long high) {
    DWORD value = 0;
    if (!readDword(m_key, name, value) || value < low || value > high) {
        return defaultValue;
    }
    return value;
}

double CMoEdRegistry::GetValueD(const wchar_t* name, double defaultValue, unsigned long size) {
    CRegKey subkey;
    std::wstring valueName;
    CRegKey* target = locateForRead(m_key, name, false, subkey, valueName);
    // Never more than the double itself, whatever size the caller names.
    ULONG bytes = static_cast<ULONG>(size < sizeof(double) ? size : sizeof(double));
    double value = 0.0;
    if (target == nullptr ||
        target->QueryBinaryValue(valueArgument(valueName), &value, &bytes) != ERROR_SUCCESS) {
        return defaultValue;
    }
    return value;
}

double CMoEdRegistry::GetValueF(const wchar_t* name, double defaultValue) {
    wchar_t text[kTextRoom];
    GetValueS(name, text, kErrorText, kTextRoom);
    if (CString(text).CompareNoCase(kErrorText) == 0) {
        return defaultValue;
    }
    return std::wcstod(text, nullptr);
}

int CMoEdRegistry::GetValueB(const wchar_t* name, int defaultValue) {
    wchar_t text[kTextRoom];
    GetValueS(name, text, defaultValue != 0 ? L"True" : L"False", kTextRoom);
    return CString(text).CompareNoCase(L"True") == 0 ? 1 : 0;
}

int CMoEdRegistry::SetValueS(const wchar_t* name, const wchar_t* text) {
    if (text == nullptr) {
        return ERROR_INVALID_DATA;
    }
    const auto bytes = static_cast<ULONG>((std::wcslen(text) + 1) * sizeof(wchar_t));
    return write(m_key, name, REG_SZ, text, bytes);
}

int CMoEdRegistry::SetValueI(const wchar_t* name, int value) {
    const auto data = static_cast<DWORD>(value);
    return write(m_key, name, REG_DWORD, &data, sizeof(data));
}

int CMoEdRegistry::SetValueD(const wchar_t* name, double value, unsigned long size) {
    if (size > sizeof(double)) {
        return ERROR_INVALID_PARAMETER;
    }
    return write(m_key, name, REG_BINARY, &value, static_cast<ULONG>(size));
}

int CMoEdRegistry::SetValueF(const wchar_t* name, double value) {
    wchar_t text[512];
    swprintf_s(text, L"%0.15f", value);
    return SetValueS(name, text);
}

int CMoEdRegistry::SetValueB(const wchar_t* name, int value) {
    return SetValueS(name, value != 0 ? L"True" : L"False");
}
