// Walks the entities of a block table record in their order (the draw order when asked for
// a sorted walk). start (atEnd, skipErased) and step (backwards, skipErased): start(false,
// true) stands on the first entity not erased, step(false, true) moves forward past erased
// ones. The walk is over the ids the record held when the iterator was made.
#pragma once

#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/rx_object.h>

class OdDbEntity;

class OdDbObjectIterator : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectIterator);

  public:
    OdDbObjectIterator();
    explicit OdDbObjectIterator(std::vector<OdDbObjectId> ids);
    ~OdDbObjectIterator() override;

    // Virtual so that containers of objects outside a database (a polyline's vertices
    // before it is appended) can walk their objects themselves.
    virtual void start(bool atEnd = false, bool skipErased = true);
    virtual bool done() const;
    virtual void step(bool backwards = false, bool skipErased = true);
    // The null id when done.
    virtual OdDbObjectId objectId() const;
    // The current entity opened (the caller closes it); null when done or it does not open.
    virtual OdDbEntity* entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    // Stands on the id; false (and done) when it is not in the walk.
    virtual bool seek(const OdDbObjectId& id);

  private:
    void skip(bool backwards, bool skipErased);

    std::vector<OdDbObjectId> m_ids;
    long long m_at = 0;
};
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
