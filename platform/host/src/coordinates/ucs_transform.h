// Conversions between the current user coordinate system and the world, for the host's own
// use (typed points, pick points, input-context notifications).
#pragma once

namespace hostsim::detail {

void ucsToWorld(const double ucs[3], double world[3], bool displacement = false);
void worldToUcs(const double world[3], double ucs[3], bool displacement = false);

}  // namespace hostsim::detail
