// Window classes: registration and lookup by case-insensitive name.
#include <win/last_error.h>
#include <algorithm>
#include <cwctype>
#include <map>

#include "user/window_table.h"

namespace winsim::detail {

// Makes the key for the class table, so "Edit" and "EDIT" both become "edit". Every lookup,
// insertion and removal must go through it, or names would miss each other.
std::wstring folded(const std::wstring& name) {
    std::wstring out = name;
    for (auto& c : out) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return out;
}

struct Classes {
    // Keyed by folded name. Window records hold pointers to these entries, which a std::map keeps
    // valid while others are added or erased.
    std::map<std::wstring, ClassRecord> byName;
    WORD nextAtom = 0xC100;
    bool builtInsDone = false;
};

static Classes& classes() {
    static Classes c;
    return c;
}

static void ensureBuiltIns() {
    if (!classes().builtInsDone) {
        // Set before the registration, so a class lookup made during it does not start it again.
        classes().builtInsDone = true;
        registerBuiltInClasses();
    }
}

const ClassRecord* findClass(const std::wstring& name) {
    ensureBuiltIns();
    auto it = classes().byName.find(folded(name));
    return it == classes().byName.end() ? nullptr : &it->second;
}

void resetClasses() {
    auto& c = classes();
    for (auto it = c.byName.begin(); it != c.byName.end();) {
        // Built-in classes must survive, because builtInsDone stays true and nothing would
        // register them again. erase returns the next entry, so the loop never steps from a
        // removed one.
        it = it->second.builtIn ? std::next(it) : c.byName.erase(it);
    }
}

WORD registerClass(const WNDCLASSW* wc, bool builtIn) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto key = folded(wc->lpszClassName);
    auto& c = classes();
    if (c.byName.count(key)) {
        SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    ClassRecord record;
    record.name = wc->lpszClassName;
    record.wc = *wc;
    record.builtIn = builtIn;
    auto& stored = c.byName.emplace(key, std::move(record)).first->second;
    // The copied structure still points to the caller's name, which may not outlive the call. It
    // is redirected only now, because moving the record into the map can move the string's
    // characters.
    stored.wc.lpszClassName = stored.name.c_str();
    stored.wc.lpszMenuName = nullptr;
    return c.nextAtom++;
}

}  // namespace winsim::detail

using namespace winsim::detail;

WORD RegisterClassW(const WNDCLASSW* wc) {
    findClass(L"");  // the standard classes come first
    return registerClass(wc, false);
}

BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
    auto* record = name ? findClass(name) : nullptr;
    // Built-in classes are reported as unknown, so they can't be removed.
    if (!record || record->builtIn) {
        SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    // A window keeps a bare pointer to its class, so erasing a class in use would leave that
    // pointer dangling.
    for (HWND w : allWindows()) {
        if (find(w)->cls == record) {
            SetLastError(1412);  // ERROR_CLASS_HAS_WINDOWS
            return FALSE;
        }
    }
    classes().byName.erase(folded(name));
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR name, WNDCLASSW* wc) {
    auto* record = name ? findClass(name) : nullptr;
    if (!record) {
        SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    // With a null wc the call only tests whether the class exists. The name pointer in the copy
    // leads into the class table and holds until the class is removed.
    if (wc) {
        *wc = record->wc;
    }
    return TRUE;
}

int GetClassNameW(HWND window, LPWSTR buffer, int max) {
    auto* record = find(window);
    if (!record || !buffer || max < 1) {
        return 0;
    }
    const auto& name = record->cls->name;
    // One place is kept for the terminator: with max 4, "Button" gives "But" and the result 3. The
    // name has the case it was registered with.
    int n = std::min<int>(max - 1, static_cast<int>(name.size()));
    name.copy(buffer, static_cast<std::size_t>(n));
    buffer[n] = L'\0';
    return n;
}
