// The small drawing the console host opens at start: a few entities on two layers in model
// space, in a document that is the host's current one.
#pragma once

#include <string>

class MoApDocument;
class OdDbDatabase;

namespace console {

// Builds the drawing; the caller owns the database (release it after the document closes).
OdDbDatabase* buildBuiltinDrawing();

// The name under which the drawing is open, and the folder it is in.
constexpr const wchar_t* kBuiltinDrawingName = L"Builtin.dwg";
constexpr const wchar_t* kBuiltinDrawingFolder = L"C:\\Drawings\\";

// Sets the host's variables that name the open drawing (DWGNAME, DWGPREFIX).
void publishDrawingName();

// One line per entity of model space: its class and layer.
std::wstring listModelSpace(OdDbDatabase& database);

// The extents of model space's entities, as the host keeps them in EXTMIN and EXTMAX and the
// drawing's header does (left as they are when nothing has extents).
void storeModelSpaceExtents(OdDbDatabase& database);

}  // namespace console
