#include <win/last_error.h>
#include <win/mutex.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <future>
#include <latch>
#include <thread>
#include <vector>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether another thread gets the mutex without waiting.
bool freeForOthers(CSyncObject& object) {
    return std::async(std::launch::async,
                      [&object] {
                          const BOOL locked = object.Lock(0);
                          if (locked) {
                              object.Unlock();
                          }
                          return locked != FALSE;
                      })
        .get();
}

TEST(CMutex, ReentrantForItsOwnerAndCounted) {
    CMutex mutex;
    EXPECT_TRUE(freeForOthers(mutex));
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock());
    EXPECT_FALSE(freeForOthers(mutex));
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(freeForOthers(mutex));  // one Lock still open
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(freeForOthers(mutex));
    SetLastError(0);
    EXPECT_FALSE(mutex.Unlock());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
}

TEST(CMutex, OnlyTheOwnerUnlocks) {
    CMutex mutex(TRUE);
    EXPECT_FALSE(freeForOthers(mutex));
    const bool strangerUnlocked =
        std::async(std::launch::async, [&mutex] { return mutex.Unlock() != FALSE; }).get();
    EXPECT_FALSE(strangerUnlocked);
    EXPECT_FALSE(freeForOthers(mutex));
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(freeForOthers(mutex));
}

TEST(CMutex, WaiterGetsItWhenReleased) {
    CMutex mutex;
    ASSERT_TRUE(mutex.Lock());
    std::latch tried(1);
    std::atomic<bool> gotItWhileHeld{true};
    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        gotItWhileHeld = mutex.Lock(0) != FALSE;
        if (gotItWhileHeld) {
            mutex.Unlock();
        }
        tried.count_down();
        if (mutex.Lock()) {
            acquired = true;
            mutex.Unlock();
        }
    });
    tried.wait();
    EXPECT_FALSE(gotItWhileHeld);
    EXPECT_FALSE(acquired);
    mutex.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired);
}

// Threads taking turns many times on one mutex: true when no two were ever inside at once and
// every turn was counted (a lost wake-up would hang instead).
bool takeTurns(CMutex& mutex) {
    int inside = 0;
    int overlaps = 0;
    long turns = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CSingleLock lock(&mutex, TRUE);
                overlaps += ++inside != 1 ? 1 : 0;
                ++turns;
                --inside;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return overlaps == 0 && turns == 4 * 20000;
}

TEST(CMutex, ThreadsTakingTurnsNeverOverlap) {
    CMutex mutex;
    EXPECT_TRUE(takeTurns(mutex));
}

// Makes the membarrier system call fail with ENOSYS in this process from now on, as on a
// kernel without it; false when the process may not install a filter.
bool refuseMembarrier() {
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_membarrier, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0 &&
           syscall(SYS_membarrier, 0, 0, 0) == -1;
}

// Without process-wide barriers the mutex settles, when the first one is made, on a full
// barrier in every release. That is decided once per process, so it is checked in a freshly
// started copy of this test that refuses the call before making any mutex.
TEST(CMutexFreshProcess, WithoutProcessWideBarriersReleasesStillWakeEveryWaiter) {
    const pid_t probe = fork();
    ASSERT_NE(probe, -1);
    if (probe == 0) {
        _exit(refuseMembarrier() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(probe, &status, 0), probe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        GTEST_SKIP() << "this process may not install a system call filter";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = refuseMembarrier();
            CMutex mutex;
            ok = ok && takeTurns(mutex);
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CMutex, TimedLockGivesUp) {
    CMutex mutex(TRUE);
    const BOOL locked = std::async(std::launch::async, [&mutex] { return mutex.Lock(10); }).get();
    EXPECT_FALSE(locked);
    mutex.Unlock();
}

TEST(CMutex, NamedMutexesShareOneState) {
    CMutex first(TRUE, L"plinthos-test-mutex");
    CMutex second(TRUE, L"plinthos-test-mutex");  // exists already: not owned again
    EXPECT_FALSE(freeForOthers(second));
    EXPECT_TRUE(first.Unlock());
    EXPECT_TRUE(freeForOthers(second));
    CMutex unnamed;
    CMutex otherUnnamed;
    ASSERT_TRUE(unnamed.Lock());
    EXPECT_TRUE(freeForOthers(otherUnnamed));
    unnamed.Unlock();
}

TEST(CSingleLock, UnlocksInItsDestructor) {
    CMutex mutex;
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(freeForOthers(mutex));
        // A second Lock through the same guard does not take the mutex twice.
        EXPECT_TRUE(lock.Lock());
    }
    EXPECT_TRUE(freeForOthers(mutex));

    CSingleLock lock(&mutex);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_TRUE(freeForOthers(mutex));

    CSingleLock nothing(nullptr, TRUE);
    EXPECT_FALSE(nothing.IsLocked());
}

TEST(CSingleLock, NestedGuardsOfTheOwnerThread) {
    CMutex mutex;
    CSingleLock outer(&mutex, TRUE);
    {
        CSingleLock inner(&mutex, TRUE);
        EXPECT_TRUE(inner.IsLocked());
    }
    EXPECT_FALSE(freeForOthers(mutex));
    outer.Unlock();
    EXPECT_TRUE(freeForOthers(mutex));
}

}  // namespace
