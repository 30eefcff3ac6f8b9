// Keys of the last-entity record in the value store, set at load time.
#pragma once

#include <win/cstring.h>

namespace CCommonFun {

extern const CString g_lastEntityDirKey;    // "LAST_ENTITY_DIR"
extern const CString g_lastEntityPointKey;  // "LAST_ENTITY_POINT"
extern const CString g_lastEntityTypeKey;   // "LAST_ENTITY_TYPE"

}  // namespace CCommonFun
