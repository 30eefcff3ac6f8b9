// Draw order of entity ids in the current space, and the transform of an extents box.
#include <plinthos/draw_order.h>

#include <algorithm>
#include <utility>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/db_sortents_table.h>

#include "dbservices/current_drawing.h"
#include "dbservices/draw_order_by_handle.h"

namespace wyutads {

namespace detail {

bool drawnEarlierByHandle(const OdDbObjectId& a, const OdDbObjectId& b) {
    const OdDbHandle ha = a.getHandle();
    const OdDbHandle hb = b.getHandle();
    // Handles 2A, 0 and 1F sort as 1F, 2A, 0. Two null handles are never earlier than each other,
    // which a sort needs from its comparison.
    return !ha.isNull() && (hb.isNull() || ha < hb);
}

}  // namespace detail

namespace {

// One bit, used as both value and mask in setFlags, so the other flags of an id are kept.
constexpr std::uint32_t kSortMark = 0x1000;

// Orders ids by the record's sort table when it has one; false when it has none.
bool sortBySortTable(OdDbBlockTableRecord& record, OdArray<OdDbObjectId>& ids) {
    OdDbSortentsTable* table = nullptr;
    if (record.getSortentsTable(table, OdDb::kForRead, false) != eOk) {
        return false;
    }
    // Reorders ids in place.
    table->getRelativeDrawOrder(ids, false);
    table->close();
    return true;
}

// Ends the transaction on every way out, aborting it unless told it succeeded.
class TransactionScope {
  public:
    explicit TransactionScope(OdDbTransactionManager& manager) : m_manager(manager) {
        m_manager.startTransaction();
    }
    ~TransactionScope() {
        if (m_commit) {
            m_manager.endTransaction();
        } else {
            m_manager.abortTransaction();
        }
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Only notes success; the transaction ends in the destructor. An early return that never gets
    // here therefore aborts.
    void commit() { m_commit = true; }

  private:
    OdDbTransactionManager& m_manager;
    bool m_commit = false;
};

// Marks every id for the length of a scope.
class SortMarks {
  public:
    // Holds a reference to ids, so the array must outlive the marks and keep its contents: the
    // destructor clears the bit on whatever ids it finds then.
    explicit SortMarks(const OdArray<OdDbObjectId>& ids) : m_ids(ids) { set(kSortMark); }
    ~SortMarks() { set(0); }
    SortMarks(const SortMarks&) = delete;
    SortMarks& operator=(const SortMarks&) = delete;

  private:
    void set(std::uint32_t flags) {
        for (OdDbObjectId id : m_ids) {
            // Setting the flag on a copy is enough, because the flags belong to what the id refers
            // to and show in every id of the same object.
            id.setFlags(flags, kSortMark);
        }
    }
    const OdArray<OdDbObjectId>& m_ids;
};

}  // namespace

// Sorts ids in place by the current space's sort table, or by handle when it has none. Without a
// drawing, a valid current space or at least two ids, the array is left as it is.
void sortAarryByDrawOrder(OdArray<OdDbObjectId>& ids) {
    OdDbDatabase* db = detail::currentDrawing();
    OdDbTransactionManager* manager = db ? db->transactionManager() : nullptr;
    if (ids.size() < 2 || !manager || !db->currentSpaceId().isValid()) {
        return;
    }
    TransactionScope transaction(*manager);
    OdDbObject* object = nullptr;
    // The block record is opened through the transaction, which also closes it, so there is no
    // close call here.
    if (manager->getObject(object, db->currentSpaceId(), OdDb::kForRead) != eOk) {
        return;
    }
    auto* record = OdDbBlockTableRecord::cast(object).get();
    if (!record) {
        return;
    }
    if (!sortBySortTable(*record, ids)) {
        std::stable_sort(ids.begin(), ids.end(), detail::drawnEarlierByHandle);
    }
    transaction.commit();
}

// Same result as sortAarryByDrawOrder, but the block record is opened by a smart pointer and no
// transaction is started.
void sortAarryByDrawOrder2(OdArray<OdDbObjectId>& ids) {
    OdDbDatabase* db = detail::currentDrawing();
    if (ids.size() < 2 || !db || !db->currentSpaceId().isValid()) {
        return;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> record(db->currentSpaceId(), OdDb::kForRead);
    if (!record || sortBySortTable(*record.get(), ids)) {
        return;
    }
    // An exchange sort: stable, like the first road's, so both agree on every input.
    const unsigned int n = ids.size();
    // Each pass carries the latest remaining id to the end, so the next can stop one place
    // earlier. Handles 3, 1, 2 become 1, 3, 2 and then 1, 2, 3 within the first pass. Neighbours
    // are swapped only when strictly out of order, which keeps equal ones in place.
    for (unsigned int pass = 0; pass + 1 < n; ++pass) {
        for (unsigned int j = 0; j + pass + 1 < n; ++j) {
            if (detail::drawnEarlierByHandle(ids[j + 1], ids[j])) {
                std::swap(ids[j], ids[j + 1]);
            }
        }
    }
}

// Appends to sorted without clearing it, in the order of the iterator's walk through the current
// space. Ids that the walk does not meet are left out and a repeated id comes out once, so the
// result can be shorter than ids. A single id is passed on without any look at the space.
void sortObjectidAarryByDrawOrder(const OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& sorted) {
    if (ids.isEmpty()) {
        return;
    }
    if (ids.size() == 1) {
        sorted.append(ids[0]);
        return;
    }
    OdDbDatabase* db = detail::currentDrawing();
    if (!db || !db->currentSpaceId().isValid()) {
        return;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> record(db->currentSpaceId(), OdDb::kForRead);
    if (!record) {
        return;
    }
    // Marking the ids first makes the membership test a flag check for each entity instead of a
    // search through the array.
    const SortMarks marks(ids);
    const OdDbObjectIteratorPtr it = record->newIterator(false, true, true);
    for (; !it.isNull() && !it->done(); it->step(false, true)) {
        if ((it->objectId().flags() & kSortMark) != 0) {
            sorted.append(it->objectId());
        }
    }
}

// All eight corners are transformed, since a rotation can make any of them the extreme one. The
// bits of corner choose the side per axis: 5 is binary 101 and takes hi.x, lo.y and hi.z. The box
// is built locally because lo and hi refer into in, which may be the same object as out.
void transformExtent(const OdGeMatrix3d& m, const OdDbExtents& in, OdDbExtents& out) {
    const OdGePoint3d& lo = in.minPoint();
    const OdGePoint3d& hi = in.maxPoint();
    OdDbExtents box;
    for (int corner = 0; corner < 8; ++corner) {
        const OdGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                            (corner & 4) ? hi.z : lo.z);
        box.addPoint(m * p);
    }
    out = box;
}

}  // namespace wyutads
