/*
 * Defines the three key texts under which the last-entity record is stored.
 */
#include "dbservices/last_entity_keys.h"

namespace CCommonFun {

const CString g_lastEntityDirKey(L"LAST_ENTITY_DIR");
const CString g_lastEntityPointKey(L"LAST_ENTITY_POINT");
const CString g_lastEntityTypeKey(L"LAST_ENTITY_TYPE");

}  // namespace CCommonFun
