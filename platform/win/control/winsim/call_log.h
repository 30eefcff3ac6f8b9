// An ordered record of calls into a stand-in: each record is the call's name and its arguments
// as text. Shared by the stand-ins of every layer (win, sdk, host), so tests read all logs alike.
//
// Hot stand-ins record raw arguments: a call keeps its values in a fixed record and its text is
// made only when the log is read, so code under measurement does not pay for text no one reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace winsim {

struct CallRecord {
    std::string name;
    std::wstring args;

    friend bool operator==(const CallRecord&, const CallRecord&) = default;
};

// A call's raw arguments: one trivially copyable value of the caller's and up to two texts.
struct RawArgs {
    static constexpr std::size_t kValueSize = 64;

    template <class T>
    static RawArgs of(const T& value, std::wstring_view text0 = {}, std::wstring_view text1 = {}) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kValueSize);
        RawArgs args;
        std::memcpy(args.bytes, &value, sizeof(T));
        args.texts[0] = text0;
        args.texts[1] = text1;
        return args;
    }
    template <class T>
    T value() const {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kValueSize);
        T v;
        std::memcpy(&v, bytes, sizeof(T));
        return v;
    }

    alignas(std::max_align_t) unsigned char bytes[kValueSize] = {};
    std::wstring_view texts[2];
};

using RawFormatter = std::wstring (*)(const RawArgs&);

// Raw calls in order, their texts copied into one pool: no allocation per call once the
// arrays have grown.
class RawCalls {
  public:
    std::size_t add(const RawArgs& args, RawFormatter format);
    std::wstring text(std::size_t index) const;
    std::size_t size() const { return m_calls.size(); }
    void clear();

  private:
    struct Call {
        Call() {}  // filled by add: no zeroing first
        unsigned char bytes[RawArgs::kValueSize];
        RawFormatter format;
        std::uint32_t textBegin[2];
        std::uint32_t textSize[2];
    };
    std::vector<Call> m_calls;
    std::vector<wchar_t> m_texts;
};

class CallLog {
  public:
    void add(std::string name, std::wstring args = {});
    // A call whose argument text format makes from args when the log is first read; name
    // outlives the log (a literal).
    void addRaw(const char* name, const RawArgs& args, RawFormatter format);

    std::vector<CallRecord> records() const;
    // The argument texts of the calls of one name, in order.
    std::vector<std::wstring> argsOf(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();

  private:
    // A call in order: its record in m_records once its text is made (name null), else its
    // raw arguments in m_raw.
    struct Entry {
        const char* rawName;
        std::size_t index;
    };

    // Makes the texts still pending; the mutex is held.
    void settle() const;

    mutable std::mutex m_mutex;
    mutable std::vector<Entry> m_entries;
    mutable std::vector<CallRecord> m_records;
    mutable std::size_t m_settled = 0;  // entries before this one have their text
    RawCalls m_raw;
};

}  // namespace winsim
