// User-visible texts: fetched by id from the resource library, with a built-in fallback.
#pragma once

#include <plinthos/export.h>
#include <win/types.h>

// The resource library plinthosres.dll beside this library, loaded on first use. On failure
// prints an error line and returns null; the next call tries again.
HINSTANCE GetResourceModule();

// The keyword library, loaded by bare name at start-up; null when it is missing.
HINSTANCE GetKeywordModule();

// One user-visible text. The caller fills defaultText (at most 999 characters are used) and
// id, then calls Load (texts) or LoadKeywords (keyword lists).
struct CResString {
    static constexpr int kCapacity = 1000;

    wchar_t text[kCapacity];
    const wchar_t* defaultText;
    unsigned int id;

    CResString(unsigned int stringId = 0, const wchar_t* fallback = nullptr)
        : text{}, defaultText(fallback), id(stringId) {}

    // From the resource library, else the fallback.
    const wchar_t* Load();
    // From the keyword library, else the fallback.
    const wchar_t* LoadKeywords();

  private:
    const wchar_t* loadFrom(HINSTANCE module);
};
