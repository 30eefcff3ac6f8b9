/*
 * Builds, replaces and releases the value behind a calculator element. A number, text or point is
 * packed into a result buffer that the element then owns and frees, and takeValue derives the type
 * and mark from that buffer. The getters check the buffer's type first and fall back to zero, the
 * origin or an empty text, so only isDouble tells a real 0.0 from a missing number.
 */
#include <plinthos/calculator.h>

#include "calc/calc_values.h"

CMoElement::CMoElement() : m_type(kEnd) {}

CMoElement::CMoElement(const CString& mark, int type) : m_mark(mark), m_type(type) {}

CMoElement::~CMoElement() = default;

CMoElementNum::CMoElementNum(double value) : CMoElement(CString(), kValue) {
    resbuf* rb = odutNewRb(RTREAL);
    if (rb) {
        rb->resval.rreal = value;
    }
    takeValue(rb);
}

CMoElementNum::CMoElementNum(resbuf* value) : CMoElement(CString(), kValue) {
    takeValue(value);
}

// Keeps the caller's mark instead of deriving one from the buffer, so takeValue is not used here.
CMoElementNum::CMoElementNum(resbuf* value, const CString& mark)
    : CMoElement(mark, value ? kValue : kEnd), m_value(value) {}

CMoElementNum::CMoElementNum(const CString& text) : CMoElement(CString(), kValue) {
    resbuf* rb = odutNewRb(RTSTR);
    // A failed string copy frees the half-made buffer, and the null passed on turns the element
    // into kEnd.
    if (rb && odutNewString(text, rb->resval.rstring) != RTNORM) {
        odutRelRb(rb);
        rb = nullptr;
    }
    takeValue(rb);
}

CMoElementNum::CMoElementNum(const OdGePoint3d& point) : CMoElement(CString(), kValue) {
    resbuf* rb = odutNewRb(RT3DPOINT);
    if (rb) {
        rb->resval.rpoint[0] = point.x;
        rb->resval.rpoint[1] = point.y;
        rb->resval.rpoint[2] = point.z;
    }
    takeValue(rb);
}

CMoElementNum::~CMoElementNum() {
    odutRelRb(m_value);
}

void CMoElementNum::setValue(resbuf* value) {
    // The buffer already held must not be freed when it is passed in again; its type and mark are
    // still worked out afresh below.
    if (value != m_value) {
        odutRelRb(m_value);
        m_value = nullptr;
    }
    takeValue(value);
}

void CMoElementNum::takeValue(resbuf* value) {
    m_value = value;
    // An element without a value stands for nothing: it ends a list rather than be one.
    m_type = value ? kValue : kEnd;
    m_mark = calc::detail::markOf(value);
}

double CMoElementNum::getD() const {
    return isDouble() ? m_value->resval.rreal : 0.0;
}

OdGePoint3d CMoElementNum::getP() const {
    if (!isPoint()) {
        return OdGePoint3d::kOrigin;
    }
    return {m_value->resval.rpoint[0], m_value->resval.rpoint[1], m_value->resval.rpoint[2]};
}

CString CMoElementNum::getA() const {
    return isString() ? CString(m_value->resval.rstring) : CString();
}

bool CMoElementNum::isDouble() const {
    return m_value && m_value->restype == RTREAL;
}

bool CMoElementNum::isPoint() const {
    return m_value && m_value->restype == RT3DPOINT;
}

bool CMoElementNum::isString() const {
    return m_value && m_value->restype == RTSTR;
}
