// The window manager's records: classes, windows and the handle table.
#pragma once

#include <win/input.h>
#include <win/window.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace winsim::detail {

struct ClassRecord {
    std::wstring name;
    WNDCLASSW wc{};
    bool builtIn = false;
};

// What a standard control keeps besides the window record; each control's procedure owns its
// derived type.
struct ControlData {
    virtual ~ControlData() = default;
};

struct WindowRecord {
    HWND handle = nullptr;
    const ClassRecord* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // z-order: the first is on top
    RECT rect{};                 // in the parent's client coordinates (screen for top level)
    std::wstring text;
    HFONT font = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    CWnd* object = nullptr;  // the permanent CWnd attached to the window
    LONG_PTR userData = 0;
    RECT invalid{};  // update area in client coordinates; empty when valid
    bool eraseNeeded = false;
    HRGN windowRegion = nullptr;
    SCROLLINFO scroll[2]{};
    bool scrollShown[2]{true, true};
    std::unique_ptr<ControlData> control;
    bool destroying = false;
};

WindowRecord* find(HWND window);
// Records live until destruction; a handle is never given twice.
WindowRecord& add(std::unique_ptr<WindowRecord> record);
void remove(HWND window);
std::vector<HWND> allWindows();
std::vector<HWND> topLevelWindows();

const ClassRecord* findClass(const std::wstring& name);
WORD registerClass(const WNDCLASSW* wc, bool builtIn);
void resetClasses();
std::wstring folded(const std::wstring& name);

// Border widths between the window rectangle and the client area.
RECT clientInsets(const WindowRecord& record);
// The client rectangle in the window's own client coordinates (0, 0, width, height).
RECT clientRect(const WindowRecord& record);
// Offset of the window's client origin from the screen origin.
POINT clientOrigin(const WindowRecord& record);
// The top-level window that holds the window, and the offset of the window's client area in
// that window's own rectangle.
HWND rootOf(HWND window);
POINT offsetInRoot(HWND window);
bool isVisibleChain(HWND window);

void resetWindows();

// Sends WM_PAINT to the first window (parents before children) that has an update area; false
// when none has.
bool paintOneWindow();

// MFC's creation hook: the CWnd that CWnd::CreateEx is creating, attached to the window before
// its first message.
void setCreatingObject(CWnd* wnd);
void attachCreatingObject(HWND window);

// Default behaviours of the standard controls, run by DefWindowProc-like procedures.
void registerBuiltInClasses();

}  // namespace winsim::detail
