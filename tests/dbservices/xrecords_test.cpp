// Extended records: under the named-objects dictionary (whole chains, the four delete
// functions) and in an object's extension dictionary (whole chains and typed values).
#include <cstdint>
#include <cstring>
#include <string>

#include <plinthos/groups_dictionaries.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_line.h>
#include <sdk/db_xrecord.h>

#include <host_test.h>
#include <sdksim/database.h>

namespace {

// storeText and readText go through the functions under test, while namedEntry and entryOf look
// into the dictionaries directly. A test can therefore confirm by id what the functions claim by
// return value.
class XrecordsTest : public HostTest {
  protected:
    // Stores a chain of one text item under dictName / xrecName.
    void storeText(const wchar_t* dictName, const wchar_t* xrecName, const wchar_t* text) {
        // Group code 1 carries the text, and the closing 0 ends the argument list.
        resbuf* chain = odutBuildList(1, text, 0);
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks of
        // the test still run.
        ASSERT_EQ(moSetDictionaryXRecordInfo(db(), dictName, xrecName, *chain), 1);
        // The setter only borrows the chain. The record keeps its own data, so the caller releases
        // the chain after the call.
        odutRelRb(chain);
    }

    // The first text of the record, or "<none>".
    std::wstring readText(const wchar_t* dictName, const wchar_t* xrecName) {
        resbuf* chain = nullptr;
        if (moGetResbufInDictionaryXRecord(db(), dictName, xrecName, &chain) != 1) {
            return L"<none>";
        }
        std::wstring text = chain && chain->resval.rstring ? chain->resval.rstring : L"";
        // A successful read hands the chain to the caller. The text has been copied into the
        // wstring by now, so releasing the chain does not harm the result.
        odutRelRb(chain);
        return text;
    }

    // Gives a null id when the key is missing. The dictionary is closed before returning, so that
    // the functions under test can open it for write afterwards.
    OdDbObjectId namedEntry(const wchar_t* key) {
        OdDbDictionary* named = nullptr;
        EXPECT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForRead), eOk);
        const OdDbObjectId id = named->getAt(key);
        named->close();
        return id;
    }

    // A null id can mean a missing key or a dictionary that did not open. It proves that an entry
    // is gone only if the dictionary is known to exist.
    OdDbObjectId entryOf(const OdDbObjectId& dictionaryId, const wchar_t* key) {
        OdDbObjectPointer<OdDbDictionary> dictionary(dictionaryId, OdDb::kForRead);
        return dictionary ? dictionary->getAt(key) : OdDbObjectId();
    }

    OdDbObjectId line() { return append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))); }
};

// Three stores make one dictionary with two records. "FIRST" meets the existing "first" and
// changes its text from "one" to "uno", while "second" is untouched.
TEST_F(XrecordsTest, DictionaryRecordRoundTripMakesWhatIsMissing) {
    storeText(L"MY_DICT", L"first", L"one");
    storeText(L"my_dict", L"second", L"two");  // the same dictionary, names ignore case
    storeText(L"MY_DICT", L"FIRST", L"uno");   // the same record again
    EXPECT_EQ(readText(L"MY_DICT", L"first"), L"uno");
    EXPECT_EQ(readText(L"MY_DICT", L"second"), L"two");
    EXPECT_EQ(readText(L"MY_DICT", L"third"), L"<none>");
    EXPECT_EQ(readText(L"OTHER", L"first"), L"<none>");
    EXPECT_EQ(readText(L"MORL_GROUP", L"first"), L"<none>");

    // Null database: every function gives 0.
    resbuf* chain = odutBuildList(1, L"x", 0);
    resbuf* out = nullptr;
    EXPECT_EQ(moSetDictionaryXRecordInfo(nullptr, L"D", L"R", *chain), 0);
    EXPECT_EQ(moGetResbufInDictionaryXRecord(nullptr, L"MY_DICT", L"first", &out), 0);
    EXPECT_EQ(moDeleteDictAll(nullptr, L"MY_DICT"), 0);
    EXPECT_EQ(moDeleteDictPart(nullptr, L"MY_DICT"), 0);
    EXPECT_EQ(moDeleteXrecordAll(nullptr, L"MY_DICT", L"first"), 0);
    EXPECT_EQ(moDeleteXrecordPart(nullptr, L"MY_DICT", L"first"), 0);
    odutRelRb(chain);
}

TEST_F(XrecordsTest, DictionaryRecordFailuresLeaveNothingBehind) {
    resbuf* chain = odutBuildList(1, L"x", 0);
    // Makes one setAt on the named-objects dictionary fail, so "D" cannot be entered there. The
    // identical call further down succeeds, which shows that the failure is used up after one hit.
    sdksim::failNext(sdksim::DbOperation::setAt, eOutOfMemory, db()->getNamedObjectsDictionaryId());
    EXPECT_EQ(moSetDictionaryXRecordInfo(db(), L"D", L"R", *chain), 0);
    EXPECT_TRUE(namedEntry(L"D").isNull());

    ASSERT_EQ(moSetDictionaryXRecordInfo(db(), L"D", L"R", *chain), 1);
    const OdDbObjectId dictionaryId = namedEntry(L"D");
    // Now the failure is tied to "D" itself: the dictionary is found, but the new record "R2"
    // cannot be entered.
    sdksim::failNext(sdksim::DbOperation::setAt, eOutOfMemory, dictionaryId);
    EXPECT_EQ(moSetDictionaryXRecordInfo(db(), L"D", L"R2", *chain), 0);
    EXPECT_TRUE(entryOf(dictionaryId, L"R2").isNull());

    // An entry of another kind is not replaced.
    {
        OdDbDictionary* named = nullptr;
        ASSERT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
        auto* plain = new OdDbXrecord;
        named->setAt(L"PLAIN", plain);
        plain->close();
        named->close();
    }
    EXPECT_EQ(moSetDictionaryXRecordInfo(db(), L"PLAIN", L"R", *chain), 0);
    EXPECT_EQ(readText(L"PLAIN", L"R"), L"<none>");
    // RTSTR is a host argument type and not a group code for record data. The chain is refused,
    // and "R" must still hold the "x" stored earlier.
    resbuf* hostTypes = odutBuildList(RTSTR, L"host", 0);
    EXPECT_EQ(moSetDictionaryXRecordInfo(db(), L"D", L"R", *hostTypes), 0);
    EXPECT_EQ(readText(L"D", L"R"), L"x");
    odutRelRb(hostTypes);
    odutRelRb(chain);
}

TEST_F(XrecordsTest, TheFourDeleteFunctionsEraseWhatTheyRemove) {
    storeText(L"D", L"A", L"a");
    storeText(L"D", L"B", L"b");
    storeText(L"E", L"A", L"a");
    // The ids are taken while the names still lead to them. After the deletes only the ids can
    // show that the objects were erased and not just unlinked.
    const OdDbObjectId d = namedEntry(L"D");
    const OdDbObjectId da = entryOf(d, L"A");
    const OdDbObjectId db2 = entryOf(d, L"B");

    // Part: the entries go, the dictionary stays.
    EXPECT_EQ(moDeleteDictPart(db(), L"D"), 1);
    // The same id as before means that the dictionary was emptied in place and not replaced by a
    // new one.
    EXPECT_EQ(namedEntry(L"D"), d);
    EXPECT_TRUE(da.isErased());
    EXPECT_TRUE(db2.isErased());
    {
        OdDbObjectPointer<OdDbDictionary> kept(d, OdDb::kForRead);
        ASSERT_EQ(kept.openStatus(), eOk);
        EXPECT_EQ(kept->numEntries(), 0u);
    }
    // A missing dictionary counts as success for the partial delete, whereas moDeleteDictAll below
    // gives 0 for one that is already gone.
    EXPECT_EQ(moDeleteDictPart(db(), L"NO_SUCH"), 1);

    // All: the dictionary itself goes.
    EXPECT_EQ(moDeleteDictAll(db(), L"D"), 1);
    EXPECT_TRUE(namedEntry(L"D").isNull());
    EXPECT_TRUE(d.isErased());
    EXPECT_EQ(moDeleteDictAll(db(), L"D"), 0);

    // A record: replaced by an empty one, or gone.
    const OdDbObjectId ea = entryOf(namedEntry(L"E"), L"A");
    EXPECT_EQ(moDeleteXrecordPart(db(), L"E", L"A"), 1);
    EXPECT_TRUE(ea.isErased());
    // The old record is erased and the name leads to another object, so an id held from before the
    // call is no longer of use.
    const OdDbObjectId replaced = entryOf(namedEntry(L"E"), L"A");
    ASSERT_FALSE(replaced.isNull());
    EXPECT_EQ(readText(L"E", L"A"), L"");
    EXPECT_EQ(moDeleteXrecordPart(db(), L"E", L"B"), 0);
    EXPECT_EQ(moDeleteXrecordAll(db(), L"E", L"A"), 1);
    EXPECT_TRUE(replaced.isErased());
    EXPECT_TRUE(entryOf(namedEntry(L"E"), L"A").isNull());
    EXPECT_EQ(moDeleteXrecordAll(db(), L"E", L"A"), 0);
    EXPECT_EQ(moDeleteXrecordAll(db(), L"NO_SUCH", L"A"), 0);
}

// When reading, stored keys are compared without outer blanks and without regard to case, but the
// requested name is not trimmed. "NAME" therefore finds "  Name ", and " name" finds nothing.
TEST_F(XrecordsTest, ObjectRecordNamesAreTrimmedAndFoldedOnReadExactOnWrite) {
    const OdDbObjectId id = line();
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForWrite);
    resbuf* padded = odutBuildList(1, L"padded", 0);
    resbuf* plain = odutBuildList(1, L"plain", 0);
    EXPECT_EQ(moSetXRecordRbToObj(entity.get(), L"  Name ", padded), 1);
    // The line had no extension dictionary; the first store made one.
    EXPECT_FALSE(entity->extensionDictionary().isNull());
    EXPECT_EQ(moSetXRecordRbToObj(entity.get(), L"Other", plain), 1);

    resbuf* chain = nullptr;
    ASSERT_EQ(moGetXRecordRbFromObj(entity.get(), L"NAME", &chain), 1);
    EXPECT_STREQ(chain->resval.rstring, L"padded");
    odutRelRb(chain);
    EXPECT_EQ(moGetXRecordRbFromObj(entity.get(), L" name", &chain), 0);  // the key is not trimmed
    // The setter takes the name as it is: "Name" is a second record, found after the first.
    EXPECT_EQ(moSetXRecordRbToObj(entity.get(), L"Name", plain), 1);
    EXPECT_EQ(entryOf(entity->extensionDictionary(), L"  Name ").isNull(), false);
    ASSERT_EQ(moGetXRecordRbFromObj(entity.get(), L"name", &chain), 1);
    EXPECT_STREQ(chain->resval.rstring, L"padded");
    odutRelRb(chain);

    EXPECT_EQ(moGetXRecordRbFromObj(nullptr, L"Name", &chain), 0);
    EXPECT_EQ(moSetXRecordRbToObj(nullptr, L"Name", plain), 0);
    // Closes the line so that the pointer taken next refers to an object that is not open.
    entity.close();
    // An object its caller did not open is refused, not thrown over.
    OdDbObject* closed = id.stub()->object();
    EXPECT_EQ(moGetXRecordRbFromObj(closed, L"Name", &chain), 0);
    EXPECT_EQ(moSetXRecordRbToObj(closed, L"Name", plain), 0);
    odutRelRb(padded);
    odutRelRb(plain);
}

// Reading must not create an extension dictionary as a side effect. If the getter made one, the
// null check at the end would fail, because the only later attempt to create it is forced to fail.
TEST_F(XrecordsTest, ObjectRecordNeedsAnExtensionDictionaryToRead) {
    OdDbObjectPointer<OdDbEntity> entity(line(), OdDb::kForWrite);
    resbuf* chain = nullptr;
    EXPECT_EQ(moGetXRecordRbFromObj(entity.get(), L"Name", &chain), 0);
    resbuf* data = odutBuildList(1, L"x", 0);
    sdksim::failNext(sdksim::DbOperation::createExtensionDictionary, eOutOfMemory,
                     entity->objectId());
    EXPECT_EQ(moSetXRecordRbToObj(entity.get(), L"Name", data), 0);
    EXPECT_TRUE(entity->extensionDictionary().isNull());
    odutRelRb(data);
}

// One kind of typed value: two values set in turn, and what the getter writes after.
struct ValueCase {
    const char* what;
    int groupCode;
    // Untyped pointers, because the group code decides how the bytes behind them are read.
    const void* first;
    const void* second;
    const void* expected;
    // Size of the value the getter may write; the byte right after it must stay untouched. For
    // "second text" it is 11 characters plus the terminator, so 12 wide characters.
    std::size_t bytes;
};

TEST_F(XrecordsTest, TypedValuesRoundTripByKind) {
    const double r1 = 2.5;
    const double r2 = -7.25;
    const std::int32_t l1 = 70000;
    const std::int32_t l2 = -3;
    const short s1 = 12;
    const short s2 = -300;
    const std::int32_t s2Widened = -300;  // kind 3 reads back as four bytes
    const double p1[3] = {1, 2, 3};
    const double p2[3] = {-4, 5, 6.5};
    const wchar_t* t2 = L"second text";
    const ValueCase cases[] = {
        {"real", 40, &r1, &r2, &r2, sizeof(double)},
        {"32-bit", 90, &l1, &l2, &l2, 4},
        {"16-bit", 70, &s1, &s2, &s2Widened, 4},
        {"text", 1, L"first", t2, t2, 12 * sizeof(wchar_t)},
        {"three reals", 10, p1, p2, p2, sizeof p1},
    };
    // All kinds share the record "Values" on one object, so setting one code also has to preserve
    // the items of the others.
    OdDbObjectPointer<OdDbEntity> entity(line(), OdDb::kForWrite);
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            moSetXRecordDataToObj(entity.get(), L"Values", c.groupCode, const_cast<void*>(c.first)),
            1);
        EXPECT_EQ(moSetXRecordDataToObj(entity.get(), L"Values", c.groupCode,
                                        const_cast<void*>(c.second)),
                  1);
        unsigned char buffer[64];
        // The fill byte makes an overrun visible: after a four-byte value, buffer[4] must still be
        // 0xAB.
        std::memset(buffer, 0xAB, sizeof buffer);
        ASSERT_EQ(moGetXRecordDataFromObj(entity.get(), L"values", c.groupCode, buffer), 1);
        EXPECT_EQ(std::memcmp(buffer, c.expected, c.bytes), 0);
        EXPECT_EQ(buffer[c.bytes], 0xAB) << "written past the value";
    }
    // The second set of each code changed the first item: one item per code.
    resbuf* chain = nullptr;
    ASSERT_EQ(moGetXRecordRbFromObj(entity.get(), L"Values", &chain), 1);
    int items = 0;
    for (const resbuf* n = chain; n; n = n->rbnext) {
        ++items;
    }
    // Ten sets over five codes leave five items. Appending instead of changing would give ten.
    EXPECT_EQ(items, 5);
    odutRelRb(chain);
}

TEST_F(XrecordsTest, TypedValuesOfOtherKindsAreRefused) {
    OdDbObjectPointer<OdDbEntity> entity(line(), OdDb::kForWrite);
    const char chunk[2] = {1, 2};
    std::int32_t flag = 1;
    // Chunks, 8-bit flags and handles are outside the table: nothing is made.
    for (int code : {310, 290, 5, 5005}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(moSetXRecordDataToObj(entity.get(), L"Other", code, &flag), 0);
    }
    EXPECT_TRUE(entity->extensionDictionary().isNull());

    // The whole-chain setter accepts kinds that the typed functions refuse. Here 310 takes a
    // length and a pointer, 290 a flag and 40 a real, so the zeros below come from the typed
    // getter and not from a missing record.
    resbuf* data = odutBuildList(310, 2, chunk, 290, 1, 40, 1.5, 0);
    ASSERT_EQ(moSetXRecordRbToObj(entity.get(), L"Other", data), 1);
    unsigned char buffer[32] = {};
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"Other", 310, buffer), 0);
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"Other", 290, buffer), 0);
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"Other", 41, buffer), 0);  // no such item
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"Missing", 40, buffer), 0);
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"Other", 40, nullptr), 0);
    EXPECT_EQ(moSetXRecordDataToObj(entity.get(), L"Other", 40, nullptr), 0);
    odutRelRb(data);
}

// Without a size the getter assumes room for kXRecordTextBound characters including the
// terminator. Text of exactly that length needs one more and is refused, but it is read once the
// larger buffer size is passed. The setter has no such limit.
TEST_F(XrecordsTest, TextValuesAreBoundedByTheCallersBuffer) {
    OdDbObjectPointer<OdDbEntity> entity(line(), OdDb::kForWrite);
    const std::wstring longText(kXRecordTextBound, L'x');  // one more with the terminator
    ASSERT_EQ(moSetXRecordDataToObj(entity.get(), L"T", 1, const_cast<wchar_t*>(longText.c_str())),
              1);
    wchar_t big[kXRecordTextBound + 1];
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"T", 1, big), 0);
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"T", 1, big, sizeof big), 1);
    EXPECT_EQ(longText, big);
    wchar_t small[4];
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"T", 1, small, sizeof small), 0);
    double real = 0;
    EXPECT_EQ(moSetXRecordDataToObj(entity.get(), L"T", 40, &real), 1);
    // The size is in bytes and holds for reals too: one byte less than a double is refused.
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"T", 40, &real, sizeof real - 1), 0);

    // One character shorter than the bound, so text and terminator just fit and no size is needed.
    const std::wstring fits(kXRecordTextBound - 1, L'y');
    ASSERT_EQ(moSetXRecordDataToObj(entity.get(), L"T", 1, const_cast<wchar_t*>(fits.c_str())), 1);
    EXPECT_EQ(moGetXRecordDataFromObj(entity.get(), L"T", 1, big), 1);
    EXPECT_EQ(fits, big);
}

}  // namespace
