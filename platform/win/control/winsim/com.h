// Control face of the COM stand-in: failure injection, the call log, live objects.
#pragma once

#include <cstddef>
#include <string>

#include <win/com.h>
#include <winsim/call_log.h>

namespace winsim::com {

// The next call of the operation fails with hr and does nothing else. Operations:
// "CoCreateInstance", "OleRun", "IXMLDOMDocument::load", "IXMLDOMNode::selectSingleNode",
// "IXMLDOMNode::get_text". With count, the next count calls.
void failNext(const std::string& operation, HRESULT hr, int count = 1);

// Every COM call, by operation name, with its arguments and result ("put_async 0",
// "load C:\\b\\a.acb -> 1", ...).
CallLog& log();

// Objects made less objects destroyed, BSTRs allocated less BSTRs freed, since the last
// reset: 0 when everything made since then has been given back.
std::ptrdiff_t liveObjects();
std::ptrdiff_t liveStrings();

// No injected failure, the log empty, the live counts 0.
void reset();

}  // namespace winsim::com
