// Puts the SDK stand-in back in its starting state between tests.
#pragma once

namespace sdksim {

// Clears the call log, the scripted sub-entities, the registered commands and the system
// registry's entries (and makes it present), registers again any built-in class a test
// deleted, and resets the result-buffer count, drops the database's failure plans and record
// of misuse, and the editor's reactors. Classes registered by modules stay registered: their
// descriptors are held in the modules' static pointers.
void reset();

}  // namespace sdksim
