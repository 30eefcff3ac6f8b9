// Angle prompts: the positive/negative choice, raw angles, and the angles that keep the sign
// of a typed value, with ANGBASE held at 0 only while a typed angle is read again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <hostsim/scripted_command_line.h>
#include <hostsim/units.h>
#include <plinthos/prompts.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using AnglePrompts = PromptTest;

// Angles are returned in radians while typed answers are in degrees; expected values are converted
// with this.
constexpr double kDegree = std::numbers::pi / 180.0;

// The ANGBASE writes of the code under test, in order ("ANGBASE=0 (5001)", ...).
std::vector<std::wstring> angbaseWrites() {
    std::vector<std::wstring> writes;
    for (const hostsim::TranscriptEntry& e : hostsim::transcript()) {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix without scanning the rest of the text.
        if (e.kind == hostsim::TranscriptEntry::Kind::sysVarWrite &&
            e.text.rfind(L"ANGBASE", 0) == 0) {
            writes.push_back(e.text);
        }
    }
    return writes;
}

TEST_F(AnglePrompts, NegAngleReadsATypedAngleAgainWithAngbaseZero) {
    // With a base of 0.5 a typed angle would be read relative to it. The value must therefore be 0
    // during the second reading, and being non-zero it also shows whether it was put back.
    hostsim::setVariable(L"ANGBASE", 0.5);
    struct Case {
        const char* what;
        Answer answer;
        int status;
        double angle;
        bool typed;
        bool angbaseTouched;
    };
    // The host brings a typed angle into one turn, so -30 would arrive as 330 and 400 as 40.
    // Reading the text again keeps the sign and the extra turn. A picked angle has no text, so
    // ANGBASE stays untouched.
    const Case cases[] = {
        {"typed negative", Answer::typed(L"-30"), RTNORM, -30.0 * kDegree, true, true},
        {"typed beyond a turn", Answer::typed(L"400"), RTNORM, 400.0 * kDegree, true, true},
        {"picked", Answer::angle(1.25), RTNORM, 1.25, false, false},
        {"cancel", Answer::cancel(), RTCAN, 99.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        hostsim::script(c.answer);
        // 99 cannot come from any of the answers, so finding it after a cancel proves that the
        // output was not written.
        double angle = 99.0;
        // Starts as the opposite of the expected value, so the flag has to be written in each
        // case, even when it ends up false.
        bool typed = !c.typed;
        EXPECT_EQ(CCommonFun::moGetNegAngleEX(nullptr, L"Angle: ", &angle, typed), c.status);
        EXPECT_NEAR(angle, c.angle, 1e-12);
        EXPECT_EQ(typed, c.typed);
        const std::vector<std::wstring> expected =
            c.angbaseTouched ? std::vector<std::wstring>{L"ANGBASE=0 (5001)", L"ANGBASE=0.5 (5001)"}
                             : std::vector<std::wstring>{};
        EXPECT_EQ(angbaseWrites(), expected);
        EXPECT_EQ(hostsim::realVariable(L"ANGBASE"), 0.5);
    }
    EXPECT_EQ(inputs().front().function, "moedGetAngle");
}

TEST_F(AnglePrompts, NegAngleWritesBackZeroWhenAngbaseIsUnreadable) {
    hostsim::setVariable(L"ANGBASE", 0.5);
    // The 0.5 can no longer be fetched, so the saved value stays 0 and is what the second write
    // puts back. The typed angle itself is still converted correctly.
    hostsim::makeUnreadable(L"ANGBASE");
    hostsim::script(Answer::typed(L"-45"));
    double angle = 0.0;
    EXPECT_EQ(CCommonFun::moGetNegAngle(nullptr, L"Angle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, -45.0 * kDegree, 1e-12);
    EXPECT_EQ(angbaseWrites(),
              (std::vector<std::wstring>{L"ANGBASE=0 (5001)", L"ANGBASE=0 (5001)"}));
}

// A text the host took for an angle but the raw conversion cannot read (blanks around it)
// keeps the angle the host gave.
TEST_F(AnglePrompts, NegAngleKeepsTheHostsAngleWhenTheTextCannotBeReadAgain) {
    // The host ignores the blanks and gives 360 - 30 = 330 degrees. The failed second reading must
    // not overwrite that, and the call still reports RTNORM.
    hostsim::script(Answer::typed(L" -30 "));
    double angle = 0.0;
    EXPECT_EQ(CCommonFun::moGetNegAngle(nullptr, L"Angle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, 330.0 * kDegree, 1e-12);
    EXPECT_EQ(hostsim::unitsLog().count("modbRawAngToF"), 1u);  // it was tried
    // ANGBASE is back from this way out too.
    hostsim::setVariable(L"ANGBASE", 0.5);
    // Starts a new record, so the two writes expected below belong to the second call alone.
    hostsim::clearTranscript();
    hostsim::script(Answer::typed(L" -30 "));
    double angle2 = 0.0;
    EXPECT_EQ(CCommonFun::moGetNegAngle(nullptr, L"Angle: ", &angle2), RTNORM);
    EXPECT_EQ(angbaseWrites(),
              (std::vector<std::wstring>{L"ANGBASE=0 (5001)", L"ANGBASE=0.5 (5001)"}));
    EXPECT_EQ(hostsim::realVariable(L"ANGBASE"), 0.5);
}

TEST_F(AnglePrompts, GetNegAngleModes) {
    struct Case {
        const char* what;
        Answer answer;
        int mode;
        double result;
        double sign;  // 5 when untouched
    };
    // The fallback that the call hands back when the answer is zero, positive or no angle. Typing
    // 30 therefore yields 0.75, not 30 degrees.
    const double a = 0.75;
    // -450 degrees is -2.5π. Mode 1 drops the sign, takes 450 - 360 = 90 degrees and reports -1
    // through the pointer. Mode 2 adds a single turn and gives -0.5π. Mode 0 returns -2.5π. Only
    // mode 1 writes the sign, and -360 shows that it does so even when the magnitude comes down to
    // 0.
    const Case cases[] = {
        {"mode 1: magnitude within a turn", Answer::typed(L"-450"), 1, std::numbers::pi / 2.0,
         -1.0},
        {"mode 2: plus a turn", Answer::typed(L"-450"), 2, -std::numbers::pi / 2.0, 5.0},
        {"other mode: as read", Answer::typed(L"-450"), 0, -2.5 * std::numbers::pi, 5.0},
        {"mode 1: a full turn", Answer::typed(L"-360"), 1, 0.0, -1.0},
        {"positive angle", Answer::typed(L"30"), 1, a, 5.0},
        {"zero", Answer::typed(L"0"), 1, a, 5.0},
        {"no angle", Answer::typed(L"abc"), 1, a, 5.0},
        {"empty", Answer::enter(), 1, a, 5.0},
        {"cancel", Answer::cancel(), 1, a, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::script(c.answer);
        double sign = 5.0;
        EXPECT_NEAR(CCommonFun::getNegAngle(c.mode, a, &sign), c.result, 1e-12);
        EXPECT_EQ(sign, c.sign);
    }
    EXPECT_EQ(inputs().front().function, "MoEdJig::acquireString");
    // No sign to report is fine.
    hostsim::script(Answer::typed(L"-90"));
    EXPECT_NEAR(CCommonFun::getNegAngle(1, a, nullptr), std::numbers::pi / 2.0, 1e-12);
}

// A huge angle is reduced at once, not by subtracting turns one at a time.
TEST_F(AnglePrompts, GetNegAngleReducesAHugeAngle) {
    // In radians this is about 1.7e18, where neighbouring doubles are 256 apart. Taking away one
    // turn of 6.28 would not change the value at all, so a subtracting loop would not end. Only
    // the range is checked, since the exact remainder has no useful meaning at this size.
    hostsim::script(Answer::typed(L"-1e20"));
    double sign = 0.0;
    const double result = CCommonFun::getNegAngle(1, 0.0, &sign);
    EXPECT_GE(result, 0.0);
    EXPECT_LT(result, 2.0 * std::numbers::pi);
    EXPECT_EQ(sign, -1.0);
}

TEST_F(AnglePrompts, PositiveOrNegativeAngle) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        int status;
        double angle;
    };
    // Two questions are asked: the choice first, then the angle, which N negates. A cancel at
    // either one returns RTCAN and leaves the 9.0 in place, even when N was already chosen.
    const Case cases[] = {
        {"Enter: positive", {Answer::enter(), Answer::angle(1.0)}, RTNORM, 1.0},
        {"P", {Answer::typed(L"p"), Answer::angle(1.0)}, RTNORM, 1.0},
        {"N", {Answer::typed(L"N"), Answer::angle(1.0)}, RTNORM, -1.0},
        {"Negative", {Answer::typed(L"negative"), Answer::angle(0.5)}, RTNORM, -0.5},
        {"cancel at the choice", {Answer::cancel()}, RTCAN, 9.0},
        {"cancel at the angle", {Answer::typed(L"N"), Answer::cancel()}, RTCAN, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Answer& answer : c.answers) {
            // Scripting one answer at a time adds to the queue, so the answers of a case are used
            // in the order listed.
            hostsim::script(answer);
        }
        double angle = 9.0;
        const double base[3] = {0.0, 0.0, 0.0};
        EXPECT_EQ(moexGetAngle(base, L"Angle: ", &angle), c.status);
        EXPECT_EQ(angle, c.angle);
    }
    // The first two records belong to the first case, where Enter answered the choice and an angle
    // followed.
    const hostsim::InputRecord& choice = inputs().front();
    EXPECT_EQ(choice.function, "moedGetKword");
    EXPECT_EQ(choice.prompt, L"\n[正角度(P)/负角度(N)]<P>: ");
    EXPECT_EQ(choice.keywords, L"Positive Negative _ P N");
    EXPECT_EQ(choice.length, 255);
    EXPECT_EQ(inputs()[1].function, "moedGetAngle");
    EXPECT_EQ(inputs()[1].prompt, L"Angle: ");
}

TEST_F(AnglePrompts, RawAngleWithKeywordsAndACutPrompt) {
    // One script serves two calls: the first takes the angle, the second takes the keyword and
    // returns RTKWORD. The overload without keywords must pass an empty list, not one left from
    // before.
    hostsim::script({Answer::angle(0.25), Answer::typed(L"Undo")});
    double angle = 0.0;
    EXPECT_EQ(wyutads::getAngle(L"Direction: ", angle), RTNORM);
    EXPECT_EQ(angle, 0.25);
    EXPECT_EQ(inputs().back().function, "moedGetRawAngle");
    EXPECT_EQ(inputs().back().keywords, L"");
    EXPECT_EQ(wyutads::getAngle(L"Direction: ", L"Undo _ Undo", angle), RTKWORD);
    EXPECT_EQ(inputs().back().keywords, L"Undo _ Undo");

    // A prompt of 300 characters is cut to its first 259, and the call goes on as usual instead of
    // failing.
    const std::wstring longPrompt(300, L'p');
    hostsim::script(Answer::angle(1.0));
    EXPECT_EQ(wyutads::getAngle(longPrompt.c_str(), angle), RTNORM);
    EXPECT_EQ(inputs().back().prompt, longPrompt.substr(0, 259));
}

}  // namespace
