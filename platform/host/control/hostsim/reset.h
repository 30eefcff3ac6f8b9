// One reset for every stand-in of the host, for the start of each test.
#pragma once

namespace hostsim {

// Empties the answer queue, transcript and failures, and puts every stand-in of the host
// (system variables, units log, selection sets, UCS, documents, service object, profiles,
// user interface, script functions, object snaps, database helpers and the working database,
// environment values and the search path, the dialog state, views, graphics views and reserved
// names, colour
// books) back to its first state.
void resetAll();

}  // namespace hostsim
