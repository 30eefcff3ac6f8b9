// A viewport of a layout (paper space): a window on the paper through which model space is
// seen, with its own view, user coordinate system and drawing aids. The setters of the view,
// the coordinate system and the aids are recorded in sdksim::callLog() ("OdDbViewport::"
// and the setter's name), so that their order shows.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/db_enums.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/vector2d.h>
#include <sdk/ge/vector3d.h>

class OdDbViewport : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbViewport);

  public:
    OdDbViewport();
    ~OdDbViewport() override;

    // The window on the paper (paper-space coordinates).
    OdGePoint3d centerPoint() const;
    OdResult setCenterPoint(const OdGePoint3d& point);
    double width() const;
    OdResult setWidth(double width);
    double height() const;
    OdResult setHeight(double height);
    // The view through it (model space).
    OdGePoint2d viewCenter() const;
    OdResult setViewCenter(const OdGePoint2d& point);
    double viewHeight() const;
    OdResult setViewHeight(double height);
    OdGePoint3d viewTarget() const;
    OdResult setViewTarget(const OdGePoint3d& point);
    OdGeVector3d viewDirection() const;
    OdResult setViewDirection(const OdGeVector3d& direction);
    double twistAngle() const;
    OdResult setTwistAngle(double angle);
    OdDb::RenderMode renderMode() const;
    OdResult setRenderMode(OdDb::RenderMode mode);
    OdDbObjectId visualStyle() const;
    OdResult setVisualStyle(OdDbObjectId id);
    // The host's number for the viewport; -1 until it is set.
    int number() const;
    OdResult setNumber(int number);

    // The user coordinate system of the view (world origin and axes).
    OdResult setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                    const OdGeVector3d& yAxis);
    OdResult getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

    // Drawing aids.
    bool isGridOn() const;
    OdResult setGridOn(bool on);
    bool isSnapOn() const;
    OdResult setSnapOn(bool on);
    bool isUcsIconAtOrigin() const;
    OdResult setUcsIconAtOrigin(bool atOrigin);
    OdGeVector2d gridIncrement() const;
    OdResult setGridIncrement(OdGeVector2d increment);
    // Grid lines between major lines.
    short gridMajor() const;
    OdResult setGridMajor(short count);
    bool isGridBoundToLimits() const;
    OdResult setGridBoundToLimits(bool bound);

    // The entity whose outline clips the viewport while the non-rectangular clip is on.
    OdDbObjectId nonRectClipEntityId() const;
    OdResult setNonRectClipEntityId(OdDbObjectId id);
    bool isNonRectClipOn() const;
    OdResult setNonRectClipOn(bool on);

    // The window's rectangle.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // Moves the window's centre; its size follows the matrix's scale.
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  private:
    OdGePoint3d m_center;
    double m_width = 0.0;
    double m_height = 0.0;
    OdGePoint2d m_viewCenter;
    double m_viewHeight = 1.0;
    OdGePoint3d m_viewTarget;
    OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
    double m_twist = 0.0;
    OdDb::RenderMode m_renderMode = OdDb::k2DOptimized;
    OdDbObjectId m_visualStyle;
    int m_number = -1;
    OdGePoint3d m_ucsOrigin;
    OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
    bool m_gridOn = false;
    bool m_snapOn = false;
    bool m_iconAtOrigin = false;
    OdGeVector2d m_gridIncrement{10.0, 10.0};
    short m_gridMajor = 5;
    bool m_gridBoundToLimits = false;
    OdDbObjectId m_clipEntity;
    bool m_clipOn = false;
};
using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
