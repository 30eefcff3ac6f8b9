// Visual styles: names in the user's language, the active viewport's style, the standard
// styles by type, switching to wireframe and whether a viewport uses a style.
#include <string>
#include <vector>

#include <plinthos/visual_styles.h>

#include <host/views.h>
#include <host_test.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/ui.h>
#include <hostsim/views.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/db_visual_style.h>

namespace {

using Type = OdGiVisualStyle::Type;

// The views, UI and system variables are simulators reached through free functions, so what a test
// changes there outlives the fixture object and has to be reset by hand. Styles and viewport
// records are kept in the database that HostTest supplies through db().
class VisualStylesTest : public HostTest {
  protected:
    // The simulators are reset first and the base class comes last, so this cleanup still runs
    // while the environment of HostTest is up. Without the resets a refusal code, an active
    // viewport id or a TILEMODE value would reach the next test.
    void TearDown() override {
        hostsim::resetViews();
        hostsim::resetUi();
        hostsim::resetSystemVariables();
        HostTest::TearDown();
    }

    // Name and type are independent here. Tests use that to file a style under the standard name
    // of another type, or under a name that is not standard at all. The dictionary is opened for
    // write because setAt changes it.
    OdDbObjectId addStyle(const wchar_t* name, Type type, bool internalOnly = false) {
        OdDbObjectPointer<OdDbDictionary> styles(db()->getVisualStyleDictionaryId(),
                                                 OdDb::kForWrite);
        auto* style = new OdDbVisualStyle;
        style->setType(type);
        style->setInternalUseOnly(internalOnly);
        // The style made with new is handed to the dictionary here and nothing in the test deletes
        // it. It still has to be closed once its id is known.
        const OdDbObjectId id = styles->setAt(name, style);
        style->close();
        return id;
    }

    OdDbObjectId activeRecord() { return modbGetCurVportTableRecordId(db()); }

    // Writes the id straight into the viewport record instead of going through setViewStyle, so
    // preparing a test adds no modbSetViewportVisualStyle entry to the view log that the tests
    // count.
    void showOnActive(const OdDbObjectId& styleId) {
        withOpen<OdDbViewportTableRecord>(activeRecord(), OdDb::kForWrite,
                                          [&](auto* record) { record->setVisualStyle(styleId); });
    }

    // Reads the record itself, which shows that a switch reached the database and was not merely
    // logged.
    OdDbObjectId styleOfActive() {
        OdDbObjectPointer<OdDbViewportTableRecord> record(activeRecord(), OdDb::kForRead);
        return record->visualStyle();
    }
};

// The lookup needs type and name together: HIDDEN is translated under type 6, while Realistic
// under type 6 comes back unchanged. For type 26 the input "shaded WITH edges" returns as "Shaded
// with edges", so a match yields the stored spelling and not the caller's.
TEST_F(VisualStylesTest, TranslatesStandardNamesInAnyCase) {
    struct Case {
        int type;
        const wchar_t* name;
        const wchar_t* local;
    };
    const Case cases[] = {
        {6, L"3d hIDDEN", L"三维隐藏"},   {6, L"HIDDEN", L"隐藏"},
        {6, L"Realistic", L"Realistic"},  // a name of another type stays
        {5, L"wireframe", L"线框"},       {5, L"3DWIREFRAME", L"三维线框"},
        {4, L"2dwireframe", L"二维线框"}, {8, L"REALISTIC", L"真实"},
        {9, L"conceptual", L"概念"},      {26, L"shaded WITH edges", L"Shaded with edges"},
        {27, L"Shaded", L"Shaded"},       {12, L"Gooch", L"Gooch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type);
        // Starts with other text so that a call which leaves its output alone is noticed, also in
        // the rows where the expected result equals the name passed in.
        CString local = L"old";
        VisualStyleComn::translateVisualStyleName2Local(static_cast<Type>(c.type), c.name, local);
        EXPECT_EQ(std::wstring(local.GetString()), c.local);
    }
}

TEST_F(VisualStylesTest, StyleNamesComeFromTheDictionaryAndTheTable) {
    const OdDbObjectId realistic = addStyle(L"Realistic", OdGiVisualStyle::kRealistic);
    // Only id, type and flag are filled in. The name must be found through the id in the
    // dictionary, and the local name then follows from type and name.
    VisualStyle vs;
    vs.id = realistic;
    vs.type = OdGiVisualStyle::kRealistic;
    vs.standard = true;
    VisualStyleComn::getVisualStyleName(vs);
    EXPECT_EQ(vs.name, L"Realistic");
    EXPECT_EQ(vs.localName, L"真实");
    EXPECT_TRUE(vs.standard);

    // Type 12 has no standard names: the flag is cleared and the names stay.
    VisualStyle custom;
    custom.name = L"Mine";
    custom.localName = L"Shown";
    custom.type = static_cast<Type>(12);
    custom.standard = true;
    VisualStyleComn::getVisualStyleName(custom);
    EXPECT_FALSE(custom.standard);
    EXPECT_EQ(custom.name, L"Mine");
    EXPECT_EQ(custom.localName, L"Shown");

    // A type with names, none of them matching: nothing changes.
    custom.type = OdGiVisualStyle::kHidden;
    // The call before cleared the flag, so it is set again; otherwise the check below could not
    // tell "left alone" from "cleared".
    custom.standard = true;
    VisualStyleComn::getVisualStyleName(custom);
    EXPECT_TRUE(custom.standard);
    EXPECT_EQ(custom.localName, L"Shown");
}

// On success the call gives 5100 and fills id, type, internal flag and local name from the style
// on the active viewport. When no viewport can be read it gives 5000.
TEST_F(VisualStylesTest, CurrentStyleIsTheActiveViewports) {
    const OdDbObjectId hidden = addStyle(L"Hidden", OdGiVisualStyle::kHidden, true);
    showOnActive(hidden);
    VisualStyle vs;
    EXPECT_EQ(VisualStyleComn::getCurrentVisualStyle(vs), 5100);
    EXPECT_EQ(vs.id, hidden);
    EXPECT_EQ(vs.type, OdGiVisualStyle::kHidden);
    EXPECT_TRUE(vs.internalUseOnly);
    EXPECT_EQ(vs.localName, L"隐藏");

    hostsim::setActiveViewportId(db()->getLayerTableId());  // opens, but is no viewport
    EXPECT_EQ(VisualStyleComn::getCurrentVisualStyle(vs), 5000);
    // The layer table id is withdrawn first, so the second 5000 cannot be caused by it.
    hostsim::setActiveViewportId(OdDbObjectId());
    db()->setTILEMODE(false);  // a layout without a current viewport
    EXPECT_EQ(VisualStyleComn::getCurrentVisualStyle(vs), 5000);
}

TEST_F(VisualStylesTest, StandardStyleByTypeAndName) {
    OdDbObjectId id;
    EXPECT_FALSE(
        VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::kHidden, id));  // no dictionary
    // Two styles of type 6 both have standard names, and the plain "hidden" must win over "3D
    // Hidden" although it was added later. The two type 5 styles below repeat this with
    // "Wireframe" and "3dWireframe".
    addStyle(L"3D Hidden", OdGiVisualStyle::kHidden);
    const OdDbObjectId hidden = addStyle(L"hidden", OdGiVisualStyle::kHidden);
    addStyle(L"3dWireframe", OdGiVisualStyle::k3DWireframe);
    const OdDbObjectId wireframe = addStyle(L"Wireframe", OdGiVisualStyle::k3DWireframe);
    // "Mine" has the right type but no standard name, and the style named "Realistic" below has a
    // standard name but the wrong type. That leaves "Conceptual" as the one answer for type 8.
    addStyle(L"Mine", OdGiVisualStyle::kRealistic);
    const OdDbObjectId conceptualName = addStyle(L"Conceptual", OdGiVisualStyle::kRealistic);
    addStyle(L"Realistic", OdGiVisualStyle::kConceptual);
    struct Case {
        int type;
        OdDbObjectId expected;  // null: none
    };
    // Types other than 5 and 6 take any standard name of the list, not only their own.
    for (const Case& c : {Case{6, hidden}, Case{5, wireframe}, Case{8, conceptualName}, Case{4, {}},
                          Case{12, {}}}) {
        SCOPED_TRACE(c.type);
        // A fresh id for each case: where nothing fits, the function must return false and the id
        // must still be null.
        OdDbObjectId found;
        EXPECT_EQ(VisualStyleComn::getVSObjIdFromType(static_cast<Type>(c.type), found),
                  !c.expected.isNull());
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(VisualStylesTest, WireframeSwitchesOnlyWhenNotCurrent) {
    const OdDbObjectId flat = addStyle(L"2dWireframe", OdGiVisualStyle::k2DWireframe);
    const OdDbObjectId wireframe = addStyle(L"Wireframe", OdGiVisualStyle::k3DWireframe);
    // With the flat style already current, vscurrent2D has nothing to change. It reports 5100 all
    // the same, and the log count of 0 proves that no switch was asked for.
    showOnActive(flat);
    VisualStyle vs;
    EXPECT_EQ(VisualStyleComn::vscurrent2D(vs), 5100);
    EXPECT_EQ(hostsim::viewLog().count("modbSetViewportVisualStyle"), 0u);

    // The current style is now a different one, so exactly one switch is logged and the record
    // ends up with "Wireframe".
    EXPECT_EQ(VisualStyleComn::vscurrent3D(vs), 5100);
    EXPECT_EQ(hostsim::viewLog().count("modbSetViewportVisualStyle"), 1u);
    EXPECT_EQ(styleOfActive(), wireframe);
    EXPECT_EQ(vs.id, flat);  // the style read before the switch
}

// TILEMODE 0 with CVPORT 1 means that paper space itself is current. The command then writes its
// refusal to the transcript, returns -5002 and never asks the host for a switch.
TEST_F(VisualStylesTest, PaperSpaceItselfRefusesAStyle) {
    addStyle(L"Wireframe", OdGiVisualStyle::k3DWireframe);
    hostsim::setVariable(L"TILEMODE", short{0});
    hostsim::setVariable(L"CVPORT", short{1});
    // Emptied after the variables are set, so the refusal text found below can only come from the
    // call under test.
    hostsim::clearTranscript();
    VisualStyle vs;
    EXPECT_EQ(VisualStyleComn::vscurrent3D(vs), -5002);
    EXPECT_NE(hostsim::transcriptText().find(L"** 不能在图纸空间中设定视觉样式 **"),
              std::wstring::npos);
    EXPECT_EQ(hostsim::viewLog().count("modbSetViewportVisualStyle"), 0u);

    hostsim::setVariable(L"CVPORT", short{2});  // inside a floating viewport: allowed
    // A null style on the active record means that wireframe is not current, yet the command still
    // succeeds.
    showOnActive(OdDbObjectId());
    EXPECT_EQ(VisualStyleComn::vscurrent3D(vs), 5100);
}

TEST_F(VisualStylesTest, LockedLayerRefusalIsShownInABox) {
    const OdDbObjectId style = addStyle(L"Realistic", OdGiVisualStyle::kRealistic);
    // A null style id is dropped before the host is called, hence the count of 0.
    VisualStyleComn::setViewStyle(OdDbObjectId());
    EXPECT_EQ(hostsim::viewLog().count("modbSetViewportVisualStyle"), 0u);

    // The code stays in force until it is changed; it makes the simulated host refuse the style
    // and must lead to one message box. The logged text joins message, empty caption and style
    // flags with bars.
    hostsim::setViewportVisualStyleRefusal(87);
    VisualStyleComn::setViewStyle(style);
    EXPECT_EQ(
        hostsim::uiLog().argsOf("MoUiMessageBox"),
        std::vector<std::wstring>{
            L"The visual style cannot be updated as the object is on a locked layer. |  | 48"});

    // With the refusal lifted the same call changes the record, and the box count stays at the 1
    // from before.
    hostsim::setViewportVisualStyleRefusal(0);
    VisualStyleComn::setViewStyle(style);
    EXPECT_EQ(styleOfActive(), style);
    EXPECT_EQ(hostsim::uiLog().count("MoUiMessageBox"), 1u);
}

// A style counts as used when a viewport table record or a viewport in paper space refers to it.
// Each of the four styles stands for one case: record, layout viewport, nowhere, and model space
// only.
TEST_F(VisualStylesTest, StyleInUseByARecordOrALayoutViewport) {
    const OdDbObjectId onRecord = addStyle(L"Hidden", OdGiVisualStyle::kHidden);
    const OdDbObjectId onViewport = addStyle(L"Realistic", OdGiVisualStyle::kRealistic);
    const OdDbObjectId unused = addStyle(L"Shaded", OdGiVisualStyle::kShaded);
    const OdDbObjectId inModel = addStyle(L"Sketchy", OdGiVisualStyle::kSketchy);
    showOnActive(onRecord);
    auto* floating = new OdDbViewport;
    floating->setVisualStyle(onViewport);
    append(floating, db()->getPaperSpaceId());
    auto* modelViewport = new OdDbViewport;  // model space is not searched
    modelViewport->setVisualStyle(inModel);
    append(modelViewport);

    EXPECT_TRUE(VisualStyleComn::isUsedbyViewport(onRecord));
    EXPECT_TRUE(VisualStyleComn::isUsedbyViewport(onViewport));
    EXPECT_FALSE(VisualStyleComn::isUsedbyViewport(unused));
    EXPECT_FALSE(VisualStyleComn::isUsedbyViewport(inModel));
    EXPECT_FALSE(VisualStyleComn::isUsedbyViewport(OdDbObjectId()));

    // The same array goes into both listing calls: it holds one id after the record search and two
    // after the paper space search. The last call passes a visual style's id where a space is
    // expected and must report an error.
    OdArray<OdDbObjectId> ids;
    EXPECT_EQ(VisualStyleComn::getAllViewportTableRecord(ids), eOk);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(VisualStyleComn::getAllViewportFromPaperSpaceID(db()->getPaperSpaceId(), ids), eOk);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_NE(VisualStyleComn::getAllViewportFromPaperSpaceID(onRecord, ids), eOk);
}

}  // namespace
