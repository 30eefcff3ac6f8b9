// The failure plans of the control face, as the database's operations consult them.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_result.h>

#include "sdksim/database.h"

namespace sdk::detail {

// eOk, or the code of the first plan that takes this call.
OdResult injectedFailure(sdksim::DbOperation operation, const OdDbObjectId& target);

}  // namespace sdk::detail
