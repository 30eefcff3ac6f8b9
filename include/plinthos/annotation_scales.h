// Annotative objects and annotation scales: whether an object is annotative, copying that
// property, a drawing's annotation scales, the scales an object supports, the one it is shown
// under now, its default one and the ratio of the two.
//
// Annotation scales handed out here are new copies that the caller deletes. Nothing is
// reported to the user.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>

class OdDbAnnotationScale;
class OdDbDatabase;
class OdDbObject;

namespace wyutads {

struct ScaleObj {
    OdString name;
    double scale = 1.0;  // the OdDbScale's value
    OdDbObjectId id;     // the OdDbScale
};

// False when the object has no annotative-object extension, else its answer.
PLINTHOS_API bool getObjectAnnotative(OdDbObject* obj);
// The same for the object of the id, opened for read for the question; false when it does
// not open.
PLINTHOS_API bool getObjectIdAnnotative(const OdDbObjectId& id);
// Gives target source's annotative state. Nothing when either is null or lacks the
// annotative-object extension, or when their states agree.
PLINTHOS_API void copyAnnotative(OdDbObject* source, OdDbObject* target);

// A copy of the annotation scale of that name; null when the drawing has no annotation-scale
// collection or no such scale.
PLINTHOS_API OdDbAnnotationScale* getAnnotataiveScale(const OdDbDatabase* db, const wchar_t* name);
// scales = the drawing's non-temporary scales in the scale list's order; with HIDEXREFSCALES
// on, a scale whose name holds "_XREF" only when it is CANNOSCALE. False (list empty) for a
// null db, a scale list that does not open, has more than 15000 entries (said on
// the debugger output) or gives no iterator, or no CANNOSCALE. An entry that is not an
// OdDbScale throws OdError_NotThatKindOfClass.
PLINTHOS_API bool getDatabaseScaleList(OdDbDatabase* db, OdArray<ScaleObj>& scales);
// Appends (without clearing) the entries of its drawing's scale list that the object has.
// Nothing for a null object, one outside a database or one without an object-context
// interface.
PLINTHOS_API void getObjectAnnotataiveScaleList(const OdDbObject* obj, OdArray<ScaleObj>& scales);
// The scale the object is shown under: CANNOSCALE when the object has it, else its default
// scale, else the first scale of the collection it has; null when none.
PLINTHOS_API OdDbAnnotationScale* getObjectCurrentAnnotataiveScale(const OdDbObject* obj);
// The object's default annotation scale as its object-context extension names it; null for
// a null object, one without that extension, or without a default.
PLINTHOS_API OdDbAnnotationScale* getObjectDefAnnotataiveScale(const OdDbObject* obj);
// The default scale's value divided by the current one's; 1.0 when either is missing.
PLINTHOS_API double getObjectCurrentScale(const OdDbObject* obj);

}  // namespace wyutads
