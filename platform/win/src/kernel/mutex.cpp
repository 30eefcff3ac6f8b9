#include <win/last_error.h>
#include <win/mutex.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace win::detail {

namespace {

// Giving the mutex back is a store of "no owner" followed by a look at the waiters' count. A
// waiter counts itself and then looks at the owner; without a full barrier on both sides each
// could miss the other's write, the waiter sleeping on a mutex no one will wake it for. The
// waiters take the slow path anyway, so when the kernel offers process-wide barriers a waiter
// makes every thread of the process pass one, and the owner's release needs no barrier of its
// own: either the owner's look comes after that barrier and sees the waiter, or its store came
// before it and the waiter sees the mutex free. Without them the release is sequentially
// consistent.
enum class ReleaseBarrier { unknown, waitersBarrierAll, fullOnRelease };

std::atomic<ReleaseBarrier> g_releaseBarrier{ReleaseBarrier::unknown};

long membarrier(int command) {
    return syscall(SYS_membarrier, command, 0, 0);
}

// Settled before any mutex is used: every CMutex asks for it when it is made.
void settleReleaseBarrier() {
    static const bool settled = [] {
        const long offered = membarrier(MEMBARRIER_CMD_QUERY);
        const bool usable = offered > 0 && (offered & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
                            membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0 &&
                            membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0;
        g_releaseBarrier.store(usable ? ReleaseBarrier::waitersBarrierAll
                                      : ReleaseBarrier::fullOnRelease);
        return true;
    }();
    static_cast<void>(settled);
}

// A full barrier in every running thread of the process (the waiter's side of the protocol).
void barrierInEveryThread() {
    if (membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) {
        return;
    }
    // The registration belongs to the address space: ask once more before giving up.
    if (membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0 &&
        membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) {
        return;
    }
    // Owners release without barriers; going on could sleep forever.
    std::abort();
}

}  // namespace

// The owner is taken with one compare-exchange and given back with a plain store when no
// thread waits; the mutex and condition only serve threads that must wait.
struct MutexState {
    std::atomic<std::thread::id> owner{};
    unsigned depth = 0;  // read and written by the owner only
    std::atomic<unsigned> waiting{0};
    std::mutex mutex;
    std::condition_variable released;

    bool tryTake(std::thread::id self) {
        std::thread::id none;
        return owner.compare_exchange_strong(none, self, std::memory_order_acquire,
                                             std::memory_order_relaxed);
    }

    // Owners hold the mutex for short spells: a little patience often takes it without
    // sleeping (and without the barrier in every thread a waiter makes).
    bool spinToTake(std::thread::id self) {
        for (int round = 0; round < 100; ++round) {
            if (owner.load(std::memory_order_relaxed) == std::thread::id() && tryTake(self)) {
                return true;
            }
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        return false;
    }

    void release() {
        if (g_releaseBarrier.load(std::memory_order_relaxed) == ReleaseBarrier::waitersBarrierAll) {
            owner.store(std::thread::id(), std::memory_order_release);
            // Keeps the compiler from reading the count before the store; the waiter's barrier
            // in every thread does the rest.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (waiting.load(std::memory_order_relaxed) == 0) {
                return;
            }
        } else {
            owner.store(std::thread::id());
            if (waiting.load() == 0) {
                return;
            }
        }
        // Under the mutex, so a thread about to wait is waiting before it is woken.
        { std::lock_guard lock(mutex); }
        released.notify_one();
    }

    // Waits (timeout in milliseconds, INFINITE never ends) until the mutex is taken for self.
    bool wait(std::thread::id self, DWORD timeout) {
        std::unique_lock lock(mutex);
        waiting.fetch_add(1);
        if (g_releaseBarrier.load(std::memory_order_relaxed) == ReleaseBarrier::waitersBarrierAll) {
            barrierInEveryThread();
        }
        // Sequentially consistent, as the count above and a full release are: one side sees
        // the write of the other.
        const auto taken = [this, self] {
            std::thread::id none;
            return owner.compare_exchange_strong(none, self);
        };
        bool took = true;
        if (timeout == INFINITE) {
            released.wait(lock, taken);
        } else {
            took = released.wait_for(lock, std::chrono::milliseconds(timeout), taken);
        }
        waiting.fetch_sub(1);
        return took;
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
    win::detail::settleReleaseBarrier();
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
    // Only this thread stores its own id, so a relaxed look tells whether it owns the mutex.
    if (state.owner.load(std::memory_order_relaxed) == self) {
        ++state.depth;
        return TRUE;
    }
    // A zero timeout only tries.
    if (state.tryTake(self) ||
        (timeout != 0 && (state.spinToTake(self) || state.wait(self, timeout)))) {
        state.depth = 1;
        return TRUE;
    }
    return FALSE;
}

BOOL CMutex::Unlock() {
    win::detail::MutexState& state = *m_state;
    if (state.owner.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--state.depth == 0) {
        state.release();
    }
    return TRUE;
}
