// Entries of database dictionaries as the extended-record functions use them: objects
// closed at the end of a scope, entries opened or made, entries taken out and erased.
#pragma once

#include <sdk/db_dictionary.h>
#include <sdk/db_open.h>
#include <sdk/od_string.h>

namespace wyutads::detail {

// An object opened by the caller, closed when the scope ends.
template <class T>
class ClosingPtr {
  public:
    ClosingPtr() = default;
    explicit ClosingPtr(T* object) : m_object(object) {}
    ~ClosingPtr() { reset(); }
    ClosingPtr(const ClosingPtr&) = delete;
    ClosingPtr& operator=(const ClosingPtr&) = delete;

    // Closes what is held and holds object instead.
    void reset(T* object = nullptr) {
        if (m_object) {
            m_object->close();
        }
        m_object = object;
    }
    // For the functions that open into a T*&; whatever was held is closed first.
    T*& out() {
        reset();
        return m_object;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    T* m_object = nullptr;
};

// The entry under key opened in mode when it is a T; null (nothing left open) otherwise.
template <class T>
T* openEntryAs(const OdDbDictionary& dictionary, const OdString& key, OdDb::OpenMode mode,
               OdResult* status = nullptr) {
    OdDbObject* entry = nullptr;
    const OdResult found = dictionary.getAt(key, entry, mode);
    if (status) {
        *status = found;
    }
    if (found != eOk) {
        return nullptr;
    }
    T* typed = T::cast(entry).get();
    if (!typed) {
        entry->close();
    }
    return typed;
}

// The entry under key opened for write when it is a T; when the key is absent, a new T
// stored there (left open for write). Null when the entry is of another kind or does not
// open, or the dictionary refuses the new object (which is deleted then).
template <class T>
T* openOrMakeEntry(OdDbDictionary& dictionary, const OdString& key) {
    OdResult found = eOk;
    if (T* existing = openEntryAs<T>(dictionary, key, OdDb::kForWrite, &found)) {
        return existing;
    }
    if (found != eKeyNotFound) {
        return nullptr;
    }
    auto* made = new T;
    OdDbObjectId id;
    if (dictionary.setAt(key, made, id) != eOk) {
        delete made;
        return nullptr;
    }
    return made;
}

// Takes the entry out of the dictionary (open for write) and erases its object, so nothing
// is left in the drawing without owner. False when the key is absent.
bool removeAndErase(OdDbDictionary& dictionary, const OdString& key);

}  // namespace wyutads::detail
