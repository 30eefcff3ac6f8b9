/*
 * Builds dialog, menu, toolbar, bitmap and icon resources in memory, registers them by type and
 * number, and checks that the Win32 and MFC loading calls read them back. The registered
 * resources, the menus and the queue of modal drivers are shared state, so the fixture resets them
 * around each test. A driver is a callback that plays the user while a modal dialog runs. It must
 * be queued before DoModal, which takes the next one in line or ends with IDCANCEL if there is
 * none.
 */
#include <win/cmenu.h>
#include <win/dialog.h>
#include <win/icon.h>
#include <winsim/input.h>
#include <winsim/menus.h>
#include <winsim/modal.h>
#include <winsim/resource_builders.h>
#include <winsim/resources.h>
#include <string>

#include "ui_fixture.h"

namespace {

// Shared by the fixture, which registers the template under this number, and NameDialog, which
// asks for it.
constexpr UINT kDialog = 500;
constexpr UINT kName = 1001;

class ResourceTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        winsim::resources::reset();
        winsim::modal::reset();
        winsim::resetMenus();
        winsim::resources::DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 160, 80,
                                                 L"名称");
        // The edit comes first and is a tab stop, so it gets the focus when the dialog opens; the
        // first test types into it without clicking.
        dialog.control(L"Edit", L"", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 8, 8, 140, 12)
            .control(L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP, 8, 40, 50, 14);
        winsim::resources::setResource(nullptr, RT_DIALOG, MAKEINTRESOURCEW(kDialog),
                                       dialog.bytes());
    }
    void TearDown() override {
        // Checked before the reset below, so the count still shows what the test left behind. A
        // driver left over means that fewer dialogs ran than the test planned for.
        EXPECT_EQ(winsim::modal::queuedDrivers(), 0) << "a driver was never used";
        winsim::modal::reset();
        winsim::resources::clearResources();
        winsim::resetMenus();
        UiTest::TearDown();
    }
};

// Joins the template's edit to a CEdit member. DoModal leads to OnInitDialog, whose base version
// runs DoDataExchange, and DDX_Control there attaches the name member to the control numbered
// kName.
class NameDialog : public CDialog {
  public:
    NameDialog() : CDialog(kDialog) {}
    CEdit name;
    bool initialised = false;
    BOOL OnInitDialog() override {
        // Must come first: it attaches name to its window, and SetWindowText below needs that
        // window.
        CDialog::OnInitDialog();
        initialised = true;
        name.SetWindowText(L"first");
        // TRUE leaves the initial focus to the dialog manager, which picks the first tab stop.
        return TRUE;
    }
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kName, name); }
};

TEST_F(ResourceTest, ModalDialogsRunTheirDriverAndEndAsItSays) {
    NameDialog dialog;
    // The driver runs inside DoModal, so capturing the local dialog by reference is fine here: the
    // object outlives the call.
    winsim::modal::queueDriver([&](HWND window) {
        EXPECT_TRUE(dialog.initialised);
        EXPECT_EQ(dialog.name.GetParent()->m_hWnd, window)
            << "DDX_Control subclassed the template's edit";
        EXPECT_EQ(GetFocus(), dialog.name.m_hWnd);
        winsim::input::type(L"!");
        CWnd* ok = dialog.GetDlgItem(IDOK);
        // The click on OK ends the dialog, and that is where the IDOK returned by DoModal comes
        // from.
        winsim::input::click(*ok, {3, 3});
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name.m_hWnd, nullptr) << "the dialog's window is gone";
    NameDialog again;
    EXPECT_EQ(again.DoModal(), IDCANCEL) << "no driver: the user cancels";
    // The dialog that ran without a driver counts as well.
    EXPECT_EQ(winsim::modal::dialogsRun(), 2);
}

TEST_F(ResourceTest, ModalDialogsNestAndEachTakesTheNextDriver) {
    NameDialog outer;
    // Drivers are handed out in the order they were queued. The outer dialog takes this one, which
    // opens the inner dialog, and that takes the second, ending with 7. Both must therefore be
    // queued before outer.DoModal starts.
    winsim::modal::queueDriver([&](HWND) {
        NameDialog inner;
        EXPECT_EQ(inner.DoModal(), 7);
        outer.EndDialog(IDOK);
    });
    winsim::modal::queueDriver([](HWND window) { EndDialog(window, 7); });
    EXPECT_EQ(outer.DoModal(), IDOK);
    CDialog missing(9999);
    // With no template of that number the dialog is never created, and DoModal returns -1, which
    // differs from a cancel.
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(ResourceTest, MenusToolbarsAndBitmapsLoadFromTheirResources) {
    winsim::resources::MenuTemplate popup;
    popup.item(10, L"新建").separator().item(11, L"Open", MF_GRAYED);
    winsim::resources::MenuTemplate bar;
    bar.popup(L"File", popup);
    winsim::resources::setResource(nullptr, RT_MENU, MAKEINTRESOURCEW(600), bar.bytes());
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(600));
        CMenu* file = menu.GetSubMenu(0);
        ASSERT_NE(file, nullptr);
        // The separator counts as an item, so the submenu has three, with the separator at
        // position 1.
        EXPECT_EQ(file->GetMenuItemCount(), 3u);
        CString text;
        file->GetMenuString(10, text, MF_BYCOMMAND);
        EXPECT_EQ(text, L"新建");
        EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
        // Searching by command goes down into submenus, so the bar itself can find item 11.
        EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    }
    auto toolbar = winsim::resources::toolbarResource(16, 15, {100, 0, 101});
    winsim::resources::setResource(nullptr, RT_TOOLBAR, MAKEINTRESOURCEW(700), toolbar);
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(700), RT_TOOLBAR);
    ASSERT_NE(found, nullptr);
    // Seven WORDs of 2 bytes: four of header (version, width, height, count), then the three
    // items. So words[3] is the count 3 and words[6] the last item, 101; the 0 between the buttons
    // is a separator.
    EXPECT_EQ(SizeofResource(nullptr, found), 14u);
    auto* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, found)));
    EXPECT_EQ(words[1], 16);
    EXPECT_EQ(words[3], 3);
    EXPECT_EQ(words[6], 101);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(701), RT_TOOLBAR), nullptr);
    // A 2 by 1 picture: light grey becomes the button face in the system-colour form.
    auto dib = winsim::resources::bitmapResource(2, 1, {RGB(192, 192, 192), RGB(10, 20, 30)});
    winsim::resources::setResource(nullptr, RT_BITMAP, MAKEINTRESOURCEW(800), dib);
    HBITMAP plain = LoadBitmapW(nullptr, MAKEINTRESOURCEW(800));
    HBITMAP system =
        AfxLoadSysColorBitmap(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(800), RT_BITMAP));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, plain);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(10, 20, 30));
    SelectObject(dc, system);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
    // Only the grey is replaced; other colours pass through as they are.
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(10, 20, 30));
    // The original bitmap goes back first, because a bitmap still selected into a device context
    // cannot be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(plain);
    DeleteObject(system);
}

TEST_F(ResourceTest, IconsLoadTheImageNearestTheSizeAskedFor) {
    auto image = [](int size, COLORREF colour) {
        std::vector<COLORREF> pixels(static_cast<std::size_t>(size * size), colour);
        std::vector<bool> clear(pixels.size(), false);
        clear[0] = true;  // the top-left corner shows through: black in the image, 1 in the mask
        pixels[0] = RGB(0, 0, 0);
        return winsim::resources::iconImageResource(size, size, pixels, clear);
    };
    winsim::resources::setResource(nullptr, RT_ICON, MAKEINTRESOURCEW(1),
                                   image(16, RGB(255, 0, 0)));
    winsim::resources::setResource(nullptr, RT_ICON, MAKEINTRESOURCEW(2),
                                   image(32, RGB(0, 128, 0)));
    // Each entry gives the number of an RT_ICON image and its size. Loading goes through this
    // group, so the numbers must match the two images registered above.
    winsim::resources::setResource(
        nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(900),
        winsim::resources::groupIconResource({{1, 16, 16}, {2, 32, 32}}));
    auto small =
        static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(900), IMAGE_ICON, 16, 16, 0));
    // LoadIconW takes no size and uses the system's icon size, normally 32 by 32, so it should
    // pick the second image.
    HICON large = LoadIconW(nullptr, MAKEINTRESOURCEW(900));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // Larger than both icons, so pixels beyond an icon's edge can be checked as well.
    HBITMAP target = CreateBitmap(40, 40, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, white);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, so the size of
    // the painted area shows which image was loaded.
    DrawIconEx(dc, 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL);
    // The masked corner lets the white background through; without the mask it would be black.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 16, 16), RGB(255, 255, 255)) << "16 pixels wide";
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(large), 0, 0, 0, 0, 0, DST_ICON);
    // Pixel (31, 31) is the last one of a 32 by 32 image, so the small icon could not have
    // coloured it.
    EXPECT_EQ(GetPixel(dc, 31, 31), RGB(0, 128, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    DestroyIcon(small);
    DestroyIcon(large);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(901)), nullptr);
}

}  // namespace
