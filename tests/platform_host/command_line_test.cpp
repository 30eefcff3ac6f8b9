// The contract of the scripted command line: one-shot moedInitGet, cutting answers to the
// caller's buffer, ERRNO, the empty queue, the input limit, expected consumers, refusals
// and the transcript.
#include <cmath>
#include <numbers>

#include <host/command_line.h>
#include <host/display.h>
#include <host/entity_pick.h>
#include <host/system_variables.h>
#include <sdk/db_object_id.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/system_variables.h"
#include "hostsim/transcript.h"
#include "sdksim/resbuf_counter.h"

namespace {

using hostsim::Answer;

// Pins down how the scripted host behaves, since the prompt tests depend on it. Answers wait in a
// queue, and an input call takes one, or several when the host refuses some and asks again. What
// was asked lands in inputs(), what happened in the transcript, and a wrong script in failures().
// Tests that provoke a failure check it and then clear it, so that it does not count against them.
TEST_F(HostTest, InitGetAppliesToTheNextInputOnly) {
    hostsim::script({Answer::enter(), Answer::realValue(2.0), Answer::enter()});
    moedInitGet(1, L"Yes No _ Yes No");
    double d = 0.0;
    // Enter is refused by bit 1; the host asks again and takes 2.
    ASSERT_EQ(moedGetDist(nullptr, L"\nFirst: ", &d), RTNORM);
    EXPECT_EQ(d, 2.0);
    // The next input has neither the bit nor the keywords.
    EXPECT_EQ(moedGetDist(nullptr, L"\nSecond: ", &d), RTNONE);

    const auto& inputs = hostsim::inputs();
    // Three answers were taken but two inputs are recorded: asking again after a refusal belongs
    // to the same input.
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_TRUE(inputs[0].initGet);
    EXPECT_EQ(inputs[0].controls, 1);
    EXPECT_EQ(inputs[0].keywords, L"Yes No _ Yes No");
    EXPECT_FALSE(inputs[1].initGet);
    EXPECT_EQ(inputs[1].controls, 0);
    EXPECT_EQ(inputs[1].keywords, L"");
}

TEST_F(HostTest, ZeroAndNegativeAreRefusedByTheirBits) {
    hostsim::script({Answer::realValue(0.0), Answer::typed(L"-3"), Answer::typed(L"4")});
    // 6 is 2 + 4: bit 2 refuses zero and bit 4 refuses negative values. The first two answers fall
    // to one bit each, and 4 gets through.
    moedInitGet(6, nullptr);
    double d = 0.0;
    ASSERT_EQ(moedGetDist(nullptr, L"\nRadius: ", &d), RTNORM);
    EXPECT_EQ(d, 4.0);
    // The screen shows the refused answers too, each with its message and the repeated prompt.
    EXPECT_EQ(hostsim::screenText(),
              L"\nRadius: 0\n*Zero is not allowed*\nRadius: -3\n*A negative value is not "
              L"allowed*\nRadius: 4");
}

// The length counts the terminator, so a text of six characters needs 7 to arrive whole.
struct CutCase {
    int length;
    const wchar_t* expected;
    bool cut;
};

class AnswerCutting : public HostTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(AnswerCutting, AnswersKeepLengthMinusOneCharacters) {
    const CutCase& c = GetParam();
    hostsim::script(Answer::typed(L"abcdef"));
    wchar_t buffer[16];
    // The filler exposes a write beyond the length. The buffer must be longer than the largest
    // length tested, because the element at that index is read back.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ASSERT_EQ(moedGetString(1, L"\nText: ", buffer, c.length), RTNORM);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.length], L'#') << "wrote past the length";
    ASSERT_EQ(hostsim::inputs().size(), 1u);
    EXPECT_EQ(hostsim::inputs()[0].length, c.length);
    EXPECT_EQ(hostsim::inputs()[0].cut, c.cut);
    // The record holds the text as the caller got it, after cutting.
    EXPECT_EQ(hostsim::inputs()[0].text, c.expected);
}

// 1 leaves room for the terminator alone, 6 loses the last letter and 7 is the exact fit.
INSTANTIATE_TEST_SUITE_P(Lengths, AnswerCutting,
                         ::testing::Values(CutCase{1, L"", true}, CutCase{4, L"abc", true},
                                           CutCase{6, L"abcde", true}, CutCase{7, L"abcdef", false},
                                           CutCase{12, L"abcdef", false}));

TEST_F(HostTest, KeywordAndInputTextAreCutToo) {
    hostsim::script({Answer::typed(L"Positive"), Answer::typed(L"longtext")});
    moedInitGet(0, L"Positive Negative");
    wchar_t small[4];
    // The whole keyword is matched first and cut afterwards, so a small buffer receives a part
    // that is not the full keyword.
    ASSERT_EQ(moedGetKword(L"", small, 4), RTNORM);
    EXPECT_STREQ(small, L"Pos");
    moedInitGet(128, nullptr);
    int n = 0;
    // Bit 128 lets text through at a number prompt. The status is then RTKWORD, n gets no number,
    // and the text has to be fetched with moedGetInput.
    ASSERT_EQ(moedGetInt(L"", &n), RTKWORD);
    ASSERT_EQ(moedGetInput(small, 4), RTNORM);
    EXPECT_STREQ(small, L"lon");
}

TEST_F(HostTest, ErrorAnswerSetsErrno) {
    // A miss brings ERRNO 7 by itself, while error(52) names its own number.
    hostsim::script({Answer::miss(), Answer::error(52), Answer::integerValue(3)});
    ads_name name;
    ads_point point;
    EXPECT_EQ(moedEntSel(L"\nSelect: ", name, point), RTERROR);
    EXPECT_EQ(hostsim::shortVariable(L"ERRNO"), 7);
    EXPECT_EQ(moedEntSel(L"\nSelect: ", name, point), RTERROR);
    resbuf rb{};
    // Variable names are found in either case.
    ASSERT_EQ(moedGetVar(L"errno", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RTSHORT);
    EXPECT_EQ(rb.resval.rint, 52);
    // Every answer brings its own ERRNO, 0 unless given.
    int n = 0;
    EXPECT_EQ(moedGetInt(L"", &n), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"ERRNO"), 0);
}

TEST_F(HostTest, EnterAtAPickIsAnErrorWithErrno52) {
    hostsim::script(Answer::enter());
    ads_name name;
    ads_point point;
    // Enter at a distance prompt gives RTNONE, but here it is an error like a miss. ERRNO tells
    // them apart: 52 for Enter, 7 for a miss.
    EXPECT_EQ(moedEntSel(L"\nSelect: ", name, point), RTERROR);
    EXPECT_EQ(hostsim::shortVariable(L"ERRNO"), 52);
}

TEST_F(HostTest, PickAnswersGiveNameAndPoint) {
    hostsim::script(Answer::pick({11, 22}, {1, 2, 3}));
    ads_name name{};
    ads_point point{};
    ASSERT_EQ(moedEntSel(L"\nSelect: ", name, point), RTNORM);
    EXPECT_EQ(name[0], 11);
    EXPECT_EQ(name[1], 22);
    EXPECT_EQ(point[2], 3.0);
}

TEST_F(HostTest, NestedPickHandsOutTheContainerChain) {
    // Has to start before the pick, so that the buffers the host allocates for the chain are
    // counted.
    sdksim::ResbufCountScope counts;
    hostsim::Matrix m = hostsim::identityMatrix();
    // The shift sits in the last column: row 0, column 3 moves by 10 in X.
    m[0][3] = 10.0;
    hostsim::script(Answer::nestedPick({5, 0}, {1, 1, 0}, m, {{6, 0}, {7, 0}}));
    ads_name name{};
    ads_point point{};
    ads_matrix transform{};
    resbuf* containers = nullptr;
    ASSERT_EQ(moedNEntSelP(L"\nSelect: ", name, point, 0, transform, &containers), RTNORM);
    EXPECT_EQ(name[0], 5);
    EXPECT_EQ(transform[0][3], 10.0);
    EXPECT_EQ(transform[3][3], 1.0);
    ASSERT_NE(containers, nullptr);
    EXPECT_EQ(containers->restype, RTENAME);
    EXPECT_EQ(containers->resval.rlname[0], 6);
    ASSERT_NE(containers->rbnext, nullptr);
    // The containers come in the order in which they were scripted, and a null link ends the
    // chain.
    EXPECT_EQ(containers->rbnext->resval.rlname[0], 7);
    EXPECT_EQ(containers->rbnext->rbnext, nullptr);
    // The chain belongs to the caller, and without this release the count would not balance.
    odutRelRb(containers);
    EXPECT_TRUE(counts.balanced()) << counts.counts().describe();
}

TEST_F(HostTest, EmptyQueueCancelsAndFailsTheTest) {
    int n = 0;
    EXPECT_EQ(moedGetInt(L"\nCount: ", &n), RTCAN);
    // The failure names both the function and its prompt, which shows where a script ran short.
    ASSERT_EQ(hostsim::failures().size(), 1u);
    EXPECT_NE(hostsim::failures()[0].find("moedGetInt"), std::string::npos);
    EXPECT_NE(hostsim::failures()[0].find("Count: "), std::string::npos);
    // This failure was wanted, so it is removed before the test ends.
    hostsim::clearFailures();
}

TEST_F(HostTest, InputLimitEndsARefusingLoop) {
    // Ten bad answers are queued but five may be taken, which leaves five in the queue.
    hostsim::setInputLimit(5);
    for (int i = 0; i < 10; ++i) {
        hostsim::script(Answer::typed(L"not a number"));
    }
    int n = 0;
    // The host refuses every answer and asks again; the limit ends it.
    EXPECT_EQ(moedGetInt(L"\nCount: ", &n), RTCAN);
    EXPECT_EQ(hostsim::pendingAnswers(), 5u);
    // Every later input is cancelled at once.
    EXPECT_EQ(moedGetInt(L"\nCount: ", &n), RTCAN);
    EXPECT_EQ(hostsim::pendingAnswers(), 5u);
    // Two inputs were cancelled, yet the limit is reported once.
    ASSERT_EQ(hostsim::failures().size(), 1u);
    EXPECT_NE(hostsim::failures()[0].find("input limit of 5"), std::string::npos);
    hostsim::clearFailures();
    // The five answers left over would otherwise be reported as unused.
    hostsim::clearAnswers();
}

TEST_F(HostTest, AnswerForAnotherFunctionFailsAndCancels) {
    hostsim::script(Answer::point(1, 2).expecting("moedGetPoint"));
    double d = 0.0;
    // The answer names another function, so it is not used as a distance; the call is cancelled
    // and both names are reported.
    EXPECT_EQ(moedGetDist(nullptr, L"\nDistance: ", &d), RTCAN);
    ASSERT_EQ(hostsim::failures().size(), 1u);
    EXPECT_NE(hostsim::failures()[0].find("scripted for moedGetPoint was taken by moedGetDist"),
              std::string::npos);
    hostsim::clearFailures();
}

TEST_F(HostTest, UnusedAnswersAreReportedAtTheEnd) {
    hostsim::script(Answer::typed(L"left over").expecting("moedGetString"));
    // Runs the end check early, while its report about the unused answer can still be examined and
    // cleared.
    const auto& failures = hostsim::verifyEnd();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("never taken (for moedGetString): left over"), std::string::npos);
    hostsim::clearFailures();
}

TEST_F(HostTest, AValueOfTheWrongKindIsAScriptFault) {
    // An angle cannot serve an integer prompt. Unlike unsuitable typed text, which is asked for
    // again, it cancels the input and counts as a failure.
    hostsim::script(Answer::angle(1.0));
    int n = 0;
    EXPECT_EQ(moedGetInt(L"", &n), RTCAN);
    EXPECT_EQ(hostsim::failures().size(), 1u);
    hostsim::clearFailures();
}

TEST_F(HostTest, TypedPointsAndAnglesAreReadInTheDrawingUnits) {
    hostsim::setVariable(L"ANGBASE", std::numbers::pi / 2);
    // Six answers serve five inputs, because the last prompt refuses "1,2,3,4" and then takes
    // Enter.
    hostsim::script({Answer::typed(L"3, 4"), Answer::typed(L"30"), Answer::typed(L"30"),
                     Answer::point(1, 1), Answer::typed(L"1,2,3,4"), Answer::enter()});
    ads_point p{};
    ASSERT_EQ(moedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
    EXPECT_EQ(p[0], 3.0);
    EXPECT_EQ(p[1], 4.0);
    EXPECT_EQ(p[2], 0.0);
    double a = 0.0;
    // A typed angle is measured from ANGBASE: moedGetAngle gives it as typed, the raw angle
    // adds ANGBASE.
    ASSERT_EQ(moedGetAngle(nullptr, L"\nAngle: ", &a), RTNORM);
    EXPECT_NEAR(a, std::numbers::pi / 6, 1e-12);
    ASSERT_EQ(moedGetRawAngle(nullptr, L"\nAngle: ", &a), RTNORM);
    // 30 degrees typed plus the base of 90 gives 120 degrees, which is 2/3 pi.
    EXPECT_NEAR(a, 2 * std::numbers::pi / 3, 1e-12);
    // A point picked from a base point gives the angle of the line, less ANGBASE for
    // moedGetAngle.
    ads_point base{0, 0, 0};
    ASSERT_EQ(moedGetAngle(base, L"\nAngle: ", &a), RTNORM);
    // The line to (1, 1) runs at 45 degrees; less 90 that is -45, and a full turn brings it to
    // 315, so the result is not negative.
    EXPECT_NEAR(a, std::numbers::pi / 4 - std::numbers::pi / 2 + 2 * std::numbers::pi, 1e-12);
    // Four coordinates are no point: refused, asked again.
    EXPECT_EQ(moedGetPoint(nullptr, L"\nPoint: ", p), RTNONE);
}

TEST_F(HostTest, PointWithObjectHandsOutTheCopy) {
    // An invented address that is merely compared; it must not be dereferenced or deleted.
    auto* copy = reinterpret_cast<OdDbEntity*>(0x40);
    hostsim::script({Answer::pointOn({1, 2, 0}, [copy] { return copy; }), Answer::cancel()});
    moedInitGet(136, nullptr);
    ads_point p{};
    int flags = -1;
    OdDbObjectId id;
    OdDbEntity* entity = nullptr;
    ASSERT_EQ(moedGetPointEx(2, nullptr, L"\nTangent: ", p, flags, id, entity), RTNORM);
    EXPECT_EQ(entity, copy);
    EXPECT_EQ(p[1], 2.0);
    EXPECT_EQ(moedGetPointEx(2, nullptr, L"\nTangent: ", p, flags, id, entity), RTCAN);
    // The cancelled call sets the pointer to null, so the entity of the call before cannot be
    // mistaken for a new one.
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(hostsim::inputs()[0].controls, 136);
}

TEST_F(HostTest, StatusAnswersPassThrough) {
    // A scripted keyword text gives RTKWORD even though no moedInitGet came before, and its text
    // waits for moedGetInput.
    hostsim::script({Answer::reject(), Answer::keywordText(L"raw"), Answer::cancel()});
    ads_point p{};
    EXPECT_EQ(moedGetCorner(p, L"", p), RTREJ);
    EXPECT_EQ(moedGetPoint(nullptr, L"", p), RTKWORD);
    wchar_t text[8];
    ASSERT_EQ(moedGetInput(text, 8), RTNORM);
    EXPECT_STREQ(text, L"raw");
    EXPECT_EQ(moedGetPoint(nullptr, L"", p), RTCAN);
}

TEST_F(HostTest, TranscriptKeepsEverythingInOrder) {
    hostsim::script({Answer::typed(L"n"), Answer::realValue(5)});
    moedInitGet(0, L"Yes No _ Yes No");
    wchar_t answer[16];
    moedGetKword(L"\nGo on? ", answer, 16);
    moutPrintf(L"\n%s has %d items.", L"List", 3);
    moedEatCommandThroat();
    resbuf osmode{};
    // The value is given as a long, and the transcript line shows the type that was passed.
    osmode.restype = RTLONG;
    osmode.resval.rlong = 256;
    moedSetVar(L"OSMODE", &osmode);
    double d = 0.0;
    moedGetDist(nullptr, L"\nLength: ", &d);
    ads_point a{0, 0, 0};
    ads_point b{1, 2, 0};
    moedGrDraw(a, b, 1, 0);
    moedRedraw(nullptr, 1);
    moedPrompt(L"done");

    // The typed "n" is logged as the full keyword "No". The distance prompt shows no controls or
    // keywords, because moedInitGet applied to the question before it.
    EXPECT_EQ(hostsim::transcriptText(),
              L"prompt moedGetKword \"\\nGo on? \" controls=0 keywords=\"Yes No _ Yes No\"\n"
              L"answer moedGetKword 5100 \"No\" length=16\n"
              L"print moutPrintf \"\\nList has 3 items.\"\n"
              L"eat moedEatCommandThroat\n"
              L"setvar moedSetVar OSMODE=256 (RTLONG) -> 5100\n"
              L"prompt moedGetDist \"\\nLength: \"\n"
              L"answer moedGetDist 5100 value=5\n"
              L"grdraw moedGrDraw (0,0,0) (1,2,0) colour=1 highlight=0\n"
              L"redraw moedRedraw null mode=1\n"
              L"print moedPrompt \"done\"\n");
    // The screen holds prompts, answers as typed and printed text. Variable writes, drawing,
    // redraws and eats appear in the transcript alone.
    EXPECT_EQ(hostsim::screenText(), L"\nGo on? n\nList has 3 items.\nLength: 5done");
    using Kind = hostsim::TranscriptEntry::Kind;
    const auto& entries = hostsim::transcript();
    // Ten entries, one for each line of the text above, so index 4 is the variable write and index
    // 7 the drawn line.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[4].kind, Kind::sysVarWrite);
    EXPECT_EQ(entries[4].status, RTNORM);
    EXPECT_EQ(entries[7].kind, Kind::grDraw);
    EXPECT_EQ(entries[7].to[1], 2.0);
}

TEST_F(HostTest, AnswerSourceFeedsAnEmptyQueue) {
    std::vector<std::string> asked;
    // Asked when no queued answer is left; it receives the record of the input that is waiting and
    // can choose by its function.
    hostsim::setAnswerSource([&asked](const hostsim::InputRecord& input) {
        asked.push_back(input.function);
        return std::optional<Answer>(Answer::typed(L"42"));
    });
    int n = 0;
    ASSERT_EQ(moedGetInt(L"\nN: ", &n), RTNORM);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(asked, std::vector<std::string>{"moedGetInt"});
    // A source that returns nothing cancels the input without a failure, unlike an empty queue
    // with no source.
    hostsim::setAnswerSource([](const hostsim::InputRecord&) { return std::optional<Answer>(); });
    EXPECT_EQ(moedGetInt(L"\nN: ", &n), RTCAN);
    EXPECT_TRUE(hostsim::failures().empty());
}

}  // namespace
