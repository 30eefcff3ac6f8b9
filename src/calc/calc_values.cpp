/*
 * Builds the values that an evaluation passes around and converts them to and from result buffers.
 * Computed numbers enter through makeReal and makeVector, which refuse what is not finite; host
 * buffers enter through takeBuffer, which unpacks reals and points and gives other types to the
 * list. These three also attach the mark, but only while the context has functions. bufferOf and
 * copyValue go the other way and make nodes for use outside a value.
 */
#include "calc/calc_values.h"

#include <cmath>
#include <cwchar>

#include <host/units.h>

namespace calc::detail {

namespace {

constexpr int kMarkSize = 256;

bool finite(const OdGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The mark of a real into a buffer of kMarkSize: the host's text, or an empty one when it
// cannot write it.
void writeRealMark(double value, wchar_t* text) {
    if (modbRToS(value, 2, -1, text, kMarkSize) != RTNORM) {
        // Callers measure the buffer with wcslen, so it must hold a terminated text even when the
        // host fails.
        text[0] = L'\0';
    }
}

// Marks are read only as the texts of function arguments: without functions the host still
// writes each one, but nothing keeps it.
void keepMark(Context& context, Value& value, const wchar_t* text) {
    if (!context.functions.empty()) {
        context.list.setMark(value, text, std::wcslen(text));
    }
}

void markReal(Context& context, Value& value) {
    wchar_t text[kMarkSize];
    writeRealMark(value.c[0], text);
    keepMark(context, value, text);
}

void markVector(Context& context, Value& value) {
    // Exactly enough for the longest case: three texts of 255 characters, two commas and one
    // terminator make 768. Each comma overwrites the terminator of the number before it, and a
    // coordinate that cannot be written leaves its place empty, as in "1,,3".
    wchar_t text[3 * kMarkSize];
    wchar_t* at = text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            *at++ = L',';
        }
        writeRealMark(value.c[i], at);
        at += std::wcslen(at);
    }
    keepMark(context, value, text);
}

}  // namespace

bool isFinite(const CMoElementNum& value) {
    return value.isDouble() ? std::isfinite(value.getD()) : finite(value.getP());
}

bool makeReal(Context& context, double value, Value& out) {
    // Checked before out is reset, so a refusal leaves out as it was.
    if (!std::isfinite(value)) {
        return context.fail(kOverflow);
    }
    // Clears the kind and buffer of an earlier value. No kind is set afterwards: a default Value
    // has to be a real.
    out = Value{};
    out.c[0] = value;
    markReal(context, out);
    return true;
}

bool makeVector(Context& context, const OdGePoint3d& value, Value& out) {
    if (!finite(value)) {
        return context.fail(kOverflow);
    }
    out = Value{};
    out.kind = Value::Kind::vector;
    out.c[0] = value.x;
    out.c[1] = value.y;
    out.c[2] = value.z;
    markVector(context, out);
    return true;
}

// Takes over the buffer, which must not be null. A real or point node is released here once its
// numbers are read, so the caller must not use the pointer afterwards.
void takeBuffer(Context& context, resbuf* buffer, Value& out) {
    out = Value{};
    if (buffer->restype == RTREAL) {
        out.c[0] = buffer->resval.rreal;
        odutRelRb(buffer);
        markReal(context, out);
    } else if (buffer->restype == RT3DPOINT) {
        out.kind = Value::Kind::vector;
        for (int i = 0; i < 3; ++i) {
            out.c[i] = buffer->resval.rpoint[i];
        }
        odutRelRb(buffer);
        markVector(context, out);
    } else {
        out.kind = Value::Kind::buffer;
        out.buffer = context.list.own(buffer);
        // keepMark makes the same test; asking first saves building a text that would be dropped.
        if (!context.functions.empty()) {
            keepMark(context, out, markOf(buffer));
        }
    }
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
        // The string is duplicated so that each node has its own and releasing one leaves the
        // other intact. If that fails, the half-made node is released before null is returned.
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

// Ownership depends on the kind: a buffer value returns the pointer it already holds, which stays
// with its owner, while a real or vector gives a new node that nothing else holds yet.
resbuf* bufferOf(const Value& value) {
    if (value.kind == Value::Kind::buffer) {
        return value.buffer;
    }
    resbuf* buffer = odutNewRb(value.isDouble() ? RTREAL : RT3DPOINT);
    if (!buffer) {
        return nullptr;
    }
    if (value.isDouble()) {
        buffer->resval.rreal = value.c[0];
    } else {
        for (int i = 0; i < 3; ++i) {
            buffer->resval.rpoint[i] = value.c[i];
        }
    }
    return buffer;
}

CString realMark(double value) {
    wchar_t text[kMarkSize];
    writeRealMark(value, text);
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
            // Format takes plain pointers for %s; the temporary strings behind them live until the
            // call ends.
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
