// The wyutads family of typed system-variable accessors.
#include <plinthos/system_variables.h>

#include "settings/host_variable.h"

using wyutads::detail::readVariable;
using wyutads::detail::writeVariable;

namespace wyutads {

namespace {

// Every getVar form calls this before it reads, and the setVar forms reach it through
// writeIfUsable. A refused name or flag ends in RTERROR without a call to the host.
bool usable(const wchar_t* name, bool flag) {
    return flag && name != nullptr && *name != L'\0';
}

// The setters fill their value first and leave the name check to this function, so none of them
// needs its own.
int writeIfUsable(const wchar_t* name, bool flag, short type, const ads_u_val& value) {
    return usable(name, flag) ? writeVariable(name, type, value) : RTERROR;
}

}  // namespace

int getVar(const wchar_t* name, short& value, bool flag) {
    if (!usable(name, flag)) {
        return RTERROR;
    }
    return readVariable(
        name, [&](const ads_u_val& v, short) { value = v.rint; }, RTSHORT);
}

int getVar(const wchar_t* name, double& value, bool) {
    // This one form reads whatever the flag says.
    if (!usable(name, true)) {
        return RTERROR;
    }
    // All three codes carry their number in rreal, so one lambda can serve them.
    return readVariable(
        name, [&](const ads_u_val& v, short) { value = v.rreal; }, RTREAL, RTANG, RTORINT);
}

int getVar(const wchar_t* name, CString& value, bool flag) {
    if (!usable(name, flag)) {
        return RTERROR;
    }
    return readVariable(
        name,
        [&](const ads_u_val& v, short) {
            // Formatting through "%s" keeps a '%' in the variable's text literal. A null string
            // gives an empty value.
            value.Format(L"%s", v.rstring != nullptr ? v.rstring : L"");
        },
        RTSTR);
}

int getVar(const wchar_t* name, OdGePoint2d& value, bool flag) {
    if (!usable(name, flag)) {
        return RTERROR;
    }
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1]); }, RTPOINT);
}

int getVar(const wchar_t* name, OdGePoint3d& value, bool flag) {
    if (!usable(name, flag)) {
        return RTERROR;
    }
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1], v.rpoint[2]); },
        RT3DPOINT);
}

// A vector travels under the same code as a 3D point; only the type that receives the components
// differs.
int getVar(const wchar_t* name, OdGeVector3d& value, bool flag) {
    if (!usable(name, flag)) {
        return RTERROR;
    }
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1], v.rpoint[2]); },
        RT3DPOINT);
}

// The signature has no size, so the buffer must have room for kVariableTextBound characters.
int getVarS(const wchar_t* name, wchar_t* buffer, bool flag) {
    return detail::getVarS(name, buffer, kVariableTextBound, flag);
}

int setVar(const wchar_t* name, CString& value, bool flag) {
    ads_u_val v{};
    // The host copies the text; it is only lent here.
    v.rstring = const_cast<wchar_t*>(value.GetString());
    return writeIfUsable(name, flag, RTSTR, v);
}

int setVar(const wchar_t* name, OdGePoint2d& value, bool flag) {
    ads_u_val v{};
    v.rpoint[0] = value.x;
    v.rpoint[1] = value.y;
    return writeIfUsable(name, flag, RTPOINT, v);
}

int setVar(const wchar_t* name, OdGePoint3d& value, bool flag) {
    ads_u_val v{};
    v.rpoint[0] = value.x;
    v.rpoint[1] = value.y;
    v.rpoint[2] = value.z;
    return writeIfUsable(name, flag, RT3DPOINT, v);
}

// The argument's type selects the overload. A plain int converts equally well to short and to
// double, so the call would be ambiguous; moxdbRToS passes short{0} for this reason.
int setVar(const wchar_t* name, short value, bool flag) {
    ads_u_val v{};
    v.rint = value;
    return writeIfUsable(name, flag, RTSHORT, v);
}

int setVar(const wchar_t* name, double value, bool flag) {
    ads_u_val v{};
    v.rreal = value;
    return writeIfUsable(name, flag, RTREAL, v);
}

}  // namespace wyutads
