// Free text, the special string mode, option matching, printing, the pick-failed test and
// the point-input listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <host/command_line.h>
#include <hostsim/coordinates.h>
#include <hostsim/documents.h>
#include <hostsim/scripted_command_line.h>
#include <plinthos/prompts.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using TextPrompts = PromptTest;

// Runs the text prompt helpers and the point-input listener against a scripted host. A test queues
// its answers first, calls the helper, and then checks the returned status and text. events()
// gives the order of prints, questions, eats and mode switches, while inputs() tells with which
// length and flags the host was asked. The listener tests either call endPointInput directly or
// let a host prompt reach it.
TEST_F(TextPrompts, IsValidInput) {
    OdArray<OdString> options;
    options.append(L"LINE");
    options.append(L"LIST");
    options.append(L"Arc");
    struct Case {
        const wchar_t* text;
        int index;
    };
    // Case is ignored and a leading part of an option is enough; the first option that fits wins.
    // "L" fits LINE and LIST and gives 0, "lis" fits LIST alone and gives 1. Empty text selects
    // option 0, a text longer than the option fails, and a leading underscore is not stripped.
    const Case cases[] = {
        {L"", 0},    {L"L", 0},  {L"lis", 1},    {L"LIST", 1}, {L"a", 2},
        {L"ARC", 2}, {L"_", -1}, {L"lines", -1}, {L"x", -1},   {L"_L", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCommonFun::IsValidInput(c.text, options), c.index) << hostsim::utf8(c.text);
    }
    // Empty text stands for the first option, so without options there is no index to give.
    EXPECT_EQ(CCommonFun::IsValidInput(L"", OdArray<OdString>()), -1);
}

TEST_F(TextPrompts, PromptExPrintsThePercentSignLiterally) {
    runForLisp();
    // The text must not be used as a format: %s and %d would read arguments that were not passed.
    EXPECT_EQ(CCommonFun::moedPromptEx(L"100% of %s done %d\n"), RTNORM);
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"print 100% of %s done %d\n", L"eat"}));
}

TEST_F(TextPrompts, SpecialStringModeIsOnOnlyDuringTheInput) {
    struct Case {
        const char* what;
        Answer answer;
        int status;
    };
    const Case cases[] = {
        {"text", Answer::typed(L"Block 1"), RTNORM},
        {"cancel", Answer::cancel(), RTCAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        hostsim::script(c.answer);
        // The function takes no length and asks the host for 133 characters, so the caller's
        // buffer must have at least that many.
        wchar_t result[133] = {};
        EXPECT_EQ(momdGetStringSpecial(1, L"Name: ", result), c.status);
        // The mode goes off after a cancel too; left on, it would affect the inputs that follow.
        EXPECT_EQ(events(), (std::vector<std::wstring>{L"mode on", L"ask moedGetString Name: ",
                                                       L"mode off"}));
        EXPECT_EQ(inputs().back().length, 133);
        EXPECT_EQ(inputs().back().detail, L"flag=1");
    }
    hostsim::clearTranscript();
    hostsim::script(Answer::typed(L"abcdef"));
    wchar_t shortResult[4] = {};
    // This variant takes the buffer length, terminator included: 4 leaves room for "abc".
    EXPECT_EQ(momdGetStringBSpedial(0, L"Tag: ", shortResult, 4), RTNORM);
    EXPECT_STREQ(shortResult, L"abc");
    EXPECT_EQ(events(),
              (std::vector<std::wstring>{L"mode on", L"ask moedGetString Tag: ", L"mode off"}));
}

TEST_F(TextPrompts, OtherInput) {
    wchar_t text[2049] = {};
    hostsim::script(Answer::typed(L"free text"));
    EXPECT_EQ(CCommonFun::moGetOtherInput(text), RTNORM);
    EXPECT_STREQ(text, L"free text");
    hostsim::script(Answer::cancel());
    // Cancel and reject both come back as RTERROR, so a caller cannot tell them apart by the
    // status.
    EXPECT_EQ(CCommonFun::moGetOtherInput(text), RTERROR);
    hostsim::script(Answer::reject());
    EXPECT_EQ(CCommonFun::moGetOtherInput(text), RTERROR);
}

TEST_F(TextPrompts, PickFailed) {
    // A pick that hits nothing leaves 7 in ERRNO, while Enter at a pick leaves 52.
    hostsim::setVariable(L"ERRNO", short{7});
    EXPECT_EQ(CCommonFun::moedIsPickFailed(), 1);
    hostsim::setVariable(L"ERRNO", short{52});
    EXPECT_EQ(CCommonFun::moedIsPickFailed(), 0);
    resbuf wide{};
    // The type counts as well as the number: 7 stored as a long is not taken for a failed pick.
    wide.restype = RTLONG;
    wide.resval.rlong = 7;
    hostsim::setVariable(L"ERRNO", wide);
    EXPECT_EQ(CCommonFun::moedIsPickFailed(), 0);
    hostsim::makeUnreadable(L"ERRNO");
    EXPECT_EQ(CCommonFun::moedIsPickFailed(), 0);
}

// Needs a current document, since the pointers are followed without a check.
MoEdInputContextManager& currentInputs() {
    return *moDocManagerPtr()->curDocument()->inputContextManager();
}

TEST_F(TextPrompts, ListenerKeepsTypedTextAndRecordedPoint) {
    // UCS moved to (10, 0, 0): a world point reads 10 less in X.
    hostsim::setUcs({10.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    {
        // The inner block ends the listener's life, so that the check after it can see that the
        // destructor took it off the document's reactors.
        CMoEdFunEx listener;
        EXPECT_EQ(currentInputs().reactors().size(), 1u);
        OdGePoint3d point;
        // Nothing has been recorded yet, which both calls report as RTCAN.
        EXPECT_EQ(listener.getPoint(point), RTCAN);
        EXPECT_EQ(listener.setLastPoint(), RTCAN);

        const ads_point world = {12.0, 3.0, 0.0};
        listener.endPointInput(RTKWORD, world, L"-30");
        EXPECT_TRUE(listener.hasInputString());
        EXPECT_EQ(listener.getInputString(), L"-30");
        // Rewritten at every point input.
        listener.endPointInput(RTNORM, world, L"");
        EXPECT_FALSE(listener.hasInputString());
        EXPECT_EQ(listener.getInputString(), L"");

        // Recording has to be switched on before the input whose point is wanted. That point is
        // kept in UCS terms: 12 - 10 = 2 in X.
        listener.setRecordPoint(true);
        listener.endPointInput(RTNORM, world, L"");
        ASSERT_EQ(listener.getPoint(point), RTNORM);
        EXPECT_EQ(point, OdGePoint3d(2.0, 3.0, 0.0));
        listener.endPointInput(RTCAN, world, L"");  // only 5100 records
        // The cancelled input before this left the recorded point in place, so there is still one
        // to write.
        EXPECT_EQ(listener.setLastPoint(), RTNORM);
        resbuf last{};
        ASSERT_TRUE(hostsim::variable(L"LASTPOINT", last));
        EXPECT_EQ(last.restype, RT3DPOINT);
        EXPECT_EQ(last.resval.rpoint[0], 2.0);
        hostsim::makeUnwritable(L"LASTPOINT");
        // A refused write gives RTERROR, which differs from the RTCAN for having no point.
        EXPECT_EQ(listener.setLastPoint(), RTERROR);
    }
    EXPECT_TRUE(currentInputs().reactors().empty());
}

// Through the host: text typed at an angle prompt reaches the listener.
TEST_F(TextPrompts, ListenerHearsTheHostsPointInputs) {
    // It must exist before the prompt runs, as its constructor does the registering.
    CMoEdFunEx listener;
    hostsim::script(Answer::typed(L"45"));
    double angle = 0.0;
    EXPECT_EQ(moedGetAngle(nullptr, L"Angle: ", &angle), RTNORM);
    EXPECT_EQ(listener.getInputString(), L"45");
}

TEST_F(TextPrompts, ListenerWithoutADocumentHearsNothing) {
    hostsim::removeAllDocuments();
    // Neither the constructor nor the destructor may count on a current document.
    CMoEdFunEx listener;
    const ads_point world = {1.0, 2.0, 3.0};
    listener.endPointInput(RTKWORD, world, L"x");  // still works when called directly
    EXPECT_EQ(listener.getInputString(), L"x");
}

}  // namespace
