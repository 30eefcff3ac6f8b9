/*
 * Walks a list of object ids held by value, with one position that starting, stepping and seeking
 * all move. Reading the current id or opening the current entity leaves that position alone.
 */
#include <sdk/db_object_iterator.h>

#include <algorithm>

#include <sdk/db_entity.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "id_walk.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)

OdDbObjectIterator::OdDbObjectIterator() = default;
OdDbObjectIterator::OdDbObjectIterator(std::vector<OdDbObjectId> ids) : m_ids(std::move(ids)) {}
OdDbObjectIterator::~OdDbObjectIterator() = default;

void OdDbObjectIterator::start(bool atEnd, bool skipErased) {
    sdk::detail::walkStart(m_ids, m_at, atEnd, skipErased);
}

bool OdDbObjectIterator::done() const {
    return sdk::detail::walkDone(m_ids, m_at);
}

void OdDbObjectIterator::step(bool backwards, bool skipErased) {
    sdk::detail::walkStep(m_ids, m_at, backwards, skipErased);
}

OdDbObjectId OdDbObjectIterator::objectId() const {
    return done() ? OdDbObjectId() : m_ids[static_cast<std::size_t>(m_at)];
}

OdDbEntity* OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) const {
    OdDbEntity* entity = nullptr;
    // The status is dropped, so a null result may mean the end of the walk, a failed open or an
    // object that is not an entity.
    oddbOpenOdDbEntity(entity, objectId(), mode, openErased);
    return entity;
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id) {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    // A miss parks the position at the list's size: with three ids, finding the second gives 1 and
    // finding none gives 3.
    m_at = it == m_ids.end() ? static_cast<long long>(m_ids.size()) : it - m_ids.begin();
    return !done();
}
