/*
 * Checks menus at two levels: plain handles joined into trees, and a CMenu subclass that measures
 * and draws its own items while a popup is tracked. No user is involved in the tracking:
 * winsim::answerPopupMenu sets the choice first, and the next TrackPopupMenu returns it or sends
 * it to the owner window. MenuTest also requires that no menu is alive at the end, so a test
 * destroys the root of each tree and any submenu it has taken out of one.
 */
#include <win/cmenu.h>
#include <win/wnd.h>
#include <winsim/menus.h>
#include <string>

#include "ui_fixture.h"

namespace {

class MenuTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        winsim::resetMenus();
    }
    void TearDown() override {
        // The count has to be read before resetMenus runs.
        EXPECT_EQ(winsim::liveMenus(), 0) << "menus left behind";
        winsim::resetMenus();
        UiTest::TearDown();
    }
};

TEST_F(MenuTest, ByCommandOperationsReachIntoSubmenus) {
    HMENU top = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 200, L"&Inner");
    AppendMenuW(top, MF_STRING, 100, L"Outer");
    AppendMenuW(top, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
    // Item 200 is not in top itself; a search by command goes down into submenus, while one by
    // position stays in the given menu.
    EXPECT_EQ(GetMenuState(top, 200, MF_BYCOMMAND), static_cast<UINT>(MF_STRING));
    CheckMenuItem(top, 200, MF_CHECKED);
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
    // A submenu item: its item count in the high byte, MF_POPUP in the low one.
    EXPECT_EQ(GetMenuState(top, 2, MF_BYPOSITION), (1u << 8) | MF_POPUP);
    // An item that opens a submenu has no command id and gives -1, whereas the separator gives the
    // 0 it was added with.
    EXPECT_EQ(GetMenuItemID(top, 2), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(top, 1), 0u);
    EXPECT_EQ(GetMenuState(top, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    wchar_t text[32];
    // The result counts the characters without the terminating null and keeps the ampersand, so
    // "&Inner" gives 6.
    EXPECT_EQ(GetMenuStringW(top, 200, text, 32, MF_BYCOMMAND), 6);
    EXPECT_EQ(std::wstring(text), L"&Inner");
    // Destroys sub too, since a menu takes its attached submenus with it.
    DestroyMenu(top);
}

TEST_F(MenuTest, DeleteDestroysTheSubmenuAndRemoveKeepsIt) {
    HMENU top = CreatePopupMenu();
    HMENU kept = CreatePopupMenu();
    HMENU gone = CreatePopupMenu();
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), L"kept");
    AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(gone), L"gone");
    RemoveMenu(top, 0, MF_BYPOSITION);
    EXPECT_TRUE(IsMenu(kept));
    // Position 0 again: removing the first item moved the second one up.
    DeleteMenu(top, 0, MF_BYPOSITION);
    EXPECT_FALSE(IsMenu(gone));
    EXPECT_EQ(GetMenuItemCount(top), 0);
    DestroyMenu(top);
    HMENU again = CreatePopupMenu();
    EXPECT_NE(again, gone) << "handles are never given twice";
    DestroyMenu(again);
    // Once removed, this menu no longer belongs to top and has to be destroyed separately.
    DestroyMenu(kept);
}

TEST_F(MenuTest, OwnerDrawnItemsHaveNoTextButTheirData) {
    HMENU menu = CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is a value stored with the item and not a pointer to
    // text.
    AppendMenuW(menu, MF_OWNERDRAW, 300, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(0x1234)));
    // Starts as "x" so that an empty string afterwards proves the call wrote to the buffer.
    wchar_t text[8] = L"x";
    EXPECT_EQ(GetMenuStringW(menu, 300, text, 8, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::wstring(text), L"");
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_ID;
    // TRUE makes the 0 a position and not a command id.
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &info));
    EXPECT_EQ(info.dwItemData, 0x1234u);
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_OWNERDRAW));
    EXPECT_EQ(info.wID, 300u);
    DestroyMenu(menu);
}

// A window whose menu draws its own items through the CMenu the handle map finds.
class DrawnMenu : public CMenu {
  public:
    int measured = 0;
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override {
        ++measured;
        item->itemWidth = 80;
        item->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ++drawn;
        CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(200, 220, 255));
    }
};

// Writes down the id of each command that reaches the window, taken from the low word of wParam,
// then lets the base class route it as usual.
class Owner : public CWnd {
  public:
    std::vector<UINT> commands;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST_F(MenuTest, TrackPopupMenuMeasuresDrawsAndAnswersAsScripted) {
    Owner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr));
    {
        // The inner block ends the menu's life while its owner window still exists.
        DrawnMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_OWNERDRAW, 11, nullptr);
        menu.AppendMenu(MF_OWNERDRAW, 12, nullptr);
        winsim::answerPopupMenu(12);
        // TPM_RETURNCMD hands the chosen id back as the result and sends the owner no command, so
        // commands stays empty here.
        EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), 12);
        EXPECT_EQ(menu.measured, 2);
        EXPECT_EQ(menu.drawn, 2);
        EXPECT_TRUE(winsim::saveLastPopupPng(std::string(PNG_DIR) + "/popup_menu.png"));
        winsim::answerPopupMenu(11);
        // Without that flag the result only tells success. The id goes to the owner as a message,
        // which arrives once pump has run.
        EXPECT_TRUE(menu.TrackPopupMenu(0, 0, 0, &owner));
        winsim::pump();
        EXPECT_EQ(owner.commands, std::vector<UINT>{11});
        // An answer serves one call, so with both used up this popup counts as cancelled. It is
        // still recorded as the third call.
        EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner))
            << "nothing scripted: cancelled";
        auto calls = winsim::popupCalls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].x, 40);
        EXPECT_EQ(calls[0].owner, owner.m_hWnd);
    }
    owner.DestroyWindow();
}

}  // namespace
