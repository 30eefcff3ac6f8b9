// Filled and bare quadrilaterals: the 2D solid (four corners in the plane of its normal, drawn
// filled) and the 3D face (four corners anywhere). Each corner is read and set by index 0-3.
#pragma once

#include <sdk/db_entity.h>

namespace sdk::detail {

// What solids and faces share: four corners (a triangle repeats its third).
class OdDbQuadrilateral : public OdDbEntity {
  public:
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  protected:
    OdDbQuadrilateral() = default;
    OdDbQuadrilateral(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                      const OdGePoint3d& p3);
    ~OdDbQuadrilateral() override;
    // eInvalidIndex for an index outside 0-3.
    OdResult corner(int index, OdGePoint3d& point) const;
    OdResult setCorner(int index, const OdGePoint3d& point);
    void copyLike(const OdDbQuadrilateral& other);

  private:
    OdGePoint3d m_points[4];
};

}  // namespace sdk::detail

class OdDbSolid : public sdk::detail::OdDbQuadrilateral {
    RX_DECLARE_MEMBERS(OdDbSolid);

  public:
    OdDbSolid();
    OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
              const OdGePoint3d& p3);
    ~OdDbSolid() override;

    OdResult getPointAt(int index, OdGePoint3d& point) const { return corner(index, point); }
    OdResult setPointAt(int index, const OdGePoint3d& point) { return setCorner(index, point); }
    void copyFrom(const OdRxObject* source) override;
};
using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;

class OdDbFace : public sdk::detail::OdDbQuadrilateral {
    RX_DECLARE_MEMBERS(OdDbFace);

  public:
    OdDbFace();
    OdDbFace(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
             const OdGePoint3d& p3);
    ~OdDbFace() override;

    OdResult getVertexAt(int index, OdGePoint3d& point) const { return corner(index, point); }
    OdResult setVertexAt(int index, const OdGePoint3d& point) { return setCorner(index, point); }
    void copyFrom(const OdRxObject* source) override;
};
using OdDbFacePtr = OdSmartPtr<OdDbFace>;
