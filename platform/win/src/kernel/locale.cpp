/*
 * Keeps a run-time locale of its own, one name per category, and leaves the host's locale alone. A
 * requested name is looked up among known aliases and stored in its canonical form. _wsetlocale
 * writes the names only after the whole request has been accepted, so a refused call changes
 * nothing. Setting, querying and resetting share one state object and take its mutex.
 */
#include <win/locale.h>

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <winsim/locale.h>

#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

constexpr const wchar_t* kChinese = L"Chinese (Simplified)_China.936";
constexpr const wchar_t* kEnglish = L"English_United States.1252";

struct KnownLocale {
    const wchar_t* name;
    std::vector<std::wstring_view> aliases;
};

// Each alias list starts with the canonical name, so a name that was returned earlier can be
// passed back in to restore that locale.
const std::vector<KnownLocale>& knownLocales() {
    static const std::vector<KnownLocale> locales = {
        {L"C", {L"C"}},
        {kChinese, {kChinese, L"", L"chs", L"chinese", L"chinese-simplified", L"zh-CN"}},
        {kEnglish, {kEnglish, L"english", L"enu", L"american", L"en-US"}},
    };
    return locales;
}

// The categories of Windows' run-time, in the order of its composite names.
struct Category {
    int id;
    const wchar_t* name;
};
// The position of a category here is also its index in LocaleState::names.
constexpr std::array<Category, 5> kCategories = {{{LC_COLLATE, L"LC_COLLATE"},
                                                  {LC_CTYPE, L"LC_CTYPE"},
                                                  {LC_MONETARY, L"LC_MONETARY"},
                                                  {LC_NUMERIC, L"LC_NUMERIC"},
                                                  {LC_TIME, L"LC_TIME"}}};

struct LocaleState {
    std::mutex mutex;
    std::array<std::wstring, kCategories.size()> names;
    std::wstring returned;  // the text handed out last

    LocaleState() { names.fill(L"C"); }
};

LocaleState& localeState() {
    // Allocated once and not freed, so calls made during static destruction still find it.
    static LocaleState* state = new LocaleState;
    return *state;
}

// LC_ALL has no slot of its own and yields nothing; callers deal with it separately.
std::optional<std::size_t> indexOf(int category) {
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        if (kCategories[i].id == category) {
            return i;
        }
    }
    return std::nullopt;
}

// Maps an alias to the one spelling that is stored: "enu" becomes "English_United States.1252".
// Equal locales therefore have equal text, which allName relies on.
std::optional<std::wstring> canonicalName(std::wstring_view requested) {
    for (const KnownLocale& known : knownLocales()) {
        for (const std::wstring_view alias : known.aliases) {
            if (equalsNoCase(alias, requested)) {
                return std::wstring(known.name);
            }
        }
    }
    return std::nullopt;
}

// Gives one plain name when all categories agree, else a list such as
// "LC_COLLATE=C;LC_CTYPE=English_United States.1252;..." that parseComposite can read back. The
// caller must hold the mutex.
std::wstring allName(const LocaleState& state) {
    bool same = true;
    for (const std::wstring& name : state.names) {
        same = same && name == state.names[0];
    }
    if (same) {
        return state.names[0];
    }
    std::wstring composite;
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        if (i > 0) {
            composite += L';';
        }
        composite += kCategories[i].name;
        composite += L'=';
        composite += state.names[i];
    }
    return composite;
}

// "LC_COLLATE=C;LC_CTYPE=...": every category must be named once with a known locale.
std::optional<std::array<std::wstring, kCategories.size()>> parseComposite(std::wstring_view text) {
    std::array<std::wstring, kCategories.size()> names;
    while (!text.empty()) {
        // The last part has no semicolon after it; npos is then clipped to the end of the text.
        const std::size_t end = std::min(text.find(L';'), text.size());
        const std::wstring_view part = text.substr(0, end);
        // Drops the part together with its semicolon, so the loop always advances and a trailing
        // semicolon is accepted.
        text.remove_prefix(end < text.size() ? end + 1 : end);
        const std::size_t equals = part.find(L'=');
        if (equals == std::wstring_view::npos) {
            return std::nullopt;
        }
        const std::optional<std::wstring> name = canonicalName(part.substr(equals + 1));
        bool matched = false;
        // An unknown locale skips the loop and leaves matched false. A category given twice also
        // fails to match, because its slot is no longer empty.
        for (std::size_t i = 0; i < kCategories.size() && name; ++i) {
            if (part.substr(0, equals) == kCategories[i].name && names[i].empty()) {
                names[i] = *name;
                matched = true;
            }
        }
        if (!matched) {
            return std::nullopt;
        }
    }
    // Catches categories that were left out, including all of them when the text is empty.
    for (const std::wstring& name : names) {
        if (name.empty()) {
            return std::nullopt;
        }
    }
    return names;
}

// The current name of a category; nothing for an unknown category.
std::optional<std::wstring> currentName(LocaleState& state, int category) {
    if (category == LC_ALL) {
        return allName(state);
    }
    const std::optional<std::size_t> index = indexOf(category);
    if (!index) {
        return std::nullopt;
    }
    return state.names[*index];
}

}  // namespace

}  // namespace win::detail

wchar_t* _wsetlocale(int category, const wchar_t* locale) {
    using namespace win::detail;
    LocaleState& state = localeState();
    std::lock_guard lock(state.mutex);
    // Once this check has passed, indexOf and currentName below are sure to return a value, so
    // their results are used untested.
    if (category != LC_ALL && !indexOf(category)) {
        return nullptr;
    }
    if (locale != nullptr) {
        // An equals sign marks a composite name, which is understood only for LC_ALL; with a
        // single category it fails as an unknown alias.
        if (category == LC_ALL && std::wstring_view(locale).find(L'=') != std::wstring_view::npos) {
            const auto names = parseComposite(locale);
            if (!names) {
                return nullptr;
            }
            state.names = *names;
        } else {
            const std::optional<std::wstring> name = canonicalName(locale);
            if (!name) {
                return nullptr;
            }
            if (category == LC_ALL) {
                state.names.fill(*name);
            } else {
                state.names[*indexOf(category)] = *name;
            }
        }
    }
    // Both a change and a query (null locale) end here. The text is copied into the state so that
    // the pointer outlives the call, but the next successful call replaces it; a caller that wants
    // to keep the name must copy it.
    state.returned = *currentName(state, category);
    return state.returned.data();
}

namespace winsim::locale {

std::wstring current(int category) {
    using namespace win::detail;
    LocaleState& state = localeState();
    std::lock_guard lock(state.mutex);
    // An unknown category gives empty text.
    return currentName(state, category).value_or(std::wstring());
}

void reset() {
    using namespace win::detail;
    LocaleState& state = localeState();
    std::lock_guard lock(state.mutex);
    // The text handed out last is left alone, so a pointer the caller still holds keeps its
    // content.
    state.names.fill(L"C");
}

}  // namespace winsim::locale
