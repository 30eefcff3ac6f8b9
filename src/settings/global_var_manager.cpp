// MoGlobalVarManager: the instance, registration of keys, the factory objects, and the end of
// a document.
#include <algorithm>
#include <iterator>
#include <new>

#include <plinthos/global_var_manager.h>
#include <sdk/od_alloc.h>

#include "settings/global_var_tables.h"

using settings::detail::currentDocument;
using settings::detail::eraseValue;
using settings::detail::GlobalVarTables;
using settings::detail::releaseValue;
using settings::detail::ValueMap;

MoGlobalVarManager* MoGlobalVarManager::_pInstance = nullptr;
CMutex MoGlobalVarManager::_Mutex;

namespace {

// The host keeps an object of its own under this key for each document.
const wchar_t* const kViewQueueKey = L"keyViewQueueManager";

}  // namespace

namespace settings::detail {

MoApDocument* currentDocument() {
    MoApDocManager* manager = moDocManagerPtr();
    return manager != nullptr ? manager->curDocument() : nullptr;
}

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

void eraseValue(ValueMap& values, const CString& key, bool disposeObject) {
    const auto it = values.find(key);
    if (it != values.end()) {
        releaseValue(it->second, disposeObject);
        values.erase(it);
    }
}

GlobalVarTables::~GlobalVarTables() {
    for (auto& [key, value] : application) {
        releaseValue(value, false);
    }
    for (auto& [document, values] : documents) {
        for (auto& [key, value] : values) {
            releaseValue(value, true);
        }
    }
}

void destroyGlobalVarManager() {
    CSingleLock lock(&MoGlobalVarManager::_Mutex, TRUE);
    if (MoGlobalVarManager* store = MoGlobalVarManager::_pInstance) {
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

MoGlobalVarManager::MoGlobalVarManager(const MoGlobalVarManager& other)
    : MoApDocManagerReactor(other), m_tables(other.m_tables) {
    std::copy(std::begin(other.m_text), std::end(other.m_text), m_text);
}

MoGlobalVarManager& MoGlobalVarManager::operator=(const MoGlobalVarManager& other) {
    if (this == &other) {
        return *this;
    }
    std::copy(std::begin(other.m_text), std::end(other.m_text), m_text);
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

int MoGlobalVarManager::reg(int mode, CString key) {
    CSingleLock lock(&_Mutex, TRUE);
    int& registered = m_tables->modes[key];
    if (registered != 0) {
        return registered == mode ? 2 : 3;
    }
    registered = mode;
    return 0;
}

int MoGlobalVarManager::unreg(CString key) {
    CSingleLock lock(&_Mutex, TRUE);
    const int mode = getMode(key);
    if (mode == 0) {
        return 4;
    }
    if (mode != kApplication && mode != kDocument) {
        return 6;
    }
    // A factory object is left to whoever holds the pointer get handed out.
    if (mode == kApplication) {
        eraseValue(m_tables->application, key, false);
    } else {
        for (auto& [document, values] : m_tables->documents) {
            eraseValue(values, key, false);
        }
        for (auto& [document, arrays] : m_tables->idArrays) {
            arrays.erase(key);
        }
    }
    m_tables->modes.erase(key);
    return 0;
}

int MoGlobalVarManager::getMode(CString key) {
    if (!m_tables) {
        return 0;
    }
    const auto it = m_tables->modes.find(key);
    return it != m_tables->modes.end() ? it->second : 0;
}

int MoGlobalVarManager::store(const CString& key, resbuf* value) {
    const int mode = getMode(key);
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
    ValueMap& values =
        mode == kApplication ? m_tables->application : m_tables->documents[currentDocument()];
    // The old value goes; a factory object held there stays with whoever holds its pointer.
    eraseValue(values, key, false);
    values[key] = value;
    return 0;
}

int MoGlobalVarManager::find(const CString& key, std::initializer_list<short> types,
                             const resbuf*& value) {
    const int mode = getMode(key);
    if (mode == 0) {
        return 4;
    }
    const ValueMap* values = nullptr;
    if (mode == kApplication) {
        values = &m_tables->application;
    } else if (mode == kDocument) {
        const auto document = m_tables->documents.find(currentDocument());
        if (document == m_tables->documents.end()) {
            return 1;
        }
        values = &document->second;
    } else {
        return 6;
    }
    const auto it = values->find(key);
    if (it == values->end()) {
        return 1;
    }
    for (const short type : types) {
        if (it->second->restype == type) {
            value = it->second;
            return 0;
        }
    }
    return 5;
}

int MoGlobalVarManager::get(int mode, CString key, IGlobalVar*& object, IGlobalVarFactory factory) {
    CSingleLock lock(&_Mutex, TRUE);
    reg(mode, key);  // re-entrant: the lock is ours already
    ValueMap& values =
        mode == kDocument ? m_tables->documents[currentDocument()] : m_tables->application;
    auto it = values.find(key);
    if (it == values.end()) {
        IGlobalVar* made = factory != nullptr ? factory() : nullptr;
        resbuf* value = made != nullptr ? odutNewRb(RTOBJECT) : nullptr;
        if (value == nullptr) {
            if (made != nullptr) {
                made->release();
            }
            object = nullptr;
            return made != nullptr ? 6 : 0;
        }
        value->resval.resobj = made;
        it = values.emplace(key, value).first;
    }
    if (it->second->restype != RTOBJECT) {
        object = nullptr;
        return 5;
    }
    object = static_cast<IGlobalVar*>(it->second->resval.resobj);
    return 0;
}

void MoGlobalVarManager::documentToBeDestroyed(MoApDocument* document) {
    CSingleLock lock(&_Mutex, TRUE);
    const auto values = m_tables->documents.find(document);
    if (values != m_tables->documents.end()) {
        // The host's own object first, exactly once, then everything else of the document.
        eraseValue(values->second, kViewQueueKey, true);
        for (auto& [key, value] : values->second) {
            releaseValue(value, true);
        }
        m_tables->documents.erase(values);
    }
    m_tables->idArrays.erase(document);
}
