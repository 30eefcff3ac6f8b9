// The host's graphics views: one per viewport on screen, known by the viewport's number
// (CVPORT), each with its rectangle on the device and its world-to-device matrix; the
// drawing's view window, and the pixel-to-world conversion.
#pragma once

#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <win/types.h>

class CWnd;

struct OdGsDCPoint {
    long x = 0;
    long y = 0;
};

// A rectangle of device pixels, from m_min to m_max.
struct OdGsDCRect {
    OdGsDCPoint m_min;
    OdGsDCPoint m_max;
};

class OdGsView {
  public:
    OdGsView(const OdGsDCRect& rect, const OdGeMatrix3d& worldToDevice)
        : m_rect(rect), m_worldToDevice(worldToDevice) {}

    void getViewport(OdGsDCRect& rect) const { rect = m_rect; }
    // World coordinates to device pixels (x right, y as the device counts; z the depth).
    OdGeMatrix3d worldToDeviceMatrix() const { return m_worldToDevice; }

  private:
    OdGsDCRect m_rect;
    OdGeMatrix3d m_worldToDevice;
};

// The graphics view of the viewport with that number; null when it has none (createIfNone
// asks for one only where the host can make it: never here, as views exist while drawn).
OdGsView* mogsGetGsView(int viewportNumber, bool createIfNone = false);

// The window the drawing is shown in.
CWnd* moedGetMorlDwgView();

// A pixel of the view (device coordinates) as a world point on the view's plane (device
// depth 0): true; false for a null view or a matrix that cannot be inverted.
bool wytfPixel2Wcs(const OdGsView* view, const POINT& pixel, OdGePoint3d& wcs);
