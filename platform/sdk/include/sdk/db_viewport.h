// A viewport of a layout (paper space): a window on the paper through which model space is
// seen, with its own view.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/ge/point2d.h>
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
    // The host's number for the viewport; -1 until it is set.
    int number() const;
    OdResult setNumber(int number);

    // The window's rectangle.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  private:
    OdGePoint3d m_center;
    double m_width = 0.0;
    double m_height = 0.0;
    OdGePoint2d m_viewCenter;
    double m_viewHeight = 1.0;
    OdGePoint3d m_viewTarget;
    OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
    double m_twist = 0.0;
    int m_number = -1;
};
using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
