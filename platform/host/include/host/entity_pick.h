// Picks of one entity on the command line.
//
// Both return 5100 with the entity's name and the pick point (UCS); -5001 with ERRNO 7 when
// the pick hit nothing and ERRNO 52 for an empty answer (Enter); -5002 on cancel; -5005 for
// a keyword of the list given to moedInitGet.
#pragma once

#include <sdk/resbuf.h>

// A transform from an entity's own coordinates to the world: entry[row][col], acting on
// column vectors, the translation in column 3.
using ads_matrix = ads_real[4][4];

int moedEntSel(const wchar_t* prompt, ads_name name, ads_point point);

// A pick that reaches into blocks. pickFlag non-zero: point holds the pick point on entry
// and the user is not asked to point. name receives the innermost entity, transform the
// transform from its coordinates to the world (identity when it is not nested), containers
// a new chain of RTENAME nodes naming the block references that hold it, innermost first
// (null when it is not nested); the chain is the caller's (odutRelRb).
int moedNEntSelP(const wchar_t* prompt, ads_name name, ads_point point, int pickFlag,
                 ads_matrix transform, resbuf** containers);
