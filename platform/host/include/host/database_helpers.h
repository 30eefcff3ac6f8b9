// The host's helpers over the drawing database: registering applications for extended data,
// reading the entries of an object's reactor list, the current viewport, and metafiles of
// entities.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_array.h>

class OdDbEntity;

// Registers the application in the current drawing (nothing when it is registered already):
// 5100; -5001 for a null or empty name, no current drawing, or a registration table that does
// not open or refuses the name.
int modbRegApp(const wchar_t* appName);

// An entry of OdDbObject::reactors(): whether it stands for a persistent reactor, and its id
// (null for a transient one).
bool modbIsPersistentReactor(const void* reactor);
OdDbObjectId modbPersistentReactorObjectId(const void* reactor);

// The viewport entity of the current view in a layout (paper space); the null id when none
// is set (model space, or no drawing).
OdDbObjectId moedGetCurViewportObjectId();

// Writes a placeable Windows metafile (".wmf") of the entities' outlines, seen from above in
// their colours and fitted into the picture, to the file at path (made or emptied). The
// entities must be open for read. 5100; -5001 for a null path or a null entity, or a file that
// cannot be written (nothing is left of it then).
int modbWmfOut(const wchar_t* path, const OdArray<OdDbEntity*>& entities);
