/*
 * Supplies the base behaviour of geometric entities, which contain no point and ignore
 * transformations until a derived class overrides this. Translation, rotation, mirroring and
 * scaling each build a matrix and pass it to transformBy, so overriding that one method serves all
 * four.
 */
#include <sdk/ge/entity3d.h>
#include <sdk/ge/matrix3d.h>

bool OdGeEntity3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kEntity3d;
}

OdGe::EntityId OdGeEntity3d::type() const {
    return OdGe::kEntity3d;
}

OdGeEntity3d* OdGeEntity3d::copy() const {
    return new OdGeEntity3d(*this);
}

bool OdGeEntity3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol&) const {
    // Only the types are compared; a derived class with data must compare that itself.
    return type() == other.type();
}

bool OdGeEntity3d::isOn(const OdGePoint3d&, const OdGeTol&) const {
    return false;
}

OdGeEntity3d& OdGeEntity3d::transformBy(const OdGeMatrix3d&) {
    return *this;
}

OdGeEntity3d& OdGeEntity3d::translateBy(const OdGeVector3d& translateVec) {
    return transformBy(OdGeMatrix3d::translation(translateVec));
}

OdGeEntity3d& OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& vect,
                                     const OdGePoint3d& wrtPoint) {
    return transformBy(OdGeMatrix3d::rotation(angle, vect, wrtPoint));
}

OdGeEntity3d& OdGeEntity3d::mirror(const OdGePlane& plane) {
    return transformBy(OdGeMatrix3d::mirroring(plane));
}

OdGeEntity3d& OdGeEntity3d::scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint) {
    return transformBy(OdGeMatrix3d::scaling(scaleFactor, wrtPoint));
}
