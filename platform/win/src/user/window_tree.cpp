// Parents, children, ids, window longs and texts.
#include <win/window.h>
#include <algorithm>

#include "user/user_state.h"
#include "user/window_table.h"

using namespace winsim::detail;

BOOL IsWindow(HWND window) {
    return find(window) ? TRUE : FALSE;
}

// True only if the window and all its ancestors have WS_VISIBLE; a shown child of a hidden parent
// isn't visible.
BOOL IsWindowVisible(HWND window) {
    return isVisibleChain(window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    auto* r = find(window);
    return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

// Walks up from the window, so any depth of nesting counts, but a window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
    auto* r = find(window);
    while (r && r->parent) {
        if (r->parent == parent) {
            return TRUE;
        }
        r = find(r->parent);
    }
    return FALSE;
}

HWND GetParent(HWND window) {
    auto* r = find(window);
    if (!r) {
        return nullptr;
    }
    // A top-level pop-up reports its owner, as Win32 does.
    return r->parent ? r->parent : ((r->style & WS_POPUP) ? r->owner : nullptr);
}

// Null means failure: an unknown window, an unknown parent, or the window itself as parent. A null
// parent makes it a top-level window.
HWND SetParent(HWND window, HWND parent) {
    auto* r = find(window);
    if (!r || (parent && !find(parent)) || parent == window) {
        return nullptr;
    }
    HWND old = r->parent;
    // Leaving the old list before joining the new one keeps a single entry even if both parents
    // are the same; the window then just moves to the top.
    if (auto* p = find(old)) {
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    r->parent = parent;
    if (auto* p = find(parent)) {
        p->children.insert(p->children.begin(), window);
        // Keeps the styles in step with the tree: WS_CHILD and WS_POPUP exclude each other, and
        // GetDlgCtrlID and GetParent go by these bits.
        r->style |= WS_CHILD;
        r->style &= ~static_cast<DWORD>(WS_POPUP);
    } else {
        r->style &= ~static_cast<DWORD>(WS_CHILD);
    }
    // A former top-level window reports the desktop, so success can be told from the null of a
    // failure.
    return old ? old : GetDesktopWindow();
}

HWND GetWindow(HWND window, UINT relation) {
    auto* r = find(window);
    if (!r) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return r->children.empty() ? nullptr : r->children.front();
    }
    if (relation == GW_OWNER) {
        return r->owner;
    }
    // Works on a copy of the z-order, top first: the parent's children, or the top-level windows.
    // In [A, B, C], next of B is C and previous is A.
    std::vector<HWND> siblings;
    if (auto* p = find(r->parent)) {
        siblings = p->children;
    } else {
        siblings = topLevelWindows();
    }
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // The ends give null: there is nothing after the last window or before the first.
            return it + 1 < siblings.end() ? *(it + 1) : nullptr;
        case GW_HWNDPREV:
            return it > siblings.begin() ? *(it - 1) : nullptr;
        default:
            return nullptr;
    }
}

// Null asks for the uppermost top-level window; otherwise this is the first child.
HWND GetTopWindow(HWND window) {
    if (!window) {
        auto tops = topLevelWindows();
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(window, GW_CHILD);
}

HWND GetAncestor(HWND window, UINT flags) {
    auto* r = find(window);
    if (!r) {
        return nullptr;
    }
    if (flags == GA_PARENT) {
        return r->parent ? r->parent : GetDesktopWindow();
    }
    return rootOf(window);
}

// Searches direct children in z-order, so if an id occurs twice the upper one is returned.
// Controls inside nested windows aren't found.
HWND GetDlgItem(HWND dialog, int id) {
    auto* r = find(dialog);
    if (!r) {
        return nullptr;
    }
    for (HWND child : r->children) {
        if (auto* c = find(child); c && static_cast<int>(c->id) == id) {
            return child;
        }
    }
    return nullptr;
}

// Zero stands for an unknown handle or a window without WS_CHILD, and can also be a child's real
// id.
int GetDlgCtrlID(HWND window) {
    auto* r = find(window);
    return r && (r->style & WS_CHILD) ? static_cast<int>(r->id) : 0;
}

// Zero is also a legitimate value, for example unset user data, so it doesn't prove an error.
LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(r->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(r->exStyle);
        case GWLP_ID:
            return static_cast<LONG_PTR>(r->id);
        case GWLP_USERDATA:
            return r->userData;
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(r->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(r->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(r->parent ? r->parent : r->owner);
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    auto* r = find(window);
    if (!r) {
        return 0;
    }
    // Read before anything changes, as this is the return value for every supported index.
    LONG_PTR old = GetWindowLongPtrW(window, index);
    switch (index) {
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            // Both style messages share this structure. The WM_STYLECHANGING handler may edit
            // styleNew, and the edited value is what gets stored.
            STYLESTRUCT change{static_cast<DWORD>(old), static_cast<DWORD>(value)};
            WPARAM which = static_cast<WPARAM>(index);
            SendMessageW(window, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
            // The handler may have destroyed the window, so the record is fetched again before the
            // write.
            if ((r = find(window))) {
                (index == GWL_STYLE ? r->style : r->exStyle) = change.styleNew;
                SendMessageW(window, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
            }
            break;
        }
        case GWLP_ID:
            // The remaining fields are set directly, without a message.
            r->id = static_cast<UINT_PTR>(value);
            break;
        case GWLP_USERDATA:
            r->userData = value;
            break;
        case GWLP_WNDPROC:
            r->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HWNDPARENT:
            r->owner = reinterpret_cast<HWND>(value);
            break;
        default:
            return 0;
    }
    return old;
}

// The text travels as a message rather than being written to the record, so the window's procedure
// decides how to store it and whether the call succeeds.
BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!find(window)) {
        return FALSE;
    }
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// The window's procedure fills the buffer and its result is returned as is, so max and the buffer
// are for that procedure to honour.
int GetWindowTextW(HWND window, LPWSTR buffer, int max) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(max),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}
