// Symbol-table names, name lists and plot styles.
#include <string>
#include <vector>

#include <plinthos/symbol_names.h>

#include <host/documents.h>
#include <host_test.h>
#include <hostsim/documents.h>
#include <hostsim/service.h>
#include <hostsim/symbol_names.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_dictionary_with_default.h>
#include <sdk/db_group.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_layout.h>
#include <sdk/db_named_objects.h>
#include <sdk/db_open.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/resbuf.h>
#include <sdksim/database.h>

namespace {

// Reduces the cells to their names so that they can be compared with a plain list. The order of
// the cells is kept.
std::vector<std::wstring> namesOf(const CMoCellInfoArray& cells) {
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        names.emplace_back(cells[i].name.GetString());
    }
    return names;
}

// A template because the two plot style lists hold different string classes, OdString and CString.
// Both convert to const wchar_t*.
template <class Array>
std::vector<std::wstring> textsOf(const Array& names) {
    std::vector<std::wstring> texts;
    for (const auto& name : names) {
        texts.emplace_back(static_cast<const wchar_t*>(name));
    }
    return texts;
}

class SymbolNamesTest : public HostTest {
  protected:
    // The table owns the record once it is added, so the record is closed and not deleted. The
    // table itself is closed when the smart pointer goes out of scope.
    void addDimStyle(const wchar_t* name) {
        OdDbObjectPointer<OdDbDimStyleTable> table(db()->getDimStyleTableId(), OdDb::kForWrite);
        auto* record = new OdDbDimStyleTableRecord;
        record->setName(name);
        table->add(record);
        record->close();
    }

    // Puts a placeholder object under the given name in the drawing's plot style dictionary. The
    // key is what the name lists read.
    void addPlotStyleName(const wchar_t* name) {
        OdDbObjectPointer<OdDbDictionaryWithDefault> names(db()->getPlotStyleNameDictionaryId(),
                                                           OdDb::kForWrite);
        OdDbObject* holder = new OdDbPlaceHolder;
        names->setAt(name, holder);
        holder->close();
    }

    // The plot style table belongs to the layout of model space. The layout id is fetched first,
    // and the block record is closed again before the layout is opened for writing.
    void setStyleSheet(const wchar_t* sheet) {
        OdDbObjectId layoutId;
        withOpen<OdDbBlockTableRecord>(
            db()->getModelSpaceId(), OdDb::kForRead,
            [&](OdDbBlockTableRecord* space) { layoutId = space->getLayoutId(); });
        withOpen<OdDbLayout>(layoutId, OdDb::kForWrite,
                             [&](OdDbLayout* layout) { layout->setCurrentStyleSheet(sheet); });
    }

    // Calls the overload for OdString arrays. Names given in before are already in the array,
    // which shows whether the function merges with them or starts afresh.
    std::vector<std::wstring> listA(int withDefaults, std::vector<std::wstring> before = {}) {
        OdArray<OdString> names;
        for (const auto& name : before) {
            names.append(name.c_str());
        }
        EXPECT_EQ(CCommonFun::moGetPlotStyleNames(names, withDefaults), RTNORM);
        return textsOf(names);
    }

    // Calls the overload for CString arrays, whose rules on sorting and defaults differ from those
    // of the other list.
    std::vector<std::wstring> listB(int withDefaults) {
        OdArray<CString> names;
        EXPECT_EQ(CCommonFun::moGetPlotStyleNames(names, withDefaults), RTNORM);
        return textsOf(names);
    }
};

// The copy text goes in front of the name, and a number is added once that result is taken as
// well. The lowest free number is used, starting from 2.
TEST_F(SymbolNamesTest, StyleCopiesGetTheFirstFreeNumberedName) {
    CString name;
    ASSERT_TRUE(moGetStyleName(L"Standard", name, kDimensionStyle));
    EXPECT_EQ(name, CString(L"副本 Standard"));
    const wchar_t* sequence[] = {L"副本 Standard", L"副本 (2) Standard", L"副本 (3) Standard",
                                 L"副本 (4) Standard"};
    // Each round occupies the name just returned and expects the following one. After the first
    // round "副本 Standard" exists, so "副本 (2) Standard" is next. The bound i + 1 stops before
    // reading past the last entry.
    for (std::size_t i = 0; i + 1 < std::size(sequence); ++i) {
        addDimStyle(sequence[i]);
        ASSERT_TRUE(moGetStyleName(L"Standard", name, kDimensionStyle));
        EXPECT_EQ(name, CString(sequence[i + 1]));
    }
    // A name that already begins with the copy text is numbered after it.
    addDimStyle(L"副本 A");
    ASSERT_TRUE(moGetStyleName(L"副本 A", name, kDimensionStyle));
    EXPECT_EQ(name, CString(L"副本 (2) A"));

    // Multileader styles: a free name comes back unchanged, a taken one as a copy.
    ASSERT_TRUE(moGetStyleName(L"Arrows", name, kMultiLeaderStyle));
    EXPECT_EQ(name, CString(L"Arrows"));
    ASSERT_TRUE(moGetStyleName(L"Standard", name, kMultiLeaderStyle));
    EXPECT_EQ(name, CString(L"副本 Standard"));
}

// Each refusal must leave the output alone, which is why the variable starts as "kept" and is
// compared only at the end.
TEST_F(SymbolNamesTest, StyleNameFailsWhenItCannotLook) {
    CString name = L"kept";
    EXPECT_FALSE(moGetStyleName(L"", name, kDimensionStyle));
    // The value 2 is neither of the two style kinds used here, and the call fails for it.
    EXPECT_FALSE(moGetStyleName(L"A", name, static_cast<SymbolTableStyle>(2)));
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite,
                     db()->getMLeaderStyleDictionaryId());
    EXPECT_FALSE(moGetStyleName(L"A", name, kMultiLeaderStyle));
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getDimStyleTableId());
    EXPECT_FALSE(moGetStyleName(L"A", name, kDimensionStyle));
    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    EXPECT_FALSE(moGetStyleName(L"A", name, kDimensionStyle));
    EXPECT_EQ(name, CString(L"kept"));
}

// Parts are appended to what the array already holds, and the result is the size of the whole
// array, not the number of new parts.
TEST_F(SymbolNamesTest, SplitAtEverySeparator) {
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        std::vector<std::wstring> before;
        std::vector<std::wstring> after;
        int result;
    };
    // The text "a,,b," gives four parts, because empty ones in the middle and at the end count. A
    // separator is matched whole and by exact case: "::" does not split at ":" and "x" does not
    // split at "X". Without a separator the text is one part. Empty text gives one empty part,
    // while null text adds nothing and returns 0 even though the array holds "x".
    const Case cases[] = {
        {L"a,,b,", L",", {}, {L"a", L"", L"b", L""}, 4},
        {L"a::b:c", L"::", {L"x"}, {L"x", L"a", L"b:c"}, 3},
        {L"aXbxc", L"x", {}, {L"aXb", L"c"}, 2},
        {L"", L",", {}, {L""}, 1},
        {L"a,b", nullptr, {}, {L"a,b"}, 1},
        {L"a,b", L"", {}, {L"a,b"}, 1},
        {nullptr, L",", {L"x"}, {L"x"}, 0},
    };
    for (const Case& c : cases) {
        CStringArray parts;
        for (const auto& part : c.before) {
            parts.Add(part.c_str());
        }
        EXPECT_EQ(CCommonFun::splitStr2Arr(c.text, c.separator, parts), c.result)
            << (c.text ? c.text : L"null");
        std::vector<std::wstring> got;
        for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
            got.emplace_back(parts[i].GetString());
        }
        EXPECT_EQ(got, c.after) << (c.text ? c.text : L"null");
    }
}

// No plot style table is set here, so the names come from the drawing's own dictionary.
TEST_F(SymbolNamesTest, DrawingPlotStyleNamesWithoutATable) {
    for (const wchar_t* name : {L"Zeta", L"ByBlock", L"Alpha"}) {
        addPlotStyleName(name);
    }
    // List A: the defaults, each name once, all sorted by code units (Chinese last).
    EXPECT_EQ(listA(0),
              (std::vector<std::wstring>{L"Alpha", L"ByBlock", L"ByLayer", L"Zeta", L"普通"}));
    // Zeta is already in the array and also in the dictionary but appears once, and Beta, known
    // only to the caller, is sorted in with the rest.
    EXPECT_EQ(
        listA(0, {L"Zeta", L"Beta"}),
        (std::vector<std::wstring>{L"Alpha", L"Beta", L"ByBlock", L"ByLayer", L"Zeta", L"普通"}));
    // List B: sorted names, the defaults in front; no duplicate test.
    EXPECT_EQ(listB(0), (std::vector<std::wstring>{L"普通", L"Alpha", L"ByBlock", L"Zeta"}));
    // ByBlock appears twice: once among the defaults in front and once from the dictionary, where
    // the test added it.
    EXPECT_EQ(listB(1), (std::vector<std::wstring>{L"ByLayer", L"ByBlock", L"普通", L"Alpha",
                                                   L"ByBlock", L"Zeta"}));

    // ByLayer is found although the dictionary was not given it, because the defaults count when
    // there is no table. The comparison respects case, and the English word Normal is not found
    // while the localized text stands in its place.
    EXPECT_TRUE(CCommonFun::moIsPlotStyleNameExist(L"ByLayer"));
    EXPECT_TRUE(CCommonFun::moIsPlotStyleNameExist(L"Alpha"));
    EXPECT_FALSE(CCommonFun::moIsPlotStyleNameExist(L"alpha"));
    EXPECT_FALSE(CCommonFun::moIsPlotStyleNameExist(L"Normal"));

    // Without a localized Normal, list A has no third default and list B says "Normal".
    hostsim::setReservedString(4, L"Normal", std::nullopt);
    EXPECT_EQ(listA(0), (std::vector<std::wstring>{L"Alpha", L"ByBlock", L"ByLayer", L"Zeta"}));
    EXPECT_EQ(listB(0), (std::vector<std::wstring>{L"Normal", L"Alpha", L"ByBlock", L"Zeta"}));
}

// With a table set on the layout, the names come from the table and the drawing's dictionary plays
// no part.
TEST_F(SymbolNamesTest, TablePlotStyleNames) {
    hostsim::setPlotStyleTable(L"mono.ctb", {L"Style 2", L"NORMAL", L"Style 1", L"Style 1"});
    setStyleSheet(L"mono.ctb");
    // The table's own NORMAL entry is left out, and the localized default takes its place. The
    // repeated Style 1 stays, so names within a table are not checked for duplicates.
    EXPECT_EQ(listA(1), (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Style 1", L"Style 1",
                                                   L"Style 2", L"普通"}));
    // Without the defaults this list holds only the table's names, whereas the CString list still
    // puts the normal style in front.
    EXPECT_EQ(listA(0), (std::vector<std::wstring>{L"Style 1", L"Style 1", L"Style 2"}));
    EXPECT_EQ(listB(0), (std::vector<std::wstring>{L"普通", L"Style 1", L"Style 1", L"Style 2"}));
    EXPECT_EQ(listB(1), (std::vector<std::wstring>{L"ByLayer", L"ByBlock", L"普通", L"Style 1",
                                                   L"Style 1", L"Style 2"}));
    // With a table present ByLayer is no longer accepted, unlike in a drawing without one.
    EXPECT_FALSE(CCommonFun::moIsPlotStyleNameExist(L"ByLayer"));
    // Each table loaded by the calls above must have been released again.
    EXPECT_EQ(hostsim::plotStyleTablesHeld(), 0);

    // A table the host does not have gives the defaults only.
    setStyleSheet(L"missing.ctb");
    EXPECT_EQ(listA(1), (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"普通"}));

    // A layout that does not give its table: the lists are only sorted and completed.
    sdksim::failNext(sdksim::DbOperation::query, eNotApplicable);
    // The simulated failure is used up by one call, so it is set again before the next list. Here
    // the caller's two names are sorted and no defaults are added.
    EXPECT_EQ(listA(1, {L"b", L"a"}), (std::vector<std::wstring>{L"a", L"b"}));
    sdksim::failNext(sdksim::DbOperation::query, eNotApplicable);
    EXPECT_EQ(listB(1), (std::vector<std::wstring>{L"ByLayer", L"ByBlock", L"普通"}));
}

// The functions add to the array they are given: the two cells put in first keep their places, and
// the records follow.
TEST_F(SymbolNamesTest, NameListsAppendOneCellPerRecord) {
    CMoCellInfoArray cells;
    cells.Add(CMoCellInfo{L"first", OdDbObjectId()});
    cells.Add(CMoCellInfo{L"second", OdDbObjectId()});
    const OdDbObjectId walls = addLayer(L"Walls");
    // An erased layer must not appear in the list that follows.
    withOpen<OdDbLayerTableRecord>(addLayer(L"Gone"), OdDb::kForWrite,
                                   [](OdDbLayerTableRecord* layer) { layer->erase(); });
    EXPECT_EQ(CCommonFun::getLayerName(cells), RTNORM);
    EXPECT_EQ(namesOf(cells), (std::vector<std::wstring>{L"first", L"second", L"0", L"Walls"}));
    // Each cell carries the record's id along with its name. Walls is at index 3, after the two
    // earlier cells and layer 0.
    EXPECT_EQ(cells[3].id, walls);

    CMoCellInfoArray linetypes, styles, groups, materials;
    EXPECT_EQ(CCommonFun::getLineType(linetypes), RTNORM);
    EXPECT_EQ(namesOf(linetypes),
              (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous"}));
    EXPECT_EQ(CCommonFun::getTextStyle(styles), RTNORM);
    EXPECT_EQ(namesOf(styles), std::vector<std::wstring>{L"Standard"});

    withOpen<OdDbDictionary>(db()->getGroupDictionaryId(), OdDb::kForWrite, [](OdDbDictionary* d) {
        auto* group = new OdDbGroup;
        group->setName(L"Doors");
        d->setAt(L"Doors", group);
        group->close();
    });
    EXPECT_EQ(CCommonFun::getGroupName(groups), RTNORM);
    EXPECT_EQ(namesOf(groups), std::vector<std::wstring>{L"Doors"});

    // Entries that are no materials are left out.
    withOpen<OdDbDictionary>(db()->getMaterialDictionaryId(), OdDb::kForWrite,
                             [](OdDbDictionary* d) {
                                 OdDbObject* other = new OdDbPlaceHolder;
                                 d->setAt(L"Other", other);
                                 other->close();
                             });
    EXPECT_EQ(CCommonFun::getMaterial(materials), RTNORM);
    // The placeholder called Other is in the dictionary but is no material, so only the three
    // materials are listed.
    EXPECT_EQ(namesOf(materials), (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Global"}));
}

TEST_F(SymbolNamesTest, NameListsFailWithoutAWorkingDatabase) {
    CMoCellInfoArray cells;
    // A table that opens but cannot be walked counts as success with nothing added, while a table
    // that cannot be opened is an error.
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, db()->getTextStyleTableId());
    EXPECT_EQ(CCommonFun::getTextStyle(cells), RTNORM);
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getLayerTableId());
    EXPECT_EQ(CCommonFun::getLayerName(cells), RTERROR);
    EXPECT_EQ(cells.GetSize(), 0);

    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    using Lister = int (*)(CMoCellInfoArray&);
    // The five functions share one signature, so a single loop can show that each fails when the
    // current document has no database.
    for (Lister list : {Lister(CCommonFun::getLayerName), Lister(CCommonFun::getLineType),
                        Lister(CCommonFun::getTextStyle), Lister(CCommonFun::getGroupName),
                        Lister(CCommonFun::getMaterial)}) {
        EXPECT_EQ(list(cells), RTERROR);
    }
    EXPECT_EQ(cells.GetSize(), 0);
}

TEST_F(SymbolNamesTest, RecordAndFileNames) {
    EXPECT_EQ(moGetBlockTableRecordName(db()->getModelSpaceId()), CString(L"*Model_Space"));
    // An id of another kind of object and a null id both give an empty name and not an error.
    EXPECT_EQ(moGetBlockTableRecordName(db()->getLayerTableId()), CString());
    EXPECT_EQ(moGetBlockTableRecordName(OdDbObjectId()), CString());

    EXPECT_EQ(moGetDBFileName(nullptr), CString());
    // The database has no file name of its own yet, so the name comes from the document that holds
    // it. Once setFilename is called, the database's own name is used.
    EXPECT_EQ(moGetDBFileName(db()), CString(L"C:\\Drawings\\Drawing1.dwg"));
    db()->setFilename(L"D:\\Saved.dwg");
    EXPECT_EQ(moGetDBFileName(db()), CString(L"D:\\Saved.dwg"));
    // This database belongs to no document and has no file name, so there is nothing to return.
    OdDbDatabasePtr loose = OdDbDatabase::createObject();
    EXPECT_EQ(moGetDBFileName(loose.get()), CString());
}

TEST_F(SymbolNamesTest, SymbolNameChecksAndReservedNames) {
    struct Case {
        const wchar_t* name;
        int invalid;
    };
    const Case cases[] = {{L"Walls", 0}, {L"墙 1", 0}, {L"a|b", 0}, {L"", 1},
                          {L"a<b", 1},   {L"a*", 1},   {L"x=y", 1}, {L"a\\b", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CCommonFun::isInvalidName(c.name), c.invalid) << c.name;
    }
    // The letters themselves are valid, so this name of 256 characters is refused for its length.
    EXPECT_EQ(CCommonFun::isInvalidName(CString(L'n', 256)), 1);

    wchar_t* localized = nullptr;
    // The lookup ignores case: "normal" finds the reserved word Normal and returns its localized
    // text.
    ASSERT_EQ(CCommonFun::moGetReservedString(L"normal", localized), RTNORM);
    EXPECT_STREQ(localized, L"普通");
    resbuf* holder = odutNewRb(RTSTR);  // the copy is the caller's: released with a node
    holder->resval.rstring = localized;
    odutRelRb(holder);
    EXPECT_EQ(CCommonFun::moGetReservedString(L"Walls", localized), RTERROR);
    EXPECT_EQ(CCommonFun::moGetReservedString(nullptr, localized), RTERROR);
    // Walls is now a reserved word but has no localized text, and the call still fails as it did
    // for an ordinary name.
    hostsim::setReservedString(24, L"Walls", std::nullopt);
    EXPECT_EQ(CCommonFun::moGetReservedString(L"Walls", localized), RTERROR);
}

}  // namespace
