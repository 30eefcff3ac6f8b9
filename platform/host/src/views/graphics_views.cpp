/*
 * Keeps one process-wide table of views keyed by viewport number, and one popup window that stands
 * for the drawing view. The hostsim functions fill and empty that state, and the global lookups
 * read it, so a viewport has a view only after setGsView.
 */
#include <host/graphics_views.h>

#include <map>

#include <win/window.h>
#include <win/wnd.h>

#include "hostsim/graphics_views.h"

namespace {

struct GraphicsViewState {
    std::map<int, OdGsView> views;
    HWND drawingView = nullptr;
};

GraphicsViewState& state() {
    static GraphicsViewState s;
    return s;
}

}  // namespace

// The pointer aims into the map's own entry: setting the same viewport again changes the view
// behind it, while removeGsView or resetGraphicsViews leaves it dangling.
OdGsView* mogsGetGsView(int viewportNumber, bool /*createIfNone*/) {
    auto it = state().views.find(viewportNumber);
    return it == state().views.end() ? nullptr : &it->second;
}

CWnd* moedGetMorlDwgView() {
    return CWnd::FromHandle(hostsim::drawingViewWindow());
}

bool wytfPixel2Wcs(const OdGsView* view, const POINT& pixel, OdGePoint3d& wcs) {
    if (!view) {
        return false;
    }
    const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
    if (toDevice.isSingular()) {
        return false;
    }
    // The pixel is taken at device depth 0. If the matrix scales by 2, pixel (100, 50) becomes
    // (50, 25, 0).
    wcs = OdGePoint3d(pixel.x, pixel.y, 0.0);
    wcs.transformBy(toDevice.inverse());
    return true;
}

namespace hostsim {

void setGsView(int viewportNumber, const OdGsDCRect& rect, const OdGeMatrix3d& worldToDevice) {
    state().views.insert_or_assign(viewportNumber, OdGsView(rect, worldToDevice));
}

void removeGsView(int viewportNumber) {
    state().views.erase(viewportNumber);
}

HWND drawingViewWindow() {
    HWND& window = state().drawingView;
    // A handle whose window was destroyed elsewhere is replaced; window is a reference, so the new
    // handle is stored.
    if (!window || !IsWindow(window)) {
        window = CreateWindowExW(0, L"STATIC", L"Drawing", WS_POPUP | WS_VISIBLE, 40, 30, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    return window;
}

void resetGraphicsViews() {
    state().views.clear();
    if (state().drawingView && IsWindow(state().drawingView)) {
        DestroyWindow(state().drawingView);
    }
    state().drawingView = nullptr;
}

}  // namespace hostsim
