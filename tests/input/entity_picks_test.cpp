// Single-object picks: allowed classes, refusals and their messages, nested picks, the
// Box window of moedEntSelPlus and a member's pick point.
#include <string>
#include <vector>

#include <plinthos/entity_picks.h>

#include <geometry_matchers.h>
#include <host/selection.h>
#include <hostsim/answer.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/selection_sets.h>
#include <hostsim/transcript.h>
#include <sdk/db_circle.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_line.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using hostsim::Name;

// Supplies the picks with a line and a circle in the drawing and a list of allowed classes that
// names only the line's. An answer that picks the circle therefore tests the refusal of a class,
// and one that picks the line is accepted.
class EntityPickTest : public PromptTest {
  protected:
    void SetUp() override {
        PromptTest::SetUp();
        line = append(new OdDbLine({0, 0, 0}, {1, 0, 0}));
        circle = append(new OdDbCircle());
        // Leave the circle's class out of this list: the refusal cases below depend on it.
        lines.push_back(OdDbLine::desc());
    }

    OdDbObjectId line;
    OdDbObjectId circle;
    OdArray<OdRxClass*> lines;
};

TEST_F(EntityPickTest, PickEntitysAcceptsAllowedClassesAndEndsOnCancelMissOrEnter) {
    const wchar_t* prompts[] = {L"\nFirst: ", L"\nSecond: "};
    OdDbObjectIdArray ids;
    OdGePoint3dArray points;
    // With a count of 0 nothing is asked, so no answer is scripted, and the result is RTNORM with
    // an empty list.
    EXPECT_EQ(wyutads::pickEntitys(prompts, L"%s no", 0, lines, ids, points), RTNORM);
    EXPECT_TRUE(ids.isEmpty());

    // A circle is refused with the message (printed as text), then a line is taken.
    hostsim::script({Answer::pick(named(circle), {5, 5, 0}), Answer::pick(named(line), {1, 0, 0}),
                     Answer::pick(named(line), {0.5, 0, 0})});
    // Three answers serve two prompts, because the refused circle makes the first prompt ask
    // again. The same line may be picked twice: both picks are kept, and points runs parallel to
    // ids, so points[1] belongs to the second one.
    EXPECT_EQ(wyutads::pickEntitys(prompts, L"%s no", 2, lines, ids, points), RTNORM);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], line);
    EXPECT_THAT(points[1], IsNearPoint(OdGePoint3d(0.5, 0, 0)));
    // The message contains "%s" to show that it is printed as it stands and never used as a
    // format.
    EXPECT_EQ(prints(L"%s no"), 1);

    struct Case {
        Answer answer;
        int expected;
    };
    // The three ends are told apart by their return value: cancel gives RTCAN, a miss RTERROR and
    // ERRNO 52 RTNONE.
    const Case ends[] = {
        {Answer::cancel(), RTCAN},
        {Answer::miss(), RTERROR},
        {Answer::error(52), RTNONE},
    };
    for (const Case& c : ends) {
        hostsim::script(c.answer);
        EXPECT_EQ(wyutads::pickEntitys(prompts, L"no", 1, lines, ids, points), c.expected);
    }
    // Another ERRNO asks again with the message.
    hostsim::script({Answer::error(3), Answer::cancel()});
    // The cancel is needed to end the loop, as ERRNO 3 only leads to the message and another
    // request.
    EXPECT_EQ(wyutads::pickEntitys(prompts, L"again", 1, lines, ids, points), RTCAN);
    EXPECT_EQ(prints(L"again"), 1);
}

// A nested pick returns more than an id and a point: the transform of the containing reference and
// a chain of containers, which the caller has to release.
TEST_F(EntityPickTest, PickSubEntityHandsOutTransformAndContainers) {
    const OdDbObjectId reference = append();
    hostsim::Matrix moved = hostsim::identityMatrix();
    // Row 0, last column is the X translation, so the transform moves the origin to (4, 0, 0), as
    // checked below.
    moved[0][3] = 4.0;
    hostsim::script({Answer::nestedPick(named(circle), {1, 1, 0}, moved, {named(reference)}),
                     Answer::nestedPick(named(line), {2, 1, 0}, moved, {named(reference)})});
    OdDbObjectId id;
    OdGePoint3d point;
    OdGeMatrix3d transform;
    resbuf* containers = nullptr;
    // The circle is refused with the message and the line from the second answer is returned, both
    // within one call. The assertion stops the test before the outputs of a failed pick are read.
    ASSERT_EQ(
        wyutads::pickSubEntity(L"\nPick: ", L"not a line", lines, id, point, transform, containers),
        RTNORM);
    EXPECT_EQ(id, line);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(2, 1, 0)));
    EXPECT_THAT(OdGePoint3d(0, 0, 0).transformBy(transform), IsNearPoint(OdGePoint3d(4, 0, 0)));
    ASSERT_NE(containers, nullptr);
    EXPECT_EQ(containers->resval.rlname[0], named(reference)[0]);
    // The chain belongs to the caller once the pick has succeeded.
    odutRelRb(containers);
    EXPECT_EQ(prints(L"not a line"), 1);

    // Cleared because the chain has just been released. It also lets the last check show that a
    // miss and ERRNO 52 hand out no new chain.
    containers = nullptr;
    hostsim::script(Answer::miss());
    EXPECT_EQ(wyutads::pickSubEntity(L"", L"", lines, id, point, transform, containers), RTERROR);
    hostsim::script(Answer::error(52));
    EXPECT_EQ(wyutads::pickSubEntity(L"", L"", lines, id, point, transform, containers), RTNONE);
    EXPECT_EQ(containers, nullptr);
}

// Unlike pickEntitys, a miss or ERRNO 52 doesn't end this pick but asks again without a message.
// Cancel does end it, with RTCAN.
TEST_F(EntityPickTest, PickSubEntitysAsksAgainForAnythingButAnAllowedEntity) {
    const wchar_t* prompts[] = {L"\nPick: "};
    OdDbObjectIdArray ids;
    OdGePoint3dArray points;
    hostsim::script({Answer::miss(), Answer::error(52), Answer::pick(named(circle), {0, 0, 0}),
                     Answer::pick(named(line), {1, 0, 0})});
    // Four answers yield one id: the miss, the error and the circle are passed over, then the line
    // is taken.
    EXPECT_EQ(wyutads::pickSubEntitys(prompts, L"lines only", 1, lines, ids, points), RTNORM);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], line);
    EXPECT_EQ(prints(L"lines only"), 1);  // only the refused class is told
    hostsim::script(Answer::cancel());
    EXPECT_EQ(wyutads::pickSubEntitys(prompts, L"", 1, lines, ids, points), RTCAN);
}

// The word filter for moedEntSelPlus: nonzero accepts the word. The comparison is exact, so "next"
// would not pass.
int acceptsNext(const wchar_t* text) {
    return std::wstring(text) == L"Next";
}

TEST_F(EntityPickTest, EntSelPlusTakesAPickABoxANumberOrAFilteredWord) {
    ads_name set = {0, 0};
    hostsim::script(Answer::pick(named(line), {1, 0, 0}));
    EXPECT_EQ(moedEntSelPlus(L"\nPick: ", L"", L"", set), RTNORM);
    // rfind with position 0 tests for a prefix, so only the start of the logged call is compared.
    // An empty second argument adds nothing to the mode; ":U" in the next call is appended to it.
    EXPECT_EQ(
        hostsim::selectionLog()
            .argsOf("moedSSGet")
            .back()
            .rfind(L"mode=\":S:?:$:K:N-P-B\" prompts=\"\nPick: \"/\"\" keywords=\"Box _Box\"", 0),
        0u);
    // The set must be freed before the same variable receives the next one.
    moedSSFree(set);

    // "box", an empty corner, then two corners: the window selects.
    hostsim::script({Answer::typed(L"box"), Answer::enter(), Answer::point(0, 0),
                     Answer::point(5, 5), Answer::selection({hostsim::windowed(named(line))})});
    // The word "box" leads to the corner prompts. Enter at the first corner prints the message
    // counted below and asks again; the points (0,0) and (5,5) then form the window.
    EXPECT_EQ(moedEntSelPlus(L"\nPick: ", L":U", L"", set), RTNORM);
    const auto args = hostsim::selectionLog().argsOf("moedSSGet");
    // Two selection calls belong to this pick: the second to last is the one that took "box", the
    // last is the window selection with the two corners.
    EXPECT_EQ(args[args.size() - 2].rfind(L"mode=\":S:?:$:K:N-P-B:U\"", 0), 0u);
    EXPECT_EQ(args.back().rfind(L"mode=\"_B\" p1=(0,0,0) p2=(5,5,0)", 0), 0u)
        << hostsim::utf8(args.back());
    EXPECT_EQ(prints(L"窗口说明无效。\n"), 1);
    moedSSFree(set);

    hostsim::script(Answer::typed(L"12.5"));
    // A number ends the call with RTNONE without any filter. "Next" below is passed with a keyword
    // list that contains it and a filter that accepts it.
    EXPECT_EQ(moedEntSelPlus(L"", nullptr, L"", set), RTNONE);
    hostsim::script(Answer::typed(L"Next"));
    EXPECT_EQ(moedEntSelPlus(L"", nullptr, L"", set, L"Box Next _Box Next", acceptsNext), RTNONE);

    // A word nobody takes is refused with the caller's message and asked again.
    hostsim::script({Answer::typed(L"zz"), Answer::cancel()});
    EXPECT_EQ(moedEntSelPlus(L"", nullptr, L"%d refused", set), RTCAN);
    EXPECT_EQ(prints(L"%d refused"), 1);

    // Enter: 5000; the host's callbacks are back afterwards.
    hostsim::script(Answer::enter());
    EXPECT_EQ(moedEntSelPlus(L"", nullptr, L"", set), RTNONE);
    // Both callbacks are read back after the call. Null shows that moedEntSelPlus leaves neither
    // of its own installed.
    MoEdSSInputCallback keyword = nullptr;
    MoEdSSInputCallback other = nullptr;
    moedSSGetKwordCallbackPtr(&keyword);
    moedSSGetOtherCallbackPtr(&other);
    EXPECT_EQ(keyword, nullptr);
    EXPECT_EQ(other, nullptr);
}

// Member 0 was picked and has a point, member 1 came from a window and has none, and index 2 is
// past the end. The results are RTNORM, RTNONE and RTERROR in that order.
TEST_F(EntityPickTest, SelectPointGivesPointDirectionAndFullMarker) {
    hostsim::SelectedObject pick = hostsim::picked(named(line), {1, 2, 3}, 0x12345);
    pick.pickDirection = {1, 0, 0};
    const Name set = hostsim::makeSelectionSet({pick, hostsim::windowed(named(circle))});
    double point[3] = {};
    double direction[3] = {};
    int marker = 0;
    EXPECT_EQ(moedGetSelectPoint(set.data(), 0, point, direction, &marker), RTNORM);
    EXPECT_EQ(point[2], 3.0);
    EXPECT_EQ(direction[0], 1.0);
    // Only the low 16 bits of the marker 0x12345 come back: 0x12345 & 0xFFFF is 0x2345.
    EXPECT_EQ(marker, 0x2345);  // the 16-bit node of the plain chain, read as such
    EXPECT_EQ(moedGetSelectPoint(set.data(), 1, point, direction, nullptr), RTNONE);
    // The first call left 0 here, so 1.0 proves that a direction along Z is written even when
    // RTNONE is returned. The marker pointer may be null.
    EXPECT_EQ(direction[2], 1.0);
    EXPECT_EQ(moedGetSelectPoint(set.data(), 2, point, direction, nullptr), RTERROR);
    moedSSFree(set.data());
}

}  // namespace
