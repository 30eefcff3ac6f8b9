// Recording drawing calls with the DC's state.
#pragma once

#include <winsim/gdi.h>
#include <string>

#include "gdi/gdi_state.h"

namespace winsim::detail {

void logCall(DcRecord& dc, const char* name, const std::wstring& args);
void recordText(DrawnText text);
std::wstring rectArgs(const RECT& r);

}  // namespace winsim::detail
