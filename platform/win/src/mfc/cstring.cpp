/*
 * Implements a wide string class on top of m_text, which is read through get() and changed through
 * edit(), set() or assign(). Narrow text is widened on entry, so the searching, cutting and
 * formatting code deals with wide characters alone. Positions are ints, with -1 for "not found".
 * The cutting methods clamp their arguments to the string, while direct access by index and the
 * buffer calls throw on bad ones. Code that writes through GetBuffer must call ReleaseBuffer
 * afterwards to settle the length.
 */
#include <win/cstring.h>

#include <win/exceptions.h>
#include <win/format.h>
#include <win/resource.h>

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "kernel/text_encoding.h"
#include "resources/string_table.h"

namespace {

// Lets callers pass null for an empty string; building a view straight from a null pointer is
// undefined behaviour.
std::wstring_view viewOf(const wchar_t* text) {
    return text == nullptr ? std::wstring_view() : std::wstring_view(text);
}

// White space of the C locale.
bool isSpace(wchar_t c) {
    // The range from tab to carriage return covers codes 9 to 13: tab, line feed, vertical tab,
    // form feed and carriage return.
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// If every character is to be trimmed, the search stops at the end and the whole text is erased.
template <class Predicate>
void trimLeftWhere(std::wstring& text, Predicate trimmed) {
    const auto first = std::find_if_not(text.begin(), text.end(), trimmed);
    text.erase(text.begin(), first);
}

template <class Predicate>
void trimRightWhere(std::wstring& text, Predicate trimmed) {
    // Searching backwards gives a reverse iterator whose base() lies just after the last character
    // kept. For "ab" and two spaces it stops at 'b', base() is position 2, and positions 2 and 3
    // are erased.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), trimmed);
    text.erase(last.base(), text.end());
}

// The predicate holds a view, not a copy, so the target string must outlive it. A null or empty
// set matches nothing, and trimming then changes nothing.
auto inSet(LPCWSTR targets) {
    return [set = viewOf(targets)](wchar_t c) { return set.find(c) != std::wstring_view::npos; };
}

auto equalTo(wchar_t target) {
    return [target](wchar_t c) { return c == target; };
}

// Converts the library's npos to the -1 that callers of the Find methods test for.
int toInt(std::size_t position) {
    return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

}  // namespace

CString::CString(const wchar_t* text) {
    m_text.assign(viewOf(text));
}

CString::CString(const char* text) {
    if (text != nullptr) {
        m_text.set(win::detail::widen(text));
    }
}

CString::CString(const wchar_t* text, int length) {
    // Null is accepted with length 0 only, giving an empty string.
    if (length < 0 || (text == nullptr && length > 0)) {
        AfxThrowInvalidArgException();
    }
    // Copies exactly length characters, embedded nulls included, so the source must really hold
    // that many.
    m_text.edit().assign(text == nullptr ? L"" : text, static_cast<std::size_t>(length));
}

// Here length counts the bytes of the narrow text, not the characters of the widened result.
CString::CString(const char* text, int length) {
    if (length < 0 || (text == nullptr && length > 0)) {
        AfxThrowInvalidArgException();
    }
    if (length > 0) {
        m_text.set(win::detail::widen(std::string_view(text, static_cast<std::size_t>(length))));
    }
}

// A count of 0 or less gives an empty string instead of an exception.
CString::CString(wchar_t ch, int count) {
    if (count > 0) {
        m_text.edit().assign(static_cast<std::size_t>(count), ch);
    }
}

CString& CString::operator=(const char* text) {
    return *this = CString(text);
}

CString& CString::operator=(wchar_t ch) {
    m_text.edit().assign(1, ch);
    return *this;
}

// The index may equal the length, which reads the terminator: GetAt(3) on "abc" returns 0. SetAt
// is stricter, because the terminator must not be overwritten.
wchar_t CString::GetAt(int index) const {
    if (index < 0 || index > GetLength()) {
        AfxThrowInvalidArgException();
    }
    return m_text.get().c_str()[index];
}

void CString::SetAt(int index, wchar_t ch) {
    if (index < 0 || index >= GetLength()) {
        AfxThrowInvalidArgException();
    }
    m_text.edit()[static_cast<std::size_t>(index)] = ch;
}

// Grows the text to minLength but never shortens it, and the added characters are nulls. The
// pointer is good only until the string is next changed, and the length stays padded until
// ReleaseBuffer.
LPWSTR CString::GetBuffer(int minLength) {
    if (minLength < 0) {
        AfxThrowInvalidArgException();
    }
    if (static_cast<std::size_t>(minLength) > m_text.edit().size()) {
        m_text.edit().resize(static_cast<std::size_t>(minLength));
    }
    return m_text.edit().data();
}

// Unlike GetBuffer this sets the length exactly, cutting longer text and padding shorter text with
// nulls.
LPWSTR CString::GetBufferSetLength(int length) {
    if (length < 0) {
        AfxThrowInvalidArgException();
    }
    m_text.edit().resize(static_cast<std::size_t>(length));
    return m_text.edit().data();
}

// A negative length means "up to the first null". After GetBuffer(10) on an empty string and
// writing "hello", the size drops from 10 to 5. The scan is bounded by the size, so a completely
// filled buffer is kept whole.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_text.edit().resize(wcsnlen(m_text.edit().c_str(), m_text.edit().size()));
        return;
    }
    // Releasing can shorten the text but not extend it beyond what GetBuffer provided.
    if (static_cast<std::size_t>(newLength) > m_text.edit().size()) {
        AfxThrowInvalidArgException();
    }
    m_text.edit().resize(static_cast<std::size_t>(newLength));
}

CString& CString::operator+=(const CString& text) {
    m_text.edit() += text.m_text.get();
    return *this;
}

// Null appends nothing.
CString& CString::operator+=(const wchar_t* text) {
    m_text.edit() += viewOf(text);
    return *this;
}

CString& CString::operator+=(const char* text) {
    return *this += CString(text);
}

CString& CString::operator+=(wchar_t ch) {
    m_text.edit() += ch;
    return *this;
}

// This and the overloads below copy the left operand and append to the copy, so the operands stay
// unchanged.
CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const wchar_t* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const wchar_t* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, wchar_t b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(wchar_t a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

// Compares character values, so case matters, and reduces the result to -1, 0 or 1. Null compares
// as an empty string.
int CString::Compare(LPCWSTR text) const {
    const int order = std::wstring_view(m_text.get()).compare(viewOf(text));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCWSTR text) const {
    return win::detail::compareNoCase(m_text.get(), viewOf(text));
}

// A start at the very end finds nothing, as no character is left there.
int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start >= GetLength()) {
        return -1;
    }
    return toInt(m_text.get().find(ch, static_cast<std::size_t>(start)));
}

// Here start may equal the length, so an empty sub matches at the end: Find(L"", 3) on "abc" gives
// 3.
int CString::Find(LPCWSTR sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    return toInt(m_text.get().find(sub, static_cast<std::size_t>(start)));
}

int CString::ReverseFind(wchar_t ch) const {
    return toInt(m_text.get().rfind(ch));
}

int CString::FindOneOf(LPCWSTR charSet) const {
    const std::wstring_view set = viewOf(charSet);
    if (set.empty()) {
        return -1;
    }
    return toInt(m_text.get().find_first_of(set.data(), 0, set.size()));
}

// Out-of-range counts are clamped: a negative one gives an empty string, one past the length the
// whole text.
CString CString::Left(int count) const {
    const int length = std::clamp(count, 0, GetLength());
    return CString(m_text.get().data(), length);
}

// Right(3) on "hello" starts at 5 - 3 = 2 and returns "llo".
CString CString::Right(int count) const {
    const int length = std::clamp(count, 0, GetLength());
    return CString(m_text.get().data() + (GetLength() - length), length);
}

// The full length is more than enough as a count; the overload below cuts it to what remains after
// first.
CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// first must be clamped before count, whose limit depends on it. Mid(3, 10) on "hello" leaves
// first at 3, cuts count to 2 and returns "lo".
CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.get().data() + first, count);
}

// The span ends at the first character outside the set; finding none means the whole string
// qualifies. For "0012ab" and the set "012" the span is 4.
CString CString::SpanIncluding(LPCWSTR charSet) const {
    const std::wstring_view set = viewOf(charSet);
    const std::size_t span =
        set.empty() ? 0 : m_text.get().find_first_not_of(set.data(), 0, set.size());
    return Left(span == std::wstring::npos ? GetLength() : static_cast<int>(span));
}

// Mirror of SpanIncluding, so an empty set has the opposite effect: nothing stops the span and the
// whole string is returned.
CString CString::SpanExcluding(LPCWSTR charSet) const {
    const std::wstring_view set = viewOf(charSet);
    const std::size_t span =
        set.empty() ? std::wstring::npos : m_text.get().find_first_of(set.data(), 0, set.size());
    return Left(span == std::wstring::npos ? GetLength() : static_cast<int>(span));
}

CString& CString::MakeUpper() {
    std::transform(m_text.edit().begin(), m_text.edit().end(), m_text.edit().begin(),
                   win::detail::asciiUpper);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_text.edit().begin(), m_text.edit().end(), m_text.edit().begin(),
                   win::detail::asciiLower);
    return *this;
}

// The right end goes first so that erasing at the left has fewer characters to shift. The result
// is the same in either order.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t target) {
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(LPCWSTR targets) {
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft() {
    trimLeftWhere(m_text.edit(), isSpace);
    return *this;
}

CString& CString::TrimLeft(wchar_t target) {
    trimLeftWhere(m_text.edit(), equalTo(target));
    return *this;
}

CString& CString::TrimLeft(LPCWSTR targets) {
    trimLeftWhere(m_text.edit(), inSet(targets));
    return *this;
}

CString& CString::TrimRight() {
    trimRightWhere(m_text.edit(), isSpace);
    return *this;
}

CString& CString::TrimRight(wchar_t target) {
    trimRightWhere(m_text.edit(), equalTo(target));
    return *this;
}

CString& CString::TrimRight(LPCWSTR targets) {
    trimRightWhere(m_text.edit(), inSet(targets));
    return *this;
}

// Counts the matches, even when both characters are the same and the text does not change.
int CString::Replace(wchar_t oldChar, wchar_t newChar) {
    int count = 0;
    for (wchar_t& c : m_text.edit()) {
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    }
    return count;
}

// Builds the result apart and leaves m_text alone until the end, so either argument may point into
// this very string. The search resumes after each hit and never looks at inserted text: replacing
// "aa" by "b" in "aaa" hits at 0, continues at 2 and yields "ba" with a count of 1.
int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
    const std::wstring_view from = viewOf(oldText);
    const std::wstring_view to = viewOf(newText);
    // An empty search text would match at every position without moving forward.
    if (from.empty()) {
        return 0;
    }
    std::wstring result;
    int count = 0;
    std::size_t position = 0;
    for (std::size_t hit = m_text.get().find(from); hit != std::wstring::npos;
         hit = m_text.get().find(from, position)) {
        result.append(m_text.get(), position, hit - position);
        result += to;
        position = hit + from.size();
        ++count;
    }
    if (count > 0) {
        // Adds what follows the last hit; with no hit the string is not touched at all.
        result.append(m_text.get(), position);
        m_text.set(std::move(result));
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    const auto removed = std::erase(m_text.edit(), ch);
    return static_cast<int>(removed);
}

// A negative index inserts at the front and one past the end appends. The return value is the new
// length.
int CString::Insert(int index, wchar_t ch) {
    index = std::clamp(index, 0, GetLength());
    m_text.edit().insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCWSTR text) {
    index = std::clamp(index, 0, GetLength());
    m_text.edit().insert(static_cast<std::size_t>(index), viewOf(text));
    return GetLength();
}

// A negative index counts as 0, with count unchanged, and an index at or past the end deletes
// nothing. The remaining length is returned either way.
int CString::Delete(int index, int count) {
    if (index < 0) {
        index = 0;
    }
    if (index < GetLength() && count > 0) {
        count = std::min(count, GetLength() - index);
        m_text.edit().erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

// Call with start at 0 and pass the same variable back until it becomes -1. For "a,,b" and "," the
// first call returns "a" and sets start to 2, the second skips the extra comma, returns "b" and
// sets start to 5, and the third sets -1. Repeated separators thus yield no empty tokens.
CString CString::Tokenize(LPCWSTR tokens, int& start) const {
    if (start < 0) {
        AfxThrowInvalidArgException();
    }
    const std::wstring_view separators = viewOf(tokens);
    // Without separators the rest of the text is returned and start is not advanced, so a loop
    // that waits for -1 needs a non-empty set.
    if (separators.empty()) {
        if (start < GetLength()) {
            return Mid(start);
        }
    } else if (start < GetLength()) {
        const std::size_t from = m_text.get().find_first_not_of(
            separators.data(), static_cast<std::size_t>(start), separators.size());
        if (from != std::wstring::npos) {
            std::size_t until =
                m_text.get().find_first_of(separators.data(), from, separators.size());
            if (until == std::wstring::npos) {
                until = m_text.get().size();
            }
            // Steps over the separator just found. After the last token this lies past the end,
            // which makes the next call finish.
            start = static_cast<int>(until) + 1;
            return Mid(static_cast<int>(from), static_cast<int>(until - from));
        }
    }
    start = -1;
    return CString();
}

void CString::Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR format, va_list args) {
    if (format == nullptr) {
        AfxThrowInvalidArgException();
    }
    // The new text is complete before the old is replaced, so this string's own characters may be
    // among the arguments.
    m_text.set(win::vformat(format, args));
}

void CString::AppendFormat(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args) {
    if (format == nullptr) {
        AfxThrowInvalidArgException();
    }
    m_text.edit() += win::vformat(format, args);
}

BOOL CString::LoadString(UINT id) {
    return LoadString(AfxGetResourceHandle(), id);
}

// When the string is not found, the present text is kept and FALSE returned.
BOOL CString::LoadString(HINSTANCE module, UINT id) {
    std::optional<std::wstring> text = win::detail::findString(module, id);
    if (!text) {
        return FALSE;
    }
    m_text.set(std::move(*text));
    return TRUE;
}
