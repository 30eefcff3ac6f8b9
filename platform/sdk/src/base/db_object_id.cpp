/*
 * Orders object ids by handle, then by stub address, and converts handles from and to hexadecimal
 * text that reads back to the same value.
 */
#include <sdk/db_object_id.h>

#include <functional>

const OdDbObjectId OdDbObjectId::kNull;

std::strong_ordering operator<=>(const OdDbObjectId& a, const OdDbObjectId& b) {
    if (auto byHandle = a.getHandle() <=> b.getHandle(); byHandle != 0) {
        return byHandle;
    }
    // Same handle, different databases: a fixed order all the same.
    const std::less<const OdDbStub*> before;
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    if (before(a.stub(), b.stub())) {
        return std::strong_ordering::less;
    }
    return before(b.stub(), a.stub()) ? std::strong_ordering::greater : std::strong_ordering::equal;
}

OdDbHandle::OdDbHandle(const OdChar* hex) {
    if (!hex || !*hex) {
        return;
    }
    std::uint64_t value = 0;
    for (const OdChar* p = hex; *p; ++p) {
        int digit;
        if (*p >= L'0' && *p <= L'9') {
            digit = *p - L'0';
        } else if (*p >= L'a' && *p <= L'f') {
            digit = *p - L'a' + 10;
        } else if (*p >= L'A' && *p <= L'F') {
            digit = *p - L'A' + 10;
        } else {
            return;  // no hexadecimal number: the null handle
        }
        // Checked before the shift drops the top four bits; leading zeros cost nothing, so 17
        // digits pass when the first is 0.
        if (value >> 60) {
            return;  // more than 64 bits
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    // Stored only once the whole text has parsed, so "1G" keeps nothing of the 1.
    m_value = value;
}

OdString OdDbHandle::ascii() const {
    return OdString().format(L"%llX", static_cast<unsigned long long>(m_value));
}
