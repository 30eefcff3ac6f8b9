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

// Sets the drawing's extents in its header and the host's variables that describe the open
// drawing (DWGNAME, DWGPREFIX, EXTMIN, EXTMAX), so they agree with it.
void publishDrawingVariables(OdDbDatabase& database);

// One line per entity of model space: its class and layer.
std::wstring listModelSpace(OdDbDatabase& database);

}  // namespace console
