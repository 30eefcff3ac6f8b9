#include "calc/calc_values.h"

#include <cmath>

#include <host/units.h>

namespace calc::detail {

namespace {

bool finite(const OdGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

bool isFinite(const CMoElementNum& value) {
    return value.isDouble() ? std::isfinite(value.getD()) : finite(value.getP());
}

bool makeReal(Context& context, double value, ValuePtr& out) {
    if (!std::isfinite(value)) {
        return context.fail(kOverflow);
    }
    out = std::make_unique<CMoElementNum>(value);
    return true;
}

bool makeVector(Context& context, const OdGePoint3d& value, ValuePtr& out) {
    if (!finite(value)) {
        return context.fail(kOverflow);
    }
    out = std::make_unique<CMoElementNum>(value);
    return true;
}

resbuf* copyValue(const resbuf* value) {
    if (!value) {
        return nullptr;
    }
    resbuf* copy = odutNewRb(value->restype);
    if (!copy) {
        return nullptr;
    }
    if (value->restype == RTSTR) {
        if (value->resval.rstring &&
            odutNewString(value->resval.rstring, copy->resval.rstring) != RTNORM) {
            odutRelRb(copy);
            return nullptr;
        }
    } else {
        copy->resval = value->resval;
    }
    return copy;
}

CString realMark(double value) {
    wchar_t text[256] = {};
    if (modbRToS(value, 2, -1, text, 256) != RTNORM) {
        return CString();
    }
    return text;
}

CString markOf(const resbuf* value) {
    if (!value) {
        return CString();
    }
    switch (value->restype) {
        case RTREAL:
            return realMark(value->resval.rreal);
        case RT3DPOINT: {
            CString mark;
            mark.Format(L"%s,%s,%s", realMark(value->resval.rpoint[0]).GetString(),
                        realMark(value->resval.rpoint[1]).GetString(),
                        realMark(value->resval.rpoint[2]).GetString());
            return mark;
        }
        case RTSTR:
            return value->resval.rstring;
        default:
            return CString();
    }
}

}  // namespace calc::detail
