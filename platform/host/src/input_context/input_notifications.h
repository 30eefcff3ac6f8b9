// Tells the input-context reactors of the current document that an input ended.
#pragma once

#include <string>

namespace hostsim::detail {

// point: world coordinates (null: the origin).
void notifyPointInputEnded(int status, const double* point, const std::wstring& typedText);
// first, second: world coordinates of the two corners (null: the origin).
void notifyCornerInputEnded(int status, const double* first, const double* second);

}  // namespace hostsim::detail
