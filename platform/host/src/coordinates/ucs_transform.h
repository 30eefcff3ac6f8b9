// Conversions between the current user coordinate system and the world, for the host's own
// use (typed points, pick points, input-context notifications).
#pragma once

namespace hostsim::detail {

void ucsToWorld(const double ucs[3], double world[3], bool displacement = false);
void worldToUcs(const double world[3], double ucs[3], bool displacement = false);
// A point of the current view's display system in UCS terms; false when the view direction
// cannot be read.
bool displayToUcs(const double display[3], double ucs[3]);

}  // namespace hostsim::detail
