/*
 * Collects the texts sent to OutputDebugStringW in one process-wide list behind a mutex; readers
 * get a copy, so later output does not alter it.
 */
#include <win/debug_output.h>

#include <mutex>

#include <winsim/debug_output.h>

namespace {

std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::wstring>& output() {
    // Never destroyed: text may be sent from static destructors.
    static auto* texts = new std::vector<std::wstring>;
    return *texts;
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
    std::lock_guard lock(outputMutex());
    // A null text is stored as an empty entry.
    output().emplace_back(text ? text : L"");
}

namespace winsim {

std::vector<std::wstring> debugOutput() {
    std::lock_guard lock(outputMutex());
    return output();
}

void clearDebugOutput() {
    std::lock_guard lock(outputMutex());
    output().clear();
}

}  // namespace winsim
