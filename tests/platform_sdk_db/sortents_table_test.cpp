// The sort table of a block table record and the sorted walk that follows it.
#include <vector>

#include <sdk/db_sortents_table.h>

#include <sdk_test.h>

namespace {

// Checks the draw order of a block table record through the effect its sort table has on a walk
// over model space. Setup appends three entities, so a(), b() and c() name them in the order they
// were made. A test changes the order inside withTable and reads it back with drawOrder after that
// call has returned, because the first opens the space for write and the second for read.
class SortentsTableTest : public SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        for (OdDbObjectId& id : m_ids) {
            id = append();
        }
    }

    // The model space's sorted walk.
    std::vector<OdDbObjectId> drawOrder() {
        OdDbObjectPointer<OdDbBlockTableRecord> space(db()->getModelSpaceId(), OdDb::kForRead);
        std::vector<OdDbObjectId> ids;
        const OdDbObjectIteratorPtr it = space->newIterator(false, true, true);
        for (; !it->done(); it->step()) {
            // The walk gives the bottom entity first, so the last id pushed is the one drawn on
            // top.
            ids.push_back(it->objectId());
        }
        return ids;
    }

    // Runs f on the model space's sort table, made when absent, open for write.
    template <class F>
    void withTable(F f) {
        OdDbObjectPointer<OdDbBlockTableRecord> space(db()->getModelSpaceId(), OdDb::kForWrite);
        OdDbSortentsTable* table = nullptr;
        // A failed ASSERT returns from withTable alone: f is then skipped, and the calling test
        // goes on with its next statement.
        ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
        f(table);
        // The table comes back as a raw pointer, so it is closed by hand here; f must not close
        // it. An ASSERT that fails inside f leaves only f, and this line still runs.
        table->close();
    }

    OdDbObjectId a() const { return m_ids[0]; }
    OdDbObjectId b() const { return m_ids[1]; }
    OdDbObjectId c() const { return m_ids[2]; }

  private:
    OdDbObjectId m_ids[3];
};

TEST_F(SortentsTableTest, NoTableUntilOneIsMadeAndMakingNeedsWrite) {
    OdDbObjectPointer<OdDbBlockTableRecord> space(db()->getModelSpaceId(), OdDb::kForRead);
    OdDbSortentsTable* table = nullptr;
    EXPECT_EQ(space->getSortentsTable(table, OdDb::kForRead), eKeyNotFound);
    // The create flag is not enough while the record itself is open for read: nothing is made and
    // table stays null.
    EXPECT_EQ(space->getSortentsTable(table, OdDb::kForRead, true), eNotOpenForWrite);
    EXPECT_EQ(table, nullptr);
    ASSERT_EQ(space->upgradeOpen(), eOk);
    // The mode asked for is the table's own. Making one needs write access to the record, not to
    // the table.
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForRead, true), eOk);
    EXPECT_EQ(table->blockId(), db()->getModelSpaceId());
    table->close();
    // Found without the create flag, so the table made above has stayed with the record.
    ASSERT_EQ(space->getSortentsTable(table, OdDb::kForRead), eOk);
    table->close();
}

TEST_F(SortentsTableTest, MovesReorderTheWalkAndNewEntitiesStayOnTop) {
    EXPECT_EQ(drawOrder(), (std::vector<OdDbObjectId>{a(), b(), c()}));
    withTable([&](OdDbSortentsTable* t) {
        OdDbObjectIdArray bottom;
        bottom.append(c());
        EXPECT_EQ(t->moveToBottom(bottom), eOk);
    });
    EXPECT_EQ(drawOrder(), (std::vector<OdDbObjectId>{c(), a(), b()}));
    withTable([&](OdDbSortentsTable* t) {
        OdDbObjectIdArray top;
        // The array's order wins over the old one: c was below a, but a then c are moved, so c, a,
        // b becomes b, a, c.
        top.append(a());
        top.append(c());
        EXPECT_EQ(t->moveToTop(top), eOk);
    });
    EXPECT_EQ(drawOrder(), (std::vector<OdDbObjectId>{b(), a(), c()}));
    withTable([&](OdDbSortentsTable* t) {
        OdDbObjectIdArray top;
        top.append(b());
        EXPECT_EQ(t->moveToTop(top), eOk);  // a second move to the top lands above the first
        // The move turns b, a, c into a, c, b; the swap then exchanges a and c and leaves b on
        // top.
        EXPECT_EQ(t->swapOrder(a(), c()), eOk);
    });
    EXPECT_EQ(drawOrder(), (std::vector<OdDbObjectId>{c(), a(), b()}));
    const OdDbObjectId d = append();
    EXPECT_EQ(drawOrder(), (std::vector<OdDbObjectId>{c(), a(), b(), d}));
}

TEST_F(SortentsTableTest, RelativeOrderRefusesIdsOfOtherRecords) {
    withTable([&](OdDbSortentsTable* t) {
        OdDbObjectIdArray bottom;
        bottom.append(b());
        ASSERT_EQ(t->moveToBottom(bottom), eOk);

        OdDbObjectIdArray ids;
        ids.append(c());
        ids.append(a());
        ids.append(b());
        // Sorts the array in place, bottom first: the order is b, a, c by now, so c, a, b comes
        // back as b, a, c.
        ASSERT_EQ(t->getRelativeDrawOrder(ids), eOk);
        EXPECT_EQ(ids[0], b());
        EXPECT_EQ(ids[1], a());
        EXPECT_EQ(ids[2], c());

        // This one lies in paper space. A single id from another record refuses the whole array,
        // even though c is valid, and the array keeps its order.
        const OdDbObjectId elsewhere = append(nullptr, db()->getPaperSpaceId());
        OdDbObjectIdArray mixed;
        mixed.append(c());
        mixed.append(elsewhere);
        EXPECT_EQ(t->getRelativeDrawOrder(mixed), eInvalidInput);
        EXPECT_EQ(mixed[0], c());
        EXPECT_EQ(t->moveToTop(mixed), eInvalidInput);

        OdDbObjectIdArray full;
        ASSERT_EQ(t->getFullDrawOrder(full), eOk);
        // Only the model space's three entities are counted, not the one in paper space.
        ASSERT_EQ(full.size(), 3u);
        EXPECT_EQ(full[0], b());
    });
}

}  // namespace
