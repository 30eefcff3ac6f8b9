// Points: through a plain drag sequence, typed as text, and at a distance.
#include <gtest/gtest.h>

#include <vector>

#include <hostsim/coordinates.h>
#include <hostsim/scripted_command_line.h>
#include <plinthos/prompts.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using PointPrompts = PromptTest;

// Runs one answer at a time through the drag sequence and checks the returned status. A cancel and
// a drag status of -4 both become RTCAN, and a listed keyword becomes RTKWORD.
TEST_F(PointPrompts, Get2DPointMapsDragStatuses) {
    struct Case {
        const char* what;
        Answer answer;
        int status;
        bool copied;
    };
    const Case cases[] = {
        {"point", Answer::point(1.0, 2.0, 3.0), RTNORM, true},
        {"typed point", Answer::typed(L"4,5"), RTNORM, true},
        {"Enter", Answer::enter(), RTNONE, false},
        {"cancel", Answer::cancel(), RTCAN, false},
        {"drag cancelled", Answer::jig({}, -4), RTCAN, false},
        {"keyword 2", Answer::typed(L"Close"), RTKWORD, false},
        {"other text", Answer::typed(L"zzz"), -3, false},  // passed on as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::script(c.answer);
        // No scripted point has 7 as its X, so a changed point[0] means that the point was copied.
        // It may be copied only together with RTNORM.
        double point[3] = {7.0, 7.0, 7.0};
        EXPECT_EQ(CCommonFun::moedGet2DPoint(nullptr, L"Next: ", L"Undo Close _ Undo Close", point,
                                             false),
                  c.status);
        EXPECT_EQ(point[0] != 7.0, c.copied);
    }
    // The request is examined once, on the first case, as all cases pass the same prompt, keywords
    // and flag.
    const hostsim::InputRecord& first = inputs().front();
    EXPECT_EQ(first.function, "MoEdJig::acquirePoint");
    EXPECT_EQ(first.prompt, L"Next: ");
    EXPECT_EQ(first.controls, 0xC202);
    EXPECT_EQ(first.keywords, L"Undo Close _ Undo Close");
}

// Compares the full call, given a base and true, with the short overload, given neither. An empty
// prompt falls back to the default text, and null keywords are recorded as an empty list.
TEST_F(PointPrompts, Get2DPointPromptsControlsAndBase) {
    hostsim::script({Answer::point(1.0, 2.0, 0.0), Answer::point(3.0, 4.0, 0.0)});
    double point[3] = {};
    const double base[3] = {9.0, 8.0, 0.0};
    EXPECT_EQ(CCommonFun::moedGet2DPoint(base, L"", nullptr, point, true), RTNORM);
    EXPECT_EQ(inputs().back().prompt, L"\n选择点: ");
    EXPECT_EQ(inputs().back().controls, 0xC212);
    EXPECT_EQ(inputs().back().keywords, L"");
    EXPECT_EQ(inputs().back().detail.rfind(L"base=(9", 0), 0u)
        << hostsim::utf8(inputs().back().detail);
    // Takes the second scripted point. The short form uses the default prompt and the controls
    // that a null base and false gave in the test above.
    EXPECT_EQ(CCommonFun::moedGet2DPoint(nullptr, point), RTNORM);
    EXPECT_EQ(inputs().back().detail.find(L"base="), std::wstring::npos);
    EXPECT_EQ(inputs().back().prompt, L"\n选择点: ");
    EXPECT_EQ(inputs().back().controls, 0xC202);
    EXPECT_EQ(point[0], 3.0);
    EXPECT_EQ(point[1], 4.0);
}

// The count tells how many coordinates the text gave. Those it didn't give keep their old values,
// so "5" turns (7, 8, 9) into (5, 8, 9). More than three parts, or an empty one, make the whole
// text invalid.
TEST_F(PointPrompts, ParsePointFromString) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int count;
        OdGePoint3d point;  // from (7, 8, 9)
    };
    const Case cases[] = {
        {L"3,4", true, 2, {3.0, 4.0, 9.0}},
        {L"1,2,3", true, 3, {1.0, 2.0, 3.0}},
        {L"5", true, 1, {5.0, 8.0, 9.0}},
        {L"-1.5,2e1", true, 2, {-1.5, 20.0, 9.0}},
        {L"1,2,3,4", false, -1, {7.0, 8.0, 9.0}},
        {L"1,,2", false, -1, {7.0, 8.0, 9.0}},
        {L",1", false, -1, {7.0, 8.0, 9.0}},
        {L"1,", false, -1, {7.0, 8.0, 9.0}},
        {L"", false, -1, {7.0, 8.0, 9.0}},
        {L"1,x", false, -1, {7.0, 8.0, 9.0}},  // nothing written on failure
        {L"x,1", false, -1, {7.0, 8.0, 9.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hostsim::utf8(c.text));
        OdGePoint3d point(7.0, 8.0, 9.0);
        // Neither 42 nor a value like it is a possible count, so the check shows that it is set on
        // success and on failure, where it becomes -1.
        int count = 42;
        EXPECT_EQ(wyutads::ParsePointFromString(c.text, point, count), c.ok);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(point.x, c.point.x);
        EXPECT_EQ(point.y, c.point.y);
        // Z matters most for the short texts: "3,4" must leave the 9 alone.
        EXPECT_EQ(point.z, c.point.z);
    }
    OdGePoint3d point;
    int count = 0;
    // Null is refused in the same way as empty text, with a count of -1.
    EXPECT_FALSE(wyutads::ParsePointFromString(nullptr, point, count));
    EXPECT_EQ(count, -1);
}

TEST_F(PointPrompts, ParsePointFromStringInTheDrawingsUnits) {
    // Has to be set before parsing, as the text is read in the drawing's units. One foot six
    // inches is 1 * 12 + 6 = 18, while the plain 2 stays 2.
    hostsim::setVariable(L"LUNITS", short{4});
    OdGePoint3d point;
    int count = 0;
    EXPECT_TRUE(wyutads::ParsePointFromString(L"1'6\",2", point, count));
    EXPECT_EQ(point.x, 18.0);
    EXPECT_EQ(point.y, 2.0);
}

// The result lies at the given distance from the base along the line to the second point, whose
// own distance doesn't matter. For 2.5 toward (6, 8, 0) the unit direction is (0.6, 0.8, 0),
// giving (1.5, 2, 0). A negative distance goes the other way.
TEST_F(PointPrompts, Dist2Point) {
    struct Case {
        const char* what;
        double distance;
        bool withBase;
        double toward[3];
        double result[3];
    };
    // Stands in for the base when null is passed: 2 from (1, 1, 0) toward (1, 5, 0) gives (1, 3,
    // 0).
    hostsim::setVariable(L"LASTPOINT", 1.0, 1.0, 0.0);
    // In the last case base and target coincide, so there is no direction. The base comes back
    // with RTNORM and the distance of 3 has no effect.
    const Case cases[] = {
        {"along a 3-4-5 line", 5.0, true, {3.0, 4.0, 0.0}, {3.0, 4.0, 0.0}},
        {"half way", 2.5, true, {6.0, 8.0, 0.0}, {1.5, 2.0, 0.0}},
        {"backwards", -1.0, true, {0.0, 0.0, 2.0}, {0.0, 0.0, -1.0}},
        {"from the last point", 2.0, false, {1.0, 5.0, 0.0}, {1.0, 3.0, 0.0}},
        {"toward the base itself", 3.0, true, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    };
    const double origin[3] = {0.0, 0.0, 0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double result[3] = {};
        EXPECT_EQ(
            wyutads::moedDist2Point(c.distance, c.withBase ? origin : nullptr, c.toward, result),
            RTNORM);
        for (int i = 0; i < 3; ++i) {
            // A tolerance is used because scaling a direction to unit length rounds.
            EXPECT_NEAR(result[i], c.result[i], 1e-12);
        }
    }
}

// Without a base the call depends on LASTPOINT, so it fails if that can't be read or isn't a 3D
// point. A failure leaves the result untouched.
TEST_F(PointPrompts, Dist2PointFailures) {
    const double toward[3] = {1.0, 0.0, 0.0};
    double result[3] = {5.0, 5.0, 5.0};
    hostsim::makeUnreadable(L"LASTPOINT");
    EXPECT_EQ(wyutads::moedDist2Point(1.0, nullptr, toward, result), RTERROR);
    // Makes the variable readable again, so that the next failure comes from its type alone.
    hostsim::makeUnreadable(L"LASTPOINT", false);
    hostsim::setVariable2d(L"LASTPOINT", 1.0, 1.0);  // not a 3D point
    EXPECT_EQ(wyutads::moedDist2Point(1.0, nullptr, toward, result), RTERROR);
    EXPECT_EQ(result[0], 5.0);

    const double origin[3] = {0.0, 0.0, 0.0};
    // This overload takes the distance as text. "far" is no number and fails, leaving the 2.5 of
    // the previous call in result.
    EXPECT_EQ(wyutads::moedDist2Point(L"2.5", origin, toward, result), RTNORM);
    EXPECT_EQ(result[0], 2.5);
    EXPECT_EQ(wyutads::moedDist2Point(L"far", origin, toward, result), RTERROR);
    EXPECT_EQ(result[0], 2.5);
}

}  // namespace
