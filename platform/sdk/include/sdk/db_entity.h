// The base of the objects that are drawn: what lives in model space, paper space and blocks.
// Geometry-bearing classes override the virtual members; the base has no geometry.
#pragma once

#include <sdk/db_enums.h>
#include <sdk/db_object.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/extents3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>
#include <sdk/od_string.h>

using OdDbExtents = OdGeExtents3d;
using OdRxObjectPtrArray = OdArray<OdRxObjectPtr>;
// Graphics marker of a sub-entity.
using OdGsMarker = long long;

class OdDbFullSubentPath;
using OdDbFullSubentPathArray = OdArray<OdDbFullSubentPath>;
namespace OdDb {
enum SubentType : int;
}  // namespace OdDb

class OdDbEntity : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbEntity);

  public:
    OdDbEntity();
    ~OdDbEntity() override;

    // The block table record that holds the entity (its owner).
    OdDbObjectId blockId() const;

    // Layer: null until set or appended (an entity appended without a layer takes its
    // database's current layer).
    OdDbObjectId layerId() const;
    // The layer's name; empty when there is none or it does not open.
    OdString layer() const;
    // eInvalidInput for a null id or one that is no layer of the entity's database.
    OdResult setLayer(const OdDbObjectId& layerId);
    // By name in the entity's database (the working database while it is in none);
    // eKeyNotFound when there is no such layer.
    OdResult setLayer(const OdString& layerName);

    // 256 by layer (the default), 0 by block, 1-255 colour numbers.
    int colorIndex() const;
    OdResult setColorIndex(int index);

    OdDb::Visibility visibility() const;
    // With doSubents, the entity's sub-entities (attributes of a block reference) follow.
    OdResult setVisibility(OdDb::Visibility visibility, bool doSubents = true);

    // On-screen highlighting; not kept in the drawing, so allowed while open for read.
    OdResult highlight();
    OdResult unhighlight();
    bool isHighlighted() const { return m_highlighted; }

    // Takes the working database's current layer (or db's, when given).
    void setDatabaseDefaults(OdDbDatabase* db = nullptr);

    // The box around the entity in world coordinates; eInvalidExtents for an entity
    // without geometry.
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
    // eNotApplicable for an entity that cannot be transformed.
    virtual OdResult transformBy(const OdGeMatrix3d& transform);
    // Simpler entities that make up this one (new objects in no database, the caller's);
    // eNotApplicable when it cannot be exploded.
    virtual OdResult explode(OdRxObjectPtrArray& entities) const;
    // Points where this entity meets another (appended to points); eNotApplicable when the
    // pair has no intersection.
    virtual OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                                   OdGePoint3dArray& points, OdGsMarker thisMarker = 0,
                                   OdGsMarker otherMarker = 0) const;
    // The same with both entities projected along the plane's normal onto it; the points
    // lie on this entity.
    virtual OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                                   const OdGePlane& projectionPlane, OdGePoint3dArray& points,
                                   OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const;

    // The paths to the sub-entities of type drawn with the graphics marker near pickPoint,
    // seen through viewXform (world to display); appended to subentPaths. eNotApplicable for
    // an entity without sub-entities, eInvalidInput when the marker names none.
    OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                      const OdGePoint3d& pickPoint, const OdGeMatrix3d& viewXform,
                                      OdDbFullSubentPathArray& subentPaths,
                                      const OdDbObjectIdArray* entAndInsertStack = nullptr) const;
    // The sub-entity at the end of path as a new entity outside any database (the caller's);
    // null when the entity has no such sub-entity.
    OdSmartPtr<OdDbEntity> subentPtr(const OdDbFullSubentPath& path) const;

  protected:
    // Called by setVisibility for the sub-entities; nothing by default.
    virtual void subSetVisibility(OdDb::Visibility visibility);

  private:
    OdDbObjectId m_layerId;
    int m_colorIndex = 256;
    OdDb::Visibility m_visibility = OdDb::kVisible;
    bool m_highlighted = false;
};
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
using OdDbEntityPtrArray = OdArray<OdDbEntityPtr>;
