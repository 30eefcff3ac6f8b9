/*
 * Keeps named object contexts, annotation scales among them, and a manager that maps names to
 * registered context collections. Copying runs from base to derived, with the dynamic type of the
 * source tested before fields are taken. The manager turns each name into an upper-case key first,
 * so registering, looking up and unregistering agree whatever the letter case.
 */
#include <sdk/db_object_context.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectContext, OdRxObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbAnnotationScale, OdDbObjectContext)
RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbObjectContextCollectionIterator, OdRxObject)
RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbObjectContextCollection, OdRxObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectContextManager, OdRxObject)

OdDbObjectContext::OdDbObjectContext() = default;
OdDbObjectContext::~OdDbObjectContext() = default;

void OdDbObjectContext::copyFrom(const OdRxObject* source) {
    const auto* other = dynamic_cast<const OdDbObjectContext*>(source);
    // A null source ends up here too, since the cast of null gives null. The throw comes before
    // any member has changed.
    if (!other) {
        throw OdError(eNotApplicable);
    }
    m_name = other->m_name;
    m_collection = other->m_collection;
    m_id = other->m_id;
}

OdDbAnnotationScale::OdDbAnnotationScale() = default;
OdDbAnnotationScale::~OdDbAnnotationScale() = default;

OdResult OdDbAnnotationScale::getScale(double& scale) const {
    scale = m_scale;
    return eOk;
}

void OdDbAnnotationScale::copyFrom(const OdRxObject* source) {
    // The base call goes first because it throws for a source that is no context at all. A context
    // of another kind passes it, and m_scale then keeps its value.
    OdDbObjectContext::copyFrom(source);
    if (const auto* other = dynamic_cast<const OdDbAnnotationScale*>(source)) {
        m_scale = other->m_scale;
    }
}

OdDbObjectContextCollectionIterator::OdDbObjectContextCollectionIterator() = default;
OdDbObjectContextCollectionIterator::~OdDbObjectContextCollectionIterator() = default;

OdDbObjectContextCollection::OdDbObjectContextCollection() = default;
OdDbObjectContextCollection::~OdDbObjectContextCollection() = default;

bool OdDbObjectContextCollection::hasContext(const OdString& name) const {
    return !getContext(name).isNull();
}

OdDbObjectContextManager::OdDbObjectContextManager() = default;
OdDbObjectContextManager::~OdDbObjectContextManager() = default;

namespace {

OdString keyOf(const OdString& name) {
    OdString key = name;
    key.makeUpper();
    return key;
}

}  // namespace

OdDbObjectContextCollection* OdDbObjectContextManager::contextCollection(
    const OdString& name) const {
    // The pointer handed back is borrowed from the map's entry, which goes away when the name is
    // unregistered.
    const auto found = m_collections.find(keyOf(name));
    return found == m_collections.end() ? nullptr : found->second.get();
}

OdResult OdDbObjectContextManager::registerContextCollection(
    const OdString& name, OdDbObjectContextCollection* collection) {
    if (!collection) {
        return eNullObjectPointer;
    }
    // try_emplace leaves an existing entry alone, so after "Scales" is registered, "SCALES" gets
    // eDuplicateKey and the first collection stays.
    return m_collections.try_emplace(keyOf(name), collection).second ? eOk : eDuplicateKey;
}

OdResult OdDbObjectContextManager::unregisterContextCollection(const OdString& name) {
    return m_collections.erase(keyOf(name)) != 0 ? eOk : eKeyNotFound;
}
