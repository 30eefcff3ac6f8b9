// Groups, dictionaries under the named-objects dictionary, extended records (whole chains or
// one typed value, under the named-objects dictionary or in an object's extension
// dictionary), the run-time dictionary kept in the system registry, object reactors and the
// annotative marking in extended data.
//
// Every object opened here is closed before the function returns unless it is handed to the
// caller. Chains read out are the caller's (odutRelRb); chains passed in stay the caller's.
// A group or record made here that its container refuses is deleted at once.
#pragma once

#include <cstddef>

#include <plinthos/export.h>
#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/od_array.h>
#include <sdk/od_result.h>
#include <sdk/resbuf.h>
#include <sdk/rx_dictionary.h>
#include <win/cstring.h>

class OdDbDatabase;
class OdDbDictionary;
class OdDbObject;

namespace wyutads {

// Groups. A null db means the current drawing where said.

// Appends to groupIds (not cleared first) the groups among the entity's persistent reactors,
// all of them or only the selectable ones; 0 (eOk). An entity that does not open, and any
// SDK error on the way, give 3 (eInvalidInput). db plays no part.
PLINTHOS_API OdResult getEntityGroup(const OdDbObjectId& entityId, OdArray<OdDbObjectId>& groupIds,
                                     OdDbDatabase* db, bool allGroups);
// A new selectable group of the ids, stored in the group dictionary under name: 5100; -5001
// when the dictionary does not open for write or refuses the group (which is deleted).
PLINTHOS_API int createGroups(const wchar_t* name, const OdArray<OdDbObjectId>& ids,
                              OdDbDatabase* db);
// The group dictionary of db (not the current drawing for null) has an entry.
PLINTHOS_API bool existGroups(OdDbDatabase* db);
// The first name prefix followed by n (n = counter + 1, ... below 100000) that the group
// dictionary does not hold: written to name (which must hold the prefix, five digits and
// the terminator), counter = n, 5100. -5003 with counter unchanged when none is free, -5001
// when the dictionary does not open. A negative counter counts from 0; a null prefix is
// empty.
PLINTHOS_API int getNextAnonymousGroupName(const wchar_t* prefix, wchar_t* name, int& counter,
                                           OdDbDatabase* db);
// Copies every selectable group whose members were all cloned onto the clones, as anonymous
// groups "*A<n>". cloneIds[i] is the clone of sourceIds[i]. False for arrays of different
// lengths, a null db, a group dictionary that does not open or is empty, or when no source
// is in a selectable group; true otherwise.
PLINTHOS_API bool cloneObjGroup(OdDbDatabase* db, const OdArray<OdDbObjectId>& sourceIds,
                                const OdArray<OdDbObjectId>& cloneIds);

// Dictionaries under the named-objects dictionary.

// The entry name of the named-objects dictionary, opened in mode and left open for the
// caller to close: eOk. dict is null on failure: the open's code, 3 when the entry is no
// dictionary, eNoDatabase without a drawing.
PLINTHOS_API OdResult getDictionaryFromDB(const wchar_t* name, OdDbDictionary*& dict,
                                          OdDb::OpenMode mode, OdDbDatabase* db);
// The id of entry key in the dictionary dictName of the current drawing; the lookup's result.
PLINTHOS_API OdResult getObjFromDict(const wchar_t* dictName, const wchar_t* key, OdDbObjectId& id);

// The run-time dictionary kept in the system registry under "MORL_CMDS_EXT_DICT". Null when
// the registry is absent, or the entry is absent and create is false. Throws
// OdError_NotThatKindOfClass when the entry is no OdRxDictionary, and OdError(374) when a new
// one is to be made and its class is not registered.
PLINTHOS_API OdSmartPtr<OdRxDictionary> get_MORL_CMDS_EXT_DICT(bool create);
// Removes the entry and releases what it held; nothing when the registry is absent.
PLINTHOS_API void remove_MORL_CMDS_EXT_DICT();

// Object reactors and annotative data.

// Takes every persistent reactor off each object that opens for write; 5100.
PLINTHOS_API int removeObjReactor(OdArray<OdDbObjectId> ids);
// Adds the entries of a reactor list (OdDbObject::reactors) to obj, which is open for write:
// persistent ones by id, OdDbObjectReactor ones as transient reactors, others skipped. 5100,
// also for a null object or list; -5001 when obj is not open for write.
PLINTHOS_API int saveObjReactors(OdDbObject* obj, const OdArray<void*>* reactors);
// Runs updateDimension (true, false) on each dimension association among the object's
// persistent reactors: 5100; 5000 when it has no reactors; -5001 when it does not open
// (erased objects open).
PLINTHOS_API int updateObjReactors(const OdDbObjectId& id);
// Marks the object annotative: registers "MorlAnnotative" in the current drawing and sets
// the extended data 1001 "MorlAnnotative", 1000 "AnnotativeData", 1002 "{", 1070 1, 1070 1,
// 1002 "}". True when the object accepts it (it must be open for write).
PLINTHOS_API bool addAnnotative(OdDbObject* obj);
// The chain begins with exactly the annotative marking above (texts compared exactly).
PLINTHOS_API bool moIsAnnotative(resbuf* chain);

}  // namespace wyutads

// Extended records under the named-objects dictionary. Every function returns 0 for a null
// database. Removed objects are erased, never left in the drawing without owner.

// Removes and erases the entry dictName of the named-objects dictionary: 1; 0 when it does
// not open for write.
PLINTHOS_API int moDeleteDictAll(OdDbDatabase* db, CString dictName);
// Removes and erases every entry of the dictionary dictName, keeping the dictionary: 1, also
// when there is no such dictionary.
PLINTHOS_API int moDeleteDictPart(OdDbDatabase* db, CString dictName);
// Removes and erases the entry xrecName of the dictionary dictName: 1; 0 when either is
// missing.
PLINTHOS_API int moDeleteXrecordAll(OdDbDatabase* db, CString dictName, CString xrecName);
// Replaces the entry xrecName of the dictionary dictName with an empty extended record (the
// old entry is erased): 1; 0 when either is missing or the new record is refused.
PLINTHOS_API int moDeleteXrecordPart(OdDbDatabase* db, CString dictName, CString xrecName);
// The data of record xrecName in dictionary dictName into *chain (the caller's): 1; 0 when
// something is missing, of another kind, or the read fails.
PLINTHOS_API int moGetResbufInDictionaryXRecord(OdDbDatabase* db, CString dictName,
                                                CString xrecName, resbuf** chain);
// Sets the data of record xrecName in dictionary dictName from the chain, making the
// dictionary and the record when absent: 1; 0 on any failure.
PLINTHOS_API int moSetDictionaryXRecordInfo(OdDbDatabase* db, CString dictName, CString xrecName,
                                            resbuf& chain);

// Extended records in an object's extension dictionary. The getters take the first entry
// whose name, trimmed of white space, equals xrecName without regard to case; the setters
// use xrecName as it is.

// The record's data into *chain (the caller's): 1; 0 when there is none.
PLINTHOS_API int moGetXRecordRbFromObj(OdDbObject* obj, CString xrecName, resbuf** chain);
// Sets the record's data from the chain, making the extension dictionary and the record
// when absent (obj open for write): 1; 0 on failure.
PLINTHOS_API int moSetXRecordRbToObj(OdDbObject* obj, CString xrecName, resbuf* chain);

// Texts read by the fixed form of moGetXRecordDataFromObj into a buffer of unstated size are
// bounded at this many characters, terminator included; a longer text gives 0.
inline constexpr int kXRecordTextBound = 260;

// One typed value: the first item of the record whose type code is groupCode, copied into
// value by the kind of the code (oddbGroupCodeToType):
//   kind 1 (real)          8-byte double
//   kind 2 (32-bit)        32-bit integer
//   kind 3 (16-bit)        widened to a 32-bit integer: 4 bytes are written (the setter
//                          reads 2), as callers of this pair have always relied on
//   kind 5 (text)          the text with its terminator
//   kind 12 (three reals)  three doubles
// 1; 0 when there is no record or item, or the kind is another.
PLINTHOS_API int moGetXRecordDataFromObj(OdDbObject* obj, CString xrecName, int groupCode,
                                         void* value);
// The same into a buffer of valueBytes bytes; 0 when the value does not fit.
PLINTHOS_API int moGetXRecordDataFromObj(OdDbObject* obj, CString xrecName, int groupCode,
                                         void* value, std::size_t valueBytes);
// Sets the first item of code groupCode (or appends one at the end) from value: a double,
// a 32-bit integer, a 16-bit integer (2 bytes), a terminated wide string or three doubles by
// the kinds above; the record and the extension dictionary are made when absent. 1; 0 on
// failure and for a kind outside the table (nothing is changed then).
PLINTHOS_API int moSetXRecordDataToObj(OdDbObject* obj, CString xrecName, int groupCode,
                                       void* value);
