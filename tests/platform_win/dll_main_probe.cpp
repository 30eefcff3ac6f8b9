/*
 * Keeps the list of DllMain calls and the scripted attach result behind one mutex, so the entry
 * point and the test's accessors may run on different threads.
 */
#include "dll_main_probe.h"

#include <mutex>

namespace {

std::mutex probeMutex;
std::vector<DllMainCall> recorded;
BOOL attachResult = TRUE;

}  // namespace

// C linkage and default visibility give the function a plain exported name that a loaded module
// can bind to.
extern "C" __attribute__((visibility("default"))) BOOL winTestDllMain(HINSTANCE instance,
                                                                      DWORD reason) {
    std::lock_guard lock(probeMutex);
    recorded.push_back({instance, reason});
    return reason == DLL_PROCESS_ATTACH ? attachResult : TRUE;
}

namespace dll_main_probe {

std::vector<DllMainCall> calls() {
    std::lock_guard lock(probeMutex);
    return recorded;
}

void setAttachResult(BOOL result) {
    std::lock_guard lock(probeMutex);
    attachResult = result;
}

void reset() {
    std::lock_guard lock(probeMutex);
    recorded.clear();
    attachResult = TRUE;
}

}  // namespace dll_main_probe
