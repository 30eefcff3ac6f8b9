// The three colour prompts: texts and defaults, numbers, Enter, keywords and names, which
// refusals end a script's pending input; and the true-colour prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <hostsim/colours.h>
#include <plinthos/colour_input.h>

#include "colour_test_fixture.h"

namespace {

using hostsim::Answer;
using ColourPrompts = ColourTest;

// Ends without a colon because moedSetColorPrompt and moedSetColorPromptExt add the default in
// angle brackets and then ": ". The Ex text below closes with " : " itself, since that prompt
// shows no default.
const std::wstring kAsk = L"\n新颜色 [真彩色(T)/配色系统(CO)] ";
const std::wstring kAskEx = L"\n新颜色 [真彩色(T)/配色系统(CO)] : ";
// From here to kBadNameEx the texts come in pairs that differ only by a leading newline. The Ex
// prompt prints the one with the newline, the other two prompts the plain one.
const std::wstring kBadNumber = L"颜色编号无效。\n";
const std::wstring kBadNumberEx = L"\n颜色编号无效。\n";
const std::wstring kNoLayerBlock = L"无效的颜色。\n";
const std::wstring kNoLayerBlockEx = L"\n无效的颜色。\n";
const std::wstring kBadName = L"需要标准颜色名或颜色编号。\n";
const std::wstring kBadNameEx = L"\n需要标准颜色名或颜色编号。\n";
// Printed by moGetTrueColorFromInput. It has no plain twin, because the same text appears whatever
// was wrong with the answer, Enter included.
const std::wstring kBadTrueColour = L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n";

// Picks the function that ask() calls, so that one table of cases can run through all three
// prompts.
enum class Which { prompt, ex, ext };

// Index 0 stands for ByBlock in the tables below. ByLayer is written as a default-constructed
// OdCmColor() instead.
OdCmColor indexColour(int index) {
    OdCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(index));
    return color;
}

// The casts wrap silently, so 256 would become 0. Keep the arguments within 0 to 255.
OdCmColor trueColour(int r, int g, int b) {
    OdCmColor color;
    color.setRGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b));
    return color;
}

// Holds an RGB value as well as its names, so the tests can show that the prompt prefers the name:
// the default reads <Moss>, not <40,90,30>.
OdCmColor bookColour() {
    OdCmColor color = trueColour(40, 90, 30);
    color.setNames(L"Moss", L"Garden Tones");
    return color;
}

// Gives the three prompts one signature. Only the Ex prompt receives sign and allowNegative; for
// the others sign keeps the caller's value, which is why their cases expect 0. Ext gets a null
// default text here and so shows the colour's own.
bool ask(Which which, OdCmColor& color, bool allowByLayerBlock, int& sign,
         bool allowNegative = false) {
    wchar_t prompt[] = L"Colour";
    switch (which) {
        case Which::prompt:
            return moedSetColorPrompt(prompt, color, allowByLayerBlock);
        case Which::ex:
            return moedSetColorPromptEx(prompt, color, allowByLayerBlock, sign, allowNegative);
        case Which::ext:
            return moedSetColorPromptExt(nullptr, color, allowByLayerBlock);
    }
    // Reached only if which holds none of the enumerators. It keeps a value returned on that path
    // too.
    return false;
}

// Cancels each prompt at once and looks at the request it made of moedGetInt. A cancelled prompt
// must return false and leave the caller's colour as it was.
TEST_F(ColourPrompts, PromptTextsShowTheCurrentColour) {
    struct Case {
        const char* what;
        Which which;
        OdCmColor color;
        const wchar_t* defaultText;  // moedSetColorPromptExt only
        std::wstring shown;
    };
    // Index 3 is shown with its name, "<3 (green)>", while 30 has no standard name and stays a
    // bare number. Ext has no prompt text of its own to pass, so its request opens with a newline
    // where the others have "Colour"; as kAsk starts with another, two newlines are expected.
    const Case cases[] = {
        {"standard colour", Which::prompt, indexColour(3), nullptr,
         L"Colour" + kAsk + L"<3 (green)>: "},
        {"other index", Which::prompt, indexColour(30), nullptr, L"Colour" + kAsk + L"<30>: "},
        {"ByLayer", Which::prompt, OdCmColor(), nullptr, L"Colour" + kAsk + L"<ByLayer>: "},
        {"ByBlock", Which::prompt, indexColour(0), nullptr, L"Colour" + kAsk + L"<ByBlock>: "},
        {"true colour", Which::prompt, trueColour(10, 20, 30), nullptr,
         L"Colour" + kAsk + L"<10,20,30>: "},
        {"book colour", Which::prompt, bookColour(), nullptr, L"Colour" + kAsk + L"<Moss>: "},
        {"Ex shows no default", Which::ex, indexColour(3), nullptr, L"Colour" + kAskEx},
        {"Ext, the colour's own", Which::ext, indexColour(7), nullptr,
         L"\n" + kAsk + L"<7 (white)>: "},
        {"Ext, the caller's", Which::ext, indexColour(7), L"随层", L"\n" + kAsk + L"<随层>: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        // One cancel is enough: the prompt makes a single request and gives up, so inputs().back()
        // is the request under test.
        hostsim::script(Answer::cancel());
        OdCmColor color = c.color;
        int sign = 0;
        // Ext is called directly because ask() would pass null and lose the case's own default
        // text.
        const bool result = c.which == Which::ext
                                ? moedSetColorPromptExt(c.defaultText, color, true)
                                : ask(c.which, color, true, sign);
        EXPECT_FALSE(result);
        EXPECT_EQ(color, c.color);
        const hostsim::InputRecord& input = inputs().back();
        EXPECT_EQ(input.function, "moedGetInt");
        EXPECT_EQ(input.prompt, c.shown);
        EXPECT_EQ(input.controls, 128);
        // The same list is expected from all three prompts: the words once, then again from the
        // underscore on. ByLayer and ByBlock are allowed in this test, so it doesn't show the list
        // for a call that forbids them.
        EXPECT_EQ(input.keywords,
                  L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor "
                  L"BYLayer BYBlock _Red Yellow Green Cyan Blue Magenta White True TRuecolor "
                  L"TRUecolour COlor BYLayer BYBlock");
    }
}

// An accepted index lies in 1 to 255. Ex with allowNegative also takes -1 to -255, storing the
// absolute value in the colour and -1 in sign. Anything else numeric is refused and the prompt
// asks again inside the same call.
TEST_F(ColourPrompts, NumbersInAndOutOfRange) {
    // Has to precede the prompts, as the expected refusals include the "eat" that ends a script's
    // pending input.
    runForLisp();
    struct Case {
        const char* what;
        Which which;
        bool allowNegative;
        std::vector<Answer> answers;
        int index;  // afterwards, from 5
        int sign;   // afterwards, from 0
        std::vector<std::wstring> refused;
    };
    // In "0 then 256 then 9" both 0 and 256 lie just outside the range, so two messages are
    // printed, each followed by "eat", before 9 is stored. Ext prints its message for 256 with no
    // "eat" after it. In "Ex, -256 is refused" the following -1 gives index 1 and sign -1.
    const Case cases[] = {
        {"1", Which::prompt, false, {Answer::typed(L"1")}, 1, 0, {}},
        {"255", Which::prompt, false, {Answer::typed(L"255")}, 255, 0, {}},
        {"0 then 256 then 9",
         Which::prompt,
         false,
         {Answer::typed(L"0"), Answer::typed(L"256"), Answer::typed(L"9")},
         9,
         0,
         {kBadNumber, L"eat", kBadNumber, L"eat"}},
        {"Ex refuses 0 with its own text",
         Which::ex,
         false,
         {Answer::typed(L"0"), Answer::typed(L"12")},
         12,
         0,
         {kBadNumberEx, L"eat"}},
        {"Ex, -7 with negatives allowed", Which::ex, true, {Answer::typed(L"-7")}, 7, -1, {}},
        {"Ex, -255", Which::ex, true, {Answer::typed(L"-255")}, 255, -1, {}},
        {"Ex, -256 is refused",
         Which::ex,
         true,
         {Answer::typed(L"-256"), Answer::typed(L"-1")},
         1,
         -1,
         {kBadNumberEx, L"eat"}},
        {"Ex, -7 without negatives",
         Which::ex,
         false,
         {Answer::typed(L"-7"), Answer::typed(L"7")},
         7,
         0,
         {kBadNumberEx, L"eat"}},
        {"Prompt takes no negative",
         Which::prompt,
         false,
         {Answer::typed(L"-7"), Answer::typed(L"2")},
         2,
         0,
         {kBadNumber, L"eat"}},
        {"Ext refuses without ending the script",
         Which::ext,
         false,
         {Answer::typed(L"256"), Answer::typed(L"3")},
         3,
         0,
         {kBadNumber}},
        {"other statuses ask again silently",
         Which::prompt,
         false,
         {Answer::error(0), Answer::reject(), Answer::typed(L"4")},
         4,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        // The whole script is queued first, because the prompt consumes refused and accepted
        // answers within one call.
        for (const Answer& a : c.answers) {
            hostsim::script(a);
        }
        // No case ends at index 5, so a prompt that returned true without storing anything would
        // be noticed.
        OdCmColor color = indexColour(5);
        int sign = 0;
        EXPECT_TRUE(ask(c.which, color, true, sign, c.allowNegative));
        EXPECT_TRUE(color.isByACI());
        EXPECT_EQ(color.colorIndex(), c.index);
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(refusals(), c.refused);
        // Nothing may be left over: a prompt that accepted an answer it should refuse would leave
        // the next one queued and upset the following case.
        EXPECT_EQ(hostsim::pendingAnswers(), 0u);
    }
}

// Here allowByLayerBlock is false throughout, yet Enter still keeps a ByBlock colour and still
// gives ByLayer in Ex. The flag limits what may be typed, not what Enter stands for.
TEST_F(ColourPrompts, EnterKeepsTheColourExceptInEx) {
    const OdCmColor colours[] = {indexColour(3), indexColour(0), trueColour(1, 2, 3), bookColour()};
    for (const OdCmColor& start : colours) {
        SCOPED_TRACE(testing::Message() << start.colorName().c_str());
        for (Which which : {Which::prompt, Which::ext}) {
            hostsim::script(Answer::enter());
            OdCmColor color = start;
            int sign = 0;
            EXPECT_TRUE(ask(which, color, false, sign));
            EXPECT_EQ(color, start);  // a true or book colour stays what it is
        }
        // Ex shows no default that could be kept, so Enter means ByLayer whatever the colour was
        // before. The sign stays 0 even with negatives allowed.
        hostsim::script(Answer::enter());
        OdCmColor color = start;
        int sign = 0;
        EXPECT_TRUE(ask(Which::ex, color, false, sign, true));
        EXPECT_TRUE(color.isByLayer());
        EXPECT_EQ(sign, 0);
    }
}

// Answer::typed stands for text that the host matches against the keywords, abbreviations
// included, so "ye" is Yellow, index 2. Answer::keywordText hands the text over unmatched and so
// exercises the prompt's own comparison.
TEST_F(ColourPrompts, NamesAndKeywords) {
    runForLisp();
    struct Case {
        const char* what;
        Which which;
        bool allowByLayerBlock;
        std::vector<Answer> answers;
        OdCmColor result;
        std::vector<std::wstring> refused;
    };
    // Which refusals are followed by "eat" depends on both prompt and cause. moedSetColorPrompt
    // does it for an unknown name but not for a forbidden ByLayer, Ex does it for both, and Ext
    // for neither. In the true-colour cases the first answer leads into the true-colour prompt,
    // which takes the second: "tr", then "7,8,9".
    const Case cases[] = {
        {"a standard colour's keyword",
         Which::prompt,
         false,
         {Answer::typed(L"ye")},
         indexColour(2),
         {}},
        {"Ext, the same", Which::ext, false, {Answer::typed(L"Magenta")}, indexColour(6), {}},
        {"ByLayer allowed", Which::prompt, true, {Answer::typed(L"byl")}, OdCmColor(), {}},
        {"Ex, ByBlock allowed", Which::ex, true, {Answer::typed(L"BYB")}, indexColour(0), {}},
        {"Ext, ByBlock allowed", Which::ext, true, {Answer::typed(L"byblock")}, indexColour(0), {}},
        {"ByLayer refused",
         Which::prompt,
         false,
         {Answer::typed(L"BYLayer"), Answer::typed(L"1")},
         indexColour(1),
         {kNoLayerBlock}},
        {"Ex, ByBlock refused",
         Which::ex,
         false,
         {Answer::typed(L"byb"), Answer::typed(L"1")},
         indexColour(1),
         {kNoLayerBlockEx, L"eat"}},
        {"Ext, ByLayer refused",
         Which::ext,
         false,
         {Answer::typed(L"bylayer"), Answer::typed(L"1")},
         indexColour(1),
         {kNoLayerBlock}},
        {"an unknown name",
         Which::prompt,
         true,
         {Answer::typed(L"purple"), Answer::typed(L"1")},
         indexColour(1),
         {kBadName, L"eat"}},
        {"Ex, an unknown name",
         Which::ex,
         true,
         {Answer::typed(L"purple"), Answer::typed(L"1")},
         indexColour(1),
         {kBadNameEx, L"eat"}},
        {"Ext, an unknown name",
         Which::ext,
         true,
         {Answer::typed(L"purple"), Answer::typed(L"1")},
         indexColour(1),
         {kBadName}},
        // Text the host hands back as typed: keywords compare exactly, except in Ext.
        {"keyword text in another case goes to the host's names",
         Which::prompt,
         true,
         {Answer::keywordText(L"bylayer")},
         OdCmColor(),
         {}},
        {"true in another case is a name",
         Which::prompt,
         true,
         {Answer::keywordText(L"true"), Answer::typed(L"1")},
         indexColour(1),
         {kBadName, L"eat"}},
        {"Ext, true in another case",
         Which::ext,
         true,
         {Answer::keywordText(L"true"), Answer::typed(L"1,2,3")},
         trueColour(1, 2, 3),
         {}},
        {"Ex, true colour",
         Which::ex,
         false,
         {Answer::typed(L"tr"), Answer::typed(L"7,8,9")},
         trueColour(7, 8, 9),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        for (const Answer& a : c.answers) {
            hostsim::script(a);
        }
        OdCmColor color = indexColour(5);
        int sign = 0;
        EXPECT_TRUE(ask(c.which, color, c.allowByLayerBlock, sign));
        // Compares whole colours, not indices, as a case may end in ByLayer, ByBlock or a true
        // colour.
        EXPECT_EQ(color, c.result);
        EXPECT_EQ(refusals(), c.refused);
        EXPECT_EQ(hostsim::pendingAnswers(), 0u);
    }
}

// Calls the true-colour prompt on its own. It asks until it gets a valid triple or a cancel;
// Enter, which the colour prompts accept, counts as a refusal here.
TEST_F(ColourPrompts, TrueColour) {
    runForLisp();
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        bool result;
        OdCmColor color;  // from index 5
        int refused;      // refusal messages, each with an "eat"
    };
    // With "1,2", Enter and "255,255,255" the first two answers are refused, so refused is 2 and
    // four events are expected. 300 is above 255; the cancel after it returns false and leaves
    // index 5 in place.
    const Case cases[] = {
        {"r,g,b", {Answer::typed(L"10,20,30")}, true, trueColour(10, 20, 30), 0},
        {"a bare number, then a colour",
         {Answer::typed(L"12"), Answer::typed(L"0,0,0")},
         true,
         trueColour(0, 0, 0),
         1},
        {"not a colour, Enter, then a colour",
         {Answer::typed(L"1,2"), Answer::enter(), Answer::typed(L"255,255,255")},
         true,
         trueColour(255, 255, 255),
         2},
        {"refused, then cancel",
         {Answer::typed(L"300,0,0"), Answer::cancel()},
         false,
         indexColour(5),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostsim::clearTranscript();
        for (const Answer& a : c.answers) {
            hostsim::script(a);
        }
        OdCmColor color = indexColour(5);
        EXPECT_EQ(moGetTrueColorFromInput(color), c.result);
        EXPECT_EQ(color, c.color);
        // Turns the count into the event list: each refusal is the message followed by "eat", so 2
        // becomes four entries.
        std::vector<std::wstring> expected;
        for (int i = 0; i < c.refused; ++i) {
            expected.insert(expected.end(), {kBadTrueColour, L"eat"});
        }
        EXPECT_EQ(refusals(), expected);
    }
    const hostsim::InputRecord& input = inputs().front();
    EXPECT_EQ(input.prompt, L"红,绿,蓝: ");
    EXPECT_EQ(input.controls, 128);
    EXPECT_EQ(input.keywords, L"");

    // Only the host's success code gives a colour: another failure is refused too.
    hostsim::clearTranscript();
    // The forced status meets only the first conversion. "1,2,3" would otherwise be a valid colour
    // but is refused, and "4,5,6" then succeeds, giving one message with its "eat".
    hostsim::failColourFunction("mocmGetColorFromRGBName", 3);
    hostsim::script({Answer::typed(L"1,2,3"), Answer::typed(L"4,5,6")});
    OdCmColor color = indexColour(5);
    EXPECT_TRUE(moGetTrueColorFromInput(color));
    EXPECT_EQ(color, trueColour(4, 5, 6));
    EXPECT_EQ(refusals(), (std::vector<std::wstring>{kBadTrueColour, L"eat"}));
}

}  // namespace
