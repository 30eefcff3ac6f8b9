/*
 * Records which contexts an object supports, whether it is annotative and which context is the
 * default for each collection, all in one data record reached through ObjectAccess. Queries take
 * the const route, where a missing record means no contexts. Changes are refused with a status
 * unless the object is non-null and open for write. Names are compared in upper case, and setting
 * a default adds the context to the object first.
 */
#include <sdk/db_object_context_pe.h>

#include <algorithm>

#include <sdk/db_object.h>
#include <sdk/rx_class.h>

#include "object_access.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectContextInterface, OdRxObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectContextPE, OdDbObjectContextInterface)

using sdk::detail::ObjectAccess;
using sdk::detail::ObjectContextData;

namespace {

OdString upper(const OdString& text) {
    OdString key = text;
    key.makeUpper();
    return key;
}

// The collection name is part of the key, so equal context names in two collections stay distinct.
// Upper-casing both halves makes "Scales"/"a" and "SCALES"/"A" one entry.
std::pair<OdString, OdString> keyOf(const OdDbObjectContext& context) {
    return {upper(context.collectionName()), upper(context.getName())};
}

// The state of an object about to change: eNullObjectPointer or eNotOpenForWrite refuse it.
OdResult writable(const OdDbObject* object) {
    if (!object) {
        return eNullObjectPointer;
    }
    return object->isWriteEnabled() ? eOk : eNotOpenForWrite;
}

}  // namespace

OdDbAnnotativeObjectPE::OdDbAnnotativeObjectPE() = default;
OdDbAnnotativeObjectPE::~OdDbAnnotativeObjectPE() = default;

bool OdDbAnnotativeObjectPE::annotative(const OdDbObject* object) const {
    if (!object) {
        return false;
    }
    // The const overload returns a pointer that may be null, unlike the reference used when
    // changing; null reads as not annotative.
    const ObjectContextData* data = ObjectAccess::contexts(object);
    return data && data->annotative;
}

OdResult OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) {
    // This check turns a null or unwritable object into a status before the assert and the data
    // access below rely on it.
    if (const OdResult status = writable(object); status != eOk) {
        return status;
    }
    object->assertWriteEnabled();
    ObjectAccess::contexts(object).annotative = annotative;
    return eOk;
}

OdDbObjectContextInterface::OdDbObjectContextInterface() = default;
OdDbObjectContextInterface::~OdDbObjectContextInterface() = default;

bool OdDbObjectContextInterface::hasContext(const OdDbObject* object,
                                            const OdDbObjectContext& context) const {
    const ObjectContextData* data = object ? ObjectAccess::contexts(object) : nullptr;
    if (!data) {
        return false;
    }
    return std::ranges::find(data->contexts, keyOf(context)) != data->contexts.end();
}

OdResult OdDbObjectContextInterface::addContext(OdDbObject* object,
                                                const OdDbObjectContext& context) const {
    if (const OdResult status = writable(object); status != eOk) {
        return status;
    }
    object->assertWriteEnabled();
    auto& contexts = ObjectAccess::contexts(object).contexts;
    // Adding a context that is already present is a success and leaves a single entry, so callers
    // may repeat the call, and removeContext needs to erase only one element.
    if (std::ranges::find(contexts, keyOf(context)) == contexts.end()) {
        contexts.push_back(keyOf(context));
    }
    return eOk;
}

OdResult OdDbObjectContextInterface::removeContext(OdDbObject* object,
                                                   const OdDbObjectContext& context) const {
    if (const OdResult status = writable(object); status != eOk) {
        return status;
    }
    auto& contexts = ObjectAccess::contexts(object).contexts;
    const auto found = std::ranges::find(contexts, keyOf(context));
    if (found == contexts.end()) {
        return eKeyNotFound;
    }
    // The write assertion waits until the key has been found, so a removal that ends in
    // eKeyNotFound returns before reaching it.
    object->assertWriteEnabled();
    contexts.erase(found);
    return eOk;
}

OdDbObjectContextPE::OdDbObjectContextPE() = default;
OdDbObjectContextPE::~OdDbObjectContextPE() = default;

// Only the name of the default is stored, and the given collection resolves it on each call. The
// result is null for a null object, for one without context data and when no default was set for
// this collection.
OdDbObjectContextPtr OdDbObjectContextPE::getDefaultContext(
    const OdDbObject* object, const OdDbObjectContextCollection& collection) const {
    const ObjectContextData* data = object ? ObjectAccess::contexts(object) : nullptr;
    if (!data) {
        return OdDbObjectContextPtr();
    }
    const auto found = data->defaults.find(upper(collection.name()));
    return found == data->defaults.end() ? OdDbObjectContextPtr()
                                         : collection.getContext(found->second);
}

OdResult OdDbObjectContextPE::setDefaultContext(OdDbObject* object,
                                                const OdDbObjectContext& context) const {
    // addContext also does the null and write checks, so object can be used below without
    // repeating them. If it fails, the old default stays.
    if (const OdResult status = addContext(object, context); status != eOk) {
        return status;
    }
    // The key is upper-cased to match the lookup in getDefaultContext, while the value keeps the
    // context's own spelling. A second call for the same collection replaces the first default.
    ObjectAccess::contexts(object).defaults[upper(context.collectionName())] = context.getName();
    return eOk;
}
