/*
 * Gives each test a new drawing on freshly reset layers, and turns whatever the layers recorded
 * into test failures at the end. The helpers create objects in that drawing, close them and return
 * ids, so a test reopens what it needs and the audit finds nothing left open by them.
 */
#include "sdk_test.h"

#include <string>

#include <sdk/db_entity_name.h>
#include <sdk/db_layer_table.h>
#include <sdksim/resbuf_counter.h>

#include "layer_reset.h"

void SdkTest::SetUp() {
    testsupport::resetAllLayers();
    m_db = OdDbDatabase::createObject();
    // Counting starts after the drawing is made, so its creation is not charged to the test.
    sdksim::resetResbufCounter();
}

void SdkTest::TearDown() {
    // The audit comes first, while the drawing still exists; the reset below would clear its
    // findings.
    for (const std::string& fault : testsupport::endOfTestFaults()) {
        ADD_FAILURE() << fault;
    }
    m_db = nullptr;
    testsupport::resetAllLayers();
}

// The entity must come from new and not yet belong to a database; after the call, use the returned
// id and not the pointer.
OdDbObjectId SdkTest::append(OdDbEntity* entity, OdDbObjectId blockId) {
    if (!entity) {
        entity = new PlainEntity;
    }
    if (blockId.isNull()) {
        blockId = m_db->getModelSpaceId();
    }
    OdDbObjectPointer<OdDbBlockTableRecord> block(blockId, OdDb::kForWrite);
    OdDbObjectId id;
    EXPECT_EQ(block->appendOdDbEntity(id, entity), eOk);
    entity->close();
    return id;
}

OdDbObjectId SdkTest::addLayer(const wchar_t* name, bool locked, bool frozen, bool off,
                               bool hidden) {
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

OdDbObjectId SdkTest::addBlock(const wchar_t* name) {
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

SdkTest::EntityName SdkTest::nameOf(const OdDbObjectId& id) {
    EntityName result;
    oddbGetAdsName(result.name, id);
    return result;
}
