// The draw order a sorted walk of a block table record follows. The sort table defines it;
// a build without the sort table falls back on handle order.
#pragma once

#include <vector>

#include <sdk/db_object_id.h>

class OdDbBlockTableRecord;

namespace sdk::detail {

// Orders ids (entities of the record) as the record draws them; stable.
void sortInDrawOrder(const OdDbBlockTableRecord& record, std::vector<OdDbObjectId>& ids);

}  // namespace sdk::detail
