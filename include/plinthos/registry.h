// Typed access to the registry under the current user profile of the host application.
//
// A CMoEdRegistry is one open key (root and path recorded beside it). Getters never fail
// outward: they give the caller's default. Setters and the open functions return Windows
// error codes (0 success). A value name may carry a relative subkey path: "a\\b\\v" is the
// value v of the subkey a\\b, "a\\" the unnamed value of a; a name that starts with a
// backslash or holds two in a row is malformed (2), an empty name too (3).
#pragma once

#include <plinthos/export.h>
#include <win/cstring.h>
#include <win/reg_key.h>
#include <win/types.h>

// Switches the run-time library's character-type locale to "chs" for its lifetime and then
// restores the locale that was current when it was made. Switches may end in any order: one
// that ends while a later one is still active hands its saved locale to that later one, so
// the locale returns to its first state when the last switch ends. A copy or assignment takes
// the switch over (the source keeps none), as a registry object takes its key over.
class PLINTHOS_API CMoAutoSetLocale {
  public:
    CMoAutoSetLocale();
    CMoAutoSetLocale(CMoAutoSetLocale& other);
    CMoAutoSetLocale& operator=(CMoAutoSetLocale& other);
    virtual ~CMoAutoSetLocale();

  private:
    void end();
    void takeOver(CMoAutoSetLocale& other);

    wchar_t* m_savedLocale;  // made with wcsdup, given back with free; null: no switch held
};

class PLINTHOS_API CMoEdRegistry {
  public:
    // Nothing open, root and path null.
    CMoEdRegistry();
    // Copies the root and the path and takes the other's key over; makes its own locale switch.
    CMoEdRegistry(CMoEdRegistry& other);
    // For returning by value: the same as the copy, the path taken over rather than copied.
    CMoEdRegistry(CMoEdRegistry&& other) noexcept;
    virtual ~CMoEdRegistry();

    // Frees the path and closes the key (the root stays): 0 when nothing was open, else the
    // close result.
    LONG close();

    // Objects whose root and open key are one of the predefined keys.
    static CMoEdRegistry REG_HKEY_CLASSES_ROOT();
    static CMoEdRegistry REG_HKEY_CURRENT_USER();
    static CMoEdRegistry REG_HKEY_LOCAL_MACHINE();
    static CMoEdRegistry REG_HKEY_USERS();
    static CMoEdRegistry REG_HKEY_CURRENT_CONFIG();

    // Opens root\path (no creation) in place of the current key.
    int open(const wchar_t* path);
    // Creates or opens subkey below this key into target, whose previous key is closed in any
    // case; on success target has this root and the path "<this path>\\<subkey>".
    int openSubKey(const wchar_t* subkey, CMoEdRegistry& target);

    // Opens the current profile's key (created when missing) into target. When the host
    // names no current profile, target is left with nothing open and 2 is returned, so no
    // setting ever lands outside a profile.
    static int GetCurrentProfileKey(CMoEdRegistry& target);
    static int GetCurrentProfileKeyEx(CMoEdRegistry& target);
    // Opens the subkey of "<product>\\FixedProfile" named by that key's unnamed value.
    static int GetCurrentFixedProfileKey(CMoEdRegistry& target);
    // The current profile's name from "<product>\\Profiles"; empty when missing.
    static CString GetCurrentConfig();
    // The current profile's key path below HKEY_CURRENT_USER; false when the host gives none.
    static bool getRegProfileKey(CString& key);
    // "<current profile>\\Dialogs", created when missing; nothing open without a profile.
    static CMoEdRegistry RegDialogSettingRoot();

    // A REG_SZ or REG_EXPAND_SZ text (not expanded): TRUE when found, else FALSE and value
    // untouched.
    int GetValueS(const wchar_t* name, CString& value);
    // A text of at most size - 1 characters into buffer, else defaultText (cut to fit); then
    // a leading "%NAME%" is replaced by that environment variable's value. Returns buffer.
    wchar_t* GetValueS(const wchar_t* name, wchar_t* buffer, const wchar_t* defaultText,
                       unsigned long size);
    int GetValueI(const wchar_t* name, int defaultValue);
    // As GetValueI; a value outside [low, high] gives the default.
    unsigned long GetValueDW(const wchar_t* name, unsigned long defaultValue, unsigned long low,
                             unsigned long high);
    // The raw bytes of a REG_BINARY value of at most size bytes (size above 8 is taken as 8).
    double GetValueD(const wchar_t* name, double defaultValue, unsigned long size);
    // A real written as text; "*ERROR*" (any case) or an absent value gives the default.
    double GetValueF(const wchar_t* name, double defaultValue);
    // 1 exactly when the text reads "True" (any case); absent: the default.
    int GetValueB(const wchar_t* name, int defaultValue);

    // 13 for a null text (nothing written).
    int SetValueS(const wchar_t* name, const wchar_t* text);
    int SetValueI(const wchar_t* name, int value);
    // The double's first size bytes; a size above 8 is refused with 87.
    int SetValueD(const wchar_t* name, double value, unsigned long size);
    // Text made with "%0.15f".
    int SetValueF(const wchar_t* name, double value);
    // "True" for non-zero, "False" for 0.
    int SetValueB(const wchar_t* name, int value);

    // The name is used as it is (no subkey path).
    LONG DeleteValue(const wchar_t* name);
    // A subkey without subkeys of its own, in this key's 32/64-bit view.
    LONG DeleteSubKey(const wchar_t* subkey);

  private:
    explicit CMoEdRegistry(HKEY root);
    CMoEdRegistry& operator=(CMoEdRegistry& other);

    void setPath(const wchar_t* path);
    void freePath();

    CRegKey m_key;
    HKEY m_root;
    wchar_t* m_path;  // array new / array delete; null when none is recorded
    CMoAutoSetLocale m_locale;
};
