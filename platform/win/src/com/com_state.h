// What the COM stand-in's pieces share: injected failures, the call log, live-object counts,
// and the classes CoCreateInstance can make.
#pragma once

#include <string>

#include <win/com.h>
#include <winsim/call_log.h>

namespace win::detail {

// The injected failure of this call of the operation, if one is pending (it is used up).
bool takeComFailure(const std::string& operation, HRESULT& hr);
winsim::CallLog& comLog();
void comObjectMade();
void comObjectGone();

// Makes a new object of one class with the interface asked for.
using ComFactory = HRESULT (*)(REFIID iid, void** object);

// The XML DOM document class (xml/dom_document.cpp).
HRESULT createDomDocument(REFIID iid, void** object);

}  // namespace win::detail
