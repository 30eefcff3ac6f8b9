/*
 * Holds one error code per thread, ERROR_SUCCESS until set.
 */
#include <win/last_error.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() {
    // Reading does not clear it.
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}
