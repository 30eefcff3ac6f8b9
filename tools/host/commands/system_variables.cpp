// GETVAR and SETVAR: the host's system variables, written through the library.
#include <host/system_variables.h>
#include <plinthos/forwarders.h>
#include <plinthos/system_variables.h>
#include <sdk/resbuf.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// The text of a system variable's value, as the host prints it.
std::wstring valueText(const resbuf& value) {
    switch (value.restype) {
        case RTSHORT:
            return std::to_wstring(value.resval.rint);
        case RTLONG:
            return std::to_wstring(value.resval.rlong);
        case RTREAL:
        case RTANG:
        case RTORINT:
            return std::to_wstring(value.resval.rreal);
        case RTPOINT:
            return L"(" + std::to_wstring(value.resval.rpoint[0]) + L", " +
                   std::to_wstring(value.resval.rpoint[1]) + L")";
        case RT3DPOINT:
            return L"(" + std::to_wstring(value.resval.rpoint[0]) + L", " +
                   std::to_wstring(value.resval.rpoint[1]) + L", " +
                   std::to_wstring(value.resval.rpoint[2]) + L")";
        case RTSTR:
            return L"\"" + std::wstring(value.resval.rstring ? value.resval.rstring : L"") + L"\"";
        default:
            return L"(type " + std::to_wstring(value.restype) + L")";
    }
}

void getVariable(Session& session, const std::vector<std::wstring>& args) {
    if (args.size() != 1) {
        session.print(L"Usage: GETVAR <name>\n");
        return;
    }
    // A node of the SDK's, so that releasing it releases a string value too.
    resbuf* value = odutNewRb(RTNONE);
    if (moedGetVar(args[0].c_str(), value) == RTNORM) {
        session.print(args[0] + L" = " + valueText(*value) + L"\n");
    } else {
        session.print(L"Unknown variable " + args[0] + L"\n");
    }
    odutRelRb(value);
}

// Only the variable's type is read from the current value.
int currentType(const std::wstring& name) {
    resbuf* current = odutNewRb(RTNONE);
    const int type = moedGetVar(name.c_str(), current) == RTNORM ? current->restype : RTNONE;
    odutRelRb(current);
    return type;
}

void setVariable(Session& session, const std::vector<std::wstring>& args) {
    const int type = args.size() < 2 ? RTNONE : currentType(args[0]);
    if (type == RTNONE) {
        session.print(L"Usage: SETVAR <name> <value>\n");
        return;
    }
    resbuf value{};
    value.restype = static_cast<short>(type);
    const std::wstring text = join(args, 1);
    bool ok = true;
    long n = 0;
    double r = 0.0;
    switch (type) {
        case RTSHORT:
            ok = parseInt(text, n);
            value.resval.rint = static_cast<short>(n);
            break;
        case RTLONG:
            ok = parseInt(text, n);
            value.resval.rlong = static_cast<std::int32_t>(n);
            break;
        case RTREAL:
        case RTANG:
            ok = parseReal(text, r);
            value.resval.rreal = r;
            break;
        case RTSTR:
            value.resval.rstring = const_cast<wchar_t*>(text.c_str());
            break;
        default:
            ok = false;
    }
    const int status = ok ? odedSetVarEx(args[0].c_str(), &value) : RTERROR;
    session.print(status == RTNORM ? args[0] + L" = " + text + L"\n"
                                   : L"Cannot set " + args[0] + L"\n");
}

const CommandRegistration kSystemVariableCommands{
    {L"GETVAR", L"GETVAR <name>", L"show a system variable", getVariable},
    {L"SETVAR", L"SETVAR <name> <value>", L"set a system variable through the library",
     setVariable},
};

}  // namespace

}  // namespace console
