/*
 * Keeps an ordered list of member ids without duplicates, and adds the group to each member's
 * persistent reactors. That needs both an id for the group and write access to the member, so
 * members that can't take the reactor yet wait in m_unwatched, and close() tries them again
 * through watchPending(). Erased members remain in the list, but are left out of the ids and the
 * count handed to callers.
 */
#include <sdk/db_group.h>

#include <algorithm>

#include <sdk/rx_class.h>

#include "object_access.h"
#include "open_audit.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbGroup, OdDbObject)

namespace {

// Opens the member for write just long enough to add the group to its persistent reactors;
// a member its caller holds open for write already takes the reactor as it is.
bool addWatcher(const OdDbObjectId& memberId, const OdDbObjectId& groupId) {
    OdDbObject* member = memberId.stub() ? memberId.stub()->object() : nullptr;
    if (!member) {
        return false;
    }
    if (member->isWriteEnabled()) {
        member->addPersistentReactor(groupId);
        return true;
    }
    // Passing true lets an erased member be opened as well. A member that someone holds open for
    // read is refused here, and the false result tells the caller that the group isn't watching
    // it.
    if (sdk::detail::ObjectAccess::open(member, OdDb::kForWrite, true) != eOk) {
        return false;
    }
    member->addPersistentReactor(groupId);
    member->close();
    return true;
}

void dropWatcher(const OdDbObjectId& memberId, const OdDbObjectId& groupId) {
    OdDbObject* member = memberId.stub() ? memberId.stub()->object() : nullptr;
    // Tested before opening, so a member that never received the reactor isn't opened for write
    // for nothing.
    if (!member || !member->hasPersistentReactor(groupId)) {
        return;
    }
    if (member->isWriteEnabled()) {
        member->removePersistentReactor(groupId);
    } else if (sdk::detail::ObjectAccess::open(member, OdDb::kForWrite, true) == eOk) {
        member->removePersistentReactor(groupId);
        member->close();
    }
}

}  // namespace

OdDbGroup::OdDbGroup() = default;
OdDbGroup::~OdDbGroup() = default;

OdString OdDbGroup::name() const {
    assertReadEnabled();
    return m_name;
}

OdResult OdDbGroup::setName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
    return eOk;
}

bool OdDbGroup::isAnonymous() const {
    assertReadEnabled();
    // A name such as "*A1" counts as anonymous; the empty test comes first, so the first character
    // is read only when there is one.
    return !m_name.isEmpty() && m_name.c_str()[0] == L'*';
}

bool OdDbGroup::isSelectable() const {
    assertReadEnabled();
    return m_selectable;
}

OdResult OdDbGroup::setSelectable(bool selectable) {
    assertWriteEnabled();
    m_selectable = selectable;
    return eOk;
}

OdResult OdDbGroup::append(const OdDbObjectId& id) {
    assertWriteEnabled();
    if (id.isNull()) {
        return eNullObjectId;
    }
    // A group outside a database can't make this comparison, so it takes ids from any database and
    // watchPending() checks them later.
    if (isDatabaseResident() && id.database() != database()) {
        return eWrongDatabase;
    }
    // Appending a member twice succeeds without adding it again.
    if (has(id)) {
        return eOk;
    }
    m_members.push_back(id);
    // A group outside a database has no id of its own to register, so its members go straight to
    // the waiting list.
    if (!isDatabaseResident() || !addWatcher(id, objectId())) {
        m_unwatched.push_back(id);
    }
    return eOk;
}

OdResult OdDbGroup::remove(const OdDbObjectId& id) {
    assertWriteEnabled();
    const auto it = std::find(m_members.begin(), m_members.end(), id);
    if (it == m_members.end()) {
        return eNotInGroup;
    }
    m_members.erase(it);
    // Without this, the next close would add the group as a reactor to an object that is no longer
    // a member.
    std::erase(m_unwatched, id);
    if (isDatabaseResident()) {
        dropWatcher(id, objectId());
    }
    return eOk;
}

bool OdDbGroup::has(const OdDbObjectId& id) const {
    assertReadEnabled();
    return !id.isNull() && std::find(m_members.begin(), m_members.end(), id) != m_members.end();
}

// Counts live members only: three ids with one erased give 2.
unsigned int OdDbGroup::numEntities() const {
    return allEntityIds().size();
}

OdDbObjectIdArray OdDbGroup::allEntityIds() const {
    assertReadEnabled();
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : m_members) {
        if (!id.isErased()) {
            ids.append(id);
        }
    }
    return ids;
}

// The waiting members are handled before the base class gives up the write access; closing a group
// that is open for read leaves them waiting.
OdResult OdDbGroup::close() {
    if (isDatabaseResident() && isWriteEnabled() && !m_unwatched.empty()) {
        watchPending();
    }
    return OdDbObject::close();
}

void OdDbGroup::watchPending() {
    std::vector<OdDbObjectId> pending;
    // Emptying the list first gives each waiting member a single retry: one that fails again is
    // recorded as a fault and not queued for the next close.
    pending.swap(m_unwatched);
    for (const OdDbObjectId& id : pending) {
        if (id.database() != database()) {
            sdk::detail::recordDatabaseFault("a group holds an object of another database");
        } else if (!addWatcher(id, objectId())) {
            sdk::detail::recordDatabaseFault("a group member could not be opened to watch it");
        }
    }
}
