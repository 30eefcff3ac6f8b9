#include <win/last_error.h>
#include <win/mutex.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

namespace win::detail {

// The owner is taken and given back with one atomic operation when no thread waits; the
// mutex and condition only serve threads that must wait.
struct MutexState {
    std::atomic<std::thread::id> owner{};
    unsigned depth = 0;  // read and written by the owner only
    std::atomic<unsigned> waiting{0};
    std::mutex mutex;
    std::condition_variable released;

    bool tryTake(std::thread::id self) {
        std::thread::id none;
        return owner.compare_exchange_strong(none, self);
    }
};

namespace {

struct NamedMutexes {
    std::mutex mutex;
    std::map<std::wstring, std::weak_ptr<MutexState>> byName;
};

NamedMutexes& namedMutexes() {
    static NamedMutexes* names = new NamedMutexes;
    return *names;
}

// The state for a name, and whether it was made just now.
std::pair<std::shared_ptr<MutexState>, bool> stateFor(LPCWSTR name) {
    if (name == nullptr || *name == 0) {
        return {std::make_shared<MutexState>(), true};
    }
    NamedMutexes& names = namedMutexes();
    std::lock_guard lock(names.mutex);
    std::weak_ptr<MutexState>& slot = names.byName[name];
    if (std::shared_ptr<MutexState> existing = slot.lock()) {
        return {existing, false};
    }
    auto state = std::make_shared<MutexState>();
    slot = state;
    return {state, true};
}

}  // namespace

}  // namespace win::detail

CMutex::CMutex(BOOL initiallyOwn, LPCWSTR name) {
    bool created = false;
    std::tie(m_state, created) = win::detail::stateFor(name);
    if (initiallyOwn && created) {
        m_state->owner.store(std::this_thread::get_id());
        m_state->depth = 1;
    }
}

CMutex::~CMutex() = default;

BOOL CMutex::Lock(DWORD timeout) {
    win::detail::MutexState& state = *m_state;
    const std::thread::id self = std::this_thread::get_id();
    if (state.owner.load() == self) {
        ++state.depth;
        return TRUE;
    }
    if (!state.tryTake(self)) {
        std::unique_lock lock(state.mutex);
        ++state.waiting;
        const auto taken = [&state, self] { return state.tryTake(self); };
        bool took = true;
        if (timeout == INFINITE) {
            state.released.wait(lock, taken);
        } else {
            took = state.released.wait_for(lock, std::chrono::milliseconds(timeout), taken);
        }
        --state.waiting;
        if (!took) {
            return FALSE;
        }
    }
    state.depth = 1;
    return TRUE;
}

BOOL CMutex::Unlock() {
    win::detail::MutexState& state = *m_state;
    if (state.owner.load() != std::this_thread::get_id()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--state.depth == 0) {
        state.owner.store(std::thread::id());
        if (state.waiting.load() > 0) {
            // Under the mutex, so a thread about to wait is waiting before it is woken.
            { std::lock_guard lock(state.mutex); }
            state.released.notify_one();
        }
    }
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object) {
    if (initialLock) {
        Lock();
    }
}

CSingleLock::~CSingleLock() {
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout) {
    if (m_object == nullptr) {
        return FALSE;
    }
    if (!m_acquired) {
        m_acquired = m_object->Lock(timeout);
    }
    return m_acquired;
}

BOOL CSingleLock::Unlock() {
    if (m_object != nullptr && m_acquired) {
        m_acquired = m_object->Unlock() ? FALSE : TRUE;
    }
    return m_acquired ? FALSE : TRUE;
}
