// Control face of the host's temporary vectors (host/display.h).
#pragma once

namespace hostsim {

// After `skip` more moedGrDraw calls have drawn, the next one draws nothing and answers
// status (once).
void failGrDraw(int status, int skip = 0);

void resetDisplay();

}  // namespace hostsim
