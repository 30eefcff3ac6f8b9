/*
 * Presents the scales of a database's scale list as annotation contexts. Both lookup and iteration
 * first build a complete list of fresh contexts from the dictionary, so later changes to the
 * dictionary don't reach contexts already handed out.
 */
#include "annotation_scale_collection.h"

#include <vector>

#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_scale.h>

#include "object_access.h"

namespace sdk::detail {

namespace {

// Copies name, id and scale into a new context, which therefore doesn't need the scale object to
// stay open.
OdDbAnnotationScalePtr contextOf(const OdDbScale& scale) {
    OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
    context->setName(scale.scaleName());
    context->setCollectionName(ODDB_ANNOTATIONSCALES_COLLECTION);
    context->setUniqueIdentifier(scale.objectId());
    context->setScale(scale.scale());
    return context;
}

// Every scale of the list, in the dictionary's order; empty without a list.
std::vector<OdDbObjectContextPtr> allScales(OdDbDatabase* db) {
    std::vector<OdDbObjectContextPtr> scales;
    NotifyOpen list(db->getScaleListDictionaryId(false));
    const auto* dictionary = list.as<OdDbDictionary>();
    if (!dictionary) {
        return scales;
    }
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); it && !it->done(); it->next()) {
        NotifyOpen entry(it->objectId());
        // Entries that can't be opened as a scale are skipped, not reported.
        if (const auto* scale = entry.as<OdDbScale>()) {
            scales.push_back(contextOf(*scale));
        }
    }
    return scales;
}

// Walks its own snapshot, so the dictionary may change during the walk.
class ScaleIterator : public OdDbObjectContextCollectionIterator {
  public:
    explicit ScaleIterator(std::vector<OdDbObjectContextPtr> scales)
        : m_scales(std::move(scales)) {}

    bool done() const override { return m_at >= m_scales.size(); }
    // Returns whether an element is available after the step; at the end it stays put and returns
    // false.
    bool next() override {
        if (!done()) {
            ++m_at;
        }
        return !done();
    }
    OdDbObjectContextPtr getContext() const override {
        return done() ? OdDbObjectContextPtr() : m_scales[m_at];
    }

  private:
    std::vector<OdDbObjectContextPtr> m_scales;
    std::size_t m_at = 0;
};

}  // namespace

// Ignores ASCII case and returns the first match in dictionary order, or a null pointer. Each call
// rebuilds the list, so its cost grows with the number of scales.
OdDbObjectContextPtr AnnotationScaleCollection::getContext(const OdString& name) const {
    for (const OdDbObjectContextPtr& scale : allScales(m_db)) {
        if (scale->getName().iCompare(name.c_str()) == 0) {
            return scale;
        }
    }
    return OdDbObjectContextPtr();
}

OdDbObjectContextCollectionIteratorPtr AnnotationScaleCollection::newIterator() const {
    return OdDbObjectContextCollectionIteratorPtr(new ScaleIterator(allScales(m_db)),
                                                  kOdRxObjAttach);
}

}  // namespace sdk::detail
