// Views and layouts of the default drawing: layouts tied to their spaces, the dictionaries of
// named styles, view records, and the extension that copies view state between viewports.
#include <string>
#include <vector>

#include <sdk/db_abstract_viewport_data.h>
#include <sdk/db_block_table.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_dictionary_with_default.h>
#include <sdk/db_layout.h>
#include <sdk/db_named_objects.h>
#include <sdk/db_open.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/od_error.h>
#include <sdksim/database.h>
#include <sdksim/reset.h>

#include <geometry_matchers.h>
#include <sdk_test.h>

namespace {

using ViewsLayoutsTest = SdkTest;

// Follows the links of a default drawing and copies view state between records that are never
// appended to it. The first tests go from a space to its layout and back, and from the database to
// its style dictionaries, where entryNames turns a dictionary into a list that can be compared in
// one step. The later ones fill a record with known values, copy it directly or through the
// viewport data extension, and check what arrives, what stays behind and which kinds are refused.
// The last test takes that extension off its class and needs a reset to get it back.
std::vector<std::wstring> entryNames(OdDbDictionary* dictionary) {
    std::vector<std::wstring> names;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
        names.emplace_back(it->name().c_str());
    }
    return names;
}

TEST_F(ViewsLayoutsTest, EachSpaceHasItsLayout) {
    struct Case {
        OdDbObjectId space;
        const wchar_t* layout;
    };
    for (const Case& c :
         {Case{db()->getModelSpaceId(), L"Model"}, Case{db()->getPaperSpaceId(), L"Layout1"}}) {
        // The link is checked in both directions: the id the space gives opens the layout, and the
        // layout must name the same space.
        OdDbObjectId layoutId;
        withOpen<OdDbBlockTableRecord>(c.space, OdDb::kForRead, [&](OdDbBlockTableRecord* space) {
            layoutId = space->getLayoutId();
        });
        withOpen<OdDbLayout>(layoutId, OdDb::kForRead, [&](OdDbLayout* layout) {
            EXPECT_EQ(layout->getLayoutName(), c.layout);
            EXPECT_EQ(layout->getBlockTableRecordId(), c.space);
            const OdChar* sheet = nullptr;
            EXPECT_EQ(layout->getCurrentStyleSheet(sheet), eOk);
            // With no sheet set the call succeeds and gives an empty string. A null pointer would
            // fail here, since EXPECT_STREQ tells null from empty.
            EXPECT_STREQ(sheet, L"");
        });
        // The same query on the same layout has just succeeded, so the error below can come only
        // from this injection.
        sdksim::failNext(sdksim::DbOperation::query, eNotApplicable, layoutId);
        withOpen<OdDbLayout>(layoutId, OdDb::kForRead, [](OdDbLayout* layout) {
            const OdChar* sheet = nullptr;
            EXPECT_EQ(layout->getCurrentStyleSheet(sheet), eNotApplicable);
        });
    }
}

TEST_F(ViewsLayoutsTest, NamedStyleDictionariesHoldTheirDefaults) {
    OdDbDictionary* materials = nullptr;
    ASSERT_EQ(db()->getMaterialDictionary(materials, OdDb::kForRead), eOk);
    // Vectors compare element by element, so this fixes the order of the walk as well as the
    // names.
    EXPECT_EQ(entryNames(materials),
              (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Global"}));
    OdDbObject* global = nullptr;
    ASSERT_EQ(materials->getAt(L"Global", global, OdDb::kForRead), eOk);
    EXPECT_EQ(OdDbMaterial::cast(global)->name(), L"Global");
    // The entry was opened on its own and is closed on its own, apart from its dictionary. The
    // cast above gives another view of the same object, not a second opening.
    global->close();
    materials->close();

    OdDbDictionary* mleaderStyles = nullptr;
    ASSERT_EQ(db()->getMLeaderStyleDictionary(mleaderStyles, OdDb::kForRead), eOk);
    EXPECT_EQ(entryNames(mleaderStyles), std::vector<std::wstring>{L"Standard"});
    mleaderStyles->close();

    OdDbDictionaryWithDefault* plotStyles = nullptr;
    ASSERT_EQ(db()->getPlotStyleNameDictionary(plotStyles, OdDb::kForRead), eOk);
    EXPECT_EQ(entryNames(plotStyles), std::vector<std::wstring>{L"Normal"});
    // The default is the listed entry itself, not an extra object beside the dictionary: both
    // sides give the same id.
    EXPECT_EQ(plotStyles->defaultId(), plotStyles->getAt(L"Normal"));
    plotStyles->close();

    EXPECT_TRUE(db()->getFilename().isEmpty());
    db()->setFilename(L"C:\\Drawings\\Plan.dwg");
    EXPECT_EQ(db()->getFilename(), L"C:\\Drawings\\Plan.dwg");
}

TEST_F(ViewsLayoutsTest, ViewRecordsCopyOnlyTheirOwnKind) {
    OdDbViewTableRecordPtr saved = OdDbViewTableRecord::createObject();
    saved->setHeight(12);
    saved->setTarget(OdGePoint3d(1, 2, 3));
    saved->setUcs(OdGePoint3d(4, 4, 4), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    OdDbViewTableRecordPtr copy = OdDbViewTableRecord::createObject();
    copy->copyFrom(saved.get());
    EXPECT_EQ(copy->height(), 12);
    EXPECT_THAT(copy->target(), IsNearPoint(OdGePoint3d(1, 2, 3)));
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    copy->getUcs(origin, xAxis, yAxis);
    EXPECT_THAT(origin, IsNearPoint(OdGePoint3d(4, 4, 4)));

    OdDbViewportTableRecordPtr setting = OdDbViewportTableRecord::createObject();
    // A record of another kind is refused with an exception, not with an error code, and copy
    // keeps the height of 12 it took from saved.
    EXPECT_THROW(copy->copyFrom(setting.get()), OdError_NotThatKindOfClass);
    EXPECT_EQ(copy->height(), 12);
}

TEST_F(ViewsLayoutsTest, ViewportDataCopiesViewUcsAndAidsSeparately) {
    OdDbViewportTableRecordPtr setting = OdDbViewportTableRecord::createObject();
    // The setting gets view, grid and UCS values together, so that each of the three copying calls
    // below can be seen to bring over its own group.
    setting->setTarget(OdGePoint3d(1, 2, 3));
    setting->setViewTwist(0.5);
    setting->setHeight(40);
    setting->setUcs(OdGePoint3d(7, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    setting->setGridEnabled(true);
    setting->setGridIncrements(OdGeVector2d(1, 2));
    setting->setGridBoundToLimits(true);

    OdDbViewportPtr viewport = OdDbViewport::createObject();
    // The extension is looked up through the viewport, but the one object serves both directions
    // of copying below.
    const OdDbAbstractViewportDataPtr data(viewport.get());
    // The target comes first and the source second.
    data->setView(viewport.get(), setting.get());
    EXPECT_THAT(viewport->viewTarget(), IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_EQ(viewport->twistAngle(), 0.5);
    EXPECT_EQ(viewport->viewHeight(), 40);
    // The grid is on in the setting and still off here, so setView has left the aids alone.
    EXPECT_FALSE(viewport->isGridOn());
    data->setProps(viewport.get(), setting.get());
    EXPECT_TRUE(viewport->isGridOn());
    EXPECT_THAT(viewport->gridIncrement(), IsNearVector(OdGeVector2d(1, 2)));
    EXPECT_FALSE(viewport->isGridBoundToLimits());  // not one of the aids copied
    data->setUcs(viewport.get(), setting.get());
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    viewport->getUcs(origin, xAxis, yAxis);
    EXPECT_THAT(origin, IsNearPoint(OdGePoint3d(7, 0, 0)));

    // And back, from a viewport into a setting.
    OdDbViewportTableRecordPtr back = OdDbViewportTableRecord::createObject();
    // The same call with the roles exchanged: the height of 40 that went from the setting to the
    // viewport now returns to a new setting.
    data->setView(back.get(), viewport.get());
    EXPECT_EQ(back->height(), 40);

    OdDbViewTableRecordPtr saved = OdDbViewTableRecord::createObject();
    // A saved view is neither a viewport nor a viewport setting, so it is refused at either end,
    // first as the target and then as the source.
    EXPECT_THROW(data->setView(saved.get(), viewport.get()), OdError_NotThatKindOfClass);
    EXPECT_THROW(data->setView(viewport.get(), saved.get()), OdError_NotThatKindOfClass);

    // Removed, the extension is missing until the SDK is reset.
    OdDbViewport::desc()->delX(OdDbAbstractViewportData::desc());
    // Constructing the pointer looks the extension up anew and throws when there is none. The data
    // pointer from before the removal is not used past this point.
    EXPECT_THROW(OdDbAbstractViewportDataPtr{viewport.get()}, OdError_NotThatKindOfClass);
    // The removal was made on the class, so it reaches every viewport and not just this one. After
    // the reset, the viewport made before it finds the extension again.
    sdksim::reset();
    EXPECT_FALSE(OdDbAbstractViewportData::cast(viewport.get()).isNull());
}

}  // namespace
