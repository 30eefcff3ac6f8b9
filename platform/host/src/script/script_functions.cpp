/*
 * Keeps two tables keyed by function number, one for defined names and one for registered
 * callbacks, but does not call the callbacks. moedGetFunCode() returns the number last given to
 * setInvokedScriptFunction(), or -5001 after a reset. The calls that define, undefine or register
 * are logged before their arguments are checked, so failed ones show up too.
 */
#include <host/script_functions.h>

#include <map>
#include <string>

#include "hostsim/script_functions.h"

namespace hostsim {

namespace {
struct ScriptState {
    std::map<short, std::wstring> defined;
    std::map<int, int (*)()> functions;
    int invoking = -5001;
    winsim::CallLog log;
};

ScriptState& state() {
    static ScriptState s;
    return s;
}
}  // namespace

winsim::CallLog& scriptFunctionLog() {
    return state().log;
}

std::map<short, std::wstring> definedScriptFunctions() {
    return state().defined;
}

bool isScriptFunctionRegistered(int number) {
    return state().functions.count(number) != 0;
}

void setInvokedScriptFunction(int number) {
    state().invoking = number;
}

void resetScriptFunctions() {
    auto& s = state();
    s.log.clear();
    s.defined.clear();
    s.functions.clear();
    s.invoking = -5001;
}

}  // namespace hostsim

int moedDefun(const wchar_t* name, short number) {
    auto& s = hostsim::state();
    s.log.add("moedDefun", std::wstring(name ? name : L"") + L" " + std::to_wstring(number));
    if (!name) {
        return -5001;
    }
    // The number is the key, so a second definition under the same number replaces the name.
    s.defined[number] = name;
    return 5100;
}

int moedUndef(const wchar_t* name, short number) {
    auto& s = hostsim::state();
    s.log.add("moedUndef", std::wstring(name ? name : L"") + L" " + std::to_wstring(number));
    auto it = s.defined.find(number);
    // Number and name must both match, and case counts: "foo" does not remove "FOO".
    if (!name || it == s.defined.end() || it->second != name) {
        return -5001;
    }
    s.defined.erase(it);
    // Undefining also drops the callback, so isScriptFunctionRegistered() turns false for this
    // number.
    s.functions.erase(number);
    return 5100;
}

int moedRegFunc(int (*function)(), int number) {
    auto& s = hostsim::state();
    s.log.add("moedRegFunc", std::to_wstring(number));
    if (!function) {
        return -5001;
    }
    s.functions[number] = function;
    return 5100;
}

int moedGetFunCode() {
    return hostsim::state().invoking;
}
