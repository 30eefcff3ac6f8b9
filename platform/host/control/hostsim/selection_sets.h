// Control face of the host's selection sets: the registry of live sets, the pickfirst and
// Previous selections, and the leak check.
//
// Sets are named (serial, 0x53534554); a name freed twice or never issued is reported as a
// failure (failures()), and verifyEnd() reports every set still live.
#pragma once

#include <string>
#include <vector>

#include <winsim/call_log.h>

#include "hostsim/answer.h"

namespace hostsim {

std::vector<Name> liveSelectionSets();
// The members of a live set (empty for any other name).
std::vector<SelectedObject> selectionMembers(const Name& set);
// A live set made by the test; the code under test may free it.
Name makeSelectionSet(std::vector<SelectedObject> members);

// What moedSSGetFirst reports and moedSSGet "I" selects.
void setPickfirst(std::vector<SelectedObject> members);
const std::vector<SelectedObject>& pickfirst();
void setGripSet(std::vector<SelectedObject> members);
// The Previous selection as handed to CWySSGet::setPrevious.
const std::vector<SelectedObject>& previousSelection();

// "moedSSGet" (mode, points, filter), "moedSSFree", "moedSSAdd", ... with their arguments
// and results.
winsim::CallLog& selectionLog();

void resetSelection();

}  // namespace hostsim
