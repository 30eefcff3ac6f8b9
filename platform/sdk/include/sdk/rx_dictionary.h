// A dictionary of objects under text keys (case-sensitive), and the two dictionaries every
// process has: the system registry and, inside it, the class dictionary.
#pragma once

#include <map>
#include <mutex>

#include <sdk/od_string.h>
#include <sdk/rx_object.h>

namespace sdk::detail {
class DictionaryAccess;
}  // namespace sdk::detail

class OdRxDictionary : public OdRxObject {
    RX_DECLARE_MEMBERS(OdRxDictionary);

  public:
    OdRxDictionary();
    ~OdRxDictionary() override;

    // Null when the key is absent.
    OdRxObjectPtr getAt(const OdString& key) const;
    // Stores the object under the key and returns the object it replaced; a null object
    // removes the entry.
    OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
    bool has(const OdString& key) const;
    // Removes the entry and returns its object; null when the key is absent.
    OdRxObjectPtr remove(const OdString& key);
    unsigned int numEntries() const;

  private:
    friend class sdk::detail::DictionaryAccess;

    mutable std::mutex m_mutex;
    std::map<OdString, OdRxObjectPtr> m_entries;
};
using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;

// The process-wide registry of services, or null while it is absent (sdksim can take it away).
OdRxDictionaryPtr odrxSysRegistry();
// The dictionary of registered classes by name, kept in the system registry under
// "ClassDictionary". It lives on while the registry is made absent.
OdRxDictionaryPtr odrxClassDictionary();

// Key of the class dictionary in the system registry.
#define ODRX_CLASS_DICTIONARY L"ClassDictionary"
