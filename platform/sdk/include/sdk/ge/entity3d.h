// Base of every 3D geometry entity. Entities are values: copy() makes a new entity of the
// same kind that the caller owns and deletes.
#pragma once

#include <sdk/ge/ge.h>
#include <sdk/ge/point3d.h>

class OdGeMatrix3d;
class OdGePlane;

class OdGeEntity3d {
  public:
    virtual ~OdGeEntity3d() = default;

    // True for the entity's own kind and for each kind it derives from.
    virtual bool isKindOf(OdGe::EntityId entType) const;
    virtual OdGe::EntityId type() const;
    virtual OdGeEntity3d* copy() const;
    // Same kind and the same geometry within tol.
    virtual bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm);

    OdGeEntity3d& translateBy(const OdGeVector3d& translateVec);
    OdGeEntity3d& rotateBy(double angle, const OdGeVector3d& vect,
                           const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
    OdGeEntity3d& mirror(const OdGePlane& plane);
    OdGeEntity3d& scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);

    bool operator==(const OdGeEntity3d& other) const { return isEqualTo(other); }
    bool operator!=(const OdGeEntity3d& other) const { return !isEqualTo(other); }

  protected:
    OdGeEntity3d() = default;
    OdGeEntity3d(const OdGeEntity3d&) = default;
    OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
