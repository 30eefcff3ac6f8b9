/*
 * Places the contents of a block in space by position, scale factors, rotation and normal.
 * blockTransform turns those fields into one matrix, and getGeomExtents applies it to the box of
 * each entity in the block. transformBy goes the other way and folds a matrix back into the
 * fields.
 */
#include <sdk/db_block_reference.h>

#include <cmath>

#include <sdk/db_block_table.h>
#include <sdk/rx_class.h>

#include "../curves/curve_support.h"
#include "../object_access.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity)

using sdk::detail::NotifyOpen;

OdDbBlockReference::OdDbBlockReference() = default;
OdDbBlockReference::OdDbBlockReference(const OdGePoint3d& position, const OdDbObjectId& blockId)
    : m_blockId(blockId), m_position(position) {}
OdDbBlockReference::~OdDbBlockReference() = default;

OdDbObjectId OdDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
    return m_blockId;
}

// The id is not opened or checked. If it leads to no block record, blockTransform leaves the
// origin at its default and getGeomExtents returns eInvalidExtents.
OdResult OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId) {
    assertWriteEnabled();
    m_blockId = blockId;
    return eOk;
}

OdGePoint3d OdDbBlockReference::position() const {
    assertReadEnabled();
    return m_position;
}

OdResult OdDbBlockReference::setPosition(const OdGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return eOk;
}

OdGeScale3d OdDbBlockReference::scaleFactors() const {
    assertReadEnabled();
    return m_scale;
}

OdResult OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale) {
    // A zero factor would flatten the block and leave its matrix without an inverse. Negative
    // factors are allowed; they mirror, and transformBy makes them itself.
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_scale = scale;
    return eOk;
}

double OdDbBlockReference::rotation() const {
    assertReadEnabled();
    return m_rotation;
}

OdResult OdDbBlockReference::setRotation(double angle) {
    assertWriteEnabled();
    m_rotation = angle;
    return eOk;
}

OdGeVector3d OdDbBlockReference::normal() const {
    assertReadEnabled();
    return m_normal;
}

OdResult OdDbBlockReference::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_normal = normal.normal();
    return eOk;
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const {
    assertReadEnabled();
    OdGePoint3d origin;
    if (NotifyOpen block(m_blockId); auto* record = block.as<OdDbBlockTableRecord>()) {
        origin = record->origin();
    }
    // The rightmost matrix acts first. With block origin (1,0,0), scale 2, a quarter turn, normal
    // Z and position (10,0,0), the point (3,0,0) goes to (2,0,0), (4,0,0), (0,4,0) and then
    // (10,4,0).
    return OdGeMatrix3d::translation(m_position - OdGePoint3d::kOrigin) *
           OdGeMatrix3d::planeToWorld(m_normal) *
           OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) *
           OdGeMatrix3d::scaling(m_scale) *
           OdGeMatrix3d::translation(OdGePoint3d::kOrigin - origin);
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    const NotifyOpen block(m_blockId);
    const auto* record = block.as<OdDbBlockTableRecord>();
    if (!record) {
        return eInvalidExtents;
    }
    const OdGeMatrix3d transform = blockTransform();
    OdGeExtents3d box;
    for (const OdDbObjectId& id : record->entityIds()) {
        const NotifyOpen entity(id);
        OdGeExtents3d part;
        // Entities that cannot be opened or have no extents are passed over. A nested block
        // reference answers through this same method, so its own transform is already in its box.
        if (const auto* e = entity.as<OdDbEntity>(); e && e->getGeomExtents(part) == eOk) {
            // The box is transformed, not the entity, so under a rotation the result can be larger
            // than the shape.
            part.transformBy(transform);
            box.addExt(part);
        }
    }
    if (!box.isValidExtents()) {
        return eInvalidExtents;
    }
    extents = box;
    return eOk;
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& transform) {
    // Uneven scaling or shear cannot in general be held in three factors, a rotation and a normal.
    if (!transform.isUniScaledOrtho()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Built from the old normal and rotation, so it must come before either is replaced.
    const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(m_normal) *
                               OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis);
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    xAxis.transformBy(plane).transformBy(transform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(transform).normalize();
    const double factor = transform.scale();
    m_position.transformBy(transform);
    if (transform.det() < 0.0) {
        // A mirror image: the X axis turns round, the X factor changes sign.
        xAxis = -xAxis;
        // The fields describe only a right-handed frame, so the mirroring goes into the scale.
        // Mirroring x with normal Z and no rotation turns X to (-1,0,0), then back to (1,0,0): the
        // rotation stays 0 and sx changes from 1 to -1.
        m_scale.sx = -m_scale.sx;
    }
    m_normal = normal;
    m_scale *= factor;
    const OdGeVector3d planeX = m_normal.perpVector();
    // Rotation counts from the new normal's perpVector, so it has to be measured again even when
    // the transform only tilts the plane.
    m_rotation = planeX.angleTo(xAxis.normal(), m_normal);
    return eOk;
}

void OdDbBlockReference::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbBlockReference>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    // Only the id is copied, so both references show the same block.
    m_blockId = other.m_blockId;
    m_position = other.m_position;
    m_scale = other.m_scale;
    m_rotation = other.m_rotation;
    m_normal = other.m_normal;
    sdk::detail::copyEntityTraits(other, *this);
}
