// Sub-entities: a part of an entity (a face, an edge, a vertex) named by its kind and an
// index, and the full path to one through the block references that hold the entity.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_array.h>

class OdRxClass;

namespace OdDb {
enum SubentType : int {
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3,
    kMlineSubentCache = 4,
    // A sub-entity named by a class of its own (typeClass).
    kClassSubentType = 5,
    kAxisSubentType = 6,
};
}  // namespace OdDb

class OdDbSubentId {
  public:
    OdDbSubentId() = default;
    OdDbSubentId(OdDb::SubentType type, long long index, OdRxClass* typeClass = nullptr)
        : m_type(type), m_index(index), m_typeClass(typeClass) {}

    OdDb::SubentType type() const { return m_type; }
    void setType(OdDb::SubentType type) { m_type = type; }
    long long index() const { return m_index; }
    void setIndex(long long index) { m_index = index; }
    // The class of a kClassSubentType sub-entity; null otherwise.
    OdRxClass* typeClass() const { return m_typeClass; }
    void setTypeClass(OdRxClass* typeClass) { m_typeClass = typeClass; }

    bool operator==(const OdDbSubentId& other) const = default;

  private:
    OdDb::SubentType m_type = OdDb::kNullSubentType;
    long long m_index = 0;
    OdRxClass* m_typeClass = nullptr;
};

// objectIds: the block references from the outermost inwards, then the entity itself.
class OdDbFullSubentPath {
  public:
    OdDbFullSubentPath() = default;
    OdDbFullSubentPath(const OdDbObjectIdArray& objectIds, const OdDbSubentId& subentId)
        : m_objectIds(objectIds), m_subentId(subentId) {}

    OdDbObjectIdArray& objectIds() { return m_objectIds; }
    const OdDbObjectIdArray& objectIds() const { return m_objectIds; }
    OdDbSubentId& subentId() { return m_subentId; }
    const OdDbSubentId& subentId() const { return m_subentId; }

    bool operator==(const OdDbFullSubentPath& other) const {
        return m_objectIds == other.m_objectIds && m_subentId == other.m_subentId;
    }

  private:
    OdDbObjectIdArray m_objectIds;
    OdDbSubentId m_subentId;
};
using OdDbFullSubentPathArray = OdArray<OdDbFullSubentPath>;
