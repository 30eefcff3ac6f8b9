// Extended data: chains per registered application, copies in and out.
#include <sdk/db_symbol_tables.h>
#include <sdk/resbuf.h>

#include <sdk_test.h>

namespace {

// Fixture for both tests. It adds a helper that registers application names, because setXData
// refuses a chain whose name has no record in the database.
class ExtendedDataTest : public SdkTest {
  protected:
    // Opens the application table for write, adds a record under the name and closes both, so
    // later opens of the table are not blocked. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void registerApp(const wchar_t* name) {
        OdDbRegAppTable* table = nullptr;
        ASSERT_EQ(db()->getRegAppTable(table, OdDb::kForWrite), eOk);
        auto* record = new OdDbRegAppTableRecord;
        record->setName(name);
        OdDbObjectId id;
        EXPECT_EQ(table->add(id, record), eOk);
        record->close();
        table->close();
    }
};

TEST_F(ExtendedDataTest, ChainsGoInAndComeOutAsCopiesPerApplication) {
    registerApp(L"APP1");
    registerApp(L"APP2");
    const OdDbObjectId id = append();
    // The trailing 0 ends the argument list and makes no item. APP1 gets six items, counting its
    // 1001 name, and APP2 gets two, which gives the eight counted further down.
    resbuf* in = odutBuildList(1001, L"APP1", 1000, L"text", 1070, 7, 1002, L"{", 1040, 2.5, 1002,
                               L"}", 1001, L"APP2", 1071, 99, 0);
    withOpen<OdDbEntity>(id, OdDb::kForWrite,
                         [&](OdDbEntity* e) { EXPECT_EQ(e->setXData(in), eOk); });
    odutRelRb(in);

    withOpen<OdDbEntity>(id, OdDb::kForRead, [](OdDbEntity* e) {
        // The name is matched without regard to case, but the chain carries the registered
        // spelling, APP2.
        resbuf* app2 = e->xData(L"app2");
        ASSERT_NE(app2, nullptr);
        EXPECT_EQ(app2->restype, 1001);
        EXPECT_STREQ(app2->resval.rstring, L"APP2");
        ASSERT_NE(app2->rbnext, nullptr);
        EXPECT_EQ(app2->rbnext->resval.rlong, 99);
        // A chain asked for by name stops at that application's last item. Each call hands out a
        // new chain that the caller must release.
        EXPECT_EQ(app2->rbnext->rbnext, nullptr);
        odutRelRb(app2);
        resbuf* all = e->xData();
        int count = 0;
        for (resbuf* node = all; node; node = node->rbnext) {
            ++count;
        }
        EXPECT_EQ(count, 8);
        EXPECT_STREQ(all->rbnext->resval.rstring, L"text");
        odutRelRb(all);
        EXPECT_EQ(e->xData(L"MORL"), nullptr);
    });

    // An application named without items loses its data; the others keep theirs.
    resbuf* drop = odutBuildList(1001, L"APP1", 0);
    // Setting a chain replaces data only for the applications it names, so a lone 1001 item clears
    // APP1 and leaves APP2 alone.
    withOpen<OdDbEntity>(id, OdDb::kForWrite,
                         [&](OdDbEntity* e) { EXPECT_EQ(e->setXData(drop), eOk); });
    odutRelRb(drop);
    withOpen<OdDbEntity>(id, OdDb::kForRead, [](OdDbEntity* e) {
        EXPECT_EQ(e->xData(L"APP1"), nullptr);
        resbuf* rest = e->xData();
        ASSERT_NE(rest, nullptr);
        EXPECT_STREQ(rest->resval.rstring, L"APP2");
        odutRelRb(rest);
    });
}

TEST_F(ExtendedDataTest, RefusesUnregisteredApplicationsAndMalformedChains) {
    // A fresh entity without extended data, so the last check can tell whether a refused chain
    // left anything behind.
    const OdDbObjectId id = append();
    resbuf* unknown = odutBuildList(1001, L"NOBODY", 1070, 1, 0);
    resbuf* noName = odutBuildList(1000, L"text", 0);
    resbuf* badCode = odutBuildList(1001, L"MORL", RTSHORT, 1, 0);
    withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* e) {
        EXPECT_EQ(e->setXData(unknown), eKeyNotFound);
        EXPECT_EQ(e->setXData(noName), eInvalidResBuf);
        // The name is accepted here and the item is not: RTSHORT is a result type code, not an
        // extended data code.
        EXPECT_EQ(e->setXData(badCode), eInvalidResBuf);
        // A null chain is an error and not a way to clear the data; clearing takes a chain that
        // names the application.
        EXPECT_EQ(e->setXData(nullptr), eInvalidResBuf);
        EXPECT_EQ(e->xData(), nullptr);
    });
    odutRelRb(unknown);
    odutRelRb(noName);
    odutRelRb(badCode);
}

}  // namespace
