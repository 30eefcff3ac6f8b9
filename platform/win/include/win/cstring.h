// CString: MFC's wide string, as a value type over std::wstring. Copies share one buffer until
// one of them changes, so handing a CString on by value costs no allocation.
//
// Behaviour kept from MFC: indices are ints; GetAt/SetAt/operator[] and negative buffer lengths
// throw the invalid-argument exception (CInvalidArgException*); Left/Right/Mid/Delete/Insert clamp
// out-of-range positions instead of failing; Find with a start outside the text gives -1; a null
// text pointer counts as an empty text. Narrow texts are UTF-8. Case operations (MakeUpper,
// CompareNoCase, ...) fold ASCII letters only and Trim() removes ASCII white space, as the C
// locale of Windows' run-time does.
//
// A CString cannot be passed to Format's "..." itself (it is no plain pointer here): pass
// GetString() or (LPCWSTR)text.
#pragma once

#include <compare>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <win/types.h>

namespace win::detail {

// The characters of a CString, shared by its copies; the first change to a shared text gives
// the changing copy a text of its own.
class SharedText {
  public:
    SharedText() = default;
    explicit SharedText(std::wstring text) { set(std::move(text)); }

    const std::wstring& get() const { return m_text ? *m_text : empty(); }
    // The characters and their count, without reaching for the shared empty text.
    const wchar_t* data() const { return m_text ? m_text->c_str() : L""; }
    std::size_t size() const { return m_text ? m_text->size() : 0; }
    // The text for writing, no longer shared.
    std::wstring& edit() {
        if (!m_text) {
            m_text = std::make_shared<std::wstring>();
        } else if (m_text.use_count() > 1) {
            m_text = std::make_shared<std::wstring>(*m_text);
        }
        return *m_text;
    }
    void set(std::wstring text) {
        if (m_text && m_text.use_count() == 1) {
            *m_text = std::move(text);
        } else if (text.empty()) {
            m_text.reset();
        } else {
            m_text = std::make_shared<std::wstring>(std::move(text));
        }
    }
    // A copy of the characters, into the text's own buffer when it is not shared.
    void assign(std::wstring_view text) {
        if (m_text && m_text.use_count() == 1) {
            std::wstring& own = *m_text;
            const std::less<const wchar_t*> before;
            if (before(text.data() + text.size(), own.data()) ||
                !before(text.data(), own.data() + own.size() + 1)) {
                // Not a part of this text: sized (in place when it has room), then copied.
                if (own.size() != text.size()) {
                    own.resize(text.size());
                }
                std::memcpy(own.data(), text.data(), text.size() * sizeof(wchar_t));
            } else {
                own.assign(text);
            }
        } else if (text.empty()) {
            m_text.reset();
        } else {
            m_text = std::make_shared<std::wstring>(text);
        }
    }
    void clear() {
        if (m_text && m_text.use_count() == 1) {
            m_text->clear();
        } else {
            m_text.reset();
        }
    }

  private:
    static const std::wstring& empty() {
        static const std::wstring none;
        return none;
    }

    std::shared_ptr<std::wstring> m_text;
};

}  // namespace win::detail

class CString {
  public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    ~CString() = default;

    CString(const wchar_t* text);  // NOLINT: implicit as in MFC
    CString(const char* text);     // NOLINT: implicit as in MFC
    // Exactly `length` characters (they may include zeros); a negative length, or a null text
    // with a positive length, throws the invalid-argument exception.
    CString(const wchar_t* text, int length);
    CString(const char* text, int length);
    explicit CString(wchar_t ch, int count = 1);

    CString& operator=(const wchar_t* text) {
        m_text.assign(text == nullptr ? std::wstring_view() : std::wstring_view(text));
        return *this;
    }
    CString& operator=(const char* text);
    CString& operator=(wchar_t ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.size() == 0 ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }

    // Index 0 .. GetLength(); GetLength() itself gives the terminating 0, as in MFC.
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    // Index 0 .. GetLength() - 1.
    void SetAt(int index, wchar_t ch);

    operator LPCWSTR() const { return m_text.data(); }  // NOLINT: implicit as in MFC
    LPCWSTR GetString() const { return m_text.data(); }

    // The buffer holds at least minLength characters plus a terminator and keeps the current
    // text; write into it, then ReleaseBuffer before any other call. ReleaseBuffer(-1) takes
    // the text up to the first 0; ReleaseBuffer(n) keeps n characters (n beyond the buffer
    // throws the invalid-argument exception).
    LPWSTR GetBuffer() { return GetBuffer(0); }
    LPWSTR GetBuffer(int minLength);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(const char* text);
    CString& operator+=(wchar_t ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const wchar_t* b);
    friend CString operator+(const wchar_t* a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) {
        return a.m_text.get() == b.m_text.get();
    }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_text.get() <=> b.m_text.get();
    }
    friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) {
        return a.Compare(b) <=> 0;
    }

    // Ordinal comparison; -1, 0 or 1.
    int Compare(LPCWSTR text) const;
    // Like _wcsicmp: both sides in lower case, then ordinal.
    int CompareNoCase(LPCWSTR text) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR charSet) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(LPCWSTR charSet) const;
    CString SpanExcluding(LPCWSTR charSet) const;

    CString& MakeUpper();
    CString& MakeLower();

    CString& Trim();
    CString& Trim(wchar_t target);
    CString& Trim(LPCWSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(LPCWSTR targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(LPCWSTR targets);

    // Each returns the number of replacements or removals; an empty old text replaces nothing.
    int Replace(wchar_t oldChar, wchar_t newChar);
    int Replace(LPCWSTR oldText, LPCWSTR newText);
    int Remove(wchar_t ch);
    // Each returns the new length.
    int Insert(int index, wchar_t ch);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    // MFC's tokenizer: skips leading separators, returns the next token and moves start behind
    // it; at the end returns an empty text and sets start to -1. A negative start throws the
    // invalid-argument exception. With no separators it returns the rest and leaves start.
    CString Tokenize(LPCWSTR tokens, int& start) const;

    // Windows wide-printf rules (win/format.h); a null format throws the invalid-argument
    // exception.
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormat(LPCWSTR format, ...);
    void AppendFormatV(LPCWSTR format, va_list args);

    // The string of that id from the current resource handle (AfxGetResourceHandle()), or from
    // the given module; FALSE, and the text unchanged, when there is none.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE module, UINT id);

  private:
    win::detail::SharedText m_text;
};

using CStringW = CString;
