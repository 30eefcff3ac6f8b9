// The four yes/no questions: their answer codes, defaults, re-asking, cancel, and the
// bad-answer stop of wyutads::moedGetYesOrNoString.
#include <gtest/gtest.h>

#include <vector>

#include <plinthos/prompts.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using YesNoPrompts = PromptTest;

// Puts scripted answers to the four yes/no questions and checks status, answer, prompt and refusal
// messages. The tests are tables: a row queues its answers, the question is asked once, and the
// transcript shows how often it was repeated. The answer codes differ between the functions:
// moAskYesOrNo and moAskYesOrNoEx return 0 for yes and 1 for no, while moedGetYesNo and
// moedGetYesOrNoString store 1 for yes and 0 for no.
const std::wstring kRefusedString = L"\n请回答“是”或“否”。\n";
// The same message without the final line break, which the functions using it print as an event of
// its own. Events are compared whole, so the two constants are not interchangeable.
const std::wstring kRefused = L"\n请回答“是”或“否”。";

// A row for the two functions that return their answer: 0 is yes, 1 is no and -1 means no answer
// was given.
struct Case {
    const char* what;
    std::vector<Answer> answers;
    bool defaultYes;
    int result;
    int refusals;  // refusal messages printed (each followed by an "eat")
};

// Queues the answers in the order in which the repeated questions will take them.
void script(const std::vector<Answer>& answers) {
    for (const Answer& a : answers) {
        hostsim::script(a);
    }
}

// Counts exact matches, so the same message with another line ending is not included.
int countOf(const std::vector<std::wstring>& events, const std::wstring& event) {
    int n = 0;
    for (const std::wstring& e : events) {
        n += e == event ? 1 : 0;
    }
    return n;
}

TEST_F(YesNoPrompts, AskYesOrNoReadsAString) {
    runForLisp();
    // Leading parts of yes and no are accepted in either case, with or without an underscore in
    // front. "yess" is too long and "_" alone has no letters, so both are refused and the question
    // comes again. The default is the opposite of the typed answer in these rows, so a result
    // taken from the default would show.
    const Case cases[] = {
        {"y", {Answer::typed(L"y")}, false, 0, 0},
        {"YE", {Answer::typed(L"YE")}, false, 0, 0},
        {"_no", {Answer::typed(L"_no")}, true, 1, 0},
        {"n", {Answer::typed(L"n")}, true, 1, 0},
        {"empty, default yes", {Answer::enter()}, true, 0, 0},
        {"empty, default no", {Answer::enter()}, false, 1, 0},
        {"yess then n", {Answer::typed(L"yess"), Answer::typed(L"n")}, true, 1, 1},
        {"_ then y", {Answer::typed(L"_"), Answer::typed(L"y")}, false, 0, 1},
        {"twice refused, then empty",
         {Answer::typed(L"x"), Answer::typed(L"yes no"), Answer::enter()},
         false,
         1,
         2},
        {"cancel", {Answer::cancel()}, true, -1, 0},
        {"refused, then cancel", {Answer::typed(L"x"), Answer::cancel()}, true, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        script(c.answers);
        EXPECT_EQ(moAskYesOrNo(L"Erase? ", c.defaultYes), c.result);
        const auto seen = events();
        EXPECT_EQ(countOf(seen, L"print " + kRefusedString), c.refusals);
        EXPECT_EQ(countOf(seen, L"eat"), c.refusals);
        // Asked again with the same prompt after each refusal.
        EXPECT_EQ(countOf(seen, L"ask moedGetString Erase? "), static_cast<int>(c.answers.size()));
        // An answer left in the queue would be taken by the next row and spoil its result.
        EXPECT_EQ(hostsim::pendingAnswers(), 0u);
    }
    EXPECT_EQ(inputs().front().length, 260);
}

TEST_F(YesNoPrompts, AskYesOrNoExReadsAKeyword) {
    // No row has a refusal here. An input error ends the question with -1 just as a cancel does,
    // even when the default is yes.
    const Case cases[] = {
        {"Yes", {Answer::typed(L"y")}, false, 0, 0},
        {"No", {Answer::typed(L"No")}, true, 1, 0},
        {"Enter, default no", {Answer::enter()}, false, 1, 0},
        {"Enter, default yes", {Answer::enter()}, true, 0, 0},
        {"cancel", {Answer::cancel()}, true, -1, 0},
        {"error", {Answer::error(0)}, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(c.answers);
        EXPECT_EQ(moAskYesOrNoEx(L"Keep? ", c.defaultYes), c.result);
    }
    const hostsim::InputRecord& first = inputs().front();
    EXPECT_EQ(first.function, "moedGetKword");
    EXPECT_EQ(first.prompt, L"Keep? ");
    // Without control bits the host lets Enter through, which is how the default gets chosen.
    EXPECT_EQ(first.controls, 0);
    EXPECT_EQ(first.keywords, L"Yes No _ Yes No");
    EXPECT_EQ(first.length, 260);
}

TEST_F(YesNoPrompts, GetYesNoAnswersWithStatus) {
    runForLisp();
    // Here the status is returned and the answer goes into a reference argument, with 1 for yes
    // and 0 for no. Enter stores the default but returns RTNONE, so a caller can tell it from a
    // typed answer.
    struct YesNoCase {
        const char* what;
        std::vector<Answer> answers;
        int defaultYes;
        int newLine;
        int status;
        int answer;  // -7: left as it came
        std::vector<std::wstring> prints;
    };
    const YesNoCase cases[] = {
        {"yes", {Answer::typed(L"Y")}, 0, 0, RTNORM, 1, {}},
        {"no", {Answer::typed(L"no")}, 1, 0, RTNORM, 0, {}},
        {"Enter takes the default", {Answer::enter()}, 1, 0, RTNONE, 1, {}},
        {"Enter, default no", {Answer::enter()}, 0, 0, RTNONE, 0, {}},
        {"refused then yes",
         {Answer::typed(L"maybe"), Answer::typed(L"yes")},
         0,
         0,
         RTNORM,
         1,
         {kRefused}},
        {"refused with a new line",
         {Answer::typed(L"q"), Answer::typed(L"n")},
         1,
         1,
         RTNORM,
         0,
         {kRefused, L"\n"}},
        {"cancel", {Answer::cancel()}, 1, 0, RTCAN, -7, {}},
    };
    for (const YesNoCase& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        script(c.answers);
        // A value that is neither yes nor no, so the cancel row can prove that the argument was
        // not written.
        int answer = -7;
        EXPECT_EQ(CCommonFun::moedGetYesNo(L"Purge", c.defaultYes, answer, c.newLine), c.status);
        EXPECT_EQ(answer, c.answer);
        std::vector<std::wstring> prints;
        for (const std::wstring& e : events()) {
            if (e.rfind(L"print ", 0) == 0) {
                // Cuts off the six characters of "print " to leave the bare message.
                prints.push_back(e.substr(6));
            }
        }
        EXPECT_EQ(prints, c.prints);
        // One eat follows a refusal, with or without the extra line break. The test for more than
        // one answer is enough because no row has more than two.
        EXPECT_EQ(countOf(events(), L"eat"), c.answers.size() > 1 ? 1 : 0);
    }
    const hostsim::InputRecord& first = inputs().front();
    // Clearing the transcript keeps the input records, so front() is still the first row, whose
    // default 0 shows as <N>.
    EXPECT_EQ(first.prompt, L"Purge[是(Y)/否(N)] <N>: ");
    // Bit 128 makes the host hand over any text, so "maybe" reaches the function and is refused
    // there.
    EXPECT_EQ(first.controls, 128);
    EXPECT_EQ(first.length, 260);
    hostsim::script(Answer::typed(L"y"));
    int answer = 0;
    // A null question leaves just the choices and the default in the prompt.
    EXPECT_EQ(CCommonFun::moedGetYesNo(nullptr, 1, answer, 0), RTNORM);
    EXPECT_EQ(inputs().back().prompt, L"[是(Y)/否(N)] <Y>: ");
}

TEST_F(YesNoPrompts, GetYesOrNoStringKeepsTheDefaultInTheAnswer) {
    runForLisp();
    // The answer argument carries the default in and the result out. Enter therefore leaves it as
    // it is and returns RTNORM, unlike moedGetYesNo, which returns RTNONE.
    struct StringCase {
        const char* what;
        std::vector<Answer> answers;
        int answerIn;
        int stop;
        int status;
        int answerOut;
        std::vector<std::wstring> events;  // prints and eats only
    };
    // With stop set, a bad answer ends the question at once with RTERROR: there is an eat but no
    // message, and the answer keeps its incoming value. With stop at 0 the message and a line
    // break are printed and the question is repeated.
    const StringCase cases[] = {
        {"yes", {Answer::typed(L"yes")}, 0, 0, RTNORM, 1, {}},
        {"no", {Answer::typed(L"N")}, 1, 0, RTNORM, 0, {}},
        {"Enter keeps the answer", {Answer::enter()}, 1, 0, RTNORM, 1, {}},
        {"Enter keeps no", {Answer::enter()}, 0, 0, RTNORM, 0, {}},
        {"refused, asked again",
         {Answer::typed(L"?"), Answer::typed(L"y")},
         0,
         0,
         RTNORM,
         1,
         {L"print " + kRefused, L"print \n", L"eat"}},
        {"refused, stops", {Answer::typed(L"later")}, 1, 1, RTERROR, 1, {L"eat"}},
        {"cancel", {Answer::cancel()}, 1, 0, RTCAN, 1, {}},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        script(c.answers);
        int answer = c.answerIn;
        EXPECT_EQ(wyutads::moedGetYesOrNoString(L"Save", answer, 0, c.stop), c.status);
        EXPECT_EQ(answer, c.answerOut);
        std::vector<std::wstring> seen;
        for (const std::wstring& e : events()) {
            // The questions themselves are left out, so a row lists just what was printed or
            // eaten.
            if (e.rfind(L"ask ", 0) != 0) {
                seen.push_back(e);
            }
        }
        EXPECT_EQ(seen, c.events);
    }
    EXPECT_EQ(inputs().front().prompt, L"Save[是(Y)/否(N)] <N>: ");
    EXPECT_EQ(inputs().front().controls, 128);
    EXPECT_EQ(inputs().front().length, 132);
}

TEST_F(YesNoPrompts, GetYesOrNoStringShowsAtMost127Characters) {
    // Longer than the limit by itself, so the choices and the default that would follow it are cut
    // off completely.
    const std::wstring longPrompt(200, L'x');
    // Queued together, but each of the two calls takes one.
    hostsim::script({Answer::typed(L"y"), Answer::typed(L"y")});
    int answer = 0;
    EXPECT_EQ(wyutads::moedGetYesOrNoString(longPrompt.c_str(), answer, 0, 0), RTNORM);
    EXPECT_EQ(inputs().back().prompt, longPrompt.substr(0, 127));
    // A ready prompt is shown as it is, also cut.
    EXPECT_EQ(wyutads::moedGetYesOrNoString(longPrompt.c_str(), answer, 1, 0), RTNORM);
    EXPECT_EQ(inputs().back().prompt, longPrompt.substr(0, 127));
}

}  // namespace
