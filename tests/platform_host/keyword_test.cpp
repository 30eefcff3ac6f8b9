// Keyword lists at moedGetKword and at a numeric input.
#include <host/command_line.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/transcript.h"

namespace {

using hostsim::Answer;

struct KeywordCase {
    const wchar_t* list;
    int controls;
    const wchar_t* typed;
    int status;
    const wchar_t* answer;  // moedGetKword's answer on 5100, moedGetInput's text on -5005
};

class KeywordTable : public HostTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(KeywordTable, GetKwordAnswersTheGlobalKeyword) {
    const KeywordCase& c = GetParam();
    hostsim::script(Answer::typed(c.typed));
    moedInitGet(c.controls, c.list);
    wchar_t answer[64] = L"untouched";
    int status = moedGetKword(L"\nChoose: ", answer, 64);
    ASSERT_EQ(status, c.status) << "typed \"" << hostsim::utf8(c.typed) << "\"";
    if (status == RTNORM) {
        EXPECT_STREQ(answer, c.answer);
    } else if (status == RTKWORD) {
        wchar_t input[64] = L"";
        ASSERT_EQ(moedGetInput(input, 64), RTNORM);
        EXPECT_STREQ(input, c.answer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KeywordTable,
    ::testing::Values(
        // exact, in any case
        KeywordCase{L"Yes No _ Yes No", 0, L"Yes", RTNORM, L"Yes"},
        KeywordCase{L"Yes No _ Yes No", 0, L"nO", RTNORM, L"No"},
        // local words answer with their global words
        KeywordCase{L"Positive Negative _ P N", 0, L"negative", RTNORM, L"N"},
        KeywordCase{L"是 否 _ Yes No", 0, L"否", RTNORM, L"No"},
        // a typed start, unambiguous
        KeywordCase{L"Positive Negative _ P N", 0, L"po", RTNORM, L"P"},
        KeywordCase{L"Window WPolygon _ Window WPolygon", 0, L"wi", RTNORM, L"Window"},
        // the capitals of a keyword are its short form, even when not a start
        KeywordCase{L"eXit Undo _ eXit Undo", 0, L"x", RTNORM, L"eXit"},
        KeywordCase{L"Window WPolygon _ Window WPolygon", 0, L"wp", RTNORM, L"WPolygon"},
        // blanks around the text do not count
        KeywordCase{L"Yes No _ Yes No", 0, L"  y ", RTNORM, L"Yes"},
        // a global keyword typed with its underscore
        KeywordCase{L"是 否 _ Yes No", 0, L"_no", RTNORM, L"No"},
        // without the lone underscore the list splits at the first "_" token
        KeywordCase{L"Yes No _Yes No", 0, L"n", RTNORM, L"No"},
        KeywordCase{L"Oui Non _Yes No", 0, L"oui", RTNORM, L"Yes"},
        // without any underscore each keyword is its own global keyword
        KeywordCase{L"Left Right", 0, L"r", RTNORM, L"Right"},
        // with bit 128 text that is no keyword comes back raw as -5005
        KeywordCase{L"Yes No _ Yes No", 128, L"maybe", RTKWORD, L"maybe"},
        KeywordCase{L"Yes No _ Yes No", 128, L"YES", RTNORM, L"Yes"},
        // Enter is an empty answer
        KeywordCase{L"Yes No _ Yes No", 0, L"", RTNONE, L""}));

TEST_F(HostTest, AmbiguousOrUnknownKeywordIsRefusedAndAskedAgain) {
    // "Wx" matches no keyword: the host says so, shows the prompt again, takes the next answer.
    hostsim::script({Answer::typed(L"Wx"), Answer::typed(L"Wo")});
    moedInitGet(0, L"Window Wobble _ Window Wobble");
    wchar_t answer[32];
    ASSERT_EQ(moedGetKword(L"\nPick: ", answer, 32), RTNORM);
    EXPECT_STREQ(answer, L"Wobble");
    EXPECT_EQ(hostsim::screenText(), L"\nPick: Wx\n*Not an option of this prompt*\nPick: Wo");
}

TEST_F(HostTest, AmbiguousStartMatchesNothing) {
    hostsim::script({Answer::typed(L"a"), Answer::cancel()});
    moedInitGet(0, L"alpha another");
    wchar_t answer[32];
    EXPECT_EQ(moedGetKword(L"\n? ", answer, 32), RTCAN);
}

TEST_F(HostTest, EnterIsRefusedWithBitOne) {
    hostsim::script({Answer::enter(), Answer::typed(L"y")});
    moedInitGet(1, L"Yes No _ Yes No");
    wchar_t answer[32];
    ASSERT_EQ(moedGetKword(L"\nOK? ", answer, 32), RTNORM);
    EXPECT_STREQ(answer, L"Yes");
    EXPECT_EQ(hostsim::inputs().size(), 1u);
}

TEST_F(HostTest, GetStringAnswersEnterWithEmptyText) {
    hostsim::script(Answer::enter());
    wchar_t answer[8] = L"old";
    EXPECT_EQ(moedGetString(0, L"\nName: ", answer, 8), RTNORM);
    EXPECT_STREQ(answer, L"");
}

TEST_F(HostTest, NumericInputAnswersKeywordStatusAndGetInputGivesTheGlobalKeyword) {
    hostsim::script(Answer::typed(L"p"));
    moedInitGet(0, L"Positive Negative _ P N");
    double d = 7.0;
    ASSERT_EQ(moedGetDist(nullptr, L"\nDistance: ", &d), RTKWORD);
    EXPECT_EQ(d, 7.0);
    wchar_t input[132];
    ASSERT_EQ(moedGetInput(input, 132), RTNORM);
    EXPECT_STREQ(input, L"P");
}

TEST_F(HostTest, NumericInputWithBit128GivesUnknownTextRawButStillReadsNumbers) {
    hostsim::script({Answer::typed(L"2*3"), Answer::typed(L"2.5")});
    moedInitGet(128, nullptr);
    int status = 0;
    double d = 0.0;
    status = moedGetDist(nullptr, L"\nDistance: ", &d);
    ASSERT_EQ(status, RTKWORD);
    wchar_t input[132];
    ASSERT_EQ(moedGetInput(input, 132), RTNORM);
    EXPECT_STREQ(input, L"2*3");
    moedInitGet(128, nullptr);
    ASSERT_EQ(moedGetDist(nullptr, L"\nDistance: ", &d), RTNORM);
    EXPECT_EQ(d, 2.5);
    // No -5005 at the last input: nothing behind moedGetInput.
    EXPECT_EQ(moedGetInput(input, 132), RTERROR);
}

}  // namespace
