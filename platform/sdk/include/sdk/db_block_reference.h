// An insertion of a block definition: position, scale factors, rotation about the normal.
// Its transform maps the block's coordinates (relative to the block's origin) to the world.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/ge/scale3d.h>
#include <sdk/ge/vector3d.h>

class OdDbBlockReference : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbBlockReference);

  public:
    OdDbBlockReference();
    OdDbBlockReference(const OdGePoint3d& position, const OdDbObjectId& blockId);
    ~OdDbBlockReference() override;

    OdDbObjectId blockTableRecord() const;
    OdResult setBlockTableRecord(const OdDbObjectId& blockId);
    OdGePoint3d position() const;
    OdResult setPosition(const OdGePoint3d& position);
    // Any sign (a negative factor mirrors); eInvalidInput for a zero factor.
    OdGeScale3d scaleFactors() const;
    OdResult setScaleFactors(const OdGeScale3d& scale);
    double rotation() const;
    OdResult setRotation(double angle);
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);

    // Position, then the normal's plane, rotation and scale factors, about the block's origin.
    OdGeMatrix3d blockTransform() const;

    // The box of the block's entities, transformed; eInvalidExtents for an empty block.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // The transform is taken into position, normal, rotation and the factors (a mirroring
    // transform negates the X factor); eInvalidInput for a transform that is not uniformly
    // scaled and orthogonal.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    // Copies of the block's entities (not erased, in the block's order), outside any
    // database, each transformed by blockTransform. A circle or arc under a transform that
    // does not keep circles comes out as an ellipse; an entity that can be neither copied nor
    // transformed is left out. eInvalidInput when the block does not open.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    // Block, placement and the entity's traits (so a clone is a reference to the same block).
    void copyFrom(const OdRxObject* source) override;

  private:
    OdDbObjectId m_blockId;
    OdGePoint3d m_position;
    OdGeScale3d m_scale;
    double m_rotation = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
