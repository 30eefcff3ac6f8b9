// Draw order of ids in the current space (with and without a sort table) and the transform
// of an extents box.
#include <cmath>
#include <numbers>
#include <vector>

#include <plinthos/draw_order.h>
#include <sdk/db_line.h>
#include <sdk/db_sortents_table.h>

#include <host/documents.h>
#include <host_test.h>
#include <sdksim/database.h>

namespace {

// Small sets of entity ids go through the draw-order functions, and the results are compared as
// plain vectors. Until a test calls moveToBottom() the handles decide the order; after it, the
// sort table does. sortedBy() works on a copy, so one input can be given to both in-place sorts
// and their answers compared.
class DrawOrderTest : public HostTest {
  protected:
    // The geometry is the same each time because the tests look at ids alone. Later calls give
    // higher handles, which the expected orders rely on.
    OdDbObjectId line(OdDbObjectId blockId = OdDbObjectId()) {
        return append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), blockId);
    }

    // Puts ids at the bottom of model space's draw order, in their order.
    void moveToBottom(std::vector<OdDbObjectId> ids) {
        OdDbObjectPointer<OdDbBlockTableRecord> space(db()->getModelSpaceId(), OdDb::kForWrite);
        OdDbSortentsTable* table = nullptr;
        // The last argument asks for the table to be created when the space has none, so the first
        // call in a test also brings the table into being. ASSERT_EQ needs a function that returns
        // void, hence no result here.
        ASSERT_EQ(space->getSortentsTable(table, OdDb::kForWrite, true), eOk);
        OdDbObjectIdArray array;
        for (const OdDbObjectId& id : ids) {
            array.append(id);
        }
        EXPECT_EQ(table->moveToBottom(array), eOk);
        // The table came back open for write through a raw pointer. Left open, it would stand in
        // the way of the sort that has to read it next.
        table->close();
    }

    static OdArray<OdDbObjectId> array(const std::vector<OdDbObjectId>& ids) {
        OdArray<OdDbObjectId> result;
        for (const OdDbObjectId& id : ids) {
            result.append(id);
        }
        return result;
    }
    static std::vector<OdDbObjectId> vec(const OdArray<OdDbObjectId>& ids) {
        return std::vector<OdDbObjectId>(ids.begin(), ids.end());
    }

    // Both in-place sorts of the same input.
    std::vector<OdDbObjectId> sortedBy(void (*sort)(OdArray<OdDbObjectId>&),
                                       const std::vector<OdDbObjectId>& ids) {
        OdArray<OdDbObjectId> work = array(ids);
        sort(work);
        return vec(work);
    }
};

TEST_F(DrawOrderTest, WithoutASortTableHandlesOrderAndZeroHandlesGoLast) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    const OdDbObjectId c = line();
    const OdDbObjectId none;
    // Guards the premise of the cases below: handles rise in the order of creation, so a, b, c is
    // the sorted order.
    ASSERT_LT(a.getHandle(), b.getHandle());
    // A second drawing's first entity has the same handle as this one's.
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    OdDbObjectId twin;
    {
        OdDbObjectPointer<OdDbBlockTableRecord> space(other->getModelSpaceId(), OdDb::kForWrite);
        auto* entity = new OdDbLine;
        ASSERT_EQ(space->appendOdDbEntity(twin, entity), eOk);
        entity->close();
    }
    // The twin differs from a as an id but ties with it by handle. Without this tie the last two
    // cases would say nothing about stability.
    ASSERT_EQ(twin.getHandle(), a.getHandle());

    struct Case {
        std::vector<OdDbObjectId> in;
        std::vector<OdDbObjectId> out;
    };
    // In the third case c, none, b, none, a has two zero handles. They move behind the rest, a, b,
    // c sort by handle, and five ids go in and five come out, so duplicates are neither merged nor
    // lost.
    const Case cases[] = {
        {{c, b, none}, {b, c, none}},  // a zero handle at the end stays there
        {{none, c, a}, {a, c, none}},  // and anywhere else goes there
        {{c, none, b, none, a}, {a, b, c, none, none}},
        {{b}, {b}},
        {{b, b, a}, {a, b, b}},
        {{twin, c, a}, {twin, a, c}},  // equal handles keep their order
        {{a, c, twin}, {a, twin, c}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder, k.in), k.out);
        EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder2, k.in), k.out);
    }
    // Neither sort may leave a transaction running behind the caller's back.
    EXPECT_EQ(db()->transactionManager()->numActiveTransactions(), 0);
}

// A sort needs a strict weak ordering. If a zero handle were equivalent to every id, a would tie
// with none and none with b while a still came before b, and the result would depend on the input
// order.
TEST_F(DrawOrderTest, TheOrderingIsStrictWeak) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    const OdDbObjectId none;
    using wyutads::detail::drawnEarlierByHandle;
    EXPECT_TRUE(drawnEarlierByHandle(a, b));
    EXPECT_FALSE(drawnEarlierByHandle(b, a));
    EXPECT_TRUE(drawnEarlierByHandle(b, none));  // not "equal to everything"
    EXPECT_FALSE(drawnEarlierByHandle(none, a));
    EXPECT_FALSE(drawnEarlierByHandle(none, none));
    // No id comes before itself, which a sort's comparison must guarantee.
    EXPECT_FALSE(drawnEarlierByHandle(a, a));
}

TEST_F(DrawOrderTest, WithASortTableBothSortsFollowIt) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    const OdDbObjectId c = line();
    // The table now draws c, then b, then a. That is the exact reverse of the handle order, so a
    // sort that ignored the table would return a, b, c and fail.
    moveToBottom({c, b});
    const std::vector<OdDbObjectId> in{a, b, c};
    const std::vector<OdDbObjectId> drawn{c, b, a};
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder, in), drawn);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder2, in), drawn);
    // An id the table does not order leaves the array as it was.
    const std::vector<OdDbObjectId> mixed{a, line(db()->getPaperSpaceId()), c};
    // The paper space line was made last and has the highest handle. A fallback to handle order
    // would give a, c, line, so the unchanged a, line, c shows that no such fallback takes place.
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder, mixed), mixed);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder2, mixed), mixed);
}

TEST_F(DrawOrderTest, InPlaceSortsDoNothingWhenTheSpaceIsOutOfReach) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    // Reverse handle order on purpose: if the sorts fell back to handles when the space fails to
    // open, the result would be a, b and not the input.
    const std::vector<OdDbObjectId> in{b, a};
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getModelSpaceId(), 0, 2);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder, in), in);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder2, in), in);
    EXPECT_EQ(db()->transactionManager()->numActiveTransactions(), 0);
    // The second way to lose the space: the current document is there but has no database.
    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder, in), in);
    EXPECT_EQ(sortedBy(wyutads::sortAarryByDrawOrder2, in), in);
}

TEST_F(DrawOrderTest, SortObjectidsKeepsCurrentSpaceEntitiesInDrawOrderAndClearsTheMarks) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    const OdDbObjectId c = line();
    const OdDbObjectId elsewhere = line(db()->getPaperSpaceId());
    moveToBottom({c});

    OdArray<OdDbObjectId> sorted;
    sorted.append(elsewhere);  // not cleared first
    const OdArray<OdDbObjectId> ids = array({b, elsewhere, a, c});
    wyutads::sortObjectidAarryByDrawOrder(ids, sorted);
    // The leading id is the one appended beforehand. From the input, the paper space line is
    // dropped, c comes first because of the table, and a and b follow by handle although b was
    // given first.
    EXPECT_EQ(vec(sorted), (std::vector<OdDbObjectId>{elsewhere, c, a, b}));
    for (const OdDbObjectId& id : {a, b, c, elsewhere}) {
        // The bit must also be clear on the id that was left out of the result, not just on those
        // that were returned.
        EXPECT_EQ(id.flags() & 0x1000u, 0u);
    }

    // One id is taken as it is, from wherever it comes.
    sorted.clear();
    wyutads::sortObjectidAarryByDrawOrder(array({elsewhere}), sorted);
    // Model space is current here, and the same id was dropped from the list of four above. A
    // single id skips that test of its space.
    EXPECT_EQ(vec(sorted), (std::vector<OdDbObjectId>{elsewhere}));
    sorted.clear();
    wyutads::sortObjectidAarryByDrawOrder(OdArray<OdDbObjectId>(), sorted);
    EXPECT_TRUE(sorted.isEmpty());

    // In a layout the paper space is the current space.
    db()->setTILEMODE(false);
    wyutads::sortObjectidAarryByDrawOrder(ids, sorted);
    // With paper space current the roles turn round: a, b and c are now the ones left out.
    EXPECT_EQ(vec(sorted), (std::vector<OdDbObjectId>{elsewhere}));
    sorted.clear();
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getPaperSpaceId());
    wyutads::sortObjectidAarryByDrawOrder(ids, sorted);
    EXPECT_TRUE(sorted.isEmpty());
}

TEST_F(DrawOrderTest, TransformExtentBoundsTheRotatedCorners) {
    const OdDbExtents unit(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    OdDbExtents out;
    const OdGeMatrix3d rotation = OdGeMatrix3d::rotation(std::numbers::pi / 4, OdGeVector3d::kZAxis,
                                                         OdGePoint3d(0.5, 0.5, 0));
    // Turned by 45 degrees about its centre, the unit square has its corners on the axes through
    // (0.5, 0.5), at a distance of sqrt(0.5), so x and y run from about -0.207 to 1.207. Moving
    // just the minimum and maximum points would put both at x = 0.5 and give a box without width.
    wyutads::transformExtent(rotation, unit, out);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(out.minPoint().x, 0.5 - h, 1e-12);
    EXPECT_NEAR(out.maxPoint().x, 0.5 + h, 1e-12);
    EXPECT_NEAR(out.minPoint().y, 0.5 - h, 1e-12);
    EXPECT_NEAR(out.maxPoint().y, 0.5 + h, 1e-12);
    EXPECT_NEAR(out.minPoint().z, 0.0, 1e-12);
    EXPECT_NEAR(out.maxPoint().z, 1.0, 1e-12);

    const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(2, -1, 3));
    // The rotated box is still in out. The exact match shows that the result replaces it: a union
    // would keep the old minimum x of about -0.207.
    wyutads::transformExtent(shift, unit, out);
    EXPECT_TRUE(out.isEqualTo(OdDbExtents(OdGePoint3d(2, -1, 3), OdGePoint3d(3, 0, 4))));
}

}  // namespace
