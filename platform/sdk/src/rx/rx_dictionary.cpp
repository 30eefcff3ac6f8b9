/*
 * Implements a mutex-guarded map from names to reference-counted objects, and the two process-wide
 * dictionaries built on it. The system registry holds the class dictionary as one of its entries,
 * while a separate pointer keeps the class dictionary reachable even when the system registry is
 * reported absent. The simulation controls switch that absence on and restore the registry to its
 * starting content.
 */
#include <sdk/rx_dictionary.h>

#include <sdk/rx_class.h>

#include "dictionary_access.h"
#include "sdksim/rx_registry.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdRxDictionary, OdRxObject)

OdRxDictionary::OdRxDictionary() = default;
OdRxDictionary::~OdRxDictionary() = default;

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    return it == m_entries.end() ? OdRxObjectPtr() : it->second;
}

// Replaced objects are handed back, so their release runs outside the lock.
OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object) {
    // Handed over before the lock is taken, since remove locks the same mutex itself.
    if (!object) {
        return remove(key);
    }
    std::lock_guard lock(m_mutex);
    OdRxObjectPtr& slot = m_entries[key];
    OdRxObjectPtr previous = std::move(slot);
    slot = object;
    return previous;
}

bool OdRxDictionary::has(const OdString& key) const {
    std::lock_guard lock(m_mutex);
    return m_entries.count(key) != 0;
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        return OdRxObjectPtr();
    }
    // Moving the reference out first means the erase destroys an empty pointer, and the object's
    // release is left to the caller.
    OdRxObjectPtr removed = std::move(it->second);
    m_entries.erase(it);
    return removed;
}

unsigned int OdRxDictionary::numEntries() const {
    std::lock_guard lock(m_mutex);
    return static_cast<unsigned int>(m_entries.size());
}

namespace sdk::detail {

std::vector<std::pair<OdString, OdRxObjectPtr>> DictionaryAccess::entries(
    const OdRxDictionary& dictionary) {
    std::lock_guard lock(dictionary.m_mutex);
    // Each copied pair holds a reference, so the objects outlive a removal made during the
    // caller's walk.
    return {dictionary.m_entries.begin(), dictionary.m_entries.end()};
}

}  // namespace sdk::detail

namespace {

struct Registries {
    OdRxDictionaryPtr system{new OdRxDictionary, kOdRxObjAttach};
    OdRxDictionaryPtr classes{new OdRxDictionary, kOdRxObjAttach};
    bool systemAbsent = false;

    // Both dictionaries exist by now because members are initialised before the constructor body
    // runs.
    Registries() { system->putAt(ODRX_CLASS_DICTIONARY, classes.get()); }
};

// Never destroyed: descriptors are used by other static destructors at exit.
Registries& registries() {
    static auto* instance = new Registries;
    return *instance;
}

}  // namespace

OdRxDictionaryPtr odrxSysRegistry() {
    // Absence only hides the pointer; the entries are kept and reappear when the flag is cleared.
    Registries& r = registries();
    return r.systemAbsent ? OdRxDictionaryPtr() : r.system;
}

OdRxDictionaryPtr odrxClassDictionary() {
    return registries().classes;
}

namespace sdksim {

void setSysRegistryAbsent(bool absent) {
    registries().systemAbsent = absent;
}

void clearSysRegistry() {
    Registries& r = registries();
    r.systemAbsent = false;
    // Walking a snapshot lets remove change the live map without invalidating the loop.
    for (const auto& [key, value] : sdk::detail::DictionaryAccess::entries(*r.system)) {
        if (key != ODRX_CLASS_DICTIONARY) {
            r.system->remove(key);
        }
    }
    // Puts the class dictionary back in case its entry was removed or replaced; the classes
    // registered in it are untouched.
    r.system->putAt(ODRX_CLASS_DICTIONARY, r.classes.get());
}

}  // namespace sdksim
