// The host's colour names and colour books.
#include <gtest/gtest.h>

#include <host/colours.h>
#include <hostsim/colours.h>
#include <hostsim/reset.h>

namespace {

// Checks how the simulated host turns names, numbers, colour triples and book entries into a
// colour. The tests compare the result code and then the colour, because a refused text must leave
// the colour as it was. Books, injected results and the log are shared host state, so the fixture
// resets everything before and after a test.
class HostColours : public ::testing::Test {
  protected:
    void SetUp() override { hostsim::resetAll(); }
    void TearDown() override { hostsim::resetAll(); }
};

TEST_F(HostColours, StandardNamesAndNumbers) {
    struct Case {
        const wchar_t* name;
        int result;
        std::int16_t index;  // after the call, from 42
    };
    // Names match whole and in either case. Numbers run from 1 to 255: "0" and "256" are refused,
    // although BYBLOCK and BYLAYER give those very indexes.
    const Case cases[] = {
        {L"Red", 0, 1},     {L"MAGENTA", 0, 6}, {L"white", 0, 7}, {L"BYLAYER", 0, 256},
        {L"byblock", 0, 0}, {L"12", 0, 12},     {L"255", 0, 255}, {L"0", 208, 42},
        {L"256", 208, 42},  {L"re", 208, 42},   {L"", 208, 42},   {L"1,2,3", 208, 42},
        {L"Redd", 208, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.index) << " " << c.result);
        OdCmColor color;
        // No accepted row gives 42, so finding it afterwards proves that a refused name changed
        // nothing.
        color.setColorIndex(42);
        EXPECT_EQ(mocmGetColorFromACIName(color, c.name), c.result);
        EXPECT_EQ(color.colorIndex(), c.index);
    }
    OdCmColor color;
    EXPECT_EQ(mocmGetColorFromACIName(color, nullptr), MoColourResult::kInvalidInput);
}

TEST_F(HostColours, TrueColourText) {
    struct Case {
        const wchar_t* text;
        int result;
    };
    // Exactly three numbers from 0 to 255 are needed, and blanks around them are allowed. "0001"
    // is refused for its length although its value is 1, and a trailing comma counts as a fourth,
    // empty part.
    const Case cases[] = {
        {L"10,20,30", 0},   {L" 0 , 255,7 ", 0}, {L"10,20", 208},     {L"10,20,30,40", 208},
        {L"256,0,0", 208},  {L"-1,0,0", 208},    {L"1,,3", 208},      {L"a,b,c", 208},
        {L"0001,0,0", 208}, {L"", 208},          {L"10,20,30,", 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result);
        OdCmColor color;
        EXPECT_EQ(mocmGetColorFromRGBName(color, c.text), c.result);
        // A new colour is not by colour, so this also shows that a refusal left it alone.
        EXPECT_EQ(color.isByColor(), c.result == 0);
    }
    OdCmColor color;
    ASSERT_EQ(mocmGetColorFromRGBName(color, L"10,20,30"), 0);
    EXPECT_EQ(color.green(), 20);
    // An injected result applies to the next call only, and changes nothing.
    hostsim::failColourFunction("mocmGetColorFromRGBName", 5);
    EXPECT_EQ(mocmGetColorFromRGBName(color, L"1,2,3"), 5);
    // Still the red of "10,20,30", since the injected 5 came back before the text was applied.
    EXPECT_EQ(color.red(), 10);
    EXPECT_EQ(mocmGetColorFromRGBName(color, L"1,2,3"), 0);
    EXPECT_EQ(hostsim::colourLog().argsOf("mocmGetColorFromRGBName").back(), L"1,2,3 -> 0");
}

TEST_F(HostColours, BookColours) {
    hostsim::addBookColour(L"Garden Tones", L"Moss 12", 40, 90, 30);
    OdCmColor color;
    // The lookup ignores case, but the colour takes the spelling under which the entry was added.
    EXPECT_EQ(mocmGetColorFromColorBookName(color, L"garden tones", L"MOSS 12"), 0);
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.bookName(), L"Garden Tones");
    EXPECT_EQ(color.colorName(), L"Moss 12");
    EXPECT_EQ(color.green(), 90);

    OdCmColor other;
    // "Moss 1" is the beginning of "Moss 12", and leading parts do not match here, for the colour
    // or for the book.
    EXPECT_EQ(mocmGetColorFromColorBookName(other, L"Garden Tones", L"Moss 1"),
              MoColourResult::kNotFound);
    EXPECT_EQ(mocmGetColorFromColorBookName(other, L"Garden", L"Moss 12"),
              MoColourResult::kNotFound);
    EXPECT_TRUE(other.isByLayer());
    // The reset drops the added books, so a name that was found before is now unknown.
    hostsim::resetAll();
    EXPECT_EQ(mocmGetColorFromColorBookName(other, L"Garden Tones", L"Moss 12"),
              MoColourResult::kNotFound);
}

}  // namespace
