#include <win/last_error.h>
#include <win/mutex.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <thread>
#include <vector>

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

// Threads taking turns many times: no two inside at once, no wake-up lost (a lost one
// would hang the test), every turn counted.
TEST(CMutex, ThreadsTakingTurnsNeverOverlap) {
    CMutex mutex;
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
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(turns, 4 * 20000);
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
