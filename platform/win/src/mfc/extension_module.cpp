/*
 * Keeps a chain of live CDynLinkLibrary objects and a log of the calls that build it up and take
 * it down. Initialising stores a module's handle in its state; a library object built from that
 * state copies the handles and joins the chain, and termination deletes the entries with the same
 * handle, or all of them. One shared state, guarded by its mutex for the chain and the
 * initialisation result, serves these calls and the winsim::extension functions that inspect and
 * reset it.
 */
#include <win/extension_module.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <winsim/extension_modules.h>

#include "kernel/module_table.h"

namespace win::detail {

namespace {

struct ExtensionModules {
    std::mutex mutex;
    // Reported by AfxInitExtensionModule for a state not yet initialised; reset puts TRUE back.
    BOOL initResult = TRUE;
    std::vector<CDynLinkLibrary*> chain;
    winsim::CallLog log;
};

ExtensionModules& extensionModules() {
    // Never deleted, so a library object destroyed at program exit can still lock the mutex and
    // leave the chain.
    static ExtensionModules* state = new ExtensionModules;
    return *state;
}

std::wstring flag(const wchar_t* name, BOOL value) {
    return std::wstring(L", ") + name + (value ? L"=1" : L"=0");
}

// Takes the matching entries off the chain; the caller deletes them outside the lock (each
// destructor locks again).
std::vector<CDynLinkLibrary*> detachEntries(HMODULE module, bool all) {
    ExtensionModules& state = extensionModules();
    std::lock_guard lock(state.mutex);
    std::vector<CDynLinkLibrary*> taken;
    std::erase_if(state.chain, [&](CDynLinkLibrary* entry) {
        if (all || entry->m_hModule == module) {
            taken.push_back(entry);
            return true;
        }
        return false;
    });
    return taken;
}

void deleteEntries(const std::vector<CDynLinkLibrary*>& entries) {
    for (CDynLinkLibrary* entry : entries) {
        delete entry;
    }
}

}  // namespace

}  // namespace win::detail

using win::detail::extensionModules;

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    auto& modules = extensionModules();
    modules.log.add("AfxInitExtensionModule", win::detail::moduleLabel(module));
    // A repeated call succeeds whatever initResult says and leaves the handles as they are.
    if (state.bInitialized) {
        return TRUE;
    }
    BOOL result = FALSE;
    {
        std::lock_guard lock(modules.mutex);
        result = modules.initResult;
    }
    if (result) {
        state.hModule = module;
        state.hResource = module;
        state.bInitialized = TRUE;
    }
    return result;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
    extensionModules().log.add("AfxTermExtensionModule", win::detail::moduleLabel(state.hModule) +
                                                             win::detail::flag(L"all", bAll));
    if (state.bInitialized) {
        win::detail::deleteEntries(win::detail::detachEntries(state.hModule, bAll != FALSE));
    }
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    auto& modules = extensionModules();
    modules.log.add("CDynLinkLibrary",
                    win::detail::moduleLabel(m_hModule) + win::detail::flag(L"system", bSystem));
    std::lock_guard lock(modules.mutex);
    // The chain holds a bare pointer that termination passes to delete, so an object still listed
    // by then must have come from new.
    modules.chain.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& modules = extensionModules();
    std::lock_guard lock(modules.mutex);
    // Finds nothing if detachEntries took the entry already; an object destroyed on its own
    // removes itself here, leaving no dangling pointer.
    std::erase(modules.chain, this);
}

namespace winsim::extension {

void setInitResult(BOOL result) {
    std::lock_guard lock(extensionModules().mutex);
    extensionModules().initResult = result;
}

CallLog& log() {
    return extensionModules().log;
}

std::vector<ChainEntry> chain() {
    std::lock_guard lock(extensionModules().mutex);
    std::vector<ChainEntry> entries;
    for (const CDynLinkLibrary* entry : extensionModules().chain) {
        entries.push_back({entry->m_hModule, entry->m_hResource, entry->m_bSystem});
    }
    return entries;
}

void reset() {
    // Must run before the lock below: detachEntries and each entry's destructor lock the same
    // mutex, which is not recursive.
    win::detail::deleteEntries(win::detail::detachEntries(nullptr, true));
    std::lock_guard lock(extensionModules().mutex);
    extensionModules().initResult = TRUE;
    extensionModules().log.clear();
}

}  // namespace winsim::extension
