/*
 * Follows messages between windows: through message maps, back to the control that sent them,
 * through the pretranslate walk, and during focus changes, destruction, timers and mouse capture.
 * Frame writes what reaches its handlers into events, while SelfList and ListParent count
 * selection changes on either side of a notification. Input comes from winsim::input and time
 * moves when a test advances winsim::clock. Where the order across windows matters, a test reads
 * the message log it has switched on. The last two tests cover combo box searching and runtime
 * class data.
 */
#include <win/control_classes.h>
#include <winsim/clock.h>
#include <winsim/controls.h>
#include <winsim/input.h>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

// A frame that records what reaches it and whether it asked to see posted messages first.
class Frame : public CWnd {
  public:
    std::vector<std::string> events;
    // The answer PreTranslateMessage gives for a left button press: true ends its handling there,
    // so the window under the pointer never receives it.
    bool swallowClicks = false;

    BOOL create() {
        return CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                        nullptr, nullptr);
    }
    // Runs for messages aimed at child windows too, as the walk climbs from the target through its
    // parents. A press is recorded whether or not it is then swallowed.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_LBUTTONDOWN) {
            events.push_back("frame pretranslate");
            return swallowClicks;
        }
        return FALSE;
    }

  protected:
    void onEditKill() { events.push_back("EN_KILLFOCUS"); }
    void onComboKill() { events.push_back("CBN_KILLFOCUS"); }
    void onSelChange() { events.push_back("CBN_SELCHANGE"); }
    void OnTimer(UINT_PTR id) { events.push_back("timer " + std::to_string(id)); }
    LRESULT onCustom(WPARAM w, LPARAM) {
        events.push_back("custom " + std::to_string(w));
        // SendMessage hands this value back to its caller, which lets a test tell this handler
        // from the default one.
        return 42;
    }
    DECLARE_MESSAGE_MAP()
};

constexpr UINT kCustom = WM_USER + 7;

// The combo entries listen to id 11 alone, so a test that wants these notifications has to create
// its combo box with that id.
BEGIN_MESSAGE_MAP(Frame, CWnd)
ON_CBN_KILLFOCUS(11, onComboKill)
ON_CBN_SELCHANGE(11, onSelChange)
ON_WM_TIMER()
ON_MESSAGE(kCustom, onCustom)
END_MESSAGE_MAP()

// A list box that takes its own selection change and one that lets the parent have it too.
class SelfList : public CListBox {
  public:
    int own = 0;
    BOOL passOn = FALSE;

  protected:
    BOOL onSelChange() {
        ++own;
        // For a reflected _EX handler, TRUE means finished and keeps the notification from the
        // parent. The flag is therefore inverted: passOn TRUE returns FALSE and the parent is told
        // too.
        return !passOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfList, CListBox)
ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, onSelChange)
END_MESSAGE_MAP()

class ListParent : public Frame {
  public:
    int parentSaw = 0;

  protected:
    void onSel() { ++parentSaw; }
    DECLARE_MESSAGE_MAP()
};

// Names Frame as the base map, so a message without an entry here is looked up there next.
BEGIN_MESSAGE_MAP(ListParent, Frame)
ON_LBN_SELCHANGE(12, onSel)
END_MESSAGE_MAP()

using WindowTest = UiTest;

TEST_F(WindowTest, MessageMapsChainToTheBaseAndFallBackToTheDefault) {
    ListParent frame;
    ASSERT_TRUE(frame.create());
    // ON_MESSAGE comes from Frame's map, reached through ListParent's.
    EXPECT_EQ(frame.SendMessage(kCustom, 5), 42);
    EXPECT_EQ(frame.events, std::vector<std::string>{"custom 5"});
    // Nothing in either map: DefWindowProc keeps the text.
    frame.SetWindowText(L"new");
    CString text;
    frame.GetWindowText(text);
    EXPECT_EQ(text, L"new");
    frame.DestroyWindow();
}

TEST_F(WindowTest, ReflectedNotificationsReachTheControlAndOnlyTheExFormPassesThem) {
    // Each round builds new windows, so both counters start from 0.
    for (BOOL passOn : {FALSE, TRUE}) {
        ListParent frame;
        ASSERT_TRUE(frame.create());
        SelfList list;
        list.passOn = passOn;
        // Without LBS_NOTIFY the list would send no LBN_SELCHANGE, and 12 is the id that
        // ListParent's map listens to.
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &frame, 12));
        list.AddString(L"a");
        list.AddString(L"b");
        winsim::input::click(list, {5, 3});
        // The control handles its own change once in both rounds; only the parent's count depends
        // on passOn.
        EXPECT_EQ(list.own, 1);
        EXPECT_EQ(frame.parentSaw, passOn ? 1 : 0);
        EXPECT_EQ(list.GetCurSel(), 0);
        frame.DestroyWindow();
    }
}

TEST_F(WindowTest, PostedInputPassesThePreTranslateWalkFromTheTargetUp) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &frame, 12));
    list.AddString(L"a");
    frame.swallowClicks = true;
    winsim::input::click(list, {5, 3});
    // A click is a press and a release, but Frame records presses only, hence one entry.
    EXPECT_EQ(frame.events, std::vector<std::string>{"frame pretranslate"});
    EXPECT_EQ(list.GetCurSel(), -1) << "the click was taken by the frame";
    frame.swallowClicks = false;
    // The frame sees this press as well, but returns false and lets it go on to the list.
    winsim::input::click(list, {5, 3});
    EXPECT_EQ(list.GetCurSel(), 0);
    frame.DestroyWindow();
}

TEST_F(WindowTest, FocusMovesBeforeKillFocusAndTheComboNotifiesItsParent) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &frame, 11));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 40, 100, 100), &frame, 12));
    // Done before the log starts, so the log holds just the move from combo to list.
    combo.SetFocus();
    winsim::startMessageLog();
    list.SetFocus();
    std::vector<UINT> order;
    for (const MSG& m : winsim::messageLog()) {
        // Other messages sent during the move are skipped; the order of these two is what counts.
        if (m.message == WM_KILLFOCUS || m.message == WM_SETFOCUS) {
            order.push_back(m.message);
            // The window losing the focus gets WM_KILLFOCUS and the one gaining it gets
            // WM_SETFOCUS.
            EXPECT_EQ(m.hwnd, m.message == WM_KILLFOCUS ? combo.m_hWnd : list.m_hWnd);
        }
    }
    winsim::stopMessageLog();
    EXPECT_EQ(order, (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(frame.events, std::vector<std::string>{"CBN_KILLFOCUS"});
    // Hidden windows may take the focus, and null takes it away.
    list.ShowWindow(SW_HIDE);
    combo.SetFocus();
    EXPECT_EQ(GetFocus(), combo.m_hWnd);
    SetFocus(nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    frame.DestroyWindow();
}

TEST_F(WindowTest, DestructionSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 10, 10), &frame, 12));
    // Both handles are copied now, because m_hWnd is null in both objects once the windows are
    // gone.
    HWND parent = frame.m_hWnd;
    HWND child = list.m_hWnd;
    winsim::startMessageLog();
    frame.DestroyWindow();
    std::vector<std::pair<HWND, UINT>> seen;
    for (const MSG& m : winsim::messageLog()) {
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) {
            seen.push_back({m.hwnd, m.message});
        }
    }
    winsim::stopMessageLog();
    // WM_DESTROY travels down while the child still exists, and WM_NCDESTROY comes back up as the
    // last message of each window.
    std::vector<std::pair<HWND, UINT>> expected{
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(frame.m_hWnd, nullptr);
    // The child's object is cleared as well, although only the frame was destroyed directly.
    EXPECT_EQ(list.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(parent));
}

TEST_F(WindowTest, TimersFireOnlyAsTheFakeClockPasses) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    frame.SetTimer(3, 100, nullptr);
    // One millisecond short of the 100 ms period, so nothing has fired.
    winsim::clock::advance(99);
    EXPECT_TRUE(frame.events.empty());
    winsim::clock::advance(1);
    // The step before reached 100 ms and fired once; 200 more pass 200 and 300 ms in a single
    // call, and each due tick is delivered, which makes three.
    winsim::clock::advance(200);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"timer 3", "timer 3", "timer 3"}));
    frame.KillTimer(3);
    winsim::clock::advance(500);
    EXPECT_EQ(frame.events.size(), 3u);
    frame.DestroyWindow();
}

TEST_F(WindowTest, CaptureTakesTheMouseWhereverThePointerIs) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    CListBox a;
    CListBox b;
    ASSERT_TRUE(a.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 50), &frame, 1));
    ASSERT_TRUE(b.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 60, 100, 110), &frame, 2));
    a.AddString(L"x");
    b.AddString(L"y");
    a.SetCapture();
    // Aimed at b, but a holds the capture and gets the mouse messages, so b selects nothing.
    winsim::input::click(b, {5, 3});
    EXPECT_EQ(b.GetCurSel(), -1);
    // A whole click does not end the capture; it has to be released before b can be clicked.
    EXPECT_EQ(GetCapture(), a.m_hWnd);
    ReleaseCapture();
    winsim::input::click(b, {5, 3});
    EXPECT_EQ(b.GetCurSel(), 0);
    frame.DestroyWindow();
}

TEST_F(WindowTest, ComboDefaultsSearchSortAndNotifyOnlyForTheUser) {
    Frame frame;
    ASSERT_TRUE(frame.create());
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 200), &frame, 11));
    for (const wchar_t* t : {L"pear", L"Apple", L"apricot", L"banana"}) {
        combo.AddString(t);
    }
    // CBS_SORT orders without regard to case: Apple 0, apricot 1, banana 2, pear 3. The indices
    // below rely on this.
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(first, L"Apple");
    EXPECT_EQ(combo.FindString(-1, L"AP"), 0);
    // The search begins after the given index, so 0 skips Apple and finds apricot; -1 starts at
    // the first item.
    EXPECT_EQ(combo.FindString(0, L"ap"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, L"BANANA"), 2);
    // An exact search ignores case but needs the whole text, so a prefix finds nothing.
    EXPECT_EQ(combo.FindStringExact(-1, L"ban"), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, L"pe"), 3);
    combo.SetCurSel(1);
    EXPECT_TRUE(frame.events.empty()) << "programmatic changes send no CBN_SELCHANGE";
    combo.SetFocus();
    // One step down from item 1. As user input, unlike SetCurSel above, it does notify the parent.
    winsim::input::key(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(frame.events, std::vector<std::string>{"CBN_SELCHANGE"});
    // The closed box is the selection field plus 6 pixels. The height of 200 given to Create
    // includes the dropped list.
    EXPECT_EQ(combo.GetItemHeight(-1) + 6, [&] {
        CRect r;
        combo.GetWindowRect(&r);
        return r.Height();
    }());
    // Makes adding a string fail as if memory had run out; the count then shows that nothing was
    // added.
    winsim::failControlMessage(combo, CB_ADDSTRING, CB_ERRSPACE);
    EXPECT_EQ(combo.AddString(L"fig"), CB_ERRSPACE);
    EXPECT_EQ(combo.GetCount(), 4);
    frame.DestroyWindow();
}

TEST_F(WindowTest, RuntimeClassesKnowTheirBasesAndCreateDynamically) {
    EXPECT_TRUE(RUNTIME_CLASS(CComboBox)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CComboBox)));
    CObject* made = CRuntimeClass::CreateObject("CWnd");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    // An object created by class name belongs to the caller.
    delete made;
    EXPECT_EQ(CRuntimeClass::CreateObject("CComboBox"), nullptr) << "no dynamic creation";
}

}  // namespace
