// Annotative objects and annotation scales over the SDK's object-context machinery.
#include <plinthos/annotation_scales.h>

#include <memory>
#include <string>

#include <host/command_line.h>
#include <plinthos/system_variables.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_object_context.h>
#include <sdk/db_object_context_pe.h>
#include <sdk/db_open.h>
#include <sdk/db_scale.h>
#include <sdk/od_error.h>
#include <win/debug_output.h>

namespace wyutads {

namespace {

// Longer scale lists are not read at all. The message in getDatabaseScaleList spells the number
// out, so both must change together.
constexpr unsigned int kMaxListedScales = 15000;

using ScaleCopy = std::unique_ptr<OdDbAnnotationScale>;

// A copy of the context for the caller, or null when it is no annotation scale.
ScaleCopy copyOf(const OdDbObjectContext* context) {
    if (!context) {
        return nullptr;
    }
    // The caller's copy is independent of the collection; a context of another kind fails the cast
    // and gives null.
    OdDbAnnotationScalePtr copy = OdDbAnnotationScale::cast(context->clone().get());
    if (copy.isNull()) {
        return nullptr;
    }
    // Detaching ends the smart pointer's hold, which leaves the returned pointer as the copy's
    // owner.
    return ScaleCopy(copy.detach());
}

OdDbObjectContextCollection* annotationScales(const OdDbDatabase* db) {
    if (!db) {
        return nullptr;
    }
    // The manager is the database's; the collection lives as long as it does.
    OdDbObjectContextManagerPtr manager = db->objectContextManager();
    return manager.isNull() ? nullptr
                            : manager->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
}

// The object's default scale in the collection, when its interface names one.
ScaleCopy defaultScale(const OdDbObject* obj, const OdDbObjectContextInterface* contexts) {
    // The object must not be null here, as its database is asked for next; the callers test it
    // first.
    OdDbObjectContextPEPtr pe = OdDbObjectContextPE::cast(contexts);
    const OdDbObjectContextCollection* scales = annotationScales(obj->database());
    if (pe.isNull() || !scales) {
        return nullptr;
    }
    return copyOf(pe->getDefaultContext(obj, *scales).get());
}

double scaleValue(const OdDbAnnotationScale& scale) {
    // Stays 1.0 if getScale does not set a value.
    double value = 1.0;
    scale.getScale(value);
    return value;
}

}  // namespace

bool getObjectAnnotative(OdDbObject* obj) {
    OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(obj);
    return !pe.isNull() && pe->annotative(obj);
}

bool getObjectIdAnnotative(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbObject> obj(id, OdDb::kForRead);
    // An id that cannot be opened counts as not annotative.
    return obj.openStatus() == eOk && getObjectAnnotative(obj.get());
}

void copyAnnotative(OdDbObject* source, OdDbObject* target) {
    OdDbAnnotativeObjectPEPtr from = OdDbAnnotativeObjectPE::cast(source);
    OdDbAnnotativeObjectPEPtr to = OdDbAnnotativeObjectPE::cast(target);
    if (from.isNull() || to.isNull()) {
        return;
    }
    const bool annotative = from->annotative(source);
    // The target is written only when its state differs from the source's. Objects without the
    // annotative interface are left as they are.
    if (to->annotative(target) != annotative) {
        to->setAnnotative(target, annotative);
    }
}

// Returns a copy that the caller must delete, or null when the database has no scale collection or
// the name gives no annotation scale.
OdDbAnnotationScale* getAnnotataiveScale(const OdDbDatabase* db, const wchar_t* name) {
    const OdDbObjectContextCollection* scales = annotationScales(db);
    if (!scales) {
        return nullptr;
    }
    return copyOf(scales->getContext(OdString(name)).get()).release();
}

bool getDatabaseScaleList(OdDbDatabase* db, OdArray<ScaleObj>& scales) {
    // Every return of false comes before the first append, so a failed call leaves the list empty.
    scales.clear();
    if (!db) {
        return false;
    }
    short hideXrefScales = 0;
    // If the variable cannot be read, the xref scales are listed.
    if (getVar(L"HIDEXREFSCALES", hideXrefScales) != RTNORM) {
        hideXrefScales = 0;
    }
    OdDbObjectPointer<OdDbDictionary> list(db->getScaleListDictionaryId(true), OdDb::kForRead);
    if (list.openStatus() != eOk) {
        return false;
    }
    const unsigned int count = list->numEntries();
    if (count > kMaxListedScales) {
        const std::wstring text =
            L"\nAnnoScale num:" + std::to_wstring(count) + L">15000.\nDo not update!\n";
        OutputDebugStringW(text.c_str());
        return false;
    }
    OdDbDictionaryIteratorPtr it = list->newIterator();
    // The current scale is needed for the name test below, so a database without one gives no
    // list.
    OdDbAnnotationScalePtr current = db->getCANNOSCALE();
    if (it.isNull() || current.isNull()) {
        return false;
    }
    for (; !it->done(); it->next()) {
        OdDbObjectPointer<OdDbObject> entry(it->objectId(), OdDb::kForRead);
        if (entry.openStatus() != eOk) {
            continue;
        }
        // Must precede the static_cast. An entry of another class ends the whole call with an
        // exception, whereas one that cannot be opened is just skipped.
        if (!entry->isKindOf(OdDbScale::desc())) {
            throw OdError_NotThatKindOfClass(entry->isA(), OdDbScale::desc());
        }
        const auto* scale = static_cast<const OdDbScale*>(entry.get());
        if (scale->isTemporaryScale()) {
            continue;
        }
        const OdString name = scale->scaleName();
        // With the variable set, a name containing _XREF is hidden unless it is the current scale:
        // when 1:50_XREF is current it stays, and 1:100_XREF is left out.
        if (hideXrefScales != 0 && name.find(L"_XREF") >= 0 &&
            name.iCompare(current->getName().c_str()) != 0) {
            continue;
        }
        scales.append(ScaleObj{name, scale->scale(), scale->objectId()});
    }
    return true;
}

// Adds to the caller's array without clearing it, and leaves it alone when the object has no
// database or no context interface.
void getObjectAnnotataiveScaleList(const OdDbObject* obj, OdArray<ScaleObj>& scales) {
    if (!obj || !obj->database()) {
        return;
    }
    OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(obj);
    if (contexts.isNull()) {
        return;
    }
    OdArray<ScaleObj> all;
    // The result can be ignored, as a failure leaves the array empty and the loop then adds
    // nothing. Scales hidden by the variable are missing here too.
    getDatabaseScaleList(obj->database(), all);
    for (const ScaleObj& entry : all) {
        // An entry holds just name, value and id, but hasContext wants the scale itself, so a copy
        // is fetched by name and freed on each turn.
        const ScaleCopy scale(getAnnotataiveScale(obj->database(), entry.name.c_str()));
        if (scale && contexts->hasContext(obj, *scale)) {
            scales.append(entry);
        }
    }
}

// Tries the database's current scale if the object has it, then the object's default scale, then
// the first context in the collection that the object has. The caller owns the copy returned,
// which is null when none of them yields a scale.
OdDbAnnotationScale* getObjectCurrentAnnotataiveScale(const OdDbObject* obj) {
    if (!obj) {
        return nullptr;
    }
    OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(obj);
    OdDbDatabase* db = obj->database();
    // A null database gives no collection, so the return below also guards the use of db after it.
    const OdDbObjectContextCollection* scales = annotationScales(db);
    if (contexts.isNull() || !scales) {
        return nullptr;
    }
    ScaleCopy result;
    OdDbAnnotationScalePtr current = db->getCANNOSCALE();
    if (!current.isNull() && contexts->hasContext(obj, *current)) {
        result = copyOf(current.get());
    }
    if (!result) {
        result = defaultScale(obj, contexts.get());
    }
    if (!result) {
        for (OdDbObjectContextCollectionIteratorPtr it = scales->newIterator(); it && !it->done();
             it->next()) {
            OdDbObjectContextPtr scale = it->getContext();
            if (!scale.isNull() && contexts->hasContext(obj, *scale)) {
                result = copyOf(scale.get());
                break;
            }
        }
    }
    return result.release();
}

// Gives the caller a copy to delete, or null when the object has no default scale.
OdDbAnnotationScale* getObjectDefAnnotataiveScale(const OdDbObject* obj) {
    if (!obj) {
        return nullptr;
    }
    OdDbObjectContextInterfacePtr contexts = OdDbObjectContextInterface::cast(obj);
    return contexts.isNull() ? nullptr : defaultScale(obj, contexts.get()).release();
}

double getObjectCurrentScale(const OdDbObject* obj) {
    // Both calls hand over copies, and these holders delete them on every return.
    const ScaleCopy current(getObjectCurrentAnnotataiveScale(obj));
    const ScaleCopy byDefault(getObjectDefAnnotataiveScale(obj));
    if (!current || !byDefault) {
        return 1.0;
    }
    // The default scale relative to the current one: 0.02 against 0.01 gives 2. When the current
    // scale had to fall back to the default, the result is 1.
    return scaleValue(*byDefault) / scaleValue(*current);
}

}  // namespace wyutads
