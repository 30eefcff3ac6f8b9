// A fresh default drawing per test, and the end-of-test checks every database test makes:
// nothing left open, no misuse recorded, result buffers balanced.
#pragma once

#include <gtest/gtest.h>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_open.h>
#include <sdksim/database.h>
#include <sdksim/resbuf_counter.h>
#include <sdksim/reset.h>

class DbContractTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdksim::reset();
        m_db = OdDbDatabase::createObject();
    }

    void TearDown() override {
        EXPECT_TRUE(sdksim::openObjects().empty()) << sdksim::describeOpenObjects();
        for (const std::string& fault : sdksim::databaseFaults()) {
            ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(sdksim::resbufCounts().balanced()) << sdksim::resbufCounts().describe();
        m_db = nullptr;
        sdksim::reset();
    }

    OdDbDatabase* db() const { return m_db.get(); }

    // A plain entity appended to model space (or the block given) and closed.
    OdDbObjectId appendEntity(OdDbEntity* entity = nullptr, OdDbObjectId blockId = {}) {
        if (!entity) {
            entity = new PlainEntity;
        }
        OdDbObjectPointer<OdDbBlockTableRecord> block(
            blockId.isNull() ? m_db->getModelSpaceId() : blockId, OdDb::kForWrite);
        const OdDbObjectId id = block->appendOdDbEntity(entity);
        entity->close();
        return id;
    }

    // Opens, runs f on the object, closes.
    template <class T, class F>
    static void withOpen(const OdDbObjectId& id, OdDb::OpenMode mode, F f,
                         bool openErased = false) {
        OdDbObjectPointer<T> object(id, mode, openErased);
        ASSERT_EQ(object.openStatus(), eOk);
        f(object.get());
    }

    class PlainEntity : public OdDbEntity {};

  private:
    OdDbDatabasePtr m_db;
};
