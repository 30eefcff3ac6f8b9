// A dictionary of database objects under text keys: the named-objects dictionary, the group
// dictionary, extension dictionaries. Keys are compared without regard to case (ASCII
// letters) and kept as given; entries keep the order they were added in. The dictionary
// owns its entries; lookups and walks pass over entries whose objects are erased.
#pragma once

#include <utility>
#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object.h>
#include <sdk/od_string.h>

// Walks a dictionary's entries in the order they were added, over the entries it held when
// the iterator was made.
class OdDbDictionaryIterator : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbDictionaryIterator);

  public:
    using Entry = std::pair<OdString, OdDbObjectId>;

    OdDbDictionaryIterator();
    explicit OdDbDictionaryIterator(std::vector<Entry> entries);
    ~OdDbDictionaryIterator() override;

    bool done() const;
    // Moves to the next entry whose object is not erased; false when none is left.
    bool next();
    // Empty / null when done.
    OdString name() const;
    OdDbObjectId objectId() const;
    // The current entry's object opened (the caller closes it); eOk or the open's result.
    OdResult getObject(OdDbObject*& object, OdDb::OpenMode mode = OdDb::kForRead) const;

  private:
    void skipErased();

    std::vector<Entry> m_entries;
    std::size_t m_at = 0;
};
using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;

class OdDbDictionary : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbDictionary);

  public:
    OdDbDictionary();
    ~OdDbDictionary() override;

    // eOk and the id; eKeyNotFound (22, id null) when the key is absent.
    OdResult getAt(const OdString& key, OdDbObjectId& id) const;
    OdDbObjectId getAt(const OdString& key) const;
    // The entry opened (the caller closes it); eKeyNotFound or the open's result.
    OdResult getAt(const OdString& key, OdDbObject*& object, OdDb::OpenMode mode) const;
    bool has(const OdString& key) const;
    bool has(const OdDbObjectId& id) const;
    // eOk and the key of the entry holding the object; eKeyNotFound when none does.
    OdResult nameAt(const OdDbObjectId& id, OdString& key) const;
    unsigned int numEntries() const;

    // Puts the object under the key: an object in no database becomes resident in the
    // dictionary's and is left open for write for the caller to close; the dictionary
    // becomes its owner. An entry under the key before is replaced and its object erased.
    // Needs the dictionary resident and open for write. eOk and the id; eNotOpenForWrite,
    // eNotInDatabase, eNullObjectPointer, eInvalidKey (empty key), eWrongDatabase, or an
    // injected failure: then the object stays the caller's.
    OdResult setAt(const OdString& key, OdDbObject* object, OdDbObjectId& id);
    // The same, throwing OdError on failure.
    OdDbObjectId setAt(const OdString& key, OdDbObject* object);

    // Takes the entry out; its object stays in the database without owner (not erased).
    // Needs the dictionary open for write. eOk; eKeyNotFound.
    OdResult remove(const OdString& key);
    OdResult remove(const OdString& key, OdDbObjectId& removedId);
    OdResult remove(const OdDbObjectId& id);

    // Null when the dictionary does not give one (an injected failure).
    OdDbDictionaryIteratorPtr newIterator() const;

  protected:
    // Erasing a dictionary erases its entries with it.
    OdResult subErase(bool erasing) override;

  private:
    // Index of the live entry under the key, or -1.
    long long find(const OdString& key) const;

    std::vector<OdDbDictionaryIterator::Entry> m_entries;
};
using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
