// The test program's side of wintest_module's DllMain: records each call and answers attach
// with a scripted result.
#pragma once

#include <vector>

#include <win/types.h>

struct DllMainCall {
    HINSTANCE instance;
    DWORD reason;

    friend bool operator==(const DllMainCall&, const DllMainCall&) = default;
};

namespace dll_main_probe {

std::vector<DllMainCall> calls();
void setAttachResult(BOOL result);
void reset();

}  // namespace dll_main_probe
