// Selection sets: scripted selections, the registry, member chains, callbacks, leak checks.
#include <host/command_line.h>
#include <host/selection.h>
#include <host/selection_service.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/documents.h"
#include "hostsim/selection_sets.h"
#include "hostsim/system_variables.h"
#include "hostsim/transcript.h"
#include "sdksim/resbuf_counter.h"

namespace {

using hostsim::Answer;
using hostsim::Name;

// Flattens a resbuf chain into its restype codes in link order, so a test can compare a whole
// layout in one assertion. The walk ends at a null rbnext, so a null chain gives an empty vector.
// It only reads, and the caller still has to release the chain.
std::vector<short> types(const resbuf* chain) {
    std::vector<short> result;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        result.push_back(rb->restype);
    }
    return result;
}

// One scripted answer mixes a pick and a windowed object, and both land in the same set in the
// order given. Member indexes start at 0, so index 1 is the object named 2 and index 2 is already
// past the end. After moedSSFree the set's name no longer resolves, which the failing length call
// shows.
TEST_F(HostTest, SelectionAnswerMakesASetTheCallerFrees) {
    hostsim::script(
        Answer::selection({hostsim::picked({1, 0}, {2, 3, 0}, 7), hostsim::windowed({2, 0})}));
    ads_name set{};
    ASSERT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    std::int32_t length = 0;
    ASSERT_EQ(moedSSLength(set, &length), RTNORM);
    EXPECT_EQ(length, 2);
    ads_name member{};
    ASSERT_EQ(moedSSName(set, 1, member), RTNORM);
    EXPECT_EQ(member[0], 2);
    EXPECT_EQ(moedSSName(set, 2, member), RTERROR);
    EXPECT_EQ(moedSSFree(set), RTNORM);
    EXPECT_EQ(moedSSLength(set, &length), RTERROR);
}

// Both calls return RTERROR, so ERRNO is what tells them apart: 0 after a selection that found
// nothing, 52 after Enter. Neither outcome may leave a live set behind, because the caller has no
// set to free.
TEST_F(HostTest, NothingSelectedAndEnterSetErrno) {
    hostsim::script({Answer::selection({}), Answer::enter()});
    ads_name set{};
    EXPECT_EQ(moedSSGet(L"_:S", nullptr, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(hostsim::shortVariable(L"ERRNO"), 0);
    EXPECT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(hostsim::shortVariable(L"ERRNO"), 52);
    EXPECT_TRUE(hostsim::liveSelectionSets().empty());
}

// Provokes three bookkeeping failures on purpose: a second free, a free of an unknown name, and a
// set still held at the end. Freeing the null name also returns RTERROR but adds no record, hence
// three failures and not four.
TEST_F(HostTest, SetsFreedTwiceOrNeverAreReported) {
    hostsim::script({Answer::pick({1, 0}, {0, 0, 0}), Answer::pick({2, 0}, {0, 0, 0})});
    ads_name first{};
    ads_name second{};
    ASSERT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, first), RTNORM);
    ASSERT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, second), RTNORM);
    EXPECT_EQ(moedSSFree(first), RTNORM);
    EXPECT_EQ(moedSSFree(first), RTERROR);
    ads_name never{12345, 0};
    EXPECT_EQ(moedSSFree(never), RTERROR);
    ads_name null{0, 0};
    EXPECT_EQ(moedSSFree(null), RTERROR);  // no fault: nothing was held

    // This has to run while the second set is still held, since that set supplies the third
    // record. The result is a reference, so it is read in full before clearFailures.
    const auto& failures = hostsim::verifyEnd();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("freed twice"), std::string::npos);
    EXPECT_NE(failures[1].find("no selection set of that name"), std::string::npos);
    EXPECT_NE(failures[2].find("made by moedSSGet with 1 members was never freed"),
              std::string::npos);
    // Frees the set that was leaked for the check, then drops the records this test caused
    // deliberately.
    moedSSFree(second);
    hostsim::clearFailures();
}

// Covers three forms of moedSSAdd: no entity and no set makes an empty set, an entity with a set
// adds to that set, and an entity without a set makes a new set of one. The first and last make
// sets that need their own moedSSFree.
TEST_F(HostTest, AddDeleteAndMembership) {
    ads_name set{};
    ASSERT_EQ(moedSSAdd(nullptr, nullptr, set), RTNORM);
    // Starts at -1 so that the 0 checked below must have been written by the call.
    std::int32_t length = -1;
    moedSSLength(set, &length);
    EXPECT_EQ(length, 0);
    ads_name a{10, 0};
    ads_name b{11, 0};
    ads_name result{};
    EXPECT_EQ(moedSSAdd(a, set, result), RTNORM);
    // Adding to an existing set hands back that set's own name, so result is no extra set to free.
    EXPECT_EQ(result[0], set[0]);
    EXPECT_EQ(moedSSAdd(a, set, result), RTNORM);  // once only
    EXPECT_EQ(moedSSAdd(b, set, result), RTNORM);
    moedSSLength(set, &length);
    // Three adds gave two members, because a was added twice and counts once.
    EXPECT_EQ(length, 2);
    EXPECT_EQ(moedSSMemb(b, set), RTNORM);
    EXPECT_EQ(moedSSDel(b, set), RTNORM);
    // Deleting an entity that is no longer a member is an error, not a silent success.
    EXPECT_EQ(moedSSDel(b, set), RTERROR);
    EXPECT_EQ(moedSSMemb(b, set), RTERROR);
    ads_name single{};
    ASSERT_EQ(moedSSAdd(b, nullptr, single), RTNORM);
    EXPECT_EQ(moedSSMemb(b, single), RTNORM);
    moedSSFree(set);
    moedSSFree(single);
}

// Pins the node order for an unnested pick: selection method, entity name, nested flag, marker,
// pick point, view direction. The counter scope checks that releasing the chains gives back every
// node handed out.
TEST_F(HostTest, MemberChainOfAPlainPick) {
    sdksim::ResbufCountScope counts;
    hostsim::SelectedObject member = hostsim::picked({1, 0}, {2, 3, 4}, 0x12345);
    Name set = hostsim::makeSelectionSet({member});
    resbuf* chain = nullptr;
    ASSERT_EQ(moedSSNameX(&chain, set.data(), 0), RTNORM);
    EXPECT_EQ(types(chain),
              (std::vector<short>{RTSHORT, RTENAME, RTSHORT, RTSHORT, RT3DPOINT, RT3DPOINT}));
    EXPECT_EQ(chain->resval.rint, 1);                               // a pick
    // 0x12345 needs 17 bits, so the RTSHORT node holds just its low 16 bits, 0x2345. The extended
    // call below is given 2 as its last argument and answers with an RTLONG node that keeps the
    // whole value.
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rint, 0x2345);  // 16 bits of the marker
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2], 4.0);
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2], 1.0);
    // Release the first chain before the next call stores a new one in the same pointer; otherwise
    // its nodes are lost and the counts do not balance.
    odutRelRb(chain);
    ASSERT_EQ(moedSSNameXEx(&chain, set.data(), 0, 2), RTNORM);
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->restype, RTLONG);
    EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rlong, 0x12345);
    odutRelRb(chain);
    // The set has one member, so index 1 is out of range. Nothing is released after this call, so
    // the balance check also requires that a refused call leaves no nodes behind.
    EXPECT_EQ(moedSSNameX(&chain, set.data(), 1), RTERROR);
    moedSSFree(set.data());
    EXPECT_TRUE(counts.balanced()) << counts.counts().describe();
}

// A nested pick begins with the same six nodes as a plain one, then adds the containers from the
// inside out and four points for the transform: X, Y and Z axis and origin.
TEST_F(HostTest, MemberChainOfANestedPick) {
    // The member itself is the outermost reference, 100. The nested path lists just what lies
    // inside it, innermost first, yet the chain reports 7, 50, 100 because the member's own name
    // closes the path.
    hostsim::SelectedObject member = hostsim::picked({100, 0}, {1, 1, 0});
    member.nestedPath = {{7, 0}, {50, 0}};  // entity 7 inside block reference 50 inside 100
    member.transform[0][3] = 5.0;           // origin (5, 0, 0)
    Name set = hostsim::makeSelectionSet({member});
    resbuf* chain = nullptr;
    ASSERT_EQ(moedSSNameX(&chain, set.data(), 0), RTNORM);
    EXPECT_EQ(types(chain),
              (std::vector<short>{RTSHORT, RTENAME, RTSHORT, RTSHORT, RT3DPOINT, RT3DPOINT, RTENAME,
                                  RTENAME, RT3DPOINT, RT3DPOINT, RT3DPOINT, RT3DPOINT}));
    std::vector<std::int64_t> path;
    std::vector<const resbuf*> axes;
    // Sorts the nodes by type while keeping chain order. The first two points are the pick point
    // and direction, so the transform starts at axes[2] and its origin is axes[5].
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == RTENAME) {
            path.push_back(rb->resval.rlname[0]);
        }
        if (rb->restype == RT3DPOINT) {
            axes.push_back(rb);
        }
    }
    EXPECT_EQ(path, (std::vector<std::int64_t>{7, 50, 100}));
    ASSERT_EQ(axes.size(), 6u);
    EXPECT_EQ(axes[2]->resval.rpoint[0], 1.0);         // X axis
    EXPECT_EQ(axes[5]->resval.rpoint[0], 5.0);         // origin
    EXPECT_EQ(chain->rbnext->rbnext->resval.rint, 1);  // nested
    odutRelRb(chain);
    moedSSFree(set.data());
}

// Keyword callback that answers with a one-node chain naming the entity to select: 77 for the
// keyword "Box", otherwise 0. The test types "bo", so a 77 proves that the callback is given the
// completed keyword and not the typed text. The test does not release the node; the balanced count
// shows that the selection does.
resbuf* boxKeyword(const wchar_t* text) {
    static std::wstring seen;
    seen = text;
    resbuf* rb = odutNewRb(RTENAME);
    rb->resval.rlname[0] = seen == L"Box" ? 77 : 0;
    return rb;
}

// Callback for text that is no keyword. It compares the text as typed, so "12" selects entity 88
// and other text gives the name 0.
resbuf* otherInput(const wchar_t* text) {
    resbuf* rb = odutNewRb(RTENAME);
    rb->resval.rlname[0] = std::wstring(text) == L"12" ? 88 : 0;
    return rb;
}

// The three typed answers are used up one after another: "bo" by the first moedSSGet through the
// keyword callback, "12" by the second through the other callback, and "zz" by the third, which
// has no ":?" in its mode.
TEST_F(HostTest, TypedTextGoesToTheKeywordOrOtherCallback) {
    sdksim::ResbufCountScope counts;
    moedSSSetKwordCallbackPtr(boxKeyword);
    moedSSSetOtherCallbackPtr(otherInput);
    hostsim::script({Answer::typed(L"bo"), Answer::typed(L"12"), Answer::typed(L"zz")});
    const wchar_t* prompts[2] = {L"\nPick one: ", L""};
    ads_name set{};
    ASSERT_EQ(moedSSGet(L":S:?:$:K", prompts, L"Box _Box", nullptr, set), RTNORM);
    EXPECT_EQ(hostsim::selectionMembers({set[0], set[1]})[0].name[0], 77);
    moedSSFree(set);
    ASSERT_EQ(moedSSGet(L":S:?:$:K", prompts, L"Box _Box", nullptr, set), RTNORM);
    EXPECT_EQ(hostsim::selectionMembers({set[0], set[1]})[0].name[0], 88);
    moedSSFree(set);
    // Without ":?" other text is refused and the selection asks again.
    hostsim::script(Answer::cancel());
    // "zz" is still queued from the first script and the cancel comes after it. The text is
    // refused, the prompt appears again, and the cancel then ends the call with RTCAN.
    EXPECT_EQ(moedSSGet(L":S:$:K", prompts, L"Box _Box", nullptr, set), RTCAN);
    EXPECT_NE(hostsim::screenText().find(L"\nPick one: zz\n*Invalid selection*\nPick one: "),
              std::wstring::npos);
    MoEdSSInputCallback callback = nullptr;
    moedSSGetKwordCallbackPtr(&callback);
    EXPECT_EQ(callback, &boxKeyword);
    // The callbacks stay installed until replaced, so they are set back to null to keep them out
    // of later selections.
    moedSSSetKwordCallbackPtr(nullptr);
    moedSSSetOtherCallbackPtr(nullptr);
    EXPECT_TRUE(counts.balanced()) << counts.counts().describe();
}

// With mode "I" the set comes from the pickfirst selection, so no answer is scripted. Once the
// pickfirst set is cleared at the end, the same call has nothing to take and returns RTERROR.
TEST_F(HostTest, ImpliedSelectionTakesThePickfirstSetWithoutAnAnswer) {
    hostsim::setPickfirst({hostsim::windowed({9, 0})});
    ads_name set{};
    ASSERT_EQ(moedSSGet(L"I", nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(hostsim::selectionMembers({set[0], set[1]}).size(), 1u);
    moedSSFree(set);
    resbuf* grips = nullptr;
    resbuf* first = nullptr;
    ASSERT_EQ(moedSSGetFirst(&grips, &first), RTNORM);
    EXPECT_EQ(grips, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->restype, RTPICKS);
    std::int32_t length = 0;
    moedSSLength(first->resval.rlname, &length);
    EXPECT_EQ(length, 1);
    // The node and the set it names are released separately. The set goes first, because its name
    // is read out of the node.
    moedSSFree(first->resval.rlname);
    odutRelRb(first);
    moedSSSetFirst(nullptr, nullptr);
    EXPECT_EQ(moedSSGet(L"I", nullptr, nullptr, nullptr, set), RTERROR);
}

// Checks that the corner points and filter reach the log as text. The filter is released before
// the log is read, so the record must not depend on the caller's chain.
TEST_F(HostTest, FixedModesRecordTheirPointsAndFilter) {
    hostsim::script(Answer::selection({hostsim::windowed({3, 0}, 3)}));
    ads_point a{0, 0, 0};
    ads_point b{10, 5, 0};
    // RTDXF0 stands for group code 0 here, because a plain 0 ends the argument list. The log
    // prints it as (0 LINE).
    resbuf* filter = odutBuildList(RTDXF0, L"LINE", 8, L"0", 0);
    ads_name set{};
    ASSERT_EQ(moedSSGet(L"_C", a, b, filter, set), RTNORM);
    odutRelRb(filter);
    moedSSFree(set);
    auto args = hostsim::selectionLog().argsOf("moedSSGet");
    ASSERT_EQ(args.size(), 1u);
    EXPECT_NE(args[0].find(L"mode=\"_C\" p1=(0,0,0) p2=(10,5,0) filter=(0 LINE)(8 0)"),
              std::wstring::npos)
        << hostsim::utf8(args[0]);
}

}  // namespace

namespace {

// The service belongs to the open document: a second gSSGet sees the nested mode set through the
// first pointer, and with all documents removed it returns null. That removal comes last, since
// the pointer is not used afterwards.
TEST_F(HostTest, SelectionServiceSelectsAndKeepsThePrevious) {
    CWySSGet* service = gSSGet();
    ASSERT_NE(service, nullptr);
    hostsim::script(hostsim::Answer::selection({hostsim::windowed({4, 0})}));
    ads_name set{};
    ASSERT_EQ(service->ssget(L"_C:N", nullptr, nullptr, nullptr, set, 0xC9008400u, nullptr),
              RTNORM);
    EXPECT_FALSE(service->isNestedMode());
    service->setNestedMode(true);
    EXPECT_TRUE(gSSGet()->isNestedMode());
    EXPECT_EQ(service->setPrevious(set), RTNORM);
    ASSERT_EQ(hostsim::previousSelection().size(), 1u);
    EXPECT_EQ(hostsim::previousSelection()[0].name[0], 4);
    moedSSFree(set);
    // A freed set can no longer become the previous selection, so setPrevious had to succeed
    // before the free above.
    EXPECT_EQ(service->setPrevious(set), RTERROR);
    auto args = hostsim::selectionLog().argsOf("CWySSGet::ssget");
    ASSERT_EQ(args.size(), 1u);
    EXPECT_NE(args[0].find(L"flags=0xC9008400"), std::wstring::npos);
    hostsim::removeAllDocuments();
    EXPECT_EQ(gSSGet(), nullptr);
}

// Checks the pool's view of a set, where a member's name is read as the address of its id stub.
// The addresses are made up from 0x1000 and are just compared: nameOf(8) is 0x1008 and nameOf(16)
// is 0x1010.
TEST_F(HostTest, PoolDescribesEachMember) {
    OdDbStub* stubs = reinterpret_cast<OdDbStub*>(0x1000);
    auto nameOf = [stubs](int i) {
        return hostsim::Name{static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(stubs) + i),
                             0};
    };
    hostsim::SelectedObject nested = hostsim::picked(nameOf(0), {1, 2, 3});
    nested.nestedPath = {nameOf(8)};
    nested.transform[1][3] = 4.0;
    hostsim::Name set = hostsim::makeSelectionSet({hostsim::windowed(nameOf(16), 2), nested});
    CWySelectSetEntry* entry = zOdSSPool()->find(set.data());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->length(), 2);
    // Both outputs start with values the call must overwrite: the expected results are 2 and
    // false.
    int method = -1;
    bool isNested = true;
    ASSERT_EQ(entry->selectionMethod(0, method, isNested), RTNORM);
    EXPECT_EQ(method, 2);
    EXPECT_FALSE(isNested);
    EXPECT_TRUE(entry->isNested(1));
    OdDbObjectId id;
    ASSERT_EQ(entry->objectId(1, id), RTNORM);
    EXPECT_EQ(id.stub(), stubs);
    OdDbObjectIdArray path;
    OdGeMatrix3d transform;
    ASSERT_EQ(entry->nestedPath(1, path, transform), RTNORM);
    ASSERT_EQ(path.size(), 2u);
    // The path runs from the inside out and ends with the member's own id: 0x1008, then 0x1000.
    // The 4.0 in row 1, column 3 of the transform comes back as the origin's y.
    EXPECT_EQ(path[0].stub(), reinterpret_cast<OdDbStub*>(0x1008));
    EXPECT_EQ(path[1].stub(), stubs);
    EXPECT_EQ(transform.getCsOrigin().y, 4.0);
    EXPECT_EQ(entry->nestedPath(0, path, transform), RTERROR);
    OdGePoint3dArray points;
    OdGeVector3dArray directions;
    ASSERT_EQ(entry->pickPoints(1, points, directions), RTNORM);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].z, 3.0);
    // A windowed member has no pick point, which is a normal answer. The array still holds the
    // point of member 1, so an empty result shows that the call clears it. Asking nestedPath about
    // an unnested member is an error instead.
    EXPECT_EQ(entry->pickPoints(0, points, directions), RTNORM);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(entry->objectId(2, id), RTERROR);
    moedSSFree(set.data());
    EXPECT_EQ(zOdSSPool()->find(set.data()), nullptr);
}

// Subentity paths belong to the last selection and not to its set, so they can still be read after
// the set is freed.
TEST_F(HostTest, SubentPathsOfTheLastSelection) {
    OdDbObjectIdArray ids;
    const OdDbObjectId one = append();
    const OdDbObjectId other = append();
    ids.push_back(one);
    const EntityName name = nameOf(one);
    hostsim::SelectedObject member = hostsim::picked({name.name[0], name.name[1]}, {0, 0, 0});
    member.subentPaths = {OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kEdgeSubentType, 4))};
    hostsim::script(Answer::selection({member}));
    ads_name set{};
    ASSERT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    moedSSFree(set);

    OdDbFullSubentPathArray paths;
    EXPECT_EQ(moedGetFullSubentPathsForCurrentSelection(one, paths), RTNORM);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].subentId().index(), 4);
    // An entity outside the last selection is refused and adds no path, which the final count of 2
    // relies on.
    EXPECT_EQ(moedGetFullSubentPathsForCurrentSelection(other, paths), RTERROR);
    // A selection that selects nothing leaves the last one standing.
    hostsim::script(Answer::selection({}));
    EXPECT_EQ(moedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(moedGetFullSubentPathsForCurrentSelection(one, paths), RTNORM);
    // Results are appended: one path from the first call and one from this call make 2. Callers
    // that reuse the array have to clear it themselves.
    EXPECT_EQ(paths.size(), 2u);
}

}  // namespace
