// The drawing-database tests' fixture: a fresh default drawing as the current document's
// database (and so the working database), fresh host and SDK stand-ins, and at the end of
// every test the checks that nothing was left open, no result buffer leaked or was released
// twice, and the database saw no misuse (a close of an object not open, say).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <host/documents.h>
#include <hostsim_test.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_open.h>
#include <sdksim/database.h>
#include <sdksim/resbuf_counter.h>
#include <sdksim/reset.h>

class DbTest : public HostSimTest {
  protected:
    void SetUp() override {
        HostSimTest::SetUp();
        sdksim::reset();
        m_db = OdDbDatabase::createObject();
        moDocManagerPtr()->curDocument()->setDatabase(m_db.get());
        sdksim::resetResbufCounter();
    }

    void TearDown() override {
        EXPECT_TRUE(sdksim::openObjects().empty()) << sdksim::describeOpenObjects();
        for (const std::string& fault : sdksim::databaseFaults()) {
            ADD_FAILURE() << fault;
        }
        const sdksim::ResbufCounts counts = sdksim::resbufCounts();
        EXPECT_TRUE(counts.balanced()) << counts.describe();
        sdksim::clearFailures();
        if (MoApDocument* document = moDocManagerPtr()->curDocument()) {
            document->setDatabase(nullptr);
        }
        m_db = nullptr;
        HostSimTest::TearDown();
        sdksim::reset();
    }

  public:
    // Helpers, public so that tables of cases can set up through them.
    OdDbDatabase* db() const { return m_db.get(); }

    // Appends the entity to the block record (model space by default) and closes it.
    OdDbObjectId append(OdDbEntity* entity, OdDbObjectId blockId = OdDbObjectId()) {
        if (blockId.isNull()) {
            blockId = m_db->getModelSpaceId();
        }
        OdDbObjectPointer<OdDbBlockTableRecord> block(blockId, OdDb::kForWrite);
        OdDbObjectId id;
        EXPECT_EQ(block->appendOdDbEntity(id, entity), eOk);
        entity->close();
        return id;
    }

    // A new layer with the given states, closed.
    OdDbObjectId addLayer(const wchar_t* name, bool locked = false, bool frozen = false,
                          bool off = false, bool hidden = false) {
        OdDbLayerTable* table = nullptr;
        EXPECT_EQ(m_db->getLayerTable(table, OdDb::kForWrite), eOk);
        auto* layer = new OdDbLayerTableRecord;
        layer->setName(name);
        layer->setIsLocked(locked);
        layer->setIsFrozen(frozen);
        layer->setIsOff(off);
        layer->setIsHidden(hidden);
        OdDbObjectId id;
        EXPECT_EQ(table->add(id, layer), eOk);
        layer->close();
        table->close();
        return id;
    }

    // A new block definition, closed.
    OdDbObjectId addBlock(const wchar_t* name) {
        OdDbBlockTable* table = nullptr;
        EXPECT_EQ(m_db->getBlockTable(table, OdDb::kForWrite), eOk);
        auto* block = new OdDbBlockTableRecord;
        block->setName(name);
        OdDbObjectId id;
        EXPECT_EQ(table->add(id, block), eOk);
        block->close();
        table->close();
        return id;
    }

    // Opens, runs f on the object, closes.
    template <class T, class F>
    static void withOpen(const OdDbObjectId& id, OdDb::OpenMode mode, F f) {
        OdDbObjectPointer<T> object(id, mode);
        ASSERT_EQ(object.openStatus(), eOk);
        f(object.get());
    }

    struct EntityName {
        std::int64_t name[2] = {0, 0};
    };
    static EntityName nameOf(const OdDbObjectId& id) {
        EntityName result;
        oddbGetAdsName(result.name, id);
        return result;
    }

  private:
    OdDbDatabasePtr m_db;
};
