/*
 * Checks an owner-drawn scroll bar that stands beside a list box with rows of varying height. Each
 * test builds the list and the bar in a simulated frame, has the bar work out its thumb, and then
 * compares its numbers, the list's top row or single pixels with what the row heights demand. The
 * thumb's top and the list's top index are tied by one step, the pixels of thumb travel per row,
 * so many checks convert one into the other. Most tests use 41 rows of 20 pixels in a 200-pixel
 * bar, which gives a thumb of 48, a last top index of 32 and a step of 4.75.
 */
#include <gtest/gtest.h>
#include <host/service.h>
#include <plinthos/properties_scroll_bar.h>
#include <win/afx_global_data.h>
#include <winsim/clock.h>
#include <winsim/gdi.h>
#include <winsim/input.h>
#include <winsim/png.h>
#include <winsim/windows.h>
#include <string>
#include <vector>

namespace {

// The bar's arithmetic, computed the way the bar does, double rounding included.
struct Expected {
    int length;
    int lastTop;
    double step;
};

// Needs at least one row of non-zero height, since the total is a divisor. For 41 rows of 20 and h
// = 200 the total is 820 and 40000 / 820 truncates to 48.
Expected expectedFor(const std::vector<int>& heights, int h) {
    int total = 0;
    for (int v : heights) {
        total += v;
    }
    int length = h * h / total;
    // Stays at the row count when the rows never fill the bar, which makes the last top index 0.
    int page = static_cast<int>(heights.size());
    int sum = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        sum += heights[i];
        // The page is the index of the row that reaches the bar's end, an exact fit included: with
        // rows of 20 the sum is 200 at index 9, so the last top is 41 - 9 = 32.
        if (sum >= h) {
            page = static_cast<int>(i);
            break;
        }
    }
    int last = static_cast<int>(heights.size()) - page;
    if (length < 10) {
        // A bar under 51 pixels gets no thumb rather than the minimum one, but still has a last
        // top index.
        if (h < 51) {
            return {0, last, 1.0};
        }
        length = 10;
    }
    if (last == 0) {
        return {0, 0, 1.0};
    }
    double step = static_cast<double>(h - length) / last;
    // The length is worked back from the step, so truncation can make it a pixel less than the one
    // above. Here (200 - 48) / 32 = 4.75 and 200 - 4.75 * 32 = 48.
    return {static_cast<int>(h - step * last), last, step};
}

class ScrollBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        winsim::resetWindows();
        winsim::resetGdi();
        counts = winsim::gdiCounts();
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"grid", WS_POPUP | WS_VISIBLE, 0, 0,
                                   300, 600, nullptr, nullptr));
    }
    void TearDown() override {
        frame.DestroyWindow();
        EXPECT_EQ(winsim::gdiCounts(), counts) << "GDI objects or DCs left behind";
        winsim::resetWindows();
        winsim::resetGdi();
    }
    // The list is filled and attached before the bar's window is created. A row must exist before
    // its height can be set, so the two calls alternate.
    void build(const std::vector<int>& heights, int barHeight) {
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT,
                                CRect(0, 0, 200, barHeight), &frame, 100));
        for (std::size_t i = 0; i < heights.size(); ++i) {
            list.AddString(L"");
            list.SetItemHeight(static_cast<int>(i), static_cast<UINT>(heights[i]));
        }
        bar.SetListBox(&list);
        ASSERT_TRUE(bar.Create(L"", WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY,
                               CRect(200, 0, 216, barHeight), &frame, 101));
    }
    CWnd frame;
    CListBox list;
    CMoPropertiesScrollBar bar;
    winsim::GdiCounts counts;
};

TEST_F(ScrollBarTest, CoreLengthStepAndLastTopFollowTheRows) {
    struct Case {
        std::vector<int> heights;
        int barHeight;
    };
    std::vector<int> mixed = {40, 10, 30, 20, 50, 20, 20, 60, 10, 30, 20, 20, 20, 40};
    const Case cases[] = {
        {std::vector<int>(41, 20), 200},    // 48, 9 rows a page, last top 32, 4.75
        {std::vector<int>(1000, 21), 100},  // raised to the minimum 10
        {std::vector<int>(1000, 21), 50},   // too small for a thumb
        {std::vector<int>(5, 20), 200},     // nothing hidden
        {mixed, 150},
    };
    for (const auto& c : cases) {
        // The list and bar are members, so their windows from the previous case must be destroyed
        // with the frame before build can create them again.
        TearDown();
        SetUp();
        build(c.heights, c.barHeight);
        bar.SetScrollCoreLen();
        Expected e = expectedFor(c.heights, c.barHeight);
        EXPECT_EQ(bar.GetCoreLen(), e.length) << c.barHeight;
        EXPECT_EQ(bar.GetLastTopIndex(), e.lastTop);
        EXPECT_DOUBLE_EQ(bar.GetListBoxItemLenIScroll(), e.step);
    }
    TearDown();
    SetUp();
    // SetScrollCoreLen is not called this time, and the bar last served the mixed rows, so these
    // values cannot be left over. The plain numbers also check the bar without relying on
    // expectedFor.
    build(std::vector<int>(41, 20), 200);
    EXPECT_EQ(bar.GetCoreLen(), 48);
    EXPECT_EQ(bar.GetLastTopIndex(), 32);
    EXPECT_DOUBLE_EQ(bar.GetListBoxItemLenIScroll(), 4.75);
}

TEST_F(ScrollBarTest, PageJumpsDragsAndWheelStayWithinTheRows) {
    build(std::vector<int>(41, 20), 200);
    bar.InitScroll();
    bar.InitScrollCore();
    // A press below the thumb: its middle jumps to the pointer.
    bar.LButtonDownAction(100);
    // Half the thumb is 24, so its top would go to 76, and 76 / 4.75 = 16 rows. The list may
    // settle on an earlier row, and the thumb must then match the row it really shows.
    int rows = static_cast<int>((100 - 0 - 48 / 2) / 4.75);
    EXPECT_EQ(bar.GetCoreTop(), static_cast<int>(list.GetTopIndex() * 4.75));
    EXPECT_LE(list.GetTopIndex(), rows);
    // Negative steps scroll up; 100 rows is more than there are above, so the list stops at row 0.
    bar.MouseWheelAction(-100);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(bar.GetCoreTop(), 0);
    // Dragging above the top pins the list to its first row, below the bottom to its last.
    bar.SetMoveLastPointY(10);
    bar.MouseMoveAction(-50);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(bar.GetCoreTop(), 0);
    bar.SetMoveLastPointY(0);
    bar.MouseMoveAction(400);
    EXPECT_EQ(bar.GetCoreTop(), static_cast<int>(32 * 4.75));
    // The rows add up to 820 pixels, so a height of 821 has nothing left to scroll.
    EXPECT_TRUE(bar.isShow(200));
    EXPECT_FALSE(bar.isShow(821));
    EXPECT_EQ(bar.GetListBoxItemLens(-1), 0);
    // The sum includes the row asked for: rows 0 to 2 make 3 * 20 = 60.
    EXPECT_EQ(bar.GetListBoxItemLens(2), 60);
}

TEST_F(ScrollBarTest, HoverAndLeaveChangeThePaintingWhichPeopleCanSee) {
    build(std::vector<int>(41, 20), 200);
    bar.InitScrollCore();
    winsim::pump();
    EXPECT_TRUE(winsim::savePng(bar.m_hWnd, std::string(PNG_DIR) + "/scroll_bar_away.png"));
    winsim::input::moveTo(bar, {8, 10});
    // Hovering is reported only after the pointer has rested for a while, so the simulated clock
    // must move on before the state is read.
    winsim::clock::advance(500);
    EXPECT_EQ(bar.GetHoverState(), 2);
    EXPECT_TRUE(winsim::savePng(bar.m_hWnd, std::string(PNG_DIR) + "/scroll_bar_hover.png"));
    winsim::input::moveTo(frame, {10, 300});
    EXPECT_EQ(bar.GetHoverState(), 0);
}

}  // namespace

namespace {

// The thumb covers y 0 to 48 of the 16-pixel-wide bar, so y = 20 probes the thumb and y = 100 the
// track.
TEST_F(ScrollBarTest, TheThumbIsPaintedInTheThemeColourAwayAndInTheCaptionColourUnderThePointer) {
    build(std::vector<int>(41, 20), 200);
    bar.InitScrollCore();
    winsim::pump();
    HDC dc = GetDC(bar);
    // Away: theme colour 20 inside, the inactive-caption colour round the thumb and the bar.
    EXPECT_EQ(GetPixel(dc, 8, 20), CWySystem::instance()->theme()->color(20));
    EXPECT_EQ(GetPixel(dc, 8, 0), afxGlobalData.clrInactiveCaption);
    EXPECT_EQ(GetPixel(dc, 0, 100), afxGlobalData.clrInactiveCaption);
    EXPECT_EQ(GetPixel(dc, 8, 100), afxGlobalData.clrBarFace) << "the track below the thumb";
    ReleaseDC(bar, dc);
    winsim::input::moveTo(bar, {8, 10});
    winsim::clock::advance(500);
    dc = GetDC(bar);
    // Under the pointer: the thumb filled with the caption colour, framed black, with its grip.
    EXPECT_EQ(GetPixel(dc, 3, 20), afxGlobalData.clrInactiveCaption);
    EXPECT_EQ(GetPixel(dc, 0, 20), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 8, 20), GetSysColor(COLOR_BTNSHADOW))
        << "the grip at the thumb's middle";
    EXPECT_EQ(GetPixel(dc, 8, 2), afxGlobalData.clrInactiveCaption)
        << "the grip starts 4 pixels in";
    ReleaseDC(bar, dc);
    // A drag pins the list at its last row and the bar lets go of the mouse afterwards.
    winsim::input::buttonDown(bar, {8, 10});
    EXPECT_TRUE(bar.isMoveCore());
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    // This point lies 200 pixels below the bar's end; the capture keeps the moves coming to the
    // bar there.
    winsim::input::moveTo(bar, {8, 400});
    winsim::input::buttonUp(bar, {8, 400});
    EXPECT_FALSE(bar.isMoveCore());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(bar.GetCoreTop(), static_cast<int>(list.GetTopIndex() * 4.75));
}

TEST_F(ScrollBarTest, WithoutAThumbPressesDragsAndWheelsLeaveTheListAlone) {
    build(std::vector<int>(1000, 21), 50);
    bar.InitScrollCore();
    ASSERT_EQ(bar.GetCoreLen(), 0);
    // Starting at row 5 rather than 0 lets the test notice a jump to the top as well as a scroll
    // down.
    list.SetTopIndex(5);
    bar.LButtonDownAction(40);
    bar.SetMoveLastPointY(0);
    bar.MouseMoveAction(30);
    bar.MouseWheelAction(3);
    EXPECT_EQ(list.GetTopIndex(), 5);
}

}  // namespace
