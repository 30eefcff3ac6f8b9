// Control face of the script-function registry.
#pragma once

#include <map>
#include <string>

#include <winsim/call_log.h>

namespace hostsim {

winsim::CallLog& scriptFunctionLog();
// Defined functions by number.
std::map<short, std::wstring> definedScriptFunctions();
bool isScriptFunctionRegistered(int number);
// The code moedGetFunCode reports while a script function is invoked.
void setInvokedScriptFunction(int number);
void resetScriptFunctions();

}  // namespace hostsim
