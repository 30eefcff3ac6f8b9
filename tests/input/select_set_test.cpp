// RxSelectSet: status mapping, mode strings, callbacks, last-point recording and member queries.
#include <algorithm>
#include <string>
#include <vector>

#include <plinthos/select_set.h>

#include <geometry_matchers.h>
#include <host/documents.h>
#include <host/selection.h>
#include <host/selection_service.h>
#include <host_test.h>
#include <hostsim/answer.h>
#include <hostsim/graphics_views.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/selection_sets.h>
#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_id_mapping.h>
#include <sdk/db_line.h>
#include <sdk/db_viewport.h>
#include <sdksim/subentities.h>

namespace {

using hostsim::Answer;
using hostsim::Name;

// Scripts host answers, runs selections on an RxSelectSet and checks three things against each
// other: the returned status, the arguments the host logged and the members the object reports.
// Two views of the members matter throughout: the host's live set, and the object's own mirror of
// it, which is filled by a selection or by attach.
class SelectSetTest : public HostTest {
  protected:
    Name entity() { return named(append()); }
    static Name named(const OdDbObjectId& id) {
        const EntityName n = nameOf(id);
        return {n.name[0], n.name[1]};
    }
    // The way back from named(), needed because selections are scripted with entity names while
    // the set reports its members as ids.
    static OdDbObjectId idOf(const Name& name) {
        OdDbObjectId id;
        oddbGetObjectId(id, name.data());
        return id;
    }
    static bool contains(const OdDbObjectIdArray& ids, const OdDbObjectId& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // The log is kept by function name. The tests read screen selections and keyword-free user
    // selections under CWySSGet::ssget, the others under moedSSGet, so asking for the wrong name
    // yields an older call or an empty string.
    static std::wstring lastArgs(const char* function) {
        const auto args = hostsim::selectionLog().argsOf(function);
        return args.empty() ? L"" : args.back();
    }
};

resbuf* noInput(const wchar_t*) {
    return nullptr;
}

// Does the same as noInput but has its own address, so a test can tell the callback that was there
// before from the one a set installs.
resbuf* earlierCallback(const wchar_t*) {
    return nullptr;
}

// A new object already reports kCanceled, so that status alone does not prove that a selection was
// run. Queries on it fail or give empty results without a set.
TEST_F(SelectSetTest, FreshObjectHoldsNoSet) {
    RxSelectSet set;
    EXPECT_EQ(set.status(), RxSelectSet::kCanceled);
    EXPECT_EQ(set.length(), 0);
    EXPECT_FALSE(set.isInited());
    OdDbObjectIdArray ids;
    set.asIdArray(ids);
    EXPECT_TRUE(ids.isEmpty());
    OdGePoint3d point;
    int marker = 0;
    EXPECT_FALSE(set.pickPointAt(0, point));
    EXPECT_FALSE(set.gsMarkAt(0, marker));
    EXPECT_EQ(set.extraFlags(), 0u);
}

// ERRNO splits the host's one error status into kNone for 0, kNull for 52 and kError for 7. An
// unknown code also ends as kNone but keeps its set, so kNone does not tell whether a set is held;
// isInited() does.
TEST_F(SelectSetTest, HostStatusesMapOntoSelSetStatus) {
    const Name member = entity();
    struct Case {
        const char* what;
        Answer answer;
        RxSelectSet::SelSetStatus expected;
        bool holdsSet;
    };
    const Case cases[] = {
        {"selected", Answer::selection({hostsim::windowed(member)}), RxSelectSet::kSelected, true},
        {"nothing selected (ERRNO 0)", Answer::selection({}), RxSelectSet::kNone, false},
        {"cancelled", Answer::cancel(), RxSelectSet::kCanceled, false},
        {"rejected", Answer::reject(), RxSelectSet::kRejected, false},
        {"empty answer (ERRNO 52)", Answer::error(52), RxSelectSet::kNull, false},
        {"error (ERRNO 7)", Answer::error(7), RxSelectSet::kError, false},
        {"unknown code", Answer::withStatus(-5004), RxSelectSet::kNone, true},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps an earlier status from passing as the result, and its
        // destructor frees whatever set the case left, which the check after the loop relies on.
        RxSelectSet set;
        hostsim::script(c.answer);
        EXPECT_EQ(set.allSelect(), c.expected) << c.what;
        EXPECT_EQ(set.status(), c.expected) << c.what;
        EXPECT_EQ(set.isInited(), c.holdsSet) << c.what;
    }
    EXPECT_TRUE(hostsim::liveSelectionSets().empty());
}

// The two arguments of setFlags are independent: the first adds ":$" for the prompts, the second
// the leading underscore. With neither and no option the mode is an empty string.
TEST_F(SelectSetTest, SetFlagsBuildsTheModeString) {
    struct Case {
        const char* what;
        void (*setUp)(RxSelectSet&);
        bool prompts;
        bool global;
        const wchar_t* mode;
    };
    // The letters have a fixed place. With area and keywords the string reads as "_", "+L+.:S",
    // ":$", ":A" and ":K", so the prompt mark stands between the single-selection part and the
    // other options.
    const Case cases[] = {
        {"nothing", [](RxSelectSet&) {}, false, false, L""},
        {"single with prompts", [](RxSelectSet& s) { s.setSingleOnly(true, true); }, true, true,
         L"_+L+.:S:$"},
        {"single, second switch off", [](RxSelectSet& s) { s.setSingleOnly(true, false); }, false,
         false, L"+.:S"},
        {"area and keywords",
         [](RxSelectSet& s) {
             s.setSingleOnly(true, true);
             s.setArea(true);
             s.setKeywordCallback(L"Box", noInput);
         },
         true, true, L"_+L+.:S:$:A:K"},
        {"every option in order",
         [](RxSelectSet& s) {
             // Selecting once gives ":S" without the "+." that single-only puts before it. The
             // locked-layer filter is called with its second switch on, which adds ":R" after
             // ":L"; the two cases below produce each of these letters alone.
             s.setOnceOnly(true);
             s.setAllowDuplicate(true);
             s.setAllAtPickBox(true);
             s.setFilterLockedLayer(true, true);
             s.setRejectNonCurrentSpace(true);
             s.setRejectPaperSpaceViewport(true);
             s.SetViewportEntity(true);
             s.setSubentity(true);
             s.setArea(true);
             s.setKeywordCallback(L"", noInput);
             s.setOtherCallback(noInput);
         },
         true, false, L":S:$:D:E:L:R:C:P:T:N:U:A:K:?"},
        {"locked layers only", [](RxSelectSet& s) { s.setFilterLockedLayer(true); }, false, false,
         L":L"},
        {"work set only", [](RxSelectSet& s) { s.setFilterWorkSet(true); }, false, false, L":R"},
    };
    for (const Case& c : cases) {
        RxSelectSet set;
        c.setUp(set);
        // The options only show in the mode string once this has run, so it follows the setters.
        set.setFlags(c.prompts, c.global);
        EXPECT_STREQ(set.modeString(), c.mode) << c.what;
    }
}

// The option is kept outside the mode string, as the top bit of the extra flags. setFlags has to
// run again after a change, and it must clear the bit as well as set it.
TEST_F(SelectSetTest, ForcedEntitySelectionBitFollowsTheOption) {
    RxSelectSet set;
    set.setForceSelEntity(true);
    set.setFlags(false, false);
    EXPECT_EQ(set.extraFlags(), 0x80000000u);
    set.setForceSelEntity(false);
    set.setFlags(false, false);
    EXPECT_EQ(set.extraFlags(), 0u);
}

TEST_F(SelectSetTest, PolygonsAndFencesWithoutPointsAskNothing) {
    RxSelectSet set;
    // A set is selected first so that the calls without points have something to drop; on an empty
    // object the isInited() check would prove nothing.
    hostsim::script(Answer::selection({hostsim::windowed(entity())}));
    ASSERT_EQ(set.allSelect(), RxSelectSet::kSelected);
    const OdGePoint3dArray none;
    EXPECT_EQ(set.fenceSelect(none), RxSelectSet::kCanceled);
    EXPECT_FALSE(set.isInited());  // the set held before is gone
    EXPECT_EQ(set.polygonSelect(none), RxSelectSet::kCanceled);
    EXPECT_EQ(set.crossPolygonSelect(none), RxSelectSet::kCanceled);
    // The one logged call is the selection at the start: three calls without points returned
    // kCanceled and none of them reached the host.
    EXPECT_EQ(hostsim::selectionLog().count("moedSSGet"), 1u);
    EXPECT_TRUE(hostsim::liveSelectionSets().empty());

    OdGePoint3dArray points;
    points.push_back(OdGePoint3d(0, 0, 0));
    points.push_back(OdGePoint3d(4, 0, 0));
    points.push_back(OdGePoint3d(4, 3, 0));
    hostsim::script(Answer::selection({hostsim::windowed(entity(), 6)}));
    EXPECT_EQ(set.crossPolygonSelect(points), RxSelectSet::kSelected);
    // The points appear in the log in the order they were given, as a polygon depends on their
    // order.
    EXPECT_NE(lastArgs("moedSSGet").find(L"mode=\"_CP\" points=(0,0,0)(4,0,0)(4,3,0)"),
              std::wstring::npos)
        << hostsim::utf8(lastArgs("moedSSGet"));
}

TEST_F(SelectSetTest, FixedModesPassTheirPoints) {
    RxSelectSet set;
    const Name member = entity();
    struct Case {
        const wchar_t* expected;
        RxSelectSet::SelSetStatus (*select)(RxSelectSet&);
    };
    // Box, window and crossing pass both corners. The filter, last and previous modes go straight
    // from the mode to the filter, which shows that no point is passed, and a point selection uses
    // the bare "_" with one point.
    const Case cases[] = {
        {L"mode=\"_B\" p1=(1,2,0) p2=(5,6,0)",
         [](RxSelectSet& s) {
             return s.boxSelect({1, 2, 0}, {5, 6, 0});
         }},
        {L"mode=\"_W\" p1=(1,2,0) p2=(5,6,0)",
         [](RxSelectSet& s) {
             return s.windowSelect({1, 2, 0}, {5, 6, 0});
         }},
        {L"mode=\"_C\" p1=(1,2,0) p2=(5,6,0)",
         [](RxSelectSet& s) {
             return s.crossSelect({1, 2, 0}, {5, 6, 0});
         }},
        {L"mode=\"_X\" filter", [](RxSelectSet& s) { return s.filterOnlySelect(); }},
        {L"mode=\"_L\" filter", [](RxSelectSet& s) { return s.lastSelect(); }},
        {L"mode=\"_P\" filter", [](RxSelectSet& s) { return s.previousSelect(); }},
        {L"mode=\"_\" p1=(3,3,0)",
         [](RxSelectSet& s) {
             return s.pointSelect({3, 3, 0});
         }},
    };
    for (const Case& c : cases) {
        // One object serves all the cases, so every pass also replaces the set of the pass before;
        // the count after the loop would be seven if the old ones were kept.
        hostsim::script(Answer::selection({hostsim::windowed(member)}));
        EXPECT_EQ(c.select(set), RxSelectSet::kSelected);
        EXPECT_EQ(lastArgs("moedSSGet").rfind(c.expected, 0), 0u)
            << hostsim::utf8(lastArgs("moedSSGet"));
    }
    EXPECT_EQ(hostsim::liveSelectionSets().size(), 1u);  // each selection freed the one before
}

TEST_F(SelectSetTest, ImpliedSelectionIgnoresGlobalAndTakesPickfirst) {
    const Name member = entity();
    // No answer is scripted: the member can only come from the pickfirst set, and it is compared
    // by id below.
    hostsim::setPickfirst({hostsim::windowed(member)});
    RxSelectSet set;
    set.setSubentity(true);
    EXPECT_EQ(set.impliedSelect(), RxSelectSet::kSelected);
    // The mode has no underscore, but ":U" shows that the object's own options do reach an implied
    // selection here.
    EXPECT_EQ(lastArgs("moedSSGet").rfind(L"mode=\"I:U\"", 0), 0u);
    OdDbObjectId id;
    ASSERT_TRUE(set.objectIdAt(0, id));
    EXPECT_EQ(id, idOf(member));
}

TEST_F(SelectSetTest, CallbacksAreInstalledForTheSelectionAndRestored) {
    // A static member function of a local struct cannot use the test's local variables, so the
    // name is static and is assigned anew when the test runs.
    static Name added;
    added = entity();
    struct Keyword {
        // Answers a keyword with one entity, as an RTENAME buffer that goes to the caller. If
        // another callback is installed at that moment, half the name is zeroed, and the member
        // check after the selection fails.
        static resbuf* add(const wchar_t*) {
            // Installed while the selection runs.
            MoEdSSInputCallback current = nullptr;
            moedSSGetKwordCallbackPtr(&current);
            resbuf* rb = odutNewRb(RTENAME);
            rb->resval.rlname[0] = current == &Keyword::add ? added[0] : 0;
            rb->resval.rlname[1] = added[1];
            return rb;
        }
    };
    // Both pointers get a known value first, since restoring can only be seen when there was
    // something to restore.
    moedSSSetKwordCallbackPtr(earlierCallback);
    moedSSSetOtherCallbackPtr(earlierCallback);
    // A cancelled selection leaves by another way than a successful one, and the earlier callbacks
    // must come back on both.
    for (bool fails : {false, true}) {
        RxSelectSet set;
        set.setKeywordCallback(L"Box _Box", &Keyword::add);
        if (fails) {
            hostsim::script(Answer::cancel());
            EXPECT_EQ(set.userSelect(), RxSelectSet::kCanceled);
        } else {
            // The typed keyword calls the callback, whose entity joins the selection, and Enter
            // then ends it.
            hostsim::script({Answer::typed(L"Box"), Answer::enter()});
            EXPECT_EQ(set.userSelect(), RxSelectSet::kSelected);
            EXPECT_TRUE(set.member(idOf(added)));
            EXPECT_NE(lastArgs("CWySSGet::ssget").find(L"keywords=\"Box _Box\""),
                      std::wstring::npos);
        }
        MoEdSSInputCallback keyword = nullptr;
        // The set is given only a keyword callback, yet the other pointer is checked too: it must
        // not be lost just because the set has none of its own.
        MoEdSSInputCallback other = nullptr;
        moedSSGetKwordCallbackPtr(&keyword);
        moedSSGetOtherCallbackPtr(&other);
        EXPECT_EQ(keyword, &earlierCallback) << "fails " << fails;
        EXPECT_EQ(other, &earlierCallback) << "fails " << fails;
    }
    moedSSSetKwordCallbackPtr(nullptr);
    moedSSSetOtherCallbackPtr(nullptr);
}

TEST_F(SelectSetTest, InteractiveSelectionsPassHostFlagsAndPrompts) {
    const Name member = entity();
    RxSelectSet set;
    // All four options are on, but the flags logged for a call without arguments are 0x10000000 +
    // 0x08000000 + 0x02000000 = 0x1A000000. The top bit, which stands for the forced entity
    // selection, is not among them.
    set.setSimple(true);
    set.setNoPromptInReactor(true);
    set.setPalse(true);
    set.setForceSelEntity(true);
    hostsim::script(Answer::selection({hostsim::windowed(member)}));
    EXPECT_EQ(set.userSelect(), RxSelectSet::kSelected);
    // The object's extra flags are not passed here.
    EXPECT_NE(lastArgs("CWySSGet::ssget").find(L"flags=0x1A000000"), std::wstring::npos)
        << hostsim::utf8(lastArgs("CWySSGet::ssget"));

    hostsim::script(Answer::selection({hostsim::windowed(member)}));
    // Called with prompt arguments, the same object passes the forced-entity bit and none of the
    // three bits seen before. The default prompts used here have no leading line break.
    EXPECT_EQ(set.userSelect(nullptr, L""), RxSelectSet::kSelected);
    const std::wstring args = lastArgs("CWySSGet::ssget");
    EXPECT_EQ(args.rfind(L"mode=\"_:$\" prompts=\"选择对象: \"/\"删除对象: \"", 0), 0u)
        << hostsim::utf8(args);
    EXPECT_NE(args.find(L"flags=0x80000000"), std::wstring::npos) << hostsim::utf8(args);

    // With a keyword callback the prompts go straight to the host with the keywords.
    set.setKeywordCallback(L"Box", noInput);
    hostsim::script(Answer::selection({hostsim::windowed(member)}));
    // The call is now logged under moedSSGet, so a test that looked under CWySSGet::ssget would
    // still find the previous selection.
    EXPECT_EQ(set.userSelect(L"Add: ", L"Remove: "), RxSelectSet::kSelected);
    EXPECT_EQ(lastArgs("moedSSGet")
                  .rfind(L"mode=\"_:$:K\" prompts=\"Add: \"/\"Remove: \" keywords=\"Box\"", 0),
              0u)
        << hostsim::utf8(lastArgs("moedSSGet"));
}

TEST_F(SelectSetTest, LastPointIsThePickNotTheWindow) {
    const Name member = entity();
    // The start value differs from the points used below, so a recorded point and an untouched
    // variable can be told apart.
    hostsim::setVariable(L"LASTPOINT", 9.0, 9.0, 0.0);
    RxSelectSet set;
    set.setRecordLastpoint(true);
    hostsim::script(Answer::selection({hostsim::picked(member, {1, 2, 0})}));
    ASSERT_EQ(set.userSelect(), RxSelectSet::kSelected);
    resbuf value{};
    ASSERT_TRUE(hostsim::variable(L"LASTPOINT", value));
    EXPECT_EQ(value.resval.rpoint[0], 1.0);
    EXPECT_EQ(value.resval.rpoint[1], 2.0);

    // A window's first corner is reported as a point, then taken back by the corner input.
    hostsim::setVariable(L"LASTPOINT", 9.0, 9.0, 0.0);
    hostsim::script(
        Answer::selection({hostsim::windowed(member)}).withWindow({0, 0, 0}, {5, 5, 0}));
    // The variable was set back to 9 before this selection and must stay there: recording the
    // window's first corner would have left 0.
    ASSERT_EQ(set.userSelect(), RxSelectSet::kSelected);
    ASSERT_TRUE(hostsim::variable(L"LASTPOINT", value));
    EXPECT_EQ(value.resval.rpoint[0], 9.0);
    // The point has to be gone from the object's own list too, or a later selection could still
    // find it there.
    EXPECT_TRUE(set.recordedPoints().isEmpty());

    // Without the switch nothing is recorded.
    set.setRecordLastpoint(false);
    hostsim::script(Answer::selection({hostsim::picked(member, {4, 4, 0})}));
    // LASTPOINT still holds the 9 from the window step, so the pick at (4,4,0) would show at once
    // if it were recorded.
    ASSERT_EQ(set.userSelect(), RxSelectSet::kSelected);
    ASSERT_TRUE(hostsim::variable(L"LASTPOINT", value));
    EXPECT_EQ(value.resval.rpoint[0], 9.0);
}

TEST_F(SelectSetTest, ScreenSelectionCrossesTheWholeScreen) {
    const Name member = entity();
    RxSelectSet set;
    hostsim::script(Answer::selection({hostsim::windowed(member, 3)}));
    EXPECT_EQ(set.screenSelect(), RxSelectSet::kSelected);
    // SCREENSIZE 1200 x 800 around VIEWCTR (210, 148.5) with VIEWSIZE 297.
    std::wstring args = lastArgs("CWySSGet::ssget");
    // The view is 297 high, so 1200 / 800 * 297 = 445.5 wide. Half of that around 210 gives x from
    // 210 - 222.75 = -12.75 to 432.75, and y runs from 148.5 - 148.5 = 0 to 297.
    EXPECT_EQ(args.rfind(L"mode=\"_C\" p1=(-12.75,0,0) p2=(432.75,297,0)", 0), 0u)
        << hostsim::utf8(args);
    EXPECT_NE(args.find(L"flags=0x09008400"), std::wstring::npos);
    EXPECT_EQ(set.length(), 1);

    hostsim::script(Answer::selection({hostsim::windowed(member, 3)}));
    // The third argument adds one bit to the flags: 0x09008400 + 0x40000000 = 0x49008400.
    set.screenSelect(nullptr, false, true);
    EXPECT_NE(lastArgs("CWySSGet::ssget").find(L"flags=0x49008400"), std::wstring::npos);

    hostsim::script(Answer::selection({hostsim::windowed(member, 3)}));
    // A nested selection adds ":N" to the mode and two bits to the flags: 0x09008400 + 0x40000000
    // + 0x80000000 = 0xC9008400. Nested mode is switched on at the host's shared selection object,
    // so it must be off again afterwards.
    EXPECT_EQ(set.screenSelect(nullptr, true), RxSelectSet::kSelected);
    args = lastArgs("CWySSGet::ssget");
    EXPECT_EQ(args.rfind(L"mode=\"_C:N\"", 0), 0u);
    EXPECT_NE(args.find(L"flags=0xC9008400 nested"), std::wstring::npos) << hostsim::utf8(args);
    EXPECT_FALSE(gSSGet()->isNestedMode());  // restored
    OdDbObjectId id;
    EXPECT_FALSE(set.objectIdAt(0, id));  // the mirror stays empty
    // The length comes from the host's set and is 1 although the mirror is empty, so it must not
    // be used as the bound for objectIdAt after a nested selection.
    EXPECT_EQ(set.length(), 1);
}

TEST_F(SelectSetTest, ScreenSelectionFollowsTheViewportsGraphicsView) {
    // Viewport 2 shows the world at 4 pixels a unit, shifted by (100, 40), on pixels
    // (100, 40) to (500, 340).
    hostsim::setVariable(L"CVPORT", short{2});
    // The matrix scales first and then shifts, taking a world point to its pixel. The corners must
    // be taken back through it: (100 - 100) / 4 = 0 and (40 - 40) / 4 = 0, then (500 - 100) / 4 =
    // 100 and (340 - 40) / 4 = 75. The first argument matches CVPORT, which selects this view.
    hostsim::setGsView(
        2, {{100, 40}, {500, 340}},
        OdGeMatrix3d::translation(OdGeVector3d(100, 40, 0)) * OdGeMatrix3d::scaling(4));
    RxSelectSet set;
    hostsim::script(Answer::selection({hostsim::windowed(entity(), 3)}));
    EXPECT_EQ(set.screenSelect(), RxSelectSet::kSelected);
    const std::wstring args = lastArgs("CWySSGet::ssget");
    EXPECT_EQ(args.rfind(L"mode=\"_C\" p1=(0,0,0) p2=(100,75,0)", 0), 0u) << hostsim::utf8(args);
}

TEST_F(SelectSetTest, SubPathsOfAMemberAtItsMarker) {
    const Name member = entity();
    const OdDbObjectId id = idOf(member);
    // The path of a subentity that is not nested holds just the entity's own id.
    OdDbObjectIdArray own;
    own.push_back(id);
    OdDbFullSubentPathArray scripted;
    scripted.push_back(OdDbFullSubentPath(own, OdDbSubentId(OdDb::kEdgeSubentType, 2)));
    scripted.push_back(OdDbFullSubentPath(own, OdDbSubentId(OdDb::kEdgeSubentType, 3)));
    // A marker beyond 16 bits is asked for as it is.
    sdksim::setSubentPaths(id, OdDb::kEdgeSubentType, 0x12345, scripted);
    // An empty list is scripted on purpose: a marker that is known but has no paths gives RTNONE,
    // while marker 7, for which nothing is set up, gives RTERROR.
    sdksim::setSubentPaths(id, OdDb::kEdgeSubentType, 6, {});
    RxSelectSet set;
    // The order fixes the indexes used below: 0 has two paths, 1 has an empty list, 2 has an
    // unknown marker, 3 was windowed and has no pick point, and 4 is past the end.
    set.attach(hostsim::makeSelectionSet({hostsim::picked(member, {1, 2, 0}, 0x12345),
                                          hostsim::picked(member, {1, 2, 0}, 6),
                                          hostsim::picked(member, {1, 2, 0}, 7),
                                          hostsim::windowed(member)})
                   .data());
    OdDbFullSubentPathArray paths;
    EXPECT_EQ(set.getEntitySubPaths(0, OdDb::kEdgeSubentType, paths), RTNORM);
    EXPECT_EQ(paths, scripted);
    // The log shows the marker in decimal: 0x12345 is 74565. Cut to 16 bits it would have been
    // 0x2345, or 9029.
    EXPECT_EQ(sdksim::subentityLog().argsOf("getSubentPathsAtGsMarker").back(),
              L"type 2 marker 74565 at (1,2,0)");
    EXPECT_EQ(set.getEntitySubPaths(1, OdDb::kEdgeSubentType, paths), RTNONE);
    EXPECT_EQ(set.getEntitySubPaths(2, OdDb::kEdgeSubentType, paths), RTERROR);  // none there
    EXPECT_EQ(set.getEntitySubPaths(3, OdDb::kEdgeSubentType, paths), RTERROR);  // no pick point
    EXPECT_EQ(set.getEntitySubPaths(4, OdDb::kEdgeSubentType, paths), RTERROR);
    // The two paths of the first call are still there, so the calls that found nothing left the
    // array alone. Callers must go by the return code and not by the array's size.
    EXPECT_EQ(paths.size(), 2u);
    // The same member worked above, so the RTERROR here comes from the failing entity call alone.
    sdksim::failSubentPaths(id, eNotApplicable);
    EXPECT_EQ(set.getEntitySubPaths(0, OdDb::kEdgeSubentType, paths), RTERROR);
}

TEST_F(SelectSetTest, PickPointsDirectionsAndMarkers) {
    hostsim::SelectedObject pick = hostsim::picked(entity(), {1, 2, 3}, 0xFFFF);
    // Not the z axis, because that is what a member without a pick gets, and the two could not be
    // told apart.
    pick.pickDirection = {0, 1, 0};
    RxSelectSet set;
    set.attach(hostsim::makeSelectionSet({pick, hostsim::windowed(entity())}).data());

    OdGePoint3d point;
    OdGeVector3d direction;
    EXPECT_TRUE(set.pickPointAt(0, point));
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_EQ(set.pickDirAt(0, direction), RTNORM);
    EXPECT_THAT(direction, IsNearVector(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(set.pickPointAndDirAt(0, point, direction));
    int marker = 0;
    EXPECT_TRUE(set.gsMarkAt(0, marker));
    EXPECT_EQ(marker, -1);  // 16 bits, signed
    EXPECT_TRUE(set.gsMarkAtEx(0, marker));
    // The extended query returns the marker uncut, 65535, where the plain one reads the same 16
    // bits as -1.
    EXPECT_EQ(marker, 0xFFFF);
    int mode = 0;
    EXPECT_EQ(set.getSelEntMode(0, mode), RTNORM);
    EXPECT_EQ(mode, 1);
    OdGePoint3dArray points;
    OdGeVector3dArray directions;
    EXPECT_EQ(set.pickPointArrayAt(0, points, directions), RTNORM);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(1, 2, 3)));

    // The windowed member has no pick point.
    EXPECT_FALSE(set.pickPointAt(1, point));
    // The odd start value shows that the call writes to the direction even though it returns
    // RTNONE: the caller gets the z axis and not its old vector.
    direction = OdGeVector3d(5, 5, 5);
    EXPECT_EQ(set.pickDirAt(1, direction), RTNONE);
    EXPECT_THAT(direction, IsNearVector(OdGeVector3d(0, 0, 1)));
    EXPECT_FALSE(set.pickPointAndDirAt(1, point, direction));
    // The set has two members, so index 2 is the first one past the end. That is RTERROR, while a
    // member that exists but has no direction gives RTNONE.
    EXPECT_EQ(set.pickDirAt(2, direction), RTERROR);
    EXPECT_FALSE(set.gsMarkAt(-1, marker));
    EXPECT_EQ(set.getSelEntMode(2, mode), RTERROR);
}

TEST_F(SelectSetTest, NestedMembersGiveTheirPathAndTransform) {
    const Name inner = entity();
    const Name reference = entity();
    const Name outer = entity();
    hostsim::SelectedObject nested = hostsim::picked(outer, {1, 1, 0});
    // The path is listed from the inside out and leaves out the picked outermost entity; the set
    // adds that as the last entry, which makes three.
    nested.nestedPath = {inner, reference};
    // Scale 2 about the origin, then move by (5, 0, 0).
    nested.transform = hostsim::identityMatrix();
    // The scale stands on the diagonal and the move in the fourth column, so a point is scaled
    // before it is moved.
    nested.transform[0][0] = nested.transform[1][1] = nested.transform[2][2] = 2.0;
    nested.transform[0][3] = 5.0;
    const hostsim::SelectedObject plain = hostsim::windowed(outer);
    RxSelectSet set;
    // The same nested member twice in a row and the same plain member twice yield one record.
    set.attach(hostsim::makeSelectionSet({nested, nested, plain, plain}).data());

    OdDbObjectId id;
    OdGeMatrix3d transform;
    OdDbObjectIdArray path;
    ASSERT_TRUE(set.getSubEntityAt(0, id, transform, path));
    EXPECT_EQ(id, idOf(inner));
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[2], idOf(outer));
    // (1,1,0) is scaled to (2,2,0) and then moved by 5 to (7,2,0); moving first would have given
    // (12,2,0).
    EXPECT_THAT(OdGePoint3d(1, 1, 0).transformBy(transform), IsNearPoint(OdGePoint3d(7, 2, 0)));
    path.clear();
    // Index 2 is the first plain member: it exists, but it has no nested path to report, so the
    // query fails.
    EXPECT_FALSE(set.getSubEntityAt(2, id, transform, path));

    OdArray<RxSelectObjInfo> infos;
    set.AsInfoArray(infos);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].path.size(), 3u);
    EXPECT_THAT(OdGePoint3d(0, 0, 0).transformBy(infos[0].transform),
                IsNearPoint(OdGePoint3d(5, 0, 0)));
    // A plain member still gets a record, with itself as the only path entry and the identity as
    // its transform, so callers can treat both kinds alike.
    ASSERT_EQ(infos[1].path.size(), 1u);
    EXPECT_EQ(infos[1].path[0], idOf(outer));
    EXPECT_TRUE(infos[1].transform.isEqualTo(OdGeMatrix3d::kIdentity));

    // Both records match because both paths end in the outer entity. The reference in the middle
    // of the nested path matches nothing, and the array is emptied for that result.
    set.GetBlockRefInfo(idOf(outer), infos);
    EXPECT_EQ(infos.size(), 2u);
    set.GetBlockRefInfo(idOf(reference), infos);
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(SelectSetTest, AddAndRemoveLeaveTheMirrorUntilTheNextRefresh) {
    const OdDbObjectId first = append();
    const OdDbObjectId second = append();
    RxSelectSet set;
    EXPECT_FALSE(set.add(first));  // no set held
    ASSERT_EQ(set.createEmptySet(), RxSelectSet::kSelected);
    EXPECT_TRUE(set.add(first));
    EXPECT_TRUE(set.add(second));
    // Length and member() ask the host's set and see the change at once, while objectIdAt() reads
    // the mirror and finds nothing yet.
    EXPECT_EQ(set.length(), 2);
    OdDbObjectId id;
    EXPECT_FALSE(set.objectIdAt(0, id));
    EXPECT_TRUE(set.member(second));
    EXPECT_TRUE(set.remove(second));
    EXPECT_FALSE(set.member(second));
    EXPECT_FALSE(set.remove(second));

    ads_name name;
    // Detaching gives up the set without freeing it, and attaching the same name fills the mirror
    // anew. Only then can the remaining member be read by index.
    set.detach(name);
    EXPECT_FALSE(set.isInited());
    set.attach(name);
    ASSERT_TRUE(set.objectIdAt(0, id));
    EXPECT_EQ(id, first);
    OdDbEntity* entity = nullptr;
    ASSERT_EQ(set.getEntityAt(0, entity, OdDb::kForRead), eOk);
    // The entity was handed out open for reading, so the caller has to close it. The call after
    // this one fails and leaves nothing to close.
    entity->close();
    EXPECT_NE(set.getEntityAt(1, entity, OdDb::kForRead), eOk);
}

TEST_F(SelectSetTest, HilightReachesTheMembersOfTheMirror) {
    const OdDbObjectId first = append();
    const OdDbObjectId second = append();
    RxSelectSet set;
    set.attach(hostsim::makeSelectionSet(
                   {hostsim::windowed(named(first)), hostsim::windowed(named(second))})
                   .data());
    // Opens the entity on each call, so it reports the state stored in the object and not what the
    // set believes.
    auto highlighted = [](const OdDbObjectId& id) {
        bool on = false;
        withOpen<OdDbEntity>(id, OdDb::kForRead, [&](OdDbEntity* e) { on = e->isHighlighted(); });
        return on;
    };
    // With an index only that member changes; the calls without one go through the whole mirror.
    set.hilight(true, 1);
    EXPECT_FALSE(highlighted(first));
    EXPECT_TRUE(highlighted(second));
    set.hilight(true);
    EXPECT_TRUE(highlighted(first));
    set.hilight(false, 5);  // past the mirror: nothing
    EXPECT_TRUE(highlighted(first));
    set.hilight(false);
    EXPECT_FALSE(highlighted(first));
    EXPECT_FALSE(highlighted(second));
}

TEST_F(SelectSetTest, TransformByRefusesNonUniformMatrices) {
    const OdDbObjectId line = append(new OdDbLine({1, 0, 0}, {2, 0, 0}));
    RxSelectSet set;
    set.attach(hostsim::makeSelectionSet({hostsim::windowed(named(line))}).data());
    // Reads the start point from the database each time, so a refused matrix shows as an unchanged
    // point.
    auto start = [&] {
        OdGePoint3d p;
        withOpen<OdDbLine>(line, OdDb::kForRead, [&](OdDbLine* l) { p = l->startPoint(); });
        return p;
    };
    // Applied, this would have moved the start to (2,0,0).
    set.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)));
    EXPECT_THAT(start(), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // A factor of zero is the same on all axes but would collapse the line into the origin, so
    // being uniform is not enough to be accepted.
    set.transformBy(OdGeMatrix3d::scaling(0.0));
    EXPECT_THAT(start(), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // The right-hand factor works first: (1,0,0) is moved to (1,1,0) and then scaled to (3,3,0).
    // The other order would give (3,1,0).
    set.transformBy(OdGeMatrix3d::scaling(3.0) * OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0)));
    EXPECT_THAT(start(), IsNearPoint(OdGePoint3d(3, 3, 0)));
}

TEST_F(SelectSetTest, DestructionFreesTheSetAndDetachHandsItOut) {
    ads_name handed{};
    {
        RxSelectSet kept;
        RxSelectSet freed;
        // The answers are used in order, the first by kept and the second by freed.
        hostsim::script({Answer::selection({hostsim::windowed(entity())}),
                         Answer::selection({hostsim::windowed(entity())})});
        kept.allSelect();
        freed.allSelect();
        // From here on the name belongs to the test: the destructor at the end of the block has
        // nothing left to free for this object, and the test frees the set itself at the end.
        kept.detach(handed);
    }
    const auto live = hostsim::liveSelectionSets();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0][0], handed[0]);
    moedSSFree(handed);
}

TEST_F(SelectSetTest, SetPreviousFromIdsOrASet) {
    const OdDbObjectId first = append();
    const OdDbObjectId second = append();
    OdDbObjectIdArray ids;
    ids.push_back(first);
    ids.push_back(second);
    // The ids have to be put into a selection set for the host; none is alive afterwards, so the
    // function frees its temporary one itself.
    EXPECT_EQ(wyutads::moedSSSetPrevious(ids), RTNORM);
    ASSERT_EQ(hostsim::previousSelection().size(), 2u);
    EXPECT_EQ(hostsim::previousSelection()[1].name, named(second));
    EXPECT_TRUE(hostsim::liveSelectionSets().empty());

    const Name set = hostsim::makeSelectionSet({hostsim::windowed(named(first))});
    // Given a set, the function only reads it: the caller still owns the name and frees it below.
    EXPECT_EQ(wyutads::moedSSSetPrevious(set.data()), RTNORM);
    EXPECT_EQ(hostsim::previousSelection().size(), 1u);
    moedSSFree(set.data());
}

TEST_F(SelectSetTest, ClipEntitiesOfViewportsSortFirstOrLastInPaperSpace) {
    // The clip entity is created first because the viewport needs its id. It thereby comes before
    // the viewport in the database, while the array below lists it after.
    const OdDbObjectId clip = append(nullptr, db()->getPaperSpaceId());
    auto* viewport = new OdDbViewport();
    viewport->setNonRectClipEntityId(clip);
    viewport->setNonRectClipOn(true);
    const OdDbObjectId viewportId = append(viewport, db()->getPaperSpaceId());
    const OdDbObjectId other = append(nullptr, db()->getPaperSpaceId());
    // Kept constant so that each sort can start from the same order: viewport, clip, other.
    const OdDbObjectIdArray given = [&] {
        OdDbObjectIdArray ids;
        ids.push_back(viewportId);
        ids.push_back(clip);
        ids.push_back(other);
        return ids;
    }();

    OdDbObjectIdArray ids = given;
    RxSelectSet::sortAssocObjs(ids, true);
    EXPECT_EQ(ids, given);  // model space: unchanged

    // Leaves model space, since the sort does nothing there; the same call now moves the clip
    // entity ahead of its viewport.
    db()->setTILEMODE(false);
    RxSelectSet::sortAssocObjs(ids, true);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], clip);
    EXPECT_EQ(ids[1], viewportId);
    // Starts from the given order again, because the array was already sorted the other way.
    ids = given;
    RxSelectSet::sortAssocObjs(ids, false);
    EXPECT_EQ(ids[2], clip);

    // The viewport joins a set that holds its clip entity.
    RxSelectSet set;
    // Only the clip entity is in the set. Its viewport has to be found through the link between
    // them, and the unrelated paper-space entity must stay out.
    set.attach(hostsim::makeSelectionSet({hostsim::windowed(named(clip))}).data());
    set.addAssocViewportToSSget();
    EXPECT_TRUE(set.member(viewportId));
    EXPECT_FALSE(set.member(other));
}

TEST_F(SelectSetTest, DeepCloneCopiesWholeGroupsTransformsAndJoinsTheWorkingSet) {
    const OdDbObjectId a = append(new OdDbLine({0, 0, 0}, {1, 0, 0}));
    const OdDbObjectId b = append(new OdDbLine({0, 1, 0}, {1, 1, 0}));
    const OdDbObjectId c = append(new OdDbLine({0, 2, 0}, {1, 2, 0}));
    const OdDbObjectId d = append(new OdDbLine({0, 3, 0}, {1, 3, 0}));
    OdArray<OdDbObjectId> whole;
    whole.push_back(a);
    whole.push_back(b);
    OdArray<OdDbObjectId> partial;
    partial.push_back(c);
    partial.push_back(d);
    ASSERT_EQ(wyutads::createGroups(L"Whole", whole, db()), 5100);
    ASSERT_EQ(wyutads::createGroups(L"Partial", partial, db()), 5100);
    hostsim::CommandContextState& context =
        hostsim::commandContext(moDocManagerPtr()->curDocument());
    // Makes the host report an open reference edit, in which new entities have to join the working
    // set; the loop at the end checks that the clones did.
    context.refEditActive = true;

    RxSelectSet set;
    OdDbObjectIdArray newIds;
    EXPECT_FALSE(set.deepClone(db()->getModelSpaceId(), newIds));  // no set held
    // Both members of the first group are selected but only c of the second, so d is what keeps
    // that group from being cloned whole.
    set.attach(hostsim::makeSelectionSet({hostsim::windowed(named(a)), hostsim::windowed(named(b)),
                                          hostsim::windowed(named(c))})
                   .data());
    EXPECT_FALSE(set.deepClone(OdDbObjectId(), newIds));

    // A pair already in the mapping that this clone did not make stays out of newIds.
    OdDbIdMapping mapping;
    // The pair maps d to itself and is marked as not cloned, which is how the clone result can be
    // told from what the caller already had.
    mapping.assign(OdDbIdPair(d, d, false, false));
    ASSERT_TRUE(set.deepClone(db()->getModelSpaceId(), newIds, mapping,
                              OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))));
    ASSERT_EQ(newIds.size(), 3u);
    EXPECT_FALSE(contains(newIds, d));
    // The pair starts with the source id as its key; compute() looks it up in the mapping and
    // fills in the clone's id.
    OdDbIdPair pair(a);
    ASSERT_TRUE(mapping.compute(pair));
    // The start point (0,0,0) of a is moved by (10,0,0), so the transformation was applied to the
    // copy.
    withOpen<OdDbLine>(pair.value(), OdDb::kForRead, [](OdDbLine* l) {
        EXPECT_THAT(l->startPoint(), IsNearPoint(OdGePoint3d(10, 0, 0)));
    });

    // The clones of a and b form a new group; c's group was not cloned whole.
    OdArray<OdDbObjectId> groups;
    wyutads::getEntityGroup(pair.value(), groups, db(), false);
    EXPECT_EQ(groups.size(), 1u);
    OdDbIdPair ofC(c);
    mapping.compute(ofC);
    // Emptied before the next query so that the group found for a's clone cannot pass for one of
    // c's.
    groups.clear();
    wyutads::getEntityGroup(ofC.value(), groups, db(), false);
    EXPECT_TRUE(groups.isEmpty());
    for (const OdDbObjectId& id : newIds) {
        EXPECT_NE(std::find(context.workSet.begin(), context.workSet.end(), id),
                  context.workSet.end());
    }
}

}  // namespace
