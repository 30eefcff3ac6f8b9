// Entities, spaces, layers and entity states: adding entities and block records to a
// drawing, erasing, hiding and highlighting entities, finding spaces, blocks and layers,
// locking layers, and asking about an entity's state.
//
// The current drawing is the database of the host's current document; a function that needs
// it and finds none gives its failure value. Objects are opened for read unless a write is
// said, and every object opened is closed before the function returns. Entity names are the
// host's pair of 64-bit integers; a name that gives no id counts as "does not open". No
// function throws or prints.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/od_array.h>
#include <sdk/od_result.h>
#include <win/cstring.h>

class OdDbBlockTableRecord;
class OdDbCurve;
class OdDbDatabase;
class OdDbEntity;
class OdDbObject;
class OdRxClass;

namespace CCommonFun {

// Appends the entity to the current space of the working database: 5100 with id set and the
// entity closed; 5000 for a null entity; -5001 when there is no working database, the space
// does not open for write or the append fails (the entity then stays the caller's, neither
// closed nor deleted).
PLINTHOS_API int addToCurrentSpace(OdDbObjectId& id, OdDbEntity* entity);

// Highlights (highlight non-zero) or unhighlights with the host's moedRedraw (modes 3 and 4).
// By id: 5000 when the id has no entity name, else the redraw's status.
PLINTHOS_API int moedHighlightEnt(OdDbObjectId id, int highlight);
// Each id as above: the status of the last; 5000 for an empty array.
PLINTHOS_API int moedHighlightEnt(const OdArray<OdDbObjectId>& ids, int highlight);
// A selection set (each member whose name is read) or, when the name is no set, one entity:
// the status of the last redraw, or of moedSSLength when nothing was redrawn; 5000 for the
// name (0, 0).
PLINTHOS_API int moedHighlightEnt(const std::int64_t name[2], int highlight);

// Appends the ids of a selection set's members (members whose name or id is not read are
// skipped) or, when the name is no set, of the one entity it names (-5001 when it gives no
// id); 5100. The array is not cleared first.
PLINTHOS_API int moSSName2ObjIds(const std::int64_t name[2], OdArray<OdDbObjectId>& ids);

// Unlocks the current drawing's current layer (CLAYER) when it is locked and says so in
// wasLocked (set to 0 first): 5100; -5001 when the layer does not open, or it is locked and
// cannot be opened for write (wasLocked stays 0).
PLINTHOS_API int unLockCurLayer(int& wasLocked);
// Locks the current layer again after unLockCurLayer: -5003 when wasLocked is 0 (nothing was
// unlocked), -5001 when the layer does not open for write, else 5100.
PLINTHOS_API int lockCurLayer(const int& wasLocked);

// 1 when the curve's extents are flat in X or Y (under 1e-10), 2 when its area reads as
// under 1e-10, else 0 (also for a null curve or unreadable extents).
PLINTHOS_API int getGeomExtentsStatus(OdDbCurve* curve);

}  // namespace CCommonFun

namespace wyutads {

// Walk callback of travelBlockTableRecord: true stops the walk.
using TravelBlockTableRecordFunc = bool (*)(const OdDbObjectId& id, void* data);

// Adds the entity to the block record named blockName (the current space for a null or empty
// name) of db (the current drawing for null); the entity's id, or null.
//   - an entity already resident: its id; with closeEntity it is closed;
//   - no current document, no such block, or a block table that does not open: null; with
//     closeEntity the entity is deleted;
//   - a target record that does not open for write: null, the entity untouched;
//   - the append: with closeEntity the entity is closed on success, deleted on failure.
// With closeEntity the caller's pointer is null afterwards in every case but the one where
// the record does not open.
PLINTHOS_API OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db,
                                   bool closeEntity);

// The layer of that name in the current drawing; null for a null or empty name or none.
PLINTHOS_API OdDbObjectId layerName2Id(const wchar_t* name);
// With TILEMODE (16-bit) other than 1: the layout block record that owns the host's current
// viewport (null when it does not open as a viewport); otherwise the current drawing's
// current space.
PLINTHOS_API OdDbObjectId getCurrentSpaceId();
// Null when TILEMODE reads as 1; otherwise the paper space of db (the current drawing for
// null).
PLINTHOS_API OdDbObjectId getCurrentPSpaceId(const OdDbDatabase* db);
// The number of entities (erased ones skipped) of a block record; 0 for an id of another
// class, a record that does not open or gives no iterator.
PLINTHOS_API int getBlockTableRecordEntitysCount(const OdDbObjectId& id);
// Calls callback (id, data) for each entity of the record (erased skipped) until it returns
// true: 0; 0 for a null callback; by id, the typed open's code when the record does not open
// (16, 46, ...); by record, 6 when it gives no iterator.
PLINTHOS_API OdResult travelBlockTableRecord(const OdDbObjectId& id,
                                             TravelBlockTableRecordFunc callback, void* data);
PLINTHOS_API OdResult travelBlockTableRecord(OdDbBlockTableRecord* record,
                                             TravelBlockTableRecordFunc callback, void* data);

// 1 when the layer is frozen; 0 when not, or when it is no layer or does not open. The name
// form looks the name up in the current drawing (null or empty name: 0).
PLINTHOS_API int isLayerFrozened(const OdDbObjectId& layerId);
PLINTHOS_API int isLayerFrozened(const wchar_t* layerName);

// States of an entity's layer, 1 or 0, by id, by object (which the caller holds open) and by
// entity name. The failure value is given for what does not open, is no entity, has no layer,
// or whose layer does not open as a layer.
PLINTHOS_API int isObjLocked(const OdDbObjectId& id, int dflt);
PLINTHOS_API int isObjLocked(const OdDbObject* object, int dflt);
PLINTHOS_API int isObjLocked(const std::int64_t name[2], int dflt);
PLINTHOS_API int isObjFrozened(const OdDbObjectId& id);
PLINTHOS_API int isObjFrozened(const OdDbObject* object);
PLINTHOS_API int isObjFrozened(const std::int64_t name[2]);
PLINTHOS_API int isObjOffed(const OdDbObjectId& id);
PLINTHOS_API int isObjOffed(const OdDbObject* object);
PLINTHOS_API int isObjOffed(const std::int64_t name[2]);

// While an in-place reference edit is active in the current document: 1 when the object is
// in its working set, else 0; dflt when no edit is active or the name gives no id.
PLINTHOS_API int isObjInWorkset(const OdDbObjectId& id, int dflt);
PLINTHOS_API int isObjInWorkset(const OdDbObject* object, int dflt);
PLINTHOS_API int isObjInWorkset(const std::int64_t name[2], int dflt);
// The working set's extended membership while an edit is active; 0 otherwise.
PLINTHOS_API int isObjInWorksetExt(const OdDbObjectId& id);
// 1 when the entity's owner is the current drawing's current space; 0 otherwise.
PLINTHOS_API int isObjInCurrentSpace(const OdDbObjectId& id);
// TILEMODE (read with 5100) other than 0, or else CVPORT other than 1.
PLINTHOS_API bool isModelSpace();
// The current document has a reference-edit working set that is active.
PLINTHOS_API bool isRefEditting();
// notUniform: a block reference whose absolute scale factors differ pairwise by 1e-12 or more
// (mirroring alone does not count). 5100 (also for another class); -5001 when the entity does
// not open.
PLINTHOS_API int isNoSameScaleBlockRef(OdDbObjectId id, bool& notUniform);

// Of (derived from) any class of the list; true for an empty list. False for an invalid or
// erased id, one that does not open as an entity, a null entity or a null class.
PLINTHOS_API bool isKindOfEntitys(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes);
PLINTHOS_API bool isKindOfEntitys(const OdDbEntity* entity, const OdArray<OdRxClass*>& classes);
PLINTHOS_API bool isKindOfEntitys(const OdRxClass* cls, const OdArray<OdRxClass*>& classes);
// For each class: bit 1 when a line is of it, else bit 2 when an arc is; the mask (0-3).
PLINTHOS_API int IsObjKindof(const OdArray<OdRxClass*>& classes);

}  // namespace wyutads

// Adds the record to the current drawing's block table: 1 with id set and the record closed.
// 0 on every failure (null record, no current drawing, a table that does not open, a refused
// add); the record is then deleted, so the caller never owns it after the call.
PLINTHOS_API int moAddRecordToBlockTable(OdDbBlockTableRecord* record, OdDbObjectId& id);
// False when a block of the current drawing (erased ones skipped) bears the name, compared
// without regard to case; true otherwise, also without a drawing.
PLINTHOS_API bool isValidBTRName(const wchar_t* name);
// The first name prefix0, prefix1, ... that no block of the current drawing bears (case
// ignored), copied into name (which holds kBlockNameBound characters): true. True at once
// for a null or empty prefix (name untouched). False when there is no current drawing, its
// block table does not open, or a candidate would not fit in kBlockNameBound - 1 characters.
inline constexpr std::size_t kBlockNameBound = 260;
PLINTHOS_API bool getValidBTRName(const wchar_t* prefix, wchar_t* name);

// Erases each entity that opens for write, in order; the others are skipped.
PLINTHOS_API void moEraseEntity(OdArray<OdDbObjectId>& ids);
PLINTHOS_API void moEraseEntity(const OdDbObjectId& id);
// Shows (visible non-zero) or hides the entity with its sub-entities; nothing when it does
// not open for write.
PLINTHOS_API void moSetEntityVisible(const OdDbObjectId& id, int visible);

// The block record of that name in the current drawing; null when absent.
PLINTHOS_API OdDbObjectId moGetBlockTableRecordId(const CString& name);
// The hidden flag of the entity's layer; false when the name, the entity or the layer does
// not open.
PLINTHOS_API bool moIsEntityInHiddenedLayer(const std::int64_t name[2]);

// Layers.
class PLINTHOS_API LayerTools {
  public:
    // The entity's layer; null when it does not open.
    static OdDbObjectId getEntityLayerId(const OdDbObjectId& entityId);
    // Appends every entity on the layer from every block record of the current drawing (in
    // table order, then iterator order; records and entities that do not open are passed
    // over): true; false when there is no block table iterator. Not cleared first.
    static bool getEntsOnLayer(const OdDbObjectId& layerId, OdArray<OdDbObjectId>& ids);
    // 1 when locked; 0 when not or when the id does not open as a layer.
    static int isLayerLocked(const OdDbObjectId& layerId);
    // Sets the locked flag: 1, or 0 when the id does not open for write as a layer.
    static int lockOrUnlockLayer(const OdDbObjectId& layerId, bool lock);
};

// Adding entities for the host's modules. No data; its assignments do nothing.
class PLINTHOS_API CwyMoxDBManger {
  public:
    CwyMoxDBManger() = default;
    CwyMoxDBManger(const CwyMoxDBManger&) = default;
    CwyMoxDBManger& operator=(const CwyMoxDBManger&) = default;
    CwyMoxDBManger& operator=(CwyMoxDBManger&&) noexcept = default;

    // postToDb (entity, blockName, db, true): 5100 with id set, or -5001 for the null id.
    int moxdbAddEntityToDb(OdDbObjectId& id, OdDbEntity*& entity, wchar_t* blockName,
                           OdDbDatabase* db);
    // wyutads::moxdbRToS: the value in the unit and precision with DIMZIN held at 0.
    int moxdbRToS(const double& value, const int& unit, int precision, wchar_t* buffer,
                  std::size_t size);

  private:
    // wyutads::postToDb.
    OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db,
                          bool closeEntity);
};
