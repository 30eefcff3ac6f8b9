// Symbol tables, block table records with their entity iterators, dictionaries and
// extension dictionaries.
#include <vector>

#include <sdk/db_dictionary.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_symbol_tables.h>

#include <sdk_test.h>
#include <sdksim/database.h>

namespace {

using ContainersTest = SdkTest;

// Collects ids from wherever the iterator stands until it is done. It does not call start(), so
// the caller positions the iterator first and passes the same direction and erased flags here;
// otherwise the first entry and the later steps would follow different rules.
std::vector<OdDbObjectId> walk(OdDbObjectIterator* it, bool backwards, bool skipErased) {
    std::vector<OdDbObjectId> ids;
    for (; !it->done(); it->step(backwards, skipErased)) {
        ids.push_back(it->objectId());
    }
    return ids;
}

TEST_F(ContainersTest, DefaultDrawingHasItsTablesAndRecordsAllClosed) {
    EXPECT_TRUE(sdksim::openObjects().empty());
    OdDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db()->getBlockTable(blocks, OdDb::kForRead), eOk);
    // The lower-case spelling also checks that table lookup ignores case.
    EXPECT_EQ(blocks->getAt(L"*model_space"), db()->getModelSpaceId());
    EXPECT_EQ(blocks->getAt(ODDB_PAPER_SPACE), db()->getPaperSpaceId());
    blocks->close();
    withOpen<OdDbLayerTableRecord>(db()->getCLAYER(), OdDb::kForRead,
                                   [](OdDbLayerTableRecord* l) { EXPECT_EQ(l->getName(), L"0"); });
    OdDbDictionary* named = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForRead), eOk);
    EXPECT_EQ(named->getAt(L"MORL_GROUP"), db()->getGroupDictionaryId());
    named->close();
    EXPECT_EQ(db()->currentSpaceId(), db()->getModelSpaceId());
    // Turning TILEMODE off moves the current space from model space to paper space.
    db()->setTILEMODE(false);
    EXPECT_EQ(db()->currentSpaceId(), db()->getPaperSpaceId());
}

TEST_F(ContainersTest, TableAddRefusesWhatItCannotHoldAndTheRecordStaysTheCallers) {
    OdDbLayerTable* layers = nullptr;
    ASSERT_EQ(db()->getLayerTable(layers, OdDb::kForRead), eOk);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Walls");
    OdDbObjectId id;
    // A table open for read refuses the record, which can be offered again once the table is
    // upgraded to write.
    EXPECT_EQ(layers->add(id, layer), eNotOpenForWrite);
    ASSERT_EQ(layers->upgradeOpen(), eOk);
    auto* duplicate = new OdDbLayerTableRecord;
    // Differs from "Walls" in case alone, which is enough to count as a duplicate.
    duplicate->setName(L"WALLS");
    auto* unnamed = new OdDbLayerTableRecord;
    auto* wrongKind = new OdDbLinetypeTableRecord;
    wrongKind->setName(L"Dashed");
    EXPECT_EQ(layers->add(id, layer), eOk);
    EXPECT_EQ(layers->add(id, duplicate), eDuplicateKey);
    EXPECT_EQ(layers->add(id, unnamed), eInvalidSymbolTableName);
    EXPECT_EQ(layers->add(id, wrongKind), eWrongObjectType);
    // Makes the next add to this table fail. The record is renamed to an unused name first, so the
    // injected error is the one reported and not eDuplicateKey.
    sdksim::failNext(sdksim::DbOperation::add, eOutOfMemory, layers->objectId());
    duplicate->setName(L"Doors");
    EXPECT_EQ(layers->add(id, duplicate), eOutOfMemory);
    // The earlier successful add had filled this id, so null here shows that a failed add clears
    // it.
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(duplicate->isDatabaseResident());
    EXPECT_EQ(layer->setName(L"0"), eDuplicateKey);  // a resident record keeps names unique
    // The accepted record belongs to the database and is closed. The three refused ones still
    // belong to the test, which has to delete them.
    layer->close();
    layers->close();
    delete duplicate;
    delete unnamed;
    delete wrongKind;
}

TEST_F(ContainersTest, EntityIteratorsStartAtEitherEndAndSkipErased) {
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(append());
    }
    // Erasing the first and third entities leaves ids[1] and ids[3], so a walk that skips erased
    // entries must pass over one at the very start and one in the middle.
    withOpen<OdDbEntity>(ids[0], OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    withOpen<OdDbEntity>(ids[2], OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });

    OdDbObjectPointer<OdDbBlockTableRecord> model(db()->getModelSpaceId(), OdDb::kForRead);
    OdDbObjectIteratorPtr it = model->newIterator();
    // A new iterator already stands on the first live entity, so no start() is needed for a
    // forward walk.
    EXPECT_EQ(walk(it, false, true), (std::vector<OdDbObjectId>{ids[1], ids[3]}));
    it->start(true, true);  // at the end, backwards
    EXPECT_EQ(walk(it, true, true), (std::vector<OdDbObjectId>{ids[3], ids[1]}));
    // Starts forwards with erased entries included, so all four ids come back in the order they
    // were appended.
    it->start(false, false);
    EXPECT_EQ(walk(it, false, false), ids);
    // The defaults go forwards and skip erased entries, hence ids[1] and not ids[0].
    it->start();
    OdDbEntity* entity = it->entity(OdDb::kForRead);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->objectId(), ids[1]);
    entity->close();
    // ids[3] is the last entity, so a single step from it ends the iteration, and entity() then
    // gives null.
    EXPECT_TRUE(it->seek(ids[3]));
    it->step();
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->entity(), nullptr);

    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, model->objectId());
    EXPECT_TRUE(model->newIterator().isNull());
}

TEST_F(ContainersTest, AppendTakesTheEntityOnlyOnSuccess) {
    OdDbObjectPointer<OdDbBlockTableRecord> model(db()->getModelSpaceId(), OdDb::kForRead);
    auto* entity = new PlainEntity;
    OdDbObjectId id;
    EXPECT_EQ(model->appendOdDbEntity(id, entity), eNotOpenForWrite);
    ASSERT_EQ(model->upgradeOpen(), eOk);
    // The failure is used up by one append. The entity stays outside the database, so the same
    // object can be appended on the next try.
    sdksim::failNext(sdksim::DbOperation::append, eOutOfDisk);
    EXPECT_EQ(model->appendOdDbEntity(id, entity), eOutOfDisk);
    EXPECT_FALSE(entity->isDatabaseResident());
    ASSERT_EQ(model->appendOdDbEntity(id, entity), eOk);
    EXPECT_EQ(entity->ownerId(), model->objectId());
    EXPECT_EQ(entity->layerId(), db()->getCLAYER());  // the database's current layer
    EXPECT_TRUE(entity->isWriteEnabled());            // left open for the caller
    EXPECT_EQ(model->appendOdDbEntity(id, entity), eAlreadyInDb);
    entity->close();
}

TEST_F(ContainersTest, DictionaryKeysAreCaseInsensitiveAndAMissingKeyIs22) {
    OdDbDictionary* named = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
    auto* inner = new OdDbDictionary;
    OdDbObjectId innerId;
    ASSERT_EQ(named->setAt(L"My_Dict", inner, innerId), eOk);
    EXPECT_EQ(inner->ownerId(), named->objectId());
    // setAt leaves the new object open, so it has to be closed here before it is replaced and
    // erased further down.
    inner->close();
    OdDbObjectId found;
    EXPECT_EQ(named->getAt(L"MY_DICT", found), eOk);
    EXPECT_EQ(found, innerId);
    EXPECT_EQ(named->getAt(L"absent", found), eKeyNotFound);
    EXPECT_EQ(static_cast<int>(eKeyNotFound), 22);
    OdString key;
    EXPECT_EQ(named->nameAt(innerId, key), eOk);
    // The key keeps the spelling it was stored with, although lookups ignore case.
    EXPECT_EQ(key, L"My_Dict");

    // A replaced entry's object is erased; a removed one is left without owner.
    auto* replacement = new OdDbDictionary;
    OdDbObjectId replacementId;
    // The key matches "My_Dict" despite its case, so this replaces the entry instead of adding a
    // second one.
    ASSERT_EQ(named->setAt(L"my_dict", replacement, replacementId), eOk);
    replacement->close();
    EXPECT_TRUE(innerId.isErased());
    EXPECT_EQ(named->remove(L"MY_DICT"), eOk);
    EXPECT_FALSE(replacementId.isErased());
    EXPECT_EQ(named->remove(L"MY_DICT"), eKeyNotFound);
    withOpen<OdDbDictionary>(replacementId, OdDb::kForRead,
                             [](OdDbDictionary* d) { EXPECT_TRUE(d->ownerId().isNull()); });

    // The injected failure leaves the new object with the caller, who deletes it; nothing is
    // stored under the key.
    sdksim::failNext(sdksim::DbOperation::setAt, eOutOfMemory, named->objectId());
    auto* refused = new OdDbDictionary;
    EXPECT_EQ(named->setAt(L"refused", refused, found), eOutOfMemory);
    EXPECT_FALSE(refused->isDatabaseResident());
    delete refused;
    named->close();
}

TEST_F(ContainersTest, DictionaryIteratorsPassOverErasedEntries) {
    OdDbObjectPointer<OdDbDictionary> named(db()->getNamedObjectsDictionaryId(), OdDb::kForWrite);
    for (const wchar_t* key : {L"A", L"B", L"C"}) {
        auto* entry = new OdDbDictionary;
        named->setAt(key, entry);
        // Erased while still open from setAt, so its entry remains in the dictionary but points to
        // an erased object.
        if (OdString(key) == L"B") {
            entry->erase();
        }
        entry->close();
    }
    std::vector<std::wstring> keys;
    OdDbDictionaryIteratorPtr it = named->newIterator();
    for (; !it->done(); it->next()) {
        keys.push_back(it->name().c_str());
    }
    // The five entries of the default drawing come first and the added keys follow, so the order
    // is not alphabetical. The erased B is left out of the walk, of has() and of the count: 5 + 2
    // = 7.
    EXPECT_EQ(keys,
              (std::vector<std::wstring>{L"MORL_GROUP", L"MORL_LAYOUT", L"MORL_MATERIAL",
                                         L"MORL_MLEADERSTYLE", L"MORL_PLOTSTYLENAME", L"A", L"C"}));
    EXPECT_FALSE(named->has(L"B"));
    EXPECT_EQ(named->numEntries(), 7u);
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory);
    EXPECT_TRUE(named->newIterator().isNull());
}

TEST_F(ContainersTest, ExtensionDictionaryIsMadeOnceAndGoesWithItsOwner) {
    const OdDbObjectId id = append();
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    EXPECT_TRUE(entity->extensionDictionary().isNull());
    EXPECT_EQ(entity->createExtensionDictionary(), eNotOpenForWrite);
    ASSERT_EQ(entity->upgradeOpen(), eOk);
    // Aimed at this entity's id and used up by one call, so the next attempt succeeds. A further
    // call reports eAlreadyInDb instead of making a second dictionary.
    sdksim::failNext(sdksim::DbOperation::createExtensionDictionary, eOutOfMemory, id);
    EXPECT_EQ(entity->createExtensionDictionary(), eOutOfMemory);
    ASSERT_EQ(entity->createExtensionDictionary(), eOk);
    EXPECT_EQ(entity->createExtensionDictionary(), eAlreadyInDb);
    // Kept before the owner is erased, so that the dictionary's state can be checked through its
    // id afterwards.
    const OdDbObjectId extension = entity->extensionDictionary();
    withOpen<OdDbDictionary>(extension, OdDb::kForRead,
                             [&](OdDbDictionary* d) { EXPECT_EQ(d->ownerId(), id); });
    EXPECT_EQ(entity->erase(), eOk);
    EXPECT_TRUE(extension.isErased());
}

}  // namespace
