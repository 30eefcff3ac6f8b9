/*
 * Keeps the list of registered commands and lets tests read or clear it. Adding and removing first
 * write to the call log, then take the list's mutex and search by group and global name together.
 * Since the list is shared by the whole process, commands stay registered until removed or
 * cleared.
 */
#include <sdk/command_stack.h>

#include <algorithm>
#include <mutex>

#include <sdk/rx_class.h>

#include "sdksim/call_log.h"
#include "sdksim/command_stack.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)

namespace {

struct Commands {
    std::mutex mutex;
    std::vector<sdksim::RegisteredCommand> list;
};

// The list is created on first use and never destroyed, so it remains usable from static
// destructors at exit.
Commands& commands() {
    static auto* instance = new Commands;
    return *instance;
}

// Compares without regard to case for the letters a to z only; other letters must match exactly.
// The second name must not be null, since a string is built from it.
bool sameName(const std::wstring& a, const wchar_t* b) {
    const std::wstring other(b);
    auto fold = [](wchar_t c) { return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c; };
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(),
                      [&](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

const wchar_t* orEmpty(const wchar_t* text) {
    return text ? text : L"";
}

}  // namespace

OdResult OdEdCommandStack::addCommand(const wchar_t* groupName, const wchar_t* globalName,
                                      const wchar_t* localName, int flags,
                                      OdEdCommandFunction function, void* uiContext, int fcode,
                                      HINSTANCE resourceInstance, void* /*reserved*/) {
    // Logging comes before the checks, so refused calls appear in the log too; orEmpty keeps null
    // names from reaching the string constructor.
    sdksim::callLog().add("addCommand", std::wstring(orEmpty(groupName)) + L" " +
                                            orEmpty(globalName) + L" " + orEmpty(localName) +
                                            L" flags " + std::to_wstring(flags));
    if (!groupName || !*groupName || !globalName || !*globalName) {
        return eInvalidInput;
    }
    Commands& c = commands();
    // The lock covers both the search and the insertion, so two threads cannot add the same
    // command at once.
    std::lock_guard lock(c.mutex);
    for (const sdksim::RegisteredCommand& command : c.list) {
        if (sameName(command.group, groupName) && sameName(command.globalName, globalName)) {
            return eDuplicateKey;
        }
    }
    // A command without a local name takes its global name for both.
    c.list.push_back({groupName, globalName, localName ? localName : globalName, flags, function,
                      uiContext, fcode, resourceInstance});
    return eOk;
}

OdResult OdEdCommandStack::removeCmd(const wchar_t* groupName, const wchar_t* globalName) {
    sdksim::callLog().add("removeCmd",
                          std::wstring(orEmpty(groupName)) + L" " + orEmpty(globalName));
    // An empty name needs no check here: addCommand refuses those, so the search finds nothing and
    // the result is the same.
    if (!groupName || !globalName) {
        return eKeyNotFound;
    }
    Commands& c = commands();
    std::lock_guard lock(c.mutex);
    auto it = std::find_if(c.list.begin(), c.list.end(), [&](const auto& command) {
        return sameName(command.group, groupName) && sameName(command.globalName, globalName);
    });
    if (it == c.list.end()) {
        return eKeyNotFound;
    }
    c.list.erase(it);
    return eOk;
}

OdEdCommandStackPtr odedRegCmds() {
    // Never destroyed: modules may remove their commands from static destructors.
    static auto* stack = new OdEdCommandStack;
    return OdEdCommandStackPtr(stack);
}

namespace sdksim {

std::vector<RegisteredCommand> registeredCommands() {
    Commands& c = commands();
    std::lock_guard lock(c.mutex);
    // The caller gets a copy made under the lock, which later additions and removals do not
    // affect.
    return c.list;
}

void clearCommands() {
    Commands& c = commands();
    std::lock_guard lock(c.mutex);
    c.list.clear();
}

}  // namespace sdksim
