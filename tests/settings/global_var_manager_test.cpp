// The value store: result codes, values per scope and per document, ownership of what goes in
// and comes out, factory objects, and the end of a document.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <hostsim/documents.h>
#include <hostsim/reset.h>
#include <plinthos/global_var_manager.h>
#include <sdksim/resbuf_counter.h>

#include "settings/global_var_tables.h"

namespace {

// A factory object that counts how often it was made and disposed of.
struct Counted final : IGlobalVar {
    int payload = 7;  // read through a held pointer: the sanitizer catches a disposed object
    static int made;
    static int disposed;
    // The object deletes itself, so no caller may touch it after this call. The count is kept in a
    // static and survives the object.
    void release() override {
        ++disposed;
        delete this;
    }
    static IGlobalVar* make() {
        ++made;
        return new Counted;
    }
};
int Counted::made = 0;
int Counted::disposed = 0;

// Gives each test a fresh store and, at its end, checks that all SDK memory and all factory
// objects are accounted for. A test that takes ownership of something must therefore release it
// itself, or TearDown fails.
class GlobalVarManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::resetAll();
        // The old store goes before the counters are reset; otherwise releasing its contents would
        // be counted against the new test.
        settings::detail::destroyGlobalVarManager();
        sdksim::resetResbufCounter();
        Counted::made = 0;
        Counted::disposed = 0;
        m_store = MoGlobalVarManager::instance();
        ASSERT_NE(m_store, nullptr);
        m_first = hostsim::documents().front();
    }
    void TearDown() override {
        // The store must be destroyed before the counts are read, since the values it still holds
        // would look like leaks.
        settings::detail::destroyGlobalVarManager();
        const sdksim::ResbufCounts counts = sdksim::resbufCounts();
        EXPECT_TRUE(counts.balanced()) << counts.describe();
        // Covers objects the store disposed of as well as those a test released by hand.
        EXPECT_EQ(Counted::made, Counted::disposed);
        hostsim::resetAll();
    }

    MoGlobalVarManager* m_store = nullptr;
    MoApDocument* m_first = nullptr;
};

TEST_F(GlobalVarManagerTest, ResultCodes) {
    short s = 0;
    double d = 0;
    EXPECT_EQ(m_store->reg(1, L"k"), 0);
    // Registering again gives 2 for the same mode and 3 for a different one. Neither changes the
    // key, which is why getMode still reports 1.
    EXPECT_EQ(m_store->reg(1, L"k"), 2);
    EXPECT_EQ(m_store->reg(2, L"k"), 3);
    EXPECT_EQ(m_store->getMode(L"k"), 1);
    EXPECT_EQ(m_store->get(L"k", s), 1);  // registered, no value yet
    EXPECT_EQ(m_store->set(L"k", short{3}), 0);
    EXPECT_EQ(m_store->get(L"k", d), 5);  // a short is no double
    EXPECT_EQ(m_store->unreg(L"k"), 0);
    // After unreg the key is unknown, which is 4 for get, set and unreg alike, whereas a known key
    // without a value gave 1 above. getMode has no such code and answers 0.
    EXPECT_EQ(m_store->get(L"k", s), 4);
    EXPECT_EQ(m_store->set(L"k", short{3}), 4);
    EXPECT_EQ(m_store->unreg(L"k"), 4);
    EXPECT_EQ(m_store->getMode(L"k"), 0);

    // A key of another mode is kept, but none of its values.
    EXPECT_EQ(m_store->reg(7, L"odd"), 0);
    EXPECT_EQ(m_store->set(L"odd", 1.0), 6);
    EXPECT_EQ(m_store->get(L"odd", d), 6);
    // The refused unreg leaves the key in place, so getMode still finds mode 7.
    EXPECT_EQ(m_store->unreg(L"odd"), 6);
    EXPECT_EQ(m_store->getMode(L"odd"), 7);

    // Id arrays live in documents only.
    OdDbObjectIdArray ids;
    EXPECT_EQ(m_store->reg(1, L"app"), 0);
    EXPECT_EQ(m_store->set(L"app", ids), 6);
    EXPECT_EQ(m_store->get(L"app", ids), 6);
    // An unknown key is reported as 4 even for an id array, so the missing key takes precedence
    // over the scope error 6.
    EXPECT_EQ(m_store->set(L"nokey", ids), 4);
}

TEST_F(GlobalVarManagerTest, ValuesOfEveryKindComeBack) {
    ASSERT_EQ(m_store->reg(1, L"short"), 0);
    ASSERT_EQ(m_store->reg(1, L"long"), 0);
    ASSERT_EQ(m_store->reg(1, L"double"), 0);
    ASSERT_EQ(m_store->reg(1, L"pointer"), 0);
    ASSERT_EQ(m_store->reg(2, L"point"), 0);
    ASSERT_EQ(m_store->reg(2, L"vector"), 0);
    ASSERT_EQ(m_store->reg(2, L"name"), 0);

    short s = 0;
    long l = 0;
    double d = 0;
    void* p = nullptr;
    int target = 0;
    EXPECT_EQ(m_store->set(L"short", short{-5}), 0);
    EXPECT_EQ(m_store->get(L"short", s), 0);
    EXPECT_EQ(s, -5);
    EXPECT_EQ(m_store->get(L"short", l), 0);  // a long reads a short too, sign-extended
    EXPECT_EQ(l, -5);
    EXPECT_EQ(m_store->set(L"long", 70000L), 0);
    EXPECT_EQ(m_store->get(L"long", l), 0);
    EXPECT_EQ(l, 70000);
    // The widening read above has no counterpart: a stored long is not handed out as a short, and
    // 70000 would not fit one.
    EXPECT_EQ(m_store->get(L"long", s), 5);
    EXPECT_EQ(m_store->set(L"double", 2.5), 0);
    EXPECT_EQ(m_store->get(L"double", d), 0);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(m_store->set(L"pointer", static_cast<void*>(&target)), 0);
    EXPECT_EQ(m_store->get(L"pointer", p), 0);
    EXPECT_EQ(p, &target);

    // 2D values are kept with z = 0.
    OdGePoint3d p3(9, 9, 9);
    EXPECT_EQ(m_store->set(L"point", OdGePoint2d(1, 2)), 0);
    EXPECT_EQ(m_store->get(L"point", p3), 0);
    EXPECT_EQ(p3, OdGePoint3d(1, 2, 0));
    OdGePoint2d p2;
    EXPECT_EQ(m_store->set(L"point", OdGePoint3d(4, 5, 6)), 0);
    // Reading a 3D value as 2D succeeds and drops z: (4, 5, 6) comes back as (4, 5).
    EXPECT_EQ(m_store->get(L"point", p2), 0);
    EXPECT_EQ(p2, OdGePoint2d(4, 5));
    OdGeVector3d v3;
    EXPECT_EQ(m_store->set(L"vector", OdGeVector2d(0, 1)), 0);
    EXPECT_EQ(m_store->get(L"vector", v3), 0);
    EXPECT_EQ(v3, OdGeVector3d(0, 1, 0));
    OdGeVector2d v2;
    EXPECT_EQ(m_store->get(L"vector", v2), 0);
    EXPECT_EQ(v2, OdGeVector2d(0, 1));

    // The first half does not fit in 32 bits, so a store that narrowed it would fail the
    // comparison.
    const std::int64_t name[2] = {0x1234567890LL, 7};
    std::int64_t back[2] = {0, 0};
    EXPECT_EQ(m_store->set(L"name", name), 0);
    EXPECT_EQ(m_store->get(L"name", back), 0);
    EXPECT_EQ(back[0], name[0]);
    EXPECT_EQ(back[1], 7);
}

TEST_F(GlobalVarManagerTest, TextsAndChunksAreCopiedBothWays) {
    ASSERT_EQ(m_store->reg(1, L"text"), 0);
    ASSERT_EQ(m_store->reg(1, L"chunk"), 0);

    wchar_t mine[] = L"first";
    EXPECT_EQ(m_store->set(L"text", mine), 0);
    mine[0] = L'X';  // the store kept its own copy
    CString text;
    EXPECT_EQ(m_store->get(L"text", text), 0);
    EXPECT_EQ(text, L"first");
    wchar_t* handedOut = nullptr;
    EXPECT_EQ(m_store->get(L"text", handedOut), 0);
    ASSERT_NE(handedOut, nullptr);
    // Two strings are live here: the store's own and the copy just handed out.
    EXPECT_STREQ(handedOut, L"first");
    // The copy is the caller's: live until released.
    EXPECT_EQ(sdksim::resbufCounts().strings, 2u);
    // The text is freed by hanging it in an RTSTR node, because odutRelRb releases a node's string
    // together with the node.
    resbuf* holder = odutNewRb(RTSTR);
    holder->resval.rstring = handedOut;
    odutRelRb(holder);

    char bytes[] = {1, 2, 3, 4, 5};
    tdx_binary chunk{5, bytes};
    EXPECT_EQ(m_store->set(L"chunk", chunk), 0);
    // Changing the source makes the second chunk differ from the first, so the comparison below
    // shows that the new bytes replaced the old ones.
    bytes[0] = 9;
    EXPECT_EQ(m_store->set(L"chunk", chunk), 0);  // replaces: the old chunk goes
    // One buffer is live after two sets, so the replaced chunk was freed at once and not kept
    // until the store ends.
    EXPECT_EQ(sdksim::resbufCounts().buffers, 1u);
    tdx_binary back{0, nullptr};
    EXPECT_EQ(m_store->get(L"chunk", back), 0);
    ASSERT_EQ(back.clen, 5);
    // A different address with equal contents: the caller gets a buffer of its own and must free
    // it with odutDelBuffer.
    EXPECT_NE(back.buf, bytes);
    EXPECT_EQ(std::memcmp(back.buf, bytes, 5), 0);
    EXPECT_EQ(odutDelBuffer(back.buf), RTNORM);

    // Failed sets leave nothing behind.
    EXPECT_EQ(m_store->set(L"unknown", CString(L"lost")), 4);
    EXPECT_EQ(m_store->set(L"unknown", chunk), 4);
    EXPECT_EQ(sdksim::resbufCounts().strings, 1u);
    EXPECT_EQ(sdksim::resbufCounts().buffers, 1u);
}

TEST_F(GlobalVarManagerTest, DocumentValuesBelongToTheCurrentDocument) {
    ASSERT_EQ(m_store->reg(2, L"doc"), 0);
    ASSERT_EQ(m_store->reg(2, L"ids"), 0);
    // Adding a document does not make it current, so the values set next still go to the first
    // one.
    MoApDocument* second = hostsim::addDocument(L"C:\\Drawings\\Second.dwg");
    short s = 0;
    EXPECT_EQ(m_store->set(L"doc", short{1}), 0);
    OdDbObjectIdArray ids;
    ids.append(OdDbObjectId());
    EXPECT_EQ(m_store->set(L"ids", ids), 0);

    hostsim::setCurrentDocument(second);
    // The registration is shared by all documents but the value is not, so the second document
    // answers 1 (no value yet) and not 4 (unknown key).
    EXPECT_EQ(m_store->get(L"doc", s), 1);
    OdDbObjectIdArray back;
    EXPECT_EQ(m_store->get(L"ids", back), 1);
    EXPECT_EQ(m_store->set(L"doc", short{2}), 0);

    hostsim::setCurrentDocument(m_first);
    // The 2 written while the second document was current has not touched this value.
    EXPECT_EQ(m_store->get(L"doc", s), 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(m_store->get(L"ids", back), 0);
    EXPECT_EQ(back.size(), 1u);

    // Without a current document the values belong to no document, and no document's end
    // takes them.
    hostsim::setCurrentDocument(nullptr);
    EXPECT_EQ(m_store->get(L"doc", s), 1);
    EXPECT_EQ(m_store->set(L"doc", short{3}), 0);
    // Both documents end while none is current. The 3 survives, so it was stored under neither of
    // them.
    hostsim::fireDocumentToBeDestroyed(m_first);
    hostsim::fireDocumentToBeDestroyed(second);
    EXPECT_EQ(m_store->get(L"doc", s), 0);
    EXPECT_EQ(s, 3);
}

TEST_F(GlobalVarManagerTest, FactoryObjectsAreMadeOncePerScope) {
    IGlobalVar* object = nullptr;
    // There is no reg before this call. The first get makes the object and stores it; the next one
    // returns the same pointer without running the factory.
    EXPECT_EQ(m_store->get(2, L"perDocument", object, Counted::make), 0);
    IGlobalVar* again = nullptr;
    EXPECT_EQ(m_store->get(2, L"perDocument", again, Counted::make), 0);
    EXPECT_EQ(again, object);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(m_store->getMode(L"perDocument"), 2);  // the factory get registers the key

    MoApDocument* second = hostsim::addDocument(L"C:\\Drawings\\Second.dwg");
    hostsim::setCurrentDocument(second);
    EXPECT_EQ(m_store->get(2, L"perDocument", again, Counted::make), 0);
    EXPECT_NE(again, object);
    EXPECT_EQ(Counted::made, 2);

    // Mode 1 keeps one object for the whole process: it is made while the second document is
    // current and found again from the first. With the two per-document objects that makes three.
    EXPECT_EQ(m_store->get(1, L"perProcess", object, Counted::make), 0);
    hostsim::setCurrentDocument(m_first);
    EXPECT_EQ(m_store->get(1, L"perProcess", again, Counted::make), 0);
    EXPECT_EQ(again, object);
    EXPECT_EQ(Counted::made, 3);

    // A key holding another kind of value.
    ASSERT_EQ(m_store->reg(1, L"plain"), 0);
    ASSERT_EQ(m_store->set(L"plain", 1.0), 0);
    // A non-null value put there on purpose, so the check below proves that a failed get clears
    // the output.
    object = reinterpret_cast<IGlobalVar*>(&again);
    EXPECT_EQ(m_store->get(1, L"plain", object, Counted::make), 5);
    EXPECT_EQ(object, nullptr);
    // The mismatch does not run the factory, so no object is made that nobody would own.
    EXPECT_EQ(Counted::made, 3);
    // The store outlives the application's objects; once their key goes, they are the holder's.
    EXPECT_EQ(m_store->unreg(L"perProcess"), 0);
    // Only this object is released by hand. The two per-document ones are still in the store, and
    // TearDown's count holds only if the store disposes of them when it is destroyed.
    again->release();
}

TEST_F(GlobalVarManagerTest, FactoryMayUseTheStoreItself) {
    // The lock is re-entrant: a factory that reads and writes the store runs under it.
    static MoGlobalVarManager* store = nullptr;
    // A static can be used inside the lambda without a capture, and only a lambda without captures
    // converts to a plain function pointer.
    store = m_store;
    const IGlobalVarFactory factory = []() -> IGlobalVar* {
        store->reg(1, L"madeBy");
        store->set(L"madeBy", short{42});
        return Counted::make();
    };
    IGlobalVar* object = nullptr;
    // The factory adds another key while this get is still at work on its own, so the get must
    // cope with the store changing in the middle of the call.
    EXPECT_EQ(m_store->get(2, L"nested", object, factory), 0);
    short s = 0;
    EXPECT_EQ(m_store->get(L"madeBy", s), 0);
    EXPECT_EQ(s, 42);
    // Another thread waits for the lock while this one holds it.
    {
        CSingleLock held(&MoGlobalVarManager::_Mutex, TRUE);
        // The attempt has to come from another thread, since the lock is re-entrant and this
        // thread would simply get it again. A timeout of 0 makes the attempt fail at once instead
        // of waiting for a lock that is released only after the join.
        std::thread other([] { EXPECT_FALSE(MoGlobalVarManager::_Mutex.Lock(0)); });
        other.join();
    }
}

TEST_F(GlobalVarManagerTest, ReplacingOrUnregisteringLeavesFactoryObjectsToTheirHolders) {
    // A module keeps the pointer get handed out; the store must not dispose of it under it.
    IGlobalVar* replaced = nullptr;
    ASSERT_EQ(m_store->get(2, L"obj", replaced, Counted::make), 0);
    // Overwriting the object with a short makes the store forget the pointer without calling
    // release.
    EXPECT_EQ(m_store->set(L"obj", short{1}), 0);
    IGlobalVar* unregistered = nullptr;
    ASSERT_EQ(m_store->unreg(L"obj"), 0);
    // The key was just unregistered, so this get registers it anew and makes a second object; the
    // first is still held in replaced.
    ASSERT_EQ(m_store->get(2, L"obj", unregistered, Counted::make), 0);
    ASSERT_EQ(m_store->unreg(L"obj"), 0);
    IGlobalVar* application = nullptr;
    ASSERT_EQ(m_store->get(1, L"app", application, Counted::make), 0);
    ASSERT_EQ(m_store->unreg(L"app"), 0);
    EXPECT_EQ(Counted::disposed, 0);
    for (IGlobalVar* held : {replaced, unregistered, application}) {
        // The payload is read before release, because release deletes the object. All three are
        // now the test's to dispose of, and TearDown's balance depends on it.
        EXPECT_EQ(static_cast<Counted*>(held)->payload, 7);
        held->release();
    }
}

TEST_F(GlobalVarManagerTest, UnregisteringRemovesTheKeyFromEveryDocument) {
    ASSERT_EQ(m_store->reg(2, L"ids"), 0);
    ASSERT_EQ(m_store->reg(2, L"text"), 0);
    MoApDocument* second = hostsim::addDocument(L"C:\\Drawings\\Second.dwg");
    OdDbObjectIdArray ids;
    ids.append(OdDbObjectId());
    // Both documents get values under both keys, so removing them from the current document alone
    // would leave something behind.
    for (MoApDocument* document : {m_first, second}) {
        hostsim::setCurrentDocument(document);
        ASSERT_EQ(m_store->set(L"ids", ids), 0);
        ASSERT_EQ(m_store->set(L"text", CString(L"t")), 0);
    }
    ASSERT_EQ(m_store->unreg(L"ids"), 0);
    ASSERT_EQ(m_store->unreg(L"text"), 0);
    // Each document held one text. Zero strings means that both copies were freed by the single
    // unreg, including that of the document that was not current.
    EXPECT_EQ(sdksim::resbufCounts().strings, 0u);
    // Registered anew, no document holds anything under the keys.
    ASSERT_EQ(m_store->reg(2, L"ids"), 0);
    for (MoApDocument* document : {m_first, second}) {
        hostsim::setCurrentDocument(document);
        OdDbObjectIdArray back;
        // 1 and not 0: registering the key again must not bring back an array stored before the
        // unreg.
        EXPECT_EQ(m_store->get(L"ids", back), 1);
    }
}

TEST_F(GlobalVarManagerTest, DocumentEndDropsItsValues) {
    MoApDocument* second = hostsim::addDocument(L"C:\\Drawings\\Second.dwg");
    ASSERT_EQ(m_store->reg(2, L"text"), 0);
    ASSERT_EQ(m_store->reg(2, L"ids"), 0);
    IGlobalVar* queue = nullptr;
    IGlobalVar* other = nullptr;
    for (MoApDocument* document : {m_first, second}) {
        hostsim::setCurrentDocument(document);
        ASSERT_EQ(m_store->set(L"text", CString(L"t")), 0);
        ASSERT_EQ(m_store->set(L"ids", OdDbObjectIdArray(2)), 0);
        // The second pass overwrites both pointers. That loses nothing, as the store owns the
        // objects and the test looks only at the counts.
        ASSERT_EQ(m_store->get(2, L"keyViewQueueManager", queue, Counted::make), 0);
        ASSERT_EQ(m_store->get(2, L"other", other, Counted::make), 0);
    }
    EXPECT_EQ(Counted::made, 4);

    hostsim::fireDocumentToBeDestroyed(m_first);
    // Both objects of the ending document, each exactly once; the other document keeps its own.
    EXPECT_EQ(Counted::disposed, 2);
    EXPECT_EQ(sdksim::resbufCounts().strings, 1u);
    // Making the ended document current again shows that its values are gone while the keys stay
    // registered, hence 1 and not 4.
    hostsim::setCurrentDocument(m_first);
    CString text;
    EXPECT_EQ(m_store->get(L"text", text), 1);
    OdDbObjectIdArray ids;
    EXPECT_EQ(m_store->get(L"ids", ids), 1);
    hostsim::setCurrentDocument(second);
    EXPECT_EQ(m_store->get(L"text", text), 0);

    hostsim::fireDocumentToBeDestroyed(second);
    // Four in total: the two objects of the second document join the two disposed of earlier, and
    // none is released twice.
    EXPECT_EQ(Counted::disposed, 4);
    EXPECT_EQ(sdksim::resbufCounts().nodes, 0u);
}

// Several threads at once: each reads back what it wrote under its own key, a text shared by
// all is always one of those written whole, keys come and go while others are read, and a
// pair written under the store's lock held across both writes is never seen half done.
TEST_F(GlobalVarManagerTest, ThreadsSharingTheStore) {
    constexpr int kThreads = 4;
    constexpr int kTurns = 3000;
    // The lengths differ widely, so a read mixed from two writes would match none of the four.
    const std::wstring texts[kThreads] = {
        L"C:\\Drawings\\First folder of exports", L"C:\\Drawings\\Second",
        L"D:\\A rather longer folder name, well past any inline buffer", L"E:\\"};
    ASSERT_EQ(m_store->reg(1, L"shared.text"), 0);
    ASSERT_EQ(m_store->reg(1, L"pair.first"), 0);
    ASSERT_EQ(m_store->reg(1, L"pair.second"), 0);
    ASSERT_EQ(m_store->set(L"shared.text", CString(texts[0].c_str())), 0);
    // The threads only count faults; the one expectation on them runs in the main thread after the
    // joins.
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run. The
        // rest is captured by reference and stays alive until the joins.
        threads.emplace_back([&, t] {
            CString own;
            own.Format(L"own.%d", t);
            CString passing;
            passing.Format(L"passing.%d", t);
            if (m_store->reg(1, own) != 0) {
                ++faults;
            }
            for (int i = 0; i < kTurns; ++i) {
                // -1 is never written, as i starts at 0, so a get that leaves the output alone
                // cannot pass for a match.
                short back = -1;
                if (m_store->set(own, static_cast<short>(i)) != 0 || m_store->get(own, back) != 0 ||
                    back != i) {
                    ++faults;
                }
                // (t + i) % kThreads moves each thread through the four texts, so in the same turn
                // different threads write different ones.
                m_store->set(L"shared.text", CString(texts[(t + i) % kThreads].c_str()));
                CString text;
                if (m_store->get(L"shared.text", text) != 0 ||
                    std::find(std::begin(texts), std::end(texts), text.GetString()) ==
                        std::end(texts)) {
                    ++faults;
                }
                // No other thread uses this key, so both calls must return 0 each time, although
                // the adds and removals change the table under the other threads' reads.
                if (m_store->reg(1, passing) != 0 || m_store->unreg(passing) != 0) {
                    ++faults;
                }
                // Held to the end of the turn, so it spans both accesses to the pair. The calls
                // below take the same lock again, which works only because it is re-entrant.
                CSingleLock both(&MoGlobalVarManager::_Mutex, TRUE);
                if (t == 0) {
                    m_store->set(L"pair.first", static_cast<long>(i));
                    m_store->set(L"pair.second", static_cast<long>(i));
                } else {
                    // Both start at 0, so a turn that runs before the first write compares 0 with
                    // 0 and is no fault.
                    long first = 0;
                    long second = 0;
                    m_store->get(L"pair.first", first);
                    m_store->get(L"pair.second", second);
                    if (first != second) {
                        ++faults;
                    }
                }
            }
        });
    }
    // The joins must come before the faults are read and before the locals captured by reference
    // go out of scope.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(faults.load(), 0);
    long last = 0;
    EXPECT_EQ(m_store->get(L"pair.second", last), 0);
    // Only thread 0 writes the pair, and its last turn has i = 2999.
    EXPECT_EQ(last, kTurns - 1);
}

}  // namespace
