// An ordered record of calls into a stand-in: each record is the call's name and its arguments
// as text. Shared by the stand-ins of every layer (win, sdk, host), so tests read all logs alike.
//
// Hot stand-ins record raw arguments: a call keeps its values in a fixed record and its text is
// made only when the log is read, so code under measurement does not pay for text no one reads.
#pragma once

#include <atomic>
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

// A call's raw arguments as its formatter reads them: one trivially copyable value of the
// caller's and up to two texts.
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
// arrays have grown, and only the caller's value is copied.
class RawCalls {
  public:
    // name outlives the record (a literal).
    template <class T>
    std::size_t add(const char* name, const T& value, RawFormatter format,
                    std::wstring_view text0 = {}, std::wstring_view text1 = {}) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= RawArgs::kValueSize);
        Call& call = m_calls.emplace_back();
        std::memcpy(call.bytes, &value, sizeof(T));
        call.format = format;
        call.name = name;
        keep(call, 0, text0);
        keep(call, 1, text1);
        return m_calls.size() - 1;
    }

    const char* name(std::size_t index) const { return m_calls[index].name; }
    std::wstring text(std::size_t index) const;
    std::size_t size() const { return m_calls.size(); }
    void clear();

  private:
    struct Call {
        Call() {}  // filled by add: no zeroing first
        unsigned char bytes[RawArgs::kValueSize];
        RawFormatter format;
        const char* name;
        std::uint32_t textBegin[2];
        std::uint32_t textSize[2];
    };

    void keep(Call& call, int slot, std::wstring_view text) {
        call.textBegin[slot] = static_cast<std::uint32_t>(m_texts.size());
        call.textSize[slot] = static_cast<std::uint32_t>(text.size());
        if (!text.empty()) {
            m_texts.insert(m_texts.end(), text.begin(), text.end());
        }
    }

    std::vector<Call> m_calls;
    std::vector<wchar_t> m_texts;
};

// Held for the few instructions a record takes: taken with one atomic exchange when free; a
// thread that finds it taken sleeps until it is given back.
class RecordLock {
  public:
    void lock() noexcept {
        while (m_taken.test_and_set(std::memory_order_acquire)) {
            m_taken.wait(true, std::memory_order_relaxed);
        }
    }
    void unlock() noexcept {
        m_taken.clear(std::memory_order_release);
        m_taken.notify_one();
    }

  private:
    std::atomic_flag m_taken;
};

class CallLog {
  public:
    void add(std::string name, std::wstring args = {});
    // A call whose argument text format makes from the value and texts when the log is first
    // read; name outlives the log (a literal).
    template <class T>
    void addRaw(const char* name, const T& value, RawFormatter format, std::wstring_view text0 = {},
                std::wstring_view text1 = {}) {
        std::lock_guard lock(m_lock);
        m_raw.add(name, value, format, text0, text1);
    }

    std::vector<CallRecord> records() const;
    // The argument texts of the calls of one name, in order.
    std::vector<std::wstring> argsOf(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();

  private:
    // Makes the texts still pending; the lock is held.
    void settle() const;

    // The calls in order: those with their text made, then those still raw.
    mutable RecordLock m_lock;
    mutable std::vector<CallRecord> m_records;
    mutable RawCalls m_raw;
};

}  // namespace winsim
