// MoGlobalVarManager: the instance, registration of keys, the factory objects, and the end of
// a document.
#include <algorithm>
#include <iterator>
#include <new>
#include <set>

#include <plinthos/global_var_manager.h>
#include <sdk/od_alloc.h>

#include "settings/global_var_tables.h"

using settings::detail::currentDocument;
using settings::detail::GlobalVarTables;
using settings::detail::KeyEntry;
using settings::detail::releaseValue;

MoGlobalVarManager* MoGlobalVarManager::_pInstance = nullptr;
// Static, so it also guards copies of the store, which share its tables. It has to be re-entrant:
// get holds it while calling reg, which locks it again.
CMutex MoGlobalVarManager::_Mutex;

namespace {

// The host keeps an object of its own under this key for each document.
const wchar_t* const kViewQueueKey = L"keyViewQueueManager";

}  // namespace

namespace settings::detail {

// Null is used as an owner like any other: a document-scope value set while this returns null is
// kept under null and found again only when this returns null.
MoApDocument* currentDocument() {
    MoApDocManager* manager = moDocManagerPtr();
    return manager != nullptr ? manager->curDocument() : nullptr;
}

// Only RTOBJECT nodes carry an IGlobalVar to dispose of; a pointer stored as RTVOID is never
// released here.
void releaseValue(resbuf* value, bool disposeObject) {
    if (value == nullptr) {
        return;
    }
    if (value->restype == RTOBJECT) {
        if (disposeObject && value->resval.resobj != nullptr) {
            static_cast<IGlobalVar*>(value->resval.resobj)->release();
        }
        value->resval.resobj = nullptr;
    }
    odutRelRb(value);  // with the byte chunk or text it owns
}

void KeyEntry::put(int scope, MoApDocument* document, resbuf* value) {
    // The old value is freed first, so value must not be the buffer already held. This also keeps
    // at most one pair per document, on which the lookups and the destructor rely.
    erase(scope, document, false);
    if (scope == MoGlobalVarManager::kApplication) {
        application = value;
    } else {
        documents.emplace_back(document, value);
    }
}

void KeyEntry::erase(int scope, MoApDocument* document, bool disposeObject) {
    if (scope == MoGlobalVarManager::kApplication) {
        releaseValue(application, disposeObject);
        application = nullptr;
        return;
    }
    const auto it = std::find_if(documents.begin(), documents.end(),
                                 [document](const auto& held) { return held.first == document; });
    if (it != documents.end()) {
        releaseValue(it->second, disposeObject);
        documents.erase(it);
    }
}

std::vector<KeyTable<KeyEntry>::Item*> GlobalVarTables::inKeyOrder() {
    std::vector<KeyTable<KeyEntry>::Item*> ordered;
    ordered.reserve(keys.size());
    keys.forEach([&ordered](KeyTable<KeyEntry>::Item& entry) { ordered.push_back(&entry); });
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return ordered;
}

GlobalVarTables::~GlobalVarTables() {
    const auto ordered = inKeyOrder();
    std::set<MoApDocument*> held;
    for (const auto* entry : ordered) {
        releaseValue(entry->second.application, false);
        for (const auto& [document, value] : entry->second.documents) {
            held.insert(document);
        }
    }
    // Nothing is taken out of the entries here, as they go with the table. With D1 under keys A
    // and B and D2 under B, the set holds D1 once, and the two loops free A/D1, B/D1 and B/D2 once
    // each.
    for (MoApDocument* document : held) {
        for (const auto* entry : ordered) {
            if (resbuf* value = entry->second.value(MoGlobalVarManager::kDocument, document)) {
                releaseValue(value, true);
            }
        }
    }
}

void destroyGlobalVarManager() {
    CSingleLock lock(&MoGlobalVarManager::_Mutex, TRUE);
    if (MoGlobalVarManager* store = MoGlobalVarManager::_pInstance) {
        // The object was built by placement new in memory from odrxAlloc, so the destructor call
        // and odrxFree replace delete. The destructor sets _pInstance to null, which is why the
        // address is kept in store.
        store->~MoGlobalVarManager();
        odrxFree(store);
    }
}

}  // namespace settings::detail

MoGlobalVarManager* MoGlobalVarManager::instance() {
    if (_pInstance == nullptr) {
        CSingleLock lock(&_Mutex, TRUE);
        if (_pInstance == nullptr) {
            void* memory = odrxAlloc(sizeof(MoGlobalVarManager));
            if (memory != nullptr) {
                auto* store = new (memory) MoGlobalVarManager();
                store->init();
                _pInstance = store;
            }
        }
    }
    return _pInstance;
}

MoGlobalVarManager* MoGlobalVarManager::instancePtr() {
    return _pInstance;
}

MoGlobalVarManager::MoGlobalVarManager() : m_text{} {}

// The copy shares the tables, so a write through either object shows in both; it is not added to
// the document manager here.
MoGlobalVarManager::MoGlobalVarManager(const MoGlobalVarManager& other)
    : MoApDocManagerReactor(other), m_tables(other.m_tables) {
    std::copy(std::begin(other.m_text), std::end(other.m_text), m_text);
}

MoGlobalVarManager& MoGlobalVarManager::operator=(const MoGlobalVarManager& other) {
    if (this == &other) {
        return *this;
    }
    std::copy(std::begin(other.m_text), std::end(other.m_text), m_text);
    // If this object was the last holder of its former tables, their values are released here.
    m_tables = other.m_tables;
    return *this;
}

MoGlobalVarManager::~MoGlobalVarManager() {
    if (MoApDocManager* manager = moDocManagerPtr()) {
        manager->removeReactor(this);
    }
    if (_pInstance == this) {
        _pInstance = nullptr;
    }
}

bool MoGlobalVarManager::init() {
    CSingleLock lock(&_Mutex, TRUE);
    if (!m_tables) {
        m_tables = std::make_shared<GlobalVarTables>();
    }
    if (MoApDocManager* manager = moDocManagerPtr()) {
        manager->addReactor(this);
    }
    return true;
}

// Gives 0 for a new registration, 2 when the key already has this mode and 3 when it has another,
// which then stays: a key registered as 2 and passed with 1 gives 3 and remains 2.
int MoGlobalVarManager::reg(int mode, CString key) {
    CSingleLock lock(&_Mutex, TRUE);
    int& registered = m_tables->keys.findOrAdd(key).second.mode;
    if (registered != 0) {
        return registered == mode ? 2 : 3;
    }
    registered = mode;
    return 0;
}

int MoGlobalVarManager::unreg(CString key) {
    CSingleLock lock(&_Mutex, TRUE);
    auto* const item = m_tables->keys.find(key);
    const int mode = item != nullptr ? item->second.mode : 0;
    if (mode == 0) {
        return 4;
    }
    if (mode != kApplication && mode != kDocument) {
        return 6;
    }
    KeyEntry& entry = item->second;
    // A factory object is left to whoever holds the pointer get handed out.
    if (mode == kApplication) {
        entry.erase(kApplication, nullptr, false);
    } else {
        while (!entry.documents.empty()) {
            entry.erase(kDocument, entry.documents.front().first, false);
        }
        // Id arrays are kept apart from the entries, so they have to be cleared separately.
        for (auto& [document, arrays] : m_tables->idArrays) {
            arrays.erase(key);
        }
    }
    entry.mode = 0;
    // A value may remain in the other scope: a key registered as 2 whose object was made by get
    // with mode 1 still holds that application value, so its entry stays with mode 0.
    if (entry.holdsNothing()) {
        m_tables->keys.erase(item);
    }
    return 0;
}

int MoGlobalVarManager::getMode(CString key) {
    const KeyEntry* entry = this->entry(key);
    return entry != nullptr ? entry->mode : 0;
}

const KeyEntry* MoGlobalVarManager::entry(const CString& key) const {
    if (!m_tables) {
        return nullptr;
    }
    const auto* item = m_tables->keys.find(key);
    return item != nullptr ? &item->second : nullptr;
}

// Takes over value whatever the result: a refused one is released here, so callers must not touch
// it afterwards. The caller holds the lock. A null value, as from a failed allocation, gives 6
// even for an unregistered key.
int MoGlobalVarManager::store(const CString& key, resbuf* value) {
    auto* const item = m_tables->keys.find(key);
    const int mode = item != nullptr ? item->second.mode : 0;
    int result = 0;
    if (value != nullptr && mode == 0) {
        result = 4;
    } else if (value == nullptr || (mode != kApplication && mode != kDocument)) {
        result = 6;
    }
    if (result != 0) {
        releaseValue(value, false);
        return result;
    }
    // The old value goes; a factory object held there stays with whoever holds its pointer.
    item->second.put(mode, currentDocument(), value);
    return 0;
}

int MoGlobalVarManager::get(int mode, CString key, IGlobalVar*& object, IGlobalVarFactory factory) {
    CSingleLock lock(&_Mutex, TRUE);
    reg(mode, key);  // re-entrant: the lock is ours already
    // The scope follows the mode passed in, not the registered one, since the result of reg is not
    // looked at. Any mode but 2 means the application.
    const int scope = mode == kDocument ? kDocument : kApplication;
    MoApDocument* document = scope == kDocument ? currentDocument() : nullptr;
    KeyEntry& entry = m_tables->keys.findOrAdd(key).second;
    resbuf* value = entry.value(scope, document);
    if (value == nullptr) {
        IGlobalVar* made = factory != nullptr ? factory() : nullptr;
        value = made != nullptr ? odutNewRb(RTOBJECT) : nullptr;
        // Without a factory, or when it returns null, the result is 0 with a null object. If only
        // the node could not be made, the new object is released and the result is 6.
        if (value == nullptr) {
            if (made != nullptr) {
                made->release();
            }
            object = nullptr;
            return made != nullptr ? 6 : 0;
        }
        value->resval.resobj = made;
        entry.put(scope, document, value);
    }
    if (value->restype != RTOBJECT) {
        object = nullptr;
        return 5;
    }
    object = static_cast<IGlobalVar*>(value->resval.resobj);
    return 0;
}

void MoGlobalVarManager::documentToBeDestroyed(MoApDocument* document) {
    CSingleLock lock(&_Mutex, TRUE);
    // The host's own object first, exactly once, then everything else of the document.
    if (auto* const item = m_tables->keys.find(kViewQueueKey)) {
        item->second.erase(kDocument, document, true);
    }
    for (auto* entry : m_tables->inKeyOrder()) {
        entry->second.erase(kDocument, document, true);
        // Registered keys stay for other documents; only unregistered, empty entries go.
        if (entry->second.holdsNothing()) {
            m_tables->keys.erase(entry);
        }
    }
    // Otherwise a later document at the same address would find these arrays.
    m_tables->idArrays.erase(document);
}
