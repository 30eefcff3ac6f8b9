// Control face of the host's temporary vectors and colours (host/display.h).
#pragma once

#include <host/display.h>

namespace hostsim {

// After `skip` more moedGrDraw calls have drawn, the next one draws nothing and answers
// status (once).
void failGrDraw(int status, int skip = 0);

// What moedGetCurrentColors reports. After a reset: model 0x302821, layouts 0xFFFFFF, block
// editor 0xE6E3E1, readable.
MoColorSettings& currentColours();
void makeColoursUnreadable(bool unreadable = true);

void resetDisplay();

}  // namespace hostsim
