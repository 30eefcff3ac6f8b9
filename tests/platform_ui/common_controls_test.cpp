/*
 * Drives tab, list view, up-down and tool tip controls with window messages and simulated clicks,
 * then checks their state and what they told their parent. In each test a Host window is created
 * first and serves as that parent. Notifications reach Host, which logs their codes in order of
 * arrival and can refuse a step of the up-down control. Tests read the log to check which
 * notifications came and in which order, and destroy the host at the end.
 */
#include <win/common_controls.h>
#include <win/control_classes.h>
#include <winsim/controls.h>
#include <winsim/input.h>
#include <winsim/png.h>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

// A parent that answers the notifications of its common controls.
class Host : public CWnd {
  public:
    // Kept as signed numbers because the notification constants are negative, while the header
    // carries them as unsigned.
    std::vector<int> codes;
    BOOL refuseDelta = FALSE;
    BOOL create() {
        return CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                        nullptr, nullptr);
    }

  protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        codes.push_back(static_cast<int>(header->code));
        *result = header->code == static_cast<UINT>(UDN_DELTAPOS) ? refuseDelta : 0;
        // TRUE marks the notification as handled, so the control receives *result as the answer.
        // For UDN_DELTAPOS a nonzero answer forbids the step; the 0 given to TCN_SELCHANGING lets
        // the tab change go ahead.
        return TRUE;
    }
};

using CommonControlsTest = UiTest;

TEST_F(CommonControlsTest, TabsChangeOnClickAndAskFirst) {
    Host host;
    ASSERT_TRUE(host.create());
    HWND tabs = CreateWindowExW(0, WC_TABCONTROL, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(tabs, nullptr);
    for (const wchar_t* name : {L"常规", L"Display"}) {
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(name), 0, -1, 0};
        // An index past the end appends, so both tabs can use 9 and still land at 0 and 1.
        SendMessageW(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    RECT second;
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // The click point comes from the control's own rectangle, because the width of the first tab
    // depends on its text and font.
    winsim::input::click(tabs, {second.left + 3, second.top + 3});
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    // The question comes before the report. Inserting the tabs and the selection of the first one
    // left no entries, so these two codes are the whole log.
    EXPECT_EQ(host.codes, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE}));
    winsim::pump();
    EXPECT_TRUE(winsim::savePng(tabs, std::string(PNG_DIR) + "/tab_control_second.png"));
    host.DestroyWindow();
}

TEST_F(CommonControlsTest, ListViewsKeepSubItemsStatesAndRectangles) {
    Host host;
    ASSERT_TRUE(host.create());
    HWND list =
        CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0,
                        0, 300, 200, host, nullptr, nullptr, nullptr);
    // The columns are 100 and 120 wide, so the cell in column 1 must reach from 100 to 220, as
    // checked below.
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH,
                         0,
                         100 + 20 * c,
                         const_cast<LPWSTR>(c ? L"Value" : L"Name"),
                         0,
                         c,
                         0,
                         0};
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    LVITEMW item{LVIF_TEXT | LVIF_PARAM, 0, 0, 0, 0, const_cast<LPWSTR>(L"颜色"), 0, 0, 77, 0};
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    // The third field is the column. The row is not taken from the structure but from the
    // message's WPARAM.
    LVITEMW sub{LVIF_TEXT, 0, 1, 0, 0, const_cast<LPWSTR>(L"ByLayer"), 0, 0, 0, 0};
    SendMessageW(list, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));
    wchar_t text[16];
    LVITEMW get{LVIF_TEXT, 0, 1, 0, 0, text, 16, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&get));
    EXPECT_EQ(std::wstring(text), L"ByLayer");
    // The rectangle carries the request in: left holds the kind of rectangle and top the column.
    // The call overwrites both with the answer, so it has to be filled again before another query.
    RECT cell{LVIR_BOUNDS, 1, 0, 0};
    ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell)));
    EXPECT_EQ(cell.left, 100);
    EXPECT_EQ(cell.right, 220);
    // x = 10 lies in the first column, on the item's label. Without the full-row style a click
    // further right need not select the row.
    winsim::input::click(list, {10, cell.top + 2});
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(host.codes, (std::vector<int>{LVN_ITEMCHANGED, NM_CLICK}));
    // Starting from -1 includes row 0 in the search; starting from 0 would look only at the rows
    // after it.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    host.DestroyWindow();
}

TEST_F(CommonControlsTest, UpDownAsksBeforeMovingAndWritesItsBuddy) {
    Host host;
    ASSERT_TRUE(host.create());
    CEdit buddy;
    // The edit must exist before the up-down control, because UDS_AUTOBUDDY takes the window just
    // before it in the z-order as the buddy.
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(0, 0, 60, 20), &host, 1));
    HWND spin = CreateWindowExW(0, UPDOWN_CLASS, L"",
                                WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 60, 0, 16,
                                20, host, nullptr, nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), buddy.m_hWnd);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    SendMessageW(spin, UDM_SETPOS32, 0, 10);
    // The control is 20 high, so y = 2 hits the upper arrow (up) and y = 17 the lower one (down).
    winsim::input::click(spin, {8, 2});
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 10) << "clamped at the top of the range";
    winsim::input::click(spin, {8, 17});
    CString text;
    buddy.GetWindowText(text);
    // One step down from 10, written into the edit by the control itself because of
    // UDS_SETBUDDYINT.
    EXPECT_EQ(text, L"9");
    host.refuseDelta = TRUE;
    winsim::input::click(spin, {8, 17});
    // Without the refusal this click would have given 8.
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 9);
    host.DestroyWindow();
}

TEST_F(CommonControlsTest, ToolTipsRecordWhatTheyAreTold) {
    Host host;
    ASSERT_TRUE(host.create());
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASS, L"", WS_POPUP, 0, 0, 0, 0, host,
                               nullptr, nullptr, nullptr);
    TTTOOLINFOW info{sizeof(info),
                     TTF_SUBCLASS,
                     host,
                     5,
                     {0, 0, 50, 20},
                     nullptr,
                     const_cast<LPWSTR>(L"提示"),
                     0,
                     nullptr};
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    auto log = winsim::toolTipMessages(tip);
    // Three messages were sent, the count query included. The size is asserted because the lines
    // below index into the log.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(TTM_ADDTOOLW));
    EXPECT_EQ(log[0].text, L"提示");
    EXPECT_EQ(log[1].message, static_cast<UINT>(TTM_SETMAXTIPWIDTH));
    host.DestroyWindow();
}

}  // namespace
