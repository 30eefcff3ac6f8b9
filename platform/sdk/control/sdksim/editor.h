// Control face of the drawing editor.
#pragma once

#include <sdk/od_string.h>

namespace sdksim {

// While absent, odedEditor() answers null; the reactors added before stay with it.
void setEditorAbsent(bool absent);

// Sends an event to the editor's reactors, in the order they were added.
void firePickfirstModified();
void fireSysVarChanged(const OdChar* name, bool success);

// Drops every reactor and makes the editor present (sdksim::reset calls it).
void resetEditor();

}  // namespace sdksim
