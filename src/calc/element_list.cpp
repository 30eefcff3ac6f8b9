/*
 * Holds the result buffers and marks behind an evaluation's values, releasing each buffer passed
 * to own when clear runs, by itself or from the destructor.
 */
#include "calc/element_list.h"

#include "calc/calc_values.h"

namespace calc::detail {

ElementList::~ElementList() {
    clear();
}

void ElementList::clear() {
    for (resbuf* buffer : m_buffers) {
        odutRelRb(buffer);
    }
    m_buffers.clear();
    m_marks.clear();
    tokens.clear();
    elements.clear();
    stack.clear();
    brackets.clear();
    value = Value{};
    m_result = nullptr;
}

resbuf* ElementList::own(resbuf* buffer) {
    if (buffer) {
        m_buffers.push_back(buffer);
    }
    return buffer;
}

resbuf* ElementList::resultBuffer() {
    if (!m_result) {
        // A value already in a buffer is returned as it stands; owning it again would release it
        // twice.
        m_result = value.kind == Value::Kind::buffer ? value.buffer : own(bufferOf(value));
    }
    return m_result;
}

CString ElementList::markOf(const Value& value) const {
    std::wstring mark(value.signs, L'-');
    mark.append(m_marks, value.markAt, value.markLength);
    return mark.c_str();
}

void ElementList::setMark(Value& value, const wchar_t* text, std::size_t length) {
    // An offset, unlike a pointer, stays valid when m_marks grows.
    value.markAt = static_cast<std::uint32_t>(m_marks.size());
    value.markLength = static_cast<std::uint32_t>(length);
    value.signs = 0;
    m_marks.append(text, length);
}

}  // namespace calc::detail
