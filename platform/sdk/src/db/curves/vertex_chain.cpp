/*
 * Keeps a polyline's vertices in order as slots, each holding either an owned object pointer
 * (owner outside a database) or an id (owner resident). Insertion picks the form from the owner's
 * database, and addToDatabase turns pointers into ids once the owner itself has become resident.
 * Iteration, lookup, erasing and destruction all rely on that split: a slot with an object is
 * still the chain's to delete, while one with an id belongs to the database.
 */
#include "vertex_chain.h"

#include <algorithm>

#include <sdk/db_database.h>
#include <sdk/db_open.h>

#include "../failure_plan.h"

namespace sdk::detail {

namespace {

// The walk over vertices not yet in a database: the objects themselves, none erased.
class VertexObjectIterator : public OdDbObjectIterator {
  public:
    explicit VertexObjectIterator(std::vector<OdDbEntity*> vertices)
        : m_vertices(std::move(vertices)) {}

    // The index is signed so that starting at the end of an empty list gives -1, which done()
    // already reports as finished.
    void start(bool atEnd, bool) override {
        m_at = atEnd ? static_cast<long long>(m_vertices.size()) - 1 : 0;
    }
    bool done() const override {
        return m_at < 0 || m_at >= static_cast<long long>(m_vertices.size());
    }
    // A finished walk stays where it is: stepping back from 0 gives -1, and a later forward step
    // does not return to 0.
    void step(bool backwards, bool) override {
        if (!done()) {
            m_at += backwards ? -1 : 1;
        }
    }
    OdDbObjectId objectId() const override { return OdDbObjectId(); }
    // Outside a database there is nothing to open: the vertex itself.
    OdDbEntity* entity(OdDb::OpenMode, bool) const override {
        return done() ? nullptr : m_vertices[static_cast<std::size_t>(m_at)];
    }
    // These vertices have no ids to match, so a search leaves the walk finished and returns false.
    bool seek(const OdDbObjectId&) override {
        m_at = static_cast<long long>(m_vertices.size());
        return false;
    }

  private:
    std::vector<OdDbEntity*> m_vertices;
    long long m_at = 0;
};

}  // namespace

VertexChain::~VertexChain() {
    // Resident slots hold a null object, so the delete touches only vertices that never reached a
    // database.
    for (Slot& slot : m_slots) {
        delete slot.object;
    }
}

OdDbObjectIteratorPtr VertexChain::ownerIterator() const {
    if (injectedFailure(sdksim::DbOperation::iterator, m_owner.objectId()) != eOk) {
        return OdDbObjectIteratorPtr();
    }
    return iterator();
}

OdDbObjectIteratorPtr VertexChain::iterator() const {
    if (m_owner.isDatabaseResident()) {
        // The walk gets its own list of ids, so later insertions into the chain do not disturb it.
        std::vector<OdDbObjectId> ids;
        for (const Slot& slot : m_slots) {
            ids.push_back(slot.id);
        }
        return OdDbObjectIteratorPtr(new OdDbObjectIterator(std::move(ids)), kOdRxObjAttach);
    }
    std::vector<OdDbEntity*> objects;
    for (const Slot& slot : m_slots) {
        objects.push_back(slot.object);
    }
    return OdDbObjectIteratorPtr(new VertexObjectIterator(std::move(objects)), kOdRxObjAttach);
}

OdResult VertexChain::insert(std::size_t index, OdDbEntity* vertex, OdDbObjectId* id) {
    if (!vertex) {
        return eNullEntityPointer;
    }
    if (vertex->isDatabaseResident()) {
        return eAlreadyInDb;
    }
    Slot slot;
    if (OdDbDatabase* db = m_owner.database()) {
        slot.id = db->addOdDbObject(vertex, m_owner.objectId());
    } else {
        slot.object = vertex;
    }
    if (id) {
        *id = slot.id;
    }
    // An index past the end is clamped: 9 in a chain of 3 slots appends at 3.
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_slots.size())),
                   slot);
    return eOk;
}

OdResult VertexChain::insertAfter(const OdDbObjectId& indexId, OdDbEntity* vertex,
                                  OdDbObjectId* id) {
    std::size_t index = 0;
    // The position is resolved first, so an unknown id leaves both the chain and the vertex
    // untouched.
    return indexAfter(indexId, index) ? insert(index, vertex, id) : eInvalidInput;
}

OdResult VertexChain::insertAfter(const OdDbEntity* indexVertex, OdDbEntity* vertex) {
    std::size_t index = 0;
    return indexAfter(indexVertex, index) ? insert(index, vertex, nullptr) : eInvalidInput;
}

bool VertexChain::indexAfter(const OdDbObjectId& id, std::size_t& index) const {
    if (id.isNull()) {
        index = 0;
        return true;
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].id == id) {
            index = i + 1;
            return true;
        }
    }
    return false;
}

bool VertexChain::indexAfter(const OdDbEntity* vertex, std::size_t& index) const {
    if (!vertex) {
        index = 0;
        return true;
    }
    // A resident vertex's slot has no object pointer, so it can be found only by its id.
    if (vertex->isDatabaseResident()) {
        return indexAfter(vertex->objectId(), index);
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].object == vertex) {
            index = i + 1;
            return true;
        }
    }
    return false;
}

OdResult VertexChain::checkOwn(const OdDbObjectId& id) const {
    // Slots have null ids until the owner is resident, so this test must precede the search, where
    // a null id would match them.
    if (!m_owner.isDatabaseResident()) {
        return eNotInDatabase;
    }
    const bool own = std::any_of(m_slots.begin(), m_slots.end(),
                                 [&](const Slot& slot) { return slot.id == id; });
    return own ? eOk : eInvalidInput;
}

void VertexChain::addToDatabase() {
    OdDbDatabase* db = m_owner.database();
    for (Slot& slot : m_slots) {
        if (slot.object) {
            slot.id = db->addOdDbObject(slot.object, m_owner.objectId());
            // Adding leaves the vertex open for write, so it is closed here. Clearing the pointer
            // then passes ownership to the database; otherwise the destructor would delete the
            // vertex too.
            slot.object->close();
            slot.object = nullptr;
        }
    }
}

void VertexChain::erase(bool erasing) {
    for (const Slot& slot : m_slots) {
        // A slot without an id is still a plain object in memory and has no database entry to
        // erase.
        if (!slot.id.isNull()) {
            eraseOwned(slot.id, erasing);
        }
    }
}

void VertexChain::copyFrom(const VertexChain& other) {
    other.forEach<OdDbEntity>([this](const OdDbEntity& vertex) {
        OdRxObjectPtr copy = vertex.clone();
        if (!copy.isNull()) {
            auto* entity = static_cast<OdDbEntity*>(copy.detach());
            // On success the chain or its database owns the copy, which is closed because
            // insertion into a database leaves it open. On failure nobody has taken it, so it is
            // deleted here.
            if (insert(m_slots.size(), entity, nullptr) == eOk) {
                entity->close();
            } else {
                delete entity;
            }
        }
    });
}

}  // namespace sdk::detail
