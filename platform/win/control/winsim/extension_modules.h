// Control of the extension-module stand-ins (win/extension_module.h).
#pragma once

#include <vector>

#include <winsim/call_log.h>

#include <win/types.h>

namespace winsim::extension {

// The result of later AfxInitExtensionModule calls on records not yet initialised.
void setInitResult(BOOL result);

// "AfxInitExtensionModule" (argument: module file name), "CDynLinkLibrary" ("<module>,
// system=<0|1>") and "AfxTermExtensionModule" ("<module>, all=<0|1>"), in call order; modules
// are named as winsim::modules names them ("libplinthos.so", "null", "unknown").
CallLog& log();

struct ChainEntry {
    HMODULE module;
    HMODULE resource;
    BOOL system;

    friend bool operator==(const ChainEntry&, const ChainEntry&) = default;
};

// The resource chain, in the order the entries were made.
std::vector<ChainEntry> chain();

// Result TRUE, log cleared, every chain entry deleted.
void reset();

}  // namespace winsim::extension
