// MFC's synchronisation objects: CMutex (owned by one thread at a time, re-entrant for its
// owner: every Lock needs its Unlock) and CSingleLock, the scope guard over one of them.
#pragma once

#include <memory>

#include <win/types.h>

namespace win::detail {
struct MutexState;
}  // namespace win::detail

class CSyncObject {
  public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject() = default;

    // TRUE once acquired; FALSE when the timeout (milliseconds, INFINITE never) ran out.
    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

class CMutex : public CSyncObject {
  public:
    // Mutexes of one non-empty name share one state within the process, as named kernel
    // objects do; for a name already in use, initiallyOwn is ignored (as Windows does).
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCWSTR name = nullptr);
    ~CMutex() override;

    BOOL Lock(DWORD timeout = INFINITE) override;
    // FALSE (ERROR_NOT_OWNER) when the calling thread does not own the mutex.
    BOOL Unlock() override;

  private:
    std::shared_ptr<win::detail::MutexState> m_state;
};

// Inline, so a guard over an object of known type calls its Lock and Unlock directly.
class CSingleLock {
  public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_object(object) {
        if (initialLock) {
            Lock();
        }
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    // Unlocks when this lock holds the object.
    ~CSingleLock() { Unlock(); }

    // A lock that already holds its object does not take it twice; a null object never locks.
    BOOL Lock(DWORD timeout = INFINITE) {
        if (m_object == nullptr) {
            return FALSE;
        }
        if (!m_acquired) {
            m_acquired = m_object->Lock(timeout);
        }
        return m_acquired;
    }
    BOOL Unlock() {
        if (m_object != nullptr && m_acquired) {
            m_acquired = m_object->Unlock() ? FALSE : TRUE;
        }
        return m_acquired ? FALSE : TRUE;
    }
    BOOL IsLocked() const { return m_acquired; }

  private:
    CSyncObject* m_object;
    BOOL m_acquired = FALSE;
};
