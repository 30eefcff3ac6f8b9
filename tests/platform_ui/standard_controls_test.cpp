/*
 * Works button, edit and scroll bar controls with simulated mouse and keyboard input and checks
 * what they tell their parent. Panel's message map turns notifications into strings in events,
 * whose order and number the tests compare. The map listens to button id 1 and edit id 2, so a
 * control created with another id sends its notifications unrecorded. Destroying the panel's
 * window at the end of a test takes the child windows with it.
 */
#include <win/control_classes.h>
#include <winsim/clock.h>
#include <winsim/controls.h>
#include <winsim/input.h>
#include <winsim/png.h>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

// A parent that writes down the notifications its controls send.
class Panel : public CWnd {
  public:
    std::vector<std::string> events;
    BOOL create() {
        return CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                        nullptr, nullptr);
    }

  protected:
    void onClicked() { events.push_back("BN_CLICKED"); }
    void onButtonKill() { events.push_back("BN_KILLFOCUS"); }
    void onChange() { events.push_back("EN_CHANGE"); }
    void onEditKill() { events.push_back("EN_KILLFOCUS"); }
    // Only the scroll code is kept, as a number: 1 is SB_LINEDOWN and 8 is SB_ENDSCROLL.
    void OnVScroll(UINT code, UINT, CScrollBar*) {
        events.push_back("WM_VSCROLL " + std::to_string(code));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Panel, CWnd)
ON_BN_CLICKED(1, onClicked)
ON_BN_KILLFOCUS(1, onButtonKill)
ON_EN_CHANGE(2, onChange)
ON_EN_KILLFOCUS(2, onEditKill)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

using StandardControlsTest = UiTest;

TEST_F(StandardControlsTest, ButtonsClickWhenReleasedOverThemAndNotifyFocusWithBsNotify) {
    Panel panel;
    ASSERT_TRUE(panel.create());
    CButton button;
    ASSERT_TRUE(button.Create(L"OK", WS_VISIBLE | BS_PUSHBUTTON | BS_NOTIFY, CRect(10, 10, 90, 34),
                              &panel, 1));
    CButton check;
    ASSERT_TRUE(
        check.Create(L"Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 40, 120, 60), &panel, 3));
    winsim::input::click(button, {5, 5});
    EXPECT_EQ(panel.events, std::vector<std::string>{"BN_CLICKED"});
    // Pressed over the button, let go outside it: no click.
    winsim::clock::advance(1000);
    // A second has passed on the fake clock since the last click, longer than the usual
    // double-click time, so this is a fresh press.
    winsim::input::buttonDown(button, {5, 5});
    // The point is relative to the button, which is 80 by 24, so it lies well outside.
    winsim::input::buttonUp(button, {200, 100});
    EXPECT_EQ(panel.events.size(), 1u);
    EXPECT_TRUE(winsim::savePng(button.m_hWnd, std::string(PNG_DIR) + "/button_focused.png"));
    winsim::input::click(check, {3, 5});
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // The click moves the focus to the check box, and BS_NOTIFY makes the button report the loss.
    // The check box has id 3, which the map does not list, so its own click does not follow in
    // events.
    EXPECT_EQ(panel.events.back(), "BN_KILLFOCUS");
    winsim::pump();
    EXPECT_TRUE(winsim::savePng(check.m_hWnd, std::string(PNG_DIR) + "/check_box_checked.png"));
    panel.DestroyWindow();
}

TEST_F(StandardControlsTest, EditsChangeOnUserEditsAndOnSetTextOnlyWhenSingleLine) {
    Panel panel;
    ASSERT_TRUE(panel.create());
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &panel, 2));
    edit.SetWindowText(L"ab");
    EXPECT_EQ(panel.events, std::vector<std::string>{"EN_CHANGE"});
    edit.SetFocus();
    // An empty selection only places the caret, here between "a" and "b".
    edit.SetSel(1, 1);
    winsim::input::type(L"X");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"aXb");
    EXPECT_EQ(panel.events.size(), 2u);
    // From 0 to -1 selects the whole text.
    edit.SetSel(0, -1);
    edit.Copy();
    EXPECT_EQ(winsim::clipboardText(), L"aXb");
    // The caret goes to the end, so the paste appends instead of replacing the selection.
    edit.SetSel(3, 3);
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"aXbaXb");
    edit.SetReadOnly(TRUE);
    winsim::input::type(L"Z");
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"aXbaXb") << "a read-only edit takes no typing";
    edit.SetReadOnly(FALSE);
    edit.SetPasswordChar(L'*');
    edit.SetSel(0, -1);
    // The clipboard still holds text from the earlier copy, so a known word is put there to show
    // that the next Copy leaves it alone.
    winsim::setClipboardText(L"kept");
    edit.Copy();
    EXPECT_EQ(winsim::clipboardText(), L"kept") << "a password is never copied out";
    CButton other;
    ASSERT_TRUE(other.Create(L"", WS_VISIBLE, CRect(0, 100, 10, 110), &panel, 9));
    other.SetFocus();
    EXPECT_EQ(panel.events.back(), "EN_KILLFOCUS");
    CEdit multi;
    // Has the same id 2 as the first edit, so an EN_CHANGE from it would be recorded if one were
    // sent.
    ASSERT_TRUE(multi.Create(WS_VISIBLE | ES_MULTILINE, CRect(10, 40, 200, 90), &panel, 2));
    std::size_t before = panel.events.size();
    multi.SetWindowText(L"no change");
    EXPECT_EQ(panel.events.size(), before);
    panel.DestroyWindow();
}

TEST_F(StandardControlsTest, ScrollBarControlsReportTheirPartsToTheParent) {
    Panel panel;
    ASSERT_TRUE(panel.create());
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(0, 0, 17, 150), &panel, 4));
    // Range 0 to 99 with a page of 10: the highest position is 99 - 10 + 1 = 90, so the requested
    // 95 is cut to 90.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 90)
        << "the position stops a page before the end";
    // Hits the arrow at the bottom of the 150-pixel bar. The press reports a line down and the
    // release reports the end of scrolling.
    winsim::input::click(bar, {8, 145});
    EXPECT_EQ(panel.events.front(), "WM_VSCROLL 1");
    EXPECT_EQ(panel.events.back(), "WM_VSCROLL 8");
    panel.DestroyWindow();
}

}  // namespace
