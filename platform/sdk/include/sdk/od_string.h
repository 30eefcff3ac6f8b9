// The drawing SDK's wide string. Texts are wchar_t (32-bit here); narrow texts are UTF-8.
// Case folding and case-insensitive comparison touch ASCII letters only, as Windows' run-time
// does in its C locale.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <type_traits>

using OdChar = wchar_t;

class OdString;

namespace sdk::detail {

// Types that convert to a wide C string but are no pointer: CString and its like.
template <typename S>
concept WideStringObject =
    !std::is_same_v<std::remove_cvref_t<S>, OdString> && !std::is_pointer_v<std::decay_t<S>> &&
    std::is_convertible_v<const S&, const wchar_t*>;

}  // namespace sdk::detail

class OdString {
  public:
    static const OdString kEmpty;

    OdString() = default;
    OdString(const OdChar* text);  // null gives the empty string
    OdString(const OdChar* text, int length);
    OdString(OdChar ch, int repeat);
    OdString(const char* utf8);  // null gives the empty string
    template <sdk::detail::WideStringObject S>
    OdString(const S& text) : OdString(static_cast<const wchar_t*>(text)) {}

    int getLength() const { return static_cast<int>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    void empty() { m_text.clear(); }

    const OdChar* c_str() const { return m_text.c_str(); }
    operator const OdChar*() const { return m_text.c_str(); }

    // Characters outside the string read as 0; setAt outside it does nothing, and setting
    // a 0 cuts the string there.
    OdChar getAt(int index) const;
    void setAt(int index, OdChar ch);

    // wcscmp order: negative, 0 or positive.
    int compare(const OdChar* other) const;
    // The same after folding ASCII letters to lower case.
    int iCompare(const OdChar* other) const;

    // Windows wide-printf rules (%s is a wide string).
    OdString& format(const OdChar* fmt, ...);
    OdString& formatV(const OdChar* fmt, va_list args);

    OdString& makeUpper();
    OdString& makeLower();

    // White space, or the given characters, removed at one end or both.
    OdString& trimLeft();
    OdString& trimRight();
    OdString& trim();
    OdString& trimLeft(const OdChar* chars);
    OdString& trimRight(const OdChar* chars);

    // Index of the first match at or after start, -1 when none.
    int find(OdChar ch, int start = 0) const;
    int find(const OdChar* text, int start = 0) const;
    // Index of the last occurrence of ch, -1 when none.
    int reverseFind(OdChar ch) const;

    // Counts and positions are clamped to the string.
    OdString left(int count) const;
    OdString right(int count) const;
    OdString mid(int first) const;
    OdString mid(int first, int count) const;

    OdString& operator+=(const OdString& other);
    OdString& operator+=(const OdChar* other);
    OdString& operator+=(OdChar ch);

    friend OdString operator+(const OdString& a, const OdString& b);
    friend OdString operator+(const OdString& a, const OdChar* b);
    friend OdString operator+(const OdChar* a, const OdString& b);
    friend OdString operator+(const OdString& a, OdChar b);

    friend bool operator==(const OdString& a, const OdString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const OdString& a, const OdChar* b) { return a.compare(b) == 0; }
    template <sdk::detail::WideStringObject S>
    friend bool operator==(const OdString& a, const S& b) {
        return a.compare(static_cast<const wchar_t*>(b)) == 0;
    }
    // Ordering by compare(), either side (a wide literal on the left included).
    friend std::strong_ordering operator<=>(const OdString& a, const OdString& b) {
        return a.compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const OdString& a, const OdChar* b) {
        return a.compare(b) <=> 0;
    }
    template <sdk::detail::WideStringObject S>
    friend std::strong_ordering operator<=>(const OdString& a, const S& b) {
        return a.compare(static_cast<const wchar_t*>(b)) <=> 0;
    }

  private:
    std::wstring m_text;
};
