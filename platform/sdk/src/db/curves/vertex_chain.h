// The vertices of a 2D or 3D polyline: objects the polyline owns while it is outside any
// database, made resident under it (as its sub-objects, by id) when it is added to one.
#pragma once

#include <cstddef>
#include <vector>

#include <sdk/db_entity.h>
#include <sdk/db_object_iterator.h>
#include <sdk/db_open.h>

#include "../object_access.h"

namespace sdk::detail {

class VertexChain {
  public:
    explicit VertexChain(OdDbObject& owner) : m_owner(owner) {}
    // Deletes the vertices it still owns.
    ~VertexChain();
    VertexChain(const VertexChain&) = delete;
    VertexChain& operator=(const VertexChain&) = delete;

    // Every vertex, erased ones included.
    std::size_t size() const { return m_slots.size(); }

    // A walk over the vertices as they are now: by id (opening them) once the owner is
    // resident; over the objects themselves before (entity() gives the vertex, not opened).
    OdDbObjectIteratorPtr iterator() const;
    // The owner's vertexIterator: the walk, or null when a failure plan takes the call (the
    // owner is the plan's target).
    OdDbObjectIteratorPtr ownerIterator() const;

    // Inserts the vertex (which must be outside any database) at the slot index: made
    // resident under the owner when the owner is, left open for write for the caller to
    // close. eAlreadyInDb for a resident vertex, eNullEntityPointer for null.
    OdResult insert(std::size_t index, OdDbEntity* vertex, OdDbObjectId* id);
    OdResult append(OdDbEntity* vertex, OdDbObjectId* id) {
        return insert(m_slots.size(), vertex, id);
    }
    // After the vertex with that id or object, first for a null one; eInvalidInput when it
    // is none of the chain's.
    OdResult insertAfter(const OdDbObjectId& indexId, OdDbEntity* vertex, OdDbObjectId* id);
    OdResult insertAfter(const OdDbEntity* indexVertex, OdDbEntity* vertex);

    // Opens one of the chain's vertices by id: eNotInDatabase before the owner is resident,
    // eInvalidInput for an id that is not one of its vertices, else the typed open's result.
    template <class T>
    OdResult open(T*& vertex, const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased) const {
        vertex = nullptr;
        const OdResult found = checkOwn(id);
        return found != eOk ? found : oddbOpenObject(vertex, id, mode, openErased);
    }

    // The owner has just been made resident: the vertices follow it.
    void addToDatabase();
    // The owner is erased (or unerased): its vertices are too.
    void erase(bool erasing);

    // Calls f(const T&) for each vertex not erased, in order; resident vertices are read
    // without an open of their own (the owner is read, its parts with it).
    template <class T, class F>
    void forEach(F f) const {
        for (const Slot& slot : m_slots) {
            if (slot.object) {
                f(static_cast<const T&>(*slot.object));
            } else if (!slot.id.isErased()) {
                const NotifyOpen vertex(slot.id);
                if (const T* v = vertex.as<T>()) {
                    f(*v);
                }
            }
        }
    }

    // Copies of every vertex not erased of another chain, as new vertices of this one.
    void copyFrom(const VertexChain& other);

  private:
    // The slot after the vertex with that id or object; 0 for a null one; false when it is
    // none of the chain's.
    bool indexAfter(const OdDbObjectId& id, std::size_t& index) const;
    bool indexAfter(const OdDbEntity* vertex, std::size_t& index) const;

    struct Slot {
        OdDbObjectId id;               // once resident
        OdDbEntity* object = nullptr;  // owned, before
    };
    OdResult checkOwn(const OdDbObjectId& id) const;

    OdDbObject& m_owner;
    std::vector<Slot> m_slots;
};

}  // namespace sdk::detail
