// Control face of the host's system variables.
//
// The table starts with the host's usual values for the variables the library reads
// (resetSystemVariables). The code under test reads and writes through moedGetVar and
// moedSetVar; a test sets values, adds variables and injects refusals here, without a
// transcript entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sdk/resbuf.h>
#include <winsim/call_log.h>

namespace hostsim {

// Sets (or adds) a variable with the type and value of the node; a read-only variable is
// set too. RTSTR copies the text.
void setVariable(const std::wstring& name, const resbuf& value);
void setVariable(const std::wstring& name, short value);   // RTSHORT
void setVariable(const std::wstring& name, double value);  // RTREAL, or the real kind it has
void setVariable(const std::wstring& name, const std::wstring& value);     // RTSTR
void setVariable(const std::wstring& name, double x, double y, double z);  // RT3DPOINT
void setVariable2d(const std::wstring& name, double x, double y);          // RTPOINT

// The current value: a node on the caller's stack; RTSTR values point into the table
// (valid until the next change). false for an unknown name.
bool variable(std::wstring_view name, resbuf& value);
short shortVariable(std::wstring_view name);  // 0 unless RTSHORT or RTLONG
double realVariable(std::wstring_view name);  // 0.0 unless a real
std::wstring textVariable(std::wstring_view name);
bool variableExists(std::wstring_view name);
// Every variable's name (upper case, in order) and whether moedSetVar refuses it.
std::vector<std::wstring> variableNames();
bool isReadOnly(std::wstring_view name);
void removeVariable(const std::wstring& name);

// moedGetVar of the name answers -5001 / moedSetVar answers -5001 until the next reset.
void makeUnreadable(const std::wstring& name, bool unreadable = true);
void makeUnwritable(const std::wstring& name, bool unwritable = true);
// Read-only variables refuse moedSetVar (CMDACTIVE, DWGNAME, VIEWSIZE, ...).
void setReadOnly(const std::wstring& name, bool readOnly);

// "moedGetVar", "moedSetVar", "moedSetVarEx" with "NAME", or "NAME=value" for writes,
// followed by " -> status".
winsim::CallLog& systemVariableLog();

void resetSystemVariables();

}  // namespace hostsim
