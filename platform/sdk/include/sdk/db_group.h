// A named, ordered set of entities, kept in the database's group dictionary. A resident group
// is a persistent reactor of each of its members, which is how an entity's groups are found
// (OdDbObject::getPersistentReactors).
#pragma once

#include <vector>

#include <sdk/db_object.h>
#include <sdk/od_string.h>

class OdDbGroup : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbGroup);

  public:
    OdDbGroup();
    ~OdDbGroup() override;

    // The name the group was given; the group dictionary's key is set by its setAt.
    OdString name() const;
    OdResult setName(const OdString& name);
    // A name beginning with '*' ("*A1").
    bool isAnonymous() const;

    bool isSelectable() const;
    OdResult setSelectable(bool selectable);

    // Adds a member at the end (an id held already is kept once). eNullObjectId for the
    // null id, eWrongDatabase for an id of another database. A group in no database yet
    // starts watching its members when its first close after becoming resident comes.
    OdResult append(const OdDbObjectId& id);
    // eNotInGroup when the id is no member.
    OdResult remove(const OdDbObjectId& id);
    bool has(const OdDbObjectId& id) const;
    // Members whose objects are not erased, in the order appended.
    unsigned int numEntities() const;
    OdDbObjectIdArray allEntityIds() const;

    // Starts watching the members appended while the group was in no database.
    OdResult close() override;

  private:
    void watchPending();

    OdString m_name;
    bool m_selectable = true;
    std::vector<OdDbObjectId> m_members;
    std::vector<OdDbObjectId> m_unwatched;
};
using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
