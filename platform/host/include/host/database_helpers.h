// The host's helpers over the drawing database: registering applications for extended data,
// reading the entries of an object's reactor list, and the current viewport.
#pragma once

#include <sdk/db_object_id.h>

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
