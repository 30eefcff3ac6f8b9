/*
 * Runs a combo box whose rows hold several texts in a simulated window system and checks its
 * widths, texts, return codes and drawn positions. The fixture gives each test a fresh frame and a
 * 50-pixel-wide combo in a fixed-width font, so widths can be reckoned in character cells. Tests
 * refill one string array and hand it to the combo row by row. At the end the frame is destroyed
 * first, and then the GDI counts must be back where they started.
 */
#include <gtest/gtest.h>
#include <plinthos/multi_column_combo_box.h>
#include <winsim/controls.h>
#include <winsim/gdi.h>
#include <winsim/png.h>
#include <winsim/windows.h>
#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// Empties the array first, so one variable can serve for row after row without texts piling up.
void fill(CStringArray& row, std::initializer_list<const wchar_t*> texts) {
    row.RemoveAll();
    for (const wchar_t* t : texts) {
        row.Add(t);
    }
}

class ComboTest : public ::testing::Test {
  protected:
    // The counts are taken after both resets and before the first window, so the comparison in
    // TearDown covers what the fixture and the test create.
    void SetUp() override {
        winsim::resetWindows();
        winsim::resetGdi();
        counts = winsim::gdiCounts();
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"tree", WS_POPUP | WS_VISIBLE, 0, 0,
                                   400, 300, nullptr, nullptr));
        ASSERT_TRUE(
            combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                         CRect(10, 10, 60, 200), &frame, 7));
        mono.CreateStockObject(ANSI_FIXED_FONT);
        combo.SetFont(&mono);
    }
    void TearDown() override {
        frame.DestroyWindow();
        EXPECT_EQ(winsim::gdiCounts(), counts) << "GDI objects or DCs left behind";
        winsim::resetWindows();
        winsim::resetGdi();
    }
    // The measure includes padding: an empty text already takes two cells, and "ab" takes four.
    int width(const wchar_t* text) { return combo.GetStringSize(text); }
    CWnd frame;
    CMultiColumnComboBox combo;
    CFont mono;
    winsim::GdiCounts counts;
};

TEST_F(ComboTest, ColumnsGrowToTheirWidestTextAndTheListToTheirSum) {
    CStringArray row;
    fill(row, {L"a", L"abcdefghi"});
    EXPECT_EQ(combo.AddString(row), 0);
    fill(row, {L"ab", L"a"});
    EXPECT_EQ(combo.AddString(row), 1);
    int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // The widest texts come from different rows: "ab" (4 cells) from the second, "abcdefghi" (11
    // cells) from the first.
    EXPECT_EQ(combo.GetDroppedWidth(), width(L"ab") + width(L"abcdefghi") + scroll);
    // Fixed-width font: two letters and two spaces are four cells.
    EXPECT_EQ(width(L"ab"), 2 * width(L""));
    // Deleting the row with the widest text shrinks its column.
    EXPECT_EQ(combo.DeleteString(0), 1);
    // 50 is the combo's own width, from 10 to 60, and the list does not drop narrower than that.
    EXPECT_EQ(combo.GetDroppedWidth(), std::max<int>(width(L"ab") + width(L"a") + scroll, 50));
    EXPECT_EQ(combo.GetItemText(0), L"ab");
    EXPECT_EQ(combo.GetItemText(5), L"");
    EXPECT_EQ(combo.GetItemText(-1), L"");
}

TEST_F(ComboTest, RefusedRowsChangeNothing) {
    CStringArray empty;
    EXPECT_EQ(combo.AddString(empty), CB_ERR) << "an empty first row fixes no column count";
    CStringArray row;
    fill(row, {L"x", L"y", L"z"});
    EXPECT_EQ(combo.AddString(row), 0);
    fill(row, {L"x", L"y"});
    EXPECT_EQ(combo.AddString(row), CB_ERR);
    EXPECT_EQ(combo.InsertString(0, row), CB_ERR) << "too few texts";
    fill(row, {L"p", L"q", L"r"});
    EXPECT_EQ(combo.InsertString(-1, row), CB_ERR);
    // With one row present, index 1 would append, which InsertString leaves to AddString.
    EXPECT_EQ(combo.InsertString(1, row), CB_ERR) << "not at the end";
    EXPECT_EQ(combo.InsertString(0, row), 0);
    EXPECT_EQ(combo.GetItemText(1), L"x");
    EXPECT_EQ(combo.DeleteString(-1), CB_ERR);
    EXPECT_EQ(combo.DeleteString(2), CB_ERR);
    // The control itself now refuses the string, so no row may be kept for it: the count stays 2
    // and index 2 has no text.
    winsim::failControlMessage(combo, CB_ADDSTRING, CB_ERRSPACE);
    EXPECT_EQ(combo.AddString(row), CB_ERR);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetItemText(2), L"");
    combo.ResetContent();
    fill(row, {L"one"});
    EXPECT_EQ(combo.AddString(row), 0) << "a new column count after the reset";
}

TEST_F(ComboTest, CreationSetsTheHeightsFromTheIconTitleFont) {
    // Index -1 asks for the selection field, 0 for the rows of the list.
    EXPECT_EQ(combo.GetItemHeight(-1), 14);
    EXPECT_EQ(combo.GetItemHeight(0), 14);
}

TEST_F(ComboTest, RowsDrawAsAlignedColumnsWhichPeopleCanSee) {
    CStringArray row;
    fill(row, {L"1", L"红色", L"ByLayer"});
    combo.AddString(row);
    fill(row, {L"22", L"", L"Continuous"});
    combo.AddString(row);
    combo.SetCurSel(0);
    winsim::pump();
    EXPECT_TRUE(winsim::savePng(combo.m_hWnd, std::string(PNG_DIR) + "/multi_column_closed.png"));
    // Drops what the closed combo drew, so the positions below come from the opened one.
    winsim::clearDrawLog();
    combo.ShowDropDown(TRUE);
    winsim::pump();
    HWND list = winsim::comboDropList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(winsim::savePng(list, std::string(PNG_DIR) + "/multi_column_dropped.png"));
    // The last column starts at the same place in both rows of the list, the empty cell
    // notwithstanding (the selection field, drawn too, lies 3 pixels further right).
    int lastLeft[2] = {1 << 20, 1 << 20};
    // Taking the smallest left edge picks the list's drawing over the selection field's, which
    // lies further right.
    for (const auto& t : winsim::drawnTexts()) {
        int slot = t.text == L"ByLayer" ? 0 : t.text == L"Continuous" ? 1 : -1;
        if (slot >= 0) {
            lastLeft[slot] = std::min<int>(lastLeft[slot], t.box.left);
        }
    }
    // Had neither text been drawn, both slots would still hold 1 << 20 and compare equal.
    EXPECT_LT(lastLeft[0], 1 << 20);
    EXPECT_EQ(lastLeft[0], lastLeft[1]);
    combo.ShowDropDown(FALSE);
}

TEST_F(ComboTest, RowsFollowTheItemsOfASortingCombo) {
    CMultiColumnComboBox sorted;
    ASSERT_TRUE(sorted.Create(
        WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT,
        CRect(10, 40, 100, 200), &frame, 8));
    CStringArray row;
    fill(row, {L"pear", L"2"});
    EXPECT_EQ(sorted.AddString(row), 0);
    fill(row, {L"apple", L"1"});
    // The row's texts must be stored at the index the control returns, not at the end, or "apple"
    // would show under "pear".
    EXPECT_EQ(sorted.AddString(row), 0) << "the combo sorts it first";
    EXPECT_EQ(sorted.GetItemText(0), L"apple");
    EXPECT_EQ(sorted.GetItemText(1), L"pear");
    sorted.SetCurSel(1);
    EXPECT_EQ(sorted.GetCurText(), L"pear");
    sorted.DestroyWindow();
}

}  // namespace
