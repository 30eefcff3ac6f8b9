// Entity names: the host's pair of 64-bit integers for a database object. A name holds the
// address of the id's record and a fixed tag; it is checked against the records of live
// databases before use, so a stale or made-up name never reaches memory.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_result.h>
#include <sdk/resbuf.h>

// eOk and the id; eInvalidAdsName (id null) for a name of no live database's object.
OdResult oddbGetObjectId(OdDbObjectId& id, const ads_name name);
// eOk and the name; eNullObjectId (name 0, 0) for the null id.
OdResult oddbGetAdsName(ads_name& name, const OdDbObjectId& id);
