// Host functions offered under a second set of names; each passes its arguments unchanged
// and returns the callee's result.
#pragma once

#include <cstdint>

#include <host/osnap.h>
#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_array.h>
#include <sdk/resbuf.h>

class OdDbDatabase;

PLINTHOS_API int odedGetIntInRange(const wchar_t* prompt, int low, int high, int* answer);
PLINTHOS_API bool odedOsnapPointRef(OdDb::OsnapMode& osnapType, OdGePoint3d& point,
                                    OdArray<OdDbObjectId>& ids,
                                    OdArray<OdArray<OdDbObjectId>>& nestedIds,
                                    OdArray<std::int64_t>& gsMarkers,
                                    OdArray<OdGeMatrix3d>& transforms);
PLINTHOS_API bool odedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& ids, int mode);
PLINTHOS_API int odedSetVarEx(const wchar_t* name, const resbuf* value);
PLINTHOS_API int OdUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned int type);
PLINTHOS_API int OdUiGetImageDPICx();
PLINTHOS_API int OdUiGetImageDPICy();
// The model-space and paper-space block ids of a database; the null id for a null database.
PLINTHOS_API OdDbObjectId oddbModelSpaceId(OdDbDatabase* database);
PLINTHOS_API OdDbObjectId oddbPaperSpaceId(OdDbDatabase* database);
