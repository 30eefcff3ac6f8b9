// CwyMoxEDSelSetOpt and the moxed functions: mode strings, status mapping, set changes and
// the ERRNO values returned after -5001.
#include <string>

#include <plinthos/select_set_opt.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include <hostsim/answer.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/selection_sets.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_line.h>
#include <sdk/db_viewport.h>

namespace {

using hostsim::Answer;
using hostsim::Name;

// Runs each test the same way: script the host's next answer, call one selection function, then
// compare its return value and what the host logged for the call. The helpers turn database ids
// into the host's entity names and fetch the last logged argument string.
class SelSetOptTest : public HostTest {
  protected:
    static Name named(const OdDbObjectId& id) {
        const EntityName n = nameOf(id);
        return {n.name[0], n.name[1]};
    }
    Name entity() { return named(append()); }
    // Gives an empty string when no selection was logged, so a prefix check against it fails
    // instead of reading past an empty list.
    static std::wstring lastSelection() {
        const auto args = hostsim::selectionLog().argsOf("moedSSGet");
        return args.empty() ? L"" : args.back();
    }
};

// Offers no input. The tests need it as a callback whose address can be recognised, or whose
// presence adds a letter to the mode string.
resbuf* noInput(const wchar_t*) {
    return nullptr;
}

// Each case configures a new object, because options left from an earlier case would add their
// letters to the next string.
TEST_F(SelSetOptTest, ModeStrings) {
    struct Case {
        const char* what;
        void (*setUp)(CwyMoxEDSelSetOpt&);
        bool prompts;
        const wchar_t* mode;
    };
    // The underscore is there even with no option set. The first single case reads as "_", "+L",
    // "+.:S" and ":$"; with the second switch and the prompts both off, "+L" and ":$" drop out and
    // "_+.:S" is left.
    const Case cases[] = {
        {"nothing", [](CwyMoxEDSelSetOpt&) {}, false, L"_"},
        {"single", [](CwyMoxEDSelSetOpt& s) { s.moxedSetSingleOnly(true); }, true, L"_+L+.:S:$"},
        {"single, second off", [](CwyMoxEDSelSetOpt& s) { s.moxedSetSingleOnly(true, false); },
         false, L"_+.:S"},
        {"every option",
         [](CwyMoxEDSelSetOpt& s) {
             s.moxedSetAllowDuplicate(true);
             s.moxedSetAllAtPickBox(true);
             s.moxedSetFilterLockedLayer(true);
             s.moxedSetRejectNonCurrentSpace(true);
             s.moxedSetRejectPaperSpaceViewport(true);
             s.moxedSetKeywordCallback(L"A", noInput);
             s.moxedSetOtherCallback(noInput);
         },
         false, L"_:D:E:L:C:P:K:?"},
    };
    for (const Case& c : cases) {
        CwyMoxEDSelSetOpt set;
        c.setUp(set);
        // The string is built here from the options set so far, so this call has to come after the
        // setters and before modeString().
        set.setFlags(c.prompts);
        EXPECT_STREQ(set.modeString(), c.mode) << c.what;
    }
}

TEST_F(SelSetOptTest, PointAndImpliedSelections) {
    const Name member = entity();
    CwyMoxEDSelSetOpt set;
    hostsim::script(Answer::selection({hostsim::windowed(member)}));
    EXPECT_EQ(set.moxedPointSelect({2, 3, 0}), CwyMoxEDSelSetOpt::kSelected);
    // rfind with start 0 returns 0 just when the text begins with the pattern, so the arguments
    // logged after the point may be anything.
    EXPECT_EQ(lastSelection().rfind(L"mode=\"_\" p1=(2,3,0)", 0), 0u)
        << hostsim::utf8(lastSelection());

    // The option is set to show that it does not reach an implied selection: the expected prefix
    // includes the closing quote right after "_I", so an added ":D" would fail the check.
    set.moxedSetAllowDuplicate(true);
    hostsim::setPickfirst({hostsim::windowed(member)});
    EXPECT_EQ(set.moxedImpliedSelect(), CwyMoxEDSelSetOpt::kSelected);
    EXPECT_EQ(lastSelection().rfind(L"mode=\"_I\"", 0), 0u) << hostsim::utf8(lastSelection());
}

// Error 52 and an empty selection both end as kNone, so ERRNO makes no difference to the status
// here. In both cases the object still holds a set name, unlike after a cancel or a reject.
TEST_F(SelSetOptTest, StatusesIgnoreErrno) {
    const Name member = entity();
    struct Case {
        Answer answer;
        CwyMoxEDSelSetOpt::SelSetStatus expected;
        bool holdsSet;
    };
    const Case cases[] = {
        {Answer::selection({hostsim::windowed(member)}), CwyMoxEDSelSetOpt::kSelected, true},
        {Answer::cancel(), CwyMoxEDSelSetOpt::kCanceled, false},
        {Answer::reject(), CwyMoxEDSelSetOpt::kRejected, false},
        {Answer::error(52), CwyMoxEDSelSetOpt::kNone, true},
        {Answer::selection({}), CwyMoxEDSelSetOpt::kNone, true},
    };
    for (const Case& c : cases) {
        CwyMoxEDSelSetOpt set;
        hostsim::script(c.answer);
        EXPECT_EQ(set.moxedAllSelect(), c.expected);
        ads_name name;
        // A first name half of zero means that no set is held, which is how the holdsSet column is
        // checked.
        set.moxedGetSSName(name);
        EXPECT_EQ(name[0] != 0, c.holdsSet);
    }
    CwyMoxEDSelSetOpt set;
    // No answer is scripted for this call: a fence without points reports kCanceled by itself.
    EXPECT_EQ(set.moxedFenceSelect(OdGePoint3dArray()), CwyMoxEDSelSetOpt::kCanceled);
}

TEST_F(SelSetOptTest, SetChangesWithAndWithoutASet) {
    const OdDbObjectId first = append();
    CwyMoxEDSelSetOpt set;
    ads_name name;
    oddbGetAdsName(name, first);
    OdDbObjectIdArray ids;
    ids.push_back(first);
    // Without a set, each change returns RTNONE, which callers can tell apart from the RTERROR of
    // a held set that could not be changed.
    EXPECT_EQ(set.moxedSSAdd(name), RTNONE);
    EXPECT_EQ(set.moxedSSAdd(first), RTNONE);
    EXPECT_EQ(set.moxedSSRemove(name), RTNONE);
    EXPECT_EQ(set.moxedSSRemove(first), RTNONE);
    // The array goes in with one id and comes back empty, so the old content is dropped even when
    // there is no set to read.
    EXPECT_EQ(set.moxedSSAsIdArray(ids), RTNONE);
    EXPECT_TRUE(ids.isEmpty());

    // Creating an empty set counts as kSelected although it has no members. From here on failures
    // are RTERROR, and reading the ids of the empty set is one of them.
    ASSERT_EQ(set.moxedCreateEmptySet(), CwyMoxEDSelSetOpt::kSelected);
    ids.push_back(first);
    EXPECT_EQ(set.moxedSSAsIdArray(ids), RTERROR);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(set.moxedSSAdd(OdDbObjectId()), RTERROR);  // no entity name: not added
    EXPECT_EQ(set.moxedSSRemove(OdDbObjectId()), RTERROR);
    EXPECT_EQ(set.moxedSSAdd(first), RTNORM);
    EXPECT_TRUE(set.moxedSSMember(first));
    EXPECT_EQ(set.moxedSSLength(), 1);
    OdDbObjectId id;
    EXPECT_FALSE(set.moxedObjectIdAt(0, id));  // the mirror waits for the next selection
    // Name and id address the same member: it was added by id, is removed by name, and the second
    // removal by id then finds nothing.
    EXPECT_EQ(set.moxedSSRemove(name), RTNORM);
    EXPECT_EQ(set.moxedSSRemove(first), RTERROR);
}

TEST_F(SelSetOptTest, MembersAndPromptsOfAnInteractiveSelection) {
    hostsim::SelectedObject pick = hostsim::picked(entity(), {1, 2, 3}, 0x8001);
    CwyMoxEDSelSetOpt set;
    MoEdSSInputCallback earlier = nullptr;
    // Installed before the selection so that the check after it can show the host's own callback
    // is still in place when the set has none to offer.
    moedSSSetKwordCallbackPtr(noInput);
    hostsim::script(Answer::selection({pick}));
    EXPECT_EQ(set.moxedUserSelect(nullptr, nullptr), CwyMoxEDSelSetOpt::kSelected);
    // Null prompts are replaced by the default texts, each with a leading line break, and the
    // prompts bring ":$" into the mode.
    EXPECT_EQ(lastSelection().rfind(L"mode=\"_:$\" prompts=\"\n选择对象: \"/\"\n删除对象: \"", 0),
              0u)
        << hostsim::utf8(lastSelection());
    moedSSGetKwordCallbackPtr(&earlier);
    EXPECT_EQ(earlier, &noInput);
    // The pointer belongs to the host and not to the set object, so the test takes out what it put
    // in.
    moedSSSetKwordCallbackPtr(nullptr);

    OdGePoint3d point;
    EXPECT_TRUE(set.moxedPickPointAt(0, point));
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(1, 2, 3)));
    int marker = 0;
    EXPECT_TRUE(set.moxedGsMarkAt(0, marker));
    // The marker is read as a signed 16-bit number: 0x8001 is 32769, and 32769 - 65536 = -32767,
    // which is -0x7FFF.
    EXPECT_EQ(marker, -0x7FFF);
    OdDbObjectIdArray ids;
    EXPECT_EQ(set.moxedSSAsIdArray(ids), RTNORM);
    EXPECT_EQ(ids.size(), 1u);

    set.moxedHilight(true);
    bool on = false;
    withOpen<OdDbEntity>(ids[0], OdDb::kForRead, [&](OdDbEntity* e) { on = e->isHighlighted(); });
    EXPECT_TRUE(on);
}

TEST_F(SelSetOptTest, TransformByLeavesViewports) {
    const OdDbObjectId line = append(new OdDbLine({1, 0, 0}, {2, 0, 0}));
    auto* viewport = new OdDbViewport();
    viewport->setCenterPoint({5, 5, 0});
    const OdDbObjectId viewportId = append(viewport);
    CwyMoxEDSelSetOpt set;
    // Line and viewport are members of the same set, so both are offered to each transformation
    // and a difference in the result comes from the kind of object.
    hostsim::script(
        Answer::selection({hostsim::windowed(named(line)), hostsim::windowed(named(viewportId))}));
    ASSERT_EQ(set.moxedAllSelect(), CwyMoxEDSelSetOpt::kSelected);

    set.moxedTransformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)));  // refused
    // The line's start moves from (1,0,0) to (1,10,0), while the viewport's centre stays at
    // (5,5,0) instead of going to (5,15,0).
    set.moxedTransformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0)));
    withOpen<OdDbLine>(line, OdDb::kForRead, [](OdDbLine* l) {
        EXPECT_THAT(l->startPoint(), IsNearPoint(OdGePoint3d(1, 10, 0)));
    });
    withOpen<OdDbViewport>(viewportId, OdDb::kForRead, [](OdDbViewport* v) {
        EXPECT_THAT(v->centerPoint(), IsNearPoint(OdGePoint3d(5, 5, 0)));
    });
}

// After an error the functions return the ERRNO value in place of the error code: a miss gives 7
// and an empty answer 52. A cancel is passed on as RTCAN.
TEST_F(SelSetOptTest, PickAndSelectionReturnErrnoAfterAnError) {
    const Name member = entity();
    struct Case {
        const char* what;
        Answer answer;
        int expected;
    };
    const Case picks[] = {
        {"picked", Answer::pick(member, {1, 1, 0}), RTNORM},
        {"missed", Answer::miss(), 7},
        {"empty answer", Answer::error(52), 52},
        {"cancelled", Answer::cancel(), RTCAN},
    };
    for (const Case& c : picks) {
        hostsim::script(c.answer);
        ads_name name{};
        double point[3] = {};
        EXPECT_EQ(moxedEntSel(L"\nPick: ", name, point), c.expected) << c.what;
        // The answer is scripted again because the call above has used it; both pick functions
        // must return the same code for it.
        hostsim::script(c.answer);
        EXPECT_EQ(moxedEntSelPlus(L"\nPick: ", L"unused", name, point), c.expected) << c.what;
    }

    const Case selections[] = {
        {"selected", Answer::selection({hostsim::windowed(member)}), RTNORM},
        {"empty answer", Answer::error(52), 52},
        {"nothing selected, no set to measure", Answer::selection({}), 7},
        {"cancelled", Answer::cancel(), RTCAN},
    };
    for (const Case& c : selections) {
        hostsim::script(c.answer);
        ads_name set{};
        EXPECT_EQ(moxedSSGet(L"_X", nullptr, nullptr, nullptr, set), c.expected) << c.what;
        // Only a call that delivered a set leaves a name to free; the name starts at zero, so the
        // failed cases skip this.
        if (set[0]) {
            moedSSFree(set);
        }
    }

    // Nothing selected while the caller's name still holds a live set: 0.
    const Name live = hostsim::makeSelectionSet({hostsim::windowed(member)});
    // The same empty answer gave 7 above, where the name was zero. The result therefore also
    // depends on what the caller's name holds on entry.
    ads_name set = {live[0], live[1]};
    hostsim::script(Answer::selection({}));
    EXPECT_EQ(moxedSSGet(L"_X", nullptr, nullptr, nullptr, set), 0);
    moedSSFree(set);

    // With ERRNO unreadable there is no value to return, and the result falls back to RTERROR.
    // This stands last because nothing in the test makes the variable readable again.
    hostsim::makeUnreadable(L"ERRNO");
    hostsim::script(Answer::selection({}));
    EXPECT_EQ(moxedSSGet(L"_X", nullptr, nullptr, nullptr, set), RTERROR);
}

TEST_F(SelSetOptTest, DeepCloneKeepsToTheFirstMembersOwner) {
    const OdDbObjectId line = append(new OdDbLine({0, 0, 0}, {1, 0, 0}));
    const OdDbObjectId inPaper = append(nullptr, db()->getPaperSpaceId());
    CwyMoxEDSelSetOpt set;
    // The order matters: the line comes first, so its owner, the model space, decides which
    // members are cloned.
    hostsim::script(
        Answer::selection({hostsim::windowed(named(line)), hostsim::windowed(named(inPaper))}));
    ASSERT_EQ(set.moxedAllSelect(), CwyMoxEDSelSetOpt::kSelected);
    OdDbObjectIdArray newIds;
    EXPECT_FALSE(set.moxedDeepClone(line, newIds));  // the owner is no block record
    // The clone is moved by (0,5,0), so the start point (0,0,0) of the source becomes (0,5,0) in
    // the copy.
    ASSERT_TRUE(set.moxedDeepClone(db()->getModelSpaceId(), newIds,
                                   OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0))));
    ASSERT_EQ(newIds.size(), 1u);  // the paper-space member has another owner
    withOpen<OdDbLine>(newIds[0], OdDb::kForRead, [](OdDbLine* l) {
        EXPECT_THAT(l->startPoint(), IsNearPoint(OdGePoint3d(0, 5, 0)));
    });
}

}  // namespace
