// Control face of the host's graphics views (host/graphics_views.h).
#pragma once

#include <host/graphics_views.h>
#include <win/types.h>

namespace hostsim {

// Gives the viewport with that number a graphics view (replacing any it had).
void setGsView(int viewportNumber, const OdGsDCRect& rect, const OdGeMatrix3d& worldToDevice);
void removeGsView(int viewportNumber);

// The drawing view's window, made on first use (a top-level window at screen position
// (40, 30), 800 by 600): tests move the pointer in it with winsim::input::moveTo.
HWND drawingViewWindow();

// Drops every graphics view and the drawing view's window.
void resetGraphicsViews();

}  // namespace hostsim
