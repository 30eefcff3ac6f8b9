// Filled and bare quadrilaterals: the 2D solid (four corners in the plane of its normal, drawn
// filled) and the 3D face (four corners anywhere). Each corner is read and set by index 0-3.
#pragma once

#include <sdk/db_entity.h>

class OdDbSolid : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbSolid);

  public:
    OdDbSolid();
    // A triangle repeats its third corner.
    OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
              const OdGePoint3d& p3);
    ~OdDbSolid() override;

    // eInvalidIndex for an index outside 0-3.
    OdResult getPointAt(int index, OdGePoint3d& point) const;
    OdResult setPointAt(int index, const OdGePoint3d& point);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  private:
    OdGePoint3d m_points[4];
};
using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;

class OdDbFace : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbFace);

  public:
    OdDbFace();
    OdDbFace(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
             const OdGePoint3d& p3);
    ~OdDbFace() override;

    // eInvalidIndex for an index outside 0-3.
    OdResult getVertexAt(int index, OdGePoint3d& point) const;
    OdResult setVertexAt(int index, const OdGePoint3d& point);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  private:
    OdGePoint3d m_points[4];
};
using OdDbFacePtr = OdSmartPtr<OdDbFace>;
