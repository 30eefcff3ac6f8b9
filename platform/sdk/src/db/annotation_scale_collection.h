// The annotation-scale collection of a database: one context per OdDbScale of the scale list
// dictionary, read afresh on each request.
#pragma once

#include <sdk/db_object_context.h>

class OdDbDatabase;

namespace sdk::detail {

class AnnotationScaleCollection : public OdDbObjectContextCollection {
  public:
    explicit AnnotationScaleCollection(OdDbDatabase* db) : m_db(db) {}

    OdString name() const override { return ODDB_ANNOTATIONSCALES_COLLECTION; }
    OdDbObjectContextPtr getContext(const OdString& name) const override;
    OdDbObjectContextCollectionIteratorPtr newIterator() const override;

  private:
    OdDbDatabase* m_db;
};

}  // namespace sdk::detail
