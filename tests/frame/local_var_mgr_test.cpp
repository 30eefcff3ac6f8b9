/*
 * Checks a guard that is given variables with a kind and releases what they hold when it goes out
 * of scope. The tests put their guards in inner blocks, so the destructors have run before the
 * results are checked. Proof comes from the resbuf counts, the selection log and a counter of
 * destroyed entities.
 */
#include <gtest/gtest.h>

#include <plinthos/local_var_mgr.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdksim/resbuf_counter.h>

#include <host/selection.h>
#include "hostsim/scripted_command_line.h"
#include "hostsim/selection_sets.h"

namespace {

using Kind = CwyMoxLocalVarMgr::Kind;

// An entity that tells when it is closed or destroyed.
class ProbeEntity : public OdDbEntity {
  public:
    explicit ProbeEntity(int* destroyed) : m_destroyed(destroyed) {}
    ~ProbeEntity() override { ++*m_destroyed; }

  private:
    // Points to a counter owned by the test, which must outlive the entity.
    int* m_destroyed;
};

class LocalVarMgrTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::resetSelection();
        hostsim::resetCommandLine();
    }
    void TearDown() override {
        // Checked before the resets, which would wipe the state it looks at.
        EXPECT_TRUE(hostsim::verifyEnd().empty());
        hostsim::resetSelection();
        hostsim::resetCommandLine();
    }

    // Counts resbufs over the life of the fixture; balanced means that those made were also
    // released.
    sdksim::ResbufCountScope m_counts;
};

TEST_F(LocalVarMgrTest, AChainIsReleasedAndThePointerLeftAsItWas) {
    resbuf* chain = odutBuildList(RTSHORT, 1, RTSTR, L"text", 0);
    resbuf* const before = chain;
    {
        CwyMoxLocalVarMgr guard;
        guard.moxGuardVar(chain, Kind::kResbufChain);
    }
    // Only the pointer value is compared. The chain behind it is gone and must not be read.
    EXPECT_EQ(chain, before);
    EXPECT_TRUE(m_counts.balanced()) << m_counts.counts().describe();
}

TEST_F(LocalVarMgrTest, ASelectionSetNameIsClearedAtOnceAndFreedWhenSet) {
    // Filled with 7 to show that registering clears the name at once. A set must therefore be
    // stored after moxGuardVar, as the second block does; a name still zero at the end is not
    // freed.
    std::int64_t name[2] = {7, 7};
    {
        CwyMoxLocalVarMgr guard;
        guard.moxGuardVar(name, Kind::kSelectionSet);
        EXPECT_EQ(name[0], 0);
        EXPECT_EQ(name[1], 0);
    }
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 0u);

    {
        CwyMoxLocalVarMgr guard;
        guard.moxGuardVar(name, Kind::kSelectionSet);
        const auto set = hostsim::makeSelectionSet({});
        name[0] = set[0];
        name[1] = set[1];
    }
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 1u);
    EXPECT_TRUE(hostsim::liveSelectionSets().empty());
}

TEST_F(LocalVarMgrTest, EntitiesAreDeletedOrClosedByKind) {
    int destroyed = 0;
    {
        OdDbEntity* entity = new ProbeEntity(&destroyed);
        {
            CwyMoxLocalVarMgr guard;
            guard.moxGuardVar(entity, Kind::kEntity);
        }
        EXPECT_EQ(entity, nullptr);  // not in a database: deleted
        EXPECT_EQ(destroyed, 1);
    }
    {
        OdDbEntity* entity = new ProbeEntity(&destroyed);
        {
            CwyMoxLocalVarMgr guard;
            guard.moxGuardVar(entity, Kind::kEntityDelete);
        }
        EXPECT_EQ(entity, nullptr);
        EXPECT_EQ(destroyed, 2);
    }
    {
        // The database is declared outside the guard's block and outlives it. Its own end then
        // destroys the entity, which raises the count from 2 to 3.
        auto database = OdDbDatabase::createObject();
        OdDbEntity* entity = new ProbeEntity(&destroyed);
        database->addOdDbObject(entity);
        {
            CwyMoxLocalVarMgr guard;
            guard.moxGuardVar(entity, Kind::kEntity);
        }
        EXPECT_NE(entity, nullptr);  // resident: closed, the database keeps it
        EXPECT_EQ(destroyed, 2);
    }
    EXPECT_EQ(destroyed, 3);  // gone with its database
}

TEST_F(LocalVarMgrTest, AKindThatDoesNotFitTheStoredAddressReleasesNothing) {
    // Each guard registers one thing under a kind meant for another.
    const auto set = hostsim::makeSelectionSet({});
    resbuf* chain = odutBuildList(RTSHORT, 5, 0);
    int destroyed = 0;
    OdDbEntity* entity = new ProbeEntity(&destroyed);
    {
        std::int64_t name[2];
        CwyMoxLocalVarMgr nameAsChain;
        nameAsChain.moxGuardVar(name, Kind::kResbufChain);
        name[0] = set[0];
        name[1] = set[1];
        CwyMoxLocalVarMgr chainAsSet;
        chainAsSet.moxGuardVar(chain, Kind::kSelectionSet);
        CwyMoxLocalVarMgr entityAsChain;
        entityAsChain.moxGuardVar(entity, Kind::kResbufChain);
        // 42 matches no kind, so the chain must survive this guard as well.
        CwyMoxLocalVarMgr unknownKind;
        unknownKind.moxGuardVar(chain, 42);
    }
    EXPECT_EQ(hostsim::selectionLog().count("moedSSFree"), 0u);
    EXPECT_EQ(sdksim::resbufCounts().nodes, 1u);
    EXPECT_EQ(destroyed, 0);
    // The guards released nothing, so the test frees chain, entity and selection set itself.
    odutRelRb(chain);
    delete entity;
    std::int64_t name[2] = {set[0], set[1]};
    moedSSFree(name);
}

TEST_F(LocalVarMgrTest, AssignmentHandsTheGuardOverSoOnlyOneReleases) {
    resbuf* chain = odutBuildList(RTSTR, L"once", 0);
    {
        CwyMoxLocalVarMgr target;
        {
            CwyMoxLocalVarMgr source;
            source.moxGuardVar(chain, Kind::kResbufChain);
            target = source;
        }
        // One node is still alive after the source has gone, so assignment moved the duty to the
        // target.
        EXPECT_EQ(sdksim::resbufCounts().nodes, 1u);  // the source released nothing
    }
    EXPECT_TRUE(m_counts.balanced()) << m_counts.counts().describe();

    resbuf* second = odutBuildList(RTSTR, L"copy", 0);
    {
        CwyMoxLocalVarMgr source;
        source.moxGuardVar(second, Kind::kResbufChain);
        // Both guards end at the same brace, the copy first. It releases the chain, and the source
        // must then have nothing left to release.
        CwyMoxLocalVarMgr copy(source);
    }
    EXPECT_TRUE(m_counts.balanced()) << m_counts.counts().describe();
}

}  // namespace
