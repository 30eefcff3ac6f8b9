// OdCmColor: methods and indices, true colours, book names, the names it shows.
#include <gtest/gtest.h>

#include <sdk/cm_color.h>

namespace {

// The table covers both sides of each boundary: 0 is ByBlock, 1 to 255 are palette colours, 256 is
// ByLayer and 257 is None. Index 7 still has a word for its name, while 8 shows its number.
TEST(CmColor, IndexChoosesTheMethod) {
    struct Case {
        std::int16_t index;
        OdCmEntityColor::ColorMethod method;
        std::int16_t indexAfter;
        const wchar_t* name;
    };
    const Case cases[] = {
        {0, OdCmEntityColor::kByBlock, 0, L"ByBlock"},
        {256, OdCmEntityColor::kByLayer, 256, L"ByLayer"},
        {257, OdCmEntityColor::kNone, 257, L"None"},
        {1, OdCmEntityColor::kByACI, 1, L"red"},
        {7, OdCmEntityColor::kByACI, 7, L"white"},
        {8, OdCmEntityColor::kByACI, 8, L"8"},
        {255, OdCmEntityColor::kByACI, 255, L"255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        OdCmColor color;
        // Each colour starts as a named true colour, so the checks below also prove that setting
        // an index drops the old method and both names.
        color.setRGB(1, 2, 3);
        color.setNames(L"A", L"B");
        color.setColorIndex(c.index);
        EXPECT_EQ(color.colorMethod(), c.method);
        EXPECT_EQ(color.colorIndex(), c.indexAfter);
        EXPECT_EQ(color.colorName(), c.name);
        EXPECT_TRUE(color.bookName().isEmpty());
    }
    EXPECT_TRUE(OdCmColor().isByLayer());
}

TEST(CmColor, TrueColoursCarryBookNames) {
    OdCmColor color;
    EXPECT_FALSE(color.setNames(L"Sky", L"Blues"));  // not a true colour
    color.setRGB(10, 20, 30);
    EXPECT_EQ(color.colorIndex(), OdCmEntityColor::kACInone);
    EXPECT_EQ(color.colorName(), L"10,20,30");
    EXPECT_FALSE(color.hasBookName());

    ASSERT_TRUE(color.setNames(L"Sky", L"Blues"));
    EXPECT_EQ(color.colorName(), L"Sky");
    EXPECT_EQ(color.bookName(), L"Blues");
    EXPECT_EQ(color.red(), 10);
    EXPECT_EQ(color.blue(), 30);

    // Equality takes in the names as well as the components: the same RGB without names is a
    // different colour.
    OdCmColor same;
    same.setRGB(10, 20, 30);
    EXPECT_NE(color, same);
    same.setNames(L"Sky", L"Blues");
    EXPECT_EQ(color, same);

    // Back to a true colour keeps the names; any other method drops them.
    color.setColorMethod(OdCmEntityColor::kByColor);
    EXPECT_EQ(color.bookName(), L"Blues");
    // Leaving the true colour method discards its components too: the index becomes 7, and red()
    // falls from 10 to 0.
    color.setColorMethod(OdCmEntityColor::kByACI);
    EXPECT_EQ(color.colorIndex(), 7);
    EXPECT_FALSE(color.hasBookName());
    EXPECT_EQ(color.red(), 0);
}

}  // namespace
