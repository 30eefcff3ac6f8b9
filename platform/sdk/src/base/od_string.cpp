/*
 * Implements a wide string with int positions on top of std::wstring. Null text counts as empty,
 * positions outside the text are refused or clamped, and searches report -1 for no match. The
 * editing methods change the text in place and return the string itself so that calls can be
 * chained, while left, right, mid and operator+ build new strings.
 */
#include <sdk/od_string.h>

#include <algorithm>
#include <cwchar>

#include <win/format.h>

namespace {

// Maps a to z only and leaves accented letters as they are, so the result doesn't depend on the
// locale.
constexpr OdChar asciiUpper(OdChar c) {
    return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c;
}
constexpr OdChar asciiLower(OdChar c) {
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

// std::wstring and wcscmp must not be given a null pointer, so raw text passes through here first.
const OdChar* orEmpty(const OdChar* text) {
    return text ? text : L"";
}

// The white space that trimming removes, as iswspace does in the C locale.
constexpr const OdChar* kWhiteSpace = L" \t\n\v\f\r";

int clampCount(int count, int limit) {
    return std::clamp(count, 0, limit);
}

}  // namespace

const OdString OdString::kEmpty;

OdString::OdString(const OdChar* text) : m_text(orEmpty(text)) {}

// The text must be terminated even when a length is given, because wcslen runs first. L"abcdef"
// with 3 gives "abc", L"ab" with 5 gives "ab".
OdString::OdString(const OdChar* text, int length) {
    if (text && length > 0) {
        // Stop at a terminator inside the given length, as the C string would.
        const std::size_t n = std::wcslen(text);
        m_text.assign(text, std::min(n, static_cast<std::size_t>(length)));
    }
}

OdString::OdString(OdChar ch, int repeat) {
    // Repeating a terminator would give a string whose length disagrees with its C text, so it
    // gives an empty one.
    if (repeat > 0 && ch != 0) {
        m_text.assign(static_cast<std::size_t>(repeat), ch);
    }
}

// The formatter's narrow conversion is the one UTF-8 decoder of the platform layer.
OdString::OdString(const char* utf8) {
    if (utf8 && *utf8) {
        m_text = win::format(L"%S", utf8);
    }
}

OdChar OdString::getAt(int index) const {
    return (index >= 0 && index < getLength()) ? m_text[static_cast<std::size_t>(index)] : 0;
}

void OdString::setAt(int index, OdChar ch) {
    // An index equal to the length is refused too, so this can't append.
    if (index < 0 || index >= getLength()) {
        return;
    }
    if (ch == 0) {
        m_text.resize(static_cast<std::size_t>(index));  // a terminator ends the text there
    } else {
        m_text[static_cast<std::size_t>(index)] = ch;
    }
}

int OdString::compare(const OdChar* other) const {
    return std::wcscmp(c_str(), orEmpty(other));
}

// Compares lower-cased ASCII and returns -1, 0 or 1. The terminator takes part as 0, so a prefix
// sorts first: "ab" against "ABC" ends at 0 < 'c' and gives -1.
int OdString::iCompare(const OdChar* other) const {
    const OdChar* a = c_str();
    const OdChar* b = orEmpty(other);
    for (;; ++a, ++b) {
        const OdChar ca = asciiLower(*a);
        const OdChar cb = asciiLower(*b);
        if (ca != cb || ca == 0) {
            return ca < cb ? -1 : (ca > cb ? 1 : 0);
        }
    }
}

OdString& OdString::format(const OdChar* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    formatV(fmt, args);
    va_end(args);
    return *this;
}

// Replaces the current text, it doesn't append. The va_list stays the caller's to end, as format
// does.
OdString& OdString::formatV(const OdChar* fmt, va_list args) {
    m_text = win::vformat(fmt, args);
    return *this;
}

OdString& OdString::makeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiUpper);
    return *this;
}

OdString& OdString::makeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiLower);
    return *this;
}

OdString& OdString::trimLeft() {
    return trimLeft(kWhiteSpace);
}
OdString& OdString::trimRight() {
    return trimRight(kWhiteSpace);
}
OdString& OdString::trim() {
    // Trimming the right end first leaves less text to move when the front is erased.
    return trimRight().trimLeft();
}

// With null or empty chars every character counts as one to keep, so nothing is removed.
OdString& OdString::trimLeft(const OdChar* chars) {
    const std::size_t first = m_text.find_first_not_of(orEmpty(chars));
    m_text.erase(0, first);  // npos erases everything
    return *this;
}

OdString& OdString::trimRight(const OdChar* chars) {
    const std::size_t last = m_text.find_last_not_of(orEmpty(chars));
    // For "ab  " last is 1 and erasing starts at 2. When only trimmed characters exist, erasing
    // starts at 0.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

int OdString::find(OdChar ch, int start) const {
    if (start < 0 || start >= getLength()) {
        return -1;
    }
    const std::size_t at = m_text.find(ch, static_cast<std::size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::find(const OdChar* text, int start) const {
    // Unlike the character search, a start equal to the length is allowed: an empty text is found
    // there.
    if (!text || start < 0 || start > getLength()) {
        return -1;
    }
    const std::size_t at = m_text.find(text, static_cast<std::size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::reverseFind(OdChar ch) const {
    const std::size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

OdString OdString::left(int count) const {
    OdString result;
    result.m_text = m_text.substr(0, static_cast<std::size_t>(clampCount(count, getLength())));
    return result;
}

OdString OdString::right(int count) const {
    const int n = clampCount(count, getLength());
    OdString result;
    result.m_text = m_text.substr(static_cast<std::size_t>(getLength() - n));
    return result;
}

OdString OdString::mid(int first) const {
    // The full length is more than can remain after first; the other overload cuts it down.
    return mid(first, getLength());
}

OdString OdString::mid(int first, int count) const {
    const int start = clampCount(first, getLength());
    // start is already within the text, so the upper limit can't be negative. For "abcdef", mid(4,
    // 10) gives start 4 and n 2, "ef"; mid(-2, 3) starts at 0 and still takes three characters.
    const int n = clampCount(count, getLength() - start);
    OdString result;
    result.m_text = m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
    return result;
}

OdString& OdString::operator+=(const OdString& other) {
    m_text += other.m_text;
    return *this;
}

OdString& OdString::operator+=(const OdChar* other) {
    m_text += orEmpty(other);
    return *this;
}

OdString& OdString::operator+=(OdChar ch) {
    // An appended terminator would lengthen the string without showing in its C text.
    if (ch != 0) {
        m_text += ch;
    }
    return *this;
}

OdString operator+(const OdString& a, const OdString& b) {
    OdString result(a);
    result += b;
    return result;
}

OdString operator+(const OdString& a, const OdChar* b) {
    OdString result(a);
    result += b;
    return result;
}

OdString operator+(const OdChar* a, const OdString& b) {
    OdString result(a);
    result += b;
    return result;
}

OdString operator+(const OdString& a, OdChar b) {
    OdString result(a);
    result += b;
    return result;
}
