// A database object's handle: a 64-bit number unique within its database, 0 for none.
#pragma once

#include <compare>
#include <cstdint>

#include <sdk/od_string.h>

class OdDbHandle {
  public:
    OdDbHandle() = default;
    OdDbHandle(std::uint64_t value) : m_value(value) {}
    // From hexadecimal text ("1F"); text that is no hexadecimal number gives the null handle.
    explicit OdDbHandle(const OdChar* hex);

    bool isNull() const { return m_value == 0; }
    // Explicit, so that a comparison with a plain number has one reading.
    explicit operator std::uint64_t() const { return m_value; }
    // Upper-case hexadecimal without leading zeros ("0" for the null handle).
    OdString ascii() const;

    OdDbHandle& operator++() {
        ++m_value;
        return *this;
    }
    friend bool operator==(const OdDbHandle&, const OdDbHandle&) = default;
    friend auto operator<=>(const OdDbHandle&, const OdDbHandle&) = default;
    // Against a plain number, without going through the conversion either way.
    friend bool operator==(const OdDbHandle& a, std::uint64_t b) { return a.m_value == b; }
    friend auto operator<=>(const OdDbHandle& a, std::uint64_t b) { return a.m_value <=> b; }

  private:
    std::uint64_t m_value = 0;
};
