// Control face of the script interpreter's symbols.
#pragma once

#include <string>

#include <sdk/resbuf.h>
#include <winsim/call_log.h>

namespace hostsim {

// Sets the symbol to a copy of the chain (null: nil), without a log entry.
void setSymbol(const std::wstring& name, const resbuf* value);
void setSymbol(const std::wstring& name, double value);  // RTREAL
// The symbol's value (owned by the table, valid until the next change), or null for nil.
const resbuf* symbol(const std::wstring& name);

// "moedGetSym NAME -> status" and "moedPutSym NAME -> status".
winsim::CallLog& symbolLog();

// Every symbol nil, the log empty.
void resetSymbols();

}  // namespace hostsim
