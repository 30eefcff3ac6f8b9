// A module for the loader tests: its DllMain reports to the test program, which decides the
// result of DLL_PROCESS_ATTACH.
#include <iterator>

#include <win/resource.h>
#include <win/types.h>

extern "C" BOOL winTestDllMain(HINSTANCE instance, DWORD reason);

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               void* /*reserved*/) {
    return winTestDllMain(instance, reason);
}

extern "C" __attribute__((visibility("default"))) int wintestAnswer() {
    return 42;
}

namespace {
const WinStringResource strings[] = {
    {1, L"module text"},
    {2, L"模块文本"},
    {3, L""},
};
const WinResourceTable table{.strings = strings, .stringCount = std::size(strings)};
}  // namespace

WIN_DEFINE_RESOURCE_TABLE(table)
