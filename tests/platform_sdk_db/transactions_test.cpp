// Transactions: what they get stays open until they end.
#include <sdk_test.h>
#include <sdksim/database.h>

namespace {

using TransactionsTest = SdkTest;

// Checks who holds an object that was opened through a transaction, and for how long. Nested
// transactions share one object pointer, and the object is let go when the outermost one ends or
// aborts. The tests watch this from outside through the simulator's list of open objects, and use
// the same simulator to inject failures and to read the faults a database leaves behind.
TEST_F(TransactionsTest, ObjectsStayOpenUntilTheTransactionEnds) {
    const OdDbObjectId id = append();
    OdDbTransactionManager* tm = db()->transactionManager();
    // With no transaction running, ending one and getting an object give the same error.
    EXPECT_EQ(tm->endTransaction(), eNoActiveTransactions);
    OdDbObject* object = nullptr;
    EXPECT_EQ(tm->getObject(object, id, OdDb::kForRead), eNoActiveTransactions);

    tm->startTransaction();
    ASSERT_EQ(tm->getObject(object, id, OdDb::kForRead), eOk);
    EXPECT_EQ(object->close(), eOk);  // the transaction's: nothing happens
    EXPECT_TRUE(object->isReadEnabled());
    ASSERT_EQ(sdksim::openObjects().size(), 1u);
    EXPECT_TRUE(sdksim::openObjects()[0].heldByTransaction);

    // Nested: the same object, raised to write.
    tm->startTransaction();
    OdDbObject* again = nullptr;
    ASSERT_EQ(tm->getObject(again, id, OdDb::kForWrite), eOk);
    EXPECT_EQ(again, object);
    EXPECT_TRUE(again->isWriteEnabled());
    EXPECT_EQ(tm->numActiveTransactions(), 2);
    EXPECT_EQ(tm->endTransaction(), eOk);
    EXPECT_TRUE(object->isWriteEnabled());  // held by the outer one
    // Aborting the outer transaction releases the object just as ending it would, so the list is
    // empty again.
    EXPECT_EQ(tm->abortTransaction(), eOk);
    EXPECT_TRUE(sdksim::openObjects().empty());
}

TEST_F(TransactionsTest, GetObjectFollowsTheOpenRulesAndInjection) {
    const OdDbObjectId id = append();
    OdDbObject* reader = nullptr;
    ASSERT_EQ(oddbOpenOdDbObject(reader, id, OdDb::kForRead), eOk);
    OdDbTransaction* transaction = db()->startTransaction();
    OdDbObject* object = nullptr;
    // A reader outside the transaction blocks the write as it would block a plain open.
    EXPECT_EQ(transaction->getObject(object, id, OdDb::kForWrite), eWasOpenForRead);
    reader->close();
    EXPECT_EQ(transaction->getObject(object, OdDbObjectId(), OdDb::kForRead), eNullObjectId);
    // The reader is closed by now and the id is valid, so the error below can come only from the
    // injection.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForNotify, id);
    EXPECT_EQ(transaction->getObject(object, id, OdDb::kForRead), eWasOpenForNotify);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(db()->endTransaction(), eOk);
}

TEST_F(TransactionsTest, ADatabaseDestroyedInATransactionIsAFault) {
    {
        OdDbDatabasePtr other = OdDbDatabase::createObject();
        // No end or abort follows: the block is left while the transaction still holds the layer
        // open for write.
        other->startTransaction();
        OdDbObject* object = nullptr;
        ASSERT_EQ(
            other->transactionManager()->getObject(object, other->getCLAYER(), OdDb::kForWrite),
            eOk);
    }
    // The object is let go even so; what remains is the recorded fault.
    EXPECT_TRUE(sdksim::openObjects().empty());
    ASSERT_EQ(sdksim::databaseFaults().size(), 1u);
    EXPECT_NE(sdksim::databaseFaults()[0].find("transaction"), std::string::npos);
    // Removes the fault this test caused on purpose, so it does not outlast the test.
    sdksim::clearDatabaseFaults();
}

}  // namespace
