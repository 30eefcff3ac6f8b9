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

// Objects made and not yet released; BSTRs allocated and not yet freed.
std::size_t liveObjects();
std::size_t liveStrings();

// No injected failure, the log empty. Live counts are not reset: a leak stays visible.
void reset();

}  // namespace winsim::com
