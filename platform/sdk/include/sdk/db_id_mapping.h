// Deep cloning: copies of objects appended to an owner, and the map from each source id to
// its clone.
#pragma once

#include <vector>

#include <sdk/db_object_id.h>
#include <sdk/od_result.h>

class OdDbIdPair {
  public:
    OdDbIdPair() = default;
    explicit OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
    OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool cloned,
               bool ownerXlated = true)
        : m_key(key), m_value(value), m_cloned(cloned), m_ownerXlated(ownerXlated) {}

    const OdDbObjectId& key() const { return m_key; }
    const OdDbObjectId& value() const { return m_value; }
    // The clone was made by this operation (not mapped onto an existing object).
    bool isCloned() const { return m_cloned; }
    // The clone's owner is the new owner (not the source's).
    bool isOwnerXlated() const { return m_ownerXlated; }
    void setKey(const OdDbObjectId& key) { m_key = key; }
    void setValue(const OdDbObjectId& value) { m_value = value; }
    void setCloned(bool cloned) { m_cloned = cloned; }
    void setOwnerXlated(bool xlated) { m_ownerXlated = xlated; }

  private:
    OdDbObjectId m_key;
    OdDbObjectId m_value;
    bool m_cloned = false;
    bool m_ownerXlated = false;
};

class OdDbIdMapping {
  public:
    // Adds the pair, or replaces the one of the same key.
    void assign(const OdDbIdPair& pair);
    // Fills pair by its key; false when the key is not mapped.
    bool compute(OdDbIdPair& pair) const;
    // The pairs in the order they were first assigned.
    const std::vector<OdDbIdPair>& pairs() const { return m_pairs; }
    void clear() { m_pairs.clear(); }

  private:
    std::vector<OdDbIdPair> m_pairs;
};

// Clones each object (an entity) and appends the clone to owner, a block table record; the
// pairs go into mapping in the order of ids. eOk; the first failure's result otherwise
// (clones made until then stay in the owner and in the mapping). An empty list, a null
// owner or an owner that is no block table record gives eInvalidInput.
OdResult oddbDeepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                              OdDbIdMapping& mapping);
