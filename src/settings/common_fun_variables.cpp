// The CCommonFun family of typed system-variable accessors (no flag).
#include <plinthos/system_variables.h>

#include "settings/host_variable.h"

using wyutads::detail::readVariable;

namespace CCommonFun {

namespace {

// Shared end of the setters: every failing status of writeVariable is turned into RTERROR, so
// callers can't tell a refused value from an unknown name.
int written(const wchar_t* name, short type, const ads_u_val& value) {
    if (name == nullptr) {
        return RTERROR;
    }
    return wyutads::detail::writeVariable(name, type, value) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

// In each reader the type codes at the end and the union member used in the lambda belong
// together: rint holds the value of an RTSHORT. Change one only with the other, or the wrong bytes
// of the union are read.
int moedGetVarEx(const wchar_t* name, short& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value = v.rint; }, RTSHORT);
}

int moedGetVarEx(const wchar_t* name, long& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value = v.rlong; }, RTLONG);
}

// Angles and orientations are kept in rreal like plain reals, so one lambda serves the three
// types.
int moedGetVarEx(const wchar_t* name, double& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value = v.rreal; }, RTREAL, RTANG, RTORINT);
}

// Names RTPOINT alone, while the OdGePoint3d form names RT3DPOINT alone; the double[3] form below
// takes both.
int moedGetVarEx(const wchar_t* name, OdGePoint2d& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1]); }, RTPOINT);
}

int moedGetVarEx(const wchar_t* name, OdGeVector2d& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1]); }, RTPOINT);
}

int moedGetVarEx(const wchar_t* name, OdGePoint3d& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1], v.rpoint[2]); },
        RT3DPOINT);
}

int moedGetVarEx(const wchar_t* name, OdGeVector3d& value) {
    return readVariable(
        name, [&](const ads_u_val& v, short) { value.set(v.rpoint[0], v.rpoint[1], v.rpoint[2]); },
        RT3DPOINT);
}

// The buffer's size is not passed in: it must have room for kVariableTextBound characters.
int moedGetVarEx(const wchar_t* name, wchar_t* buffer) {
    return wyutads::detail::getVarText(name, buffer, wyutads::kVariableTextBound);
}

int moedGetVarEx(const wchar_t* name, double value[3]) {
    // An array parameter is really a pointer, so null can arrive here.
    if (value == nullptr) {
        return RTERROR;
    }
    return readVariable(
        name,
        [&](const ads_u_val& v, short type) {
            value[0] = v.rpoint[0];
            value[1] = v.rpoint[1];
            // A 2D point has no third coordinate to rely on, so z is set: (3, 4) arrives as 3, 4,
            // 0.
            value[2] = type == RTPOINT ? 0.0 : v.rpoint[2];
        },
        RTPOINT, RT3DPOINT);
}

// Entity names and selection sets are both a pair of values in rlname, and the two belong
// together: one alone identifies nothing.
int moedGetVarEx(const wchar_t* name, std::int64_t value[2]) {
    if (value == nullptr) {
        return RTERROR;
    }
    return readVariable(
        name,
        [&](const ads_u_val& v, short) {
            value[0] = v.rlname[0];
            value[1] = v.rlname[1];
        },
        RTENAME, RTPICKS);
}

// A null value is not stopped here; it goes on as a null rstring.
int moedSetVarEx(const wchar_t* name, const wchar_t* value) {
    ads_u_val v{};
    // The host copies the text; it is only lent here.
    v.rstring = const_cast<wchar_t*>(value);
    return written(name, RTSTR, v);
}

int moedSetVarEx(const wchar_t* name, const short& value) {
    ads_u_val v{};
    v.rint = value;
    return written(name, RTSHORT, v);
}

int moedSetVarEx(const wchar_t* name, const double& value) {
    ads_u_val v{};
    v.rreal = value;
    return written(name, RTREAL, v);
}

int moedSetVarEx(const wchar_t* name, const OdGePoint2d& value) {
    ads_u_val v{};
    v.rpoint[0] = value.x;
    v.rpoint[1] = value.y;
    return written(name, RTPOINT, v);
}

int moedSetVarEx(const wchar_t* name, const OdGePoint3d& value) {
    ads_u_val v{};
    v.rpoint[0] = value.x;
    v.rpoint[1] = value.y;
    v.rpoint[2] = value.z;
    return written(name, RT3DPOINT, v);
}

// The caller picks the type, and restype must match the member filled in resval. Only this one
// node is written; a list linked behind it is ignored.
int moedSetVarEx(const wchar_t* name, resbuf value) {
    return written(name, value.restype, value.resval);
}

}  // namespace CCommonFun
