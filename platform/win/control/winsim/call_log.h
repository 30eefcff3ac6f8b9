// An ordered record of calls into a stand-in: each record is the call's name and its arguments
// as text. Shared by the stand-ins of every layer (win, sdk, host), so tests read all logs alike.
//
// Hot stand-ins record with a formatter: the call keeps its raw arguments and its text is made
// only when the log is read, so code under measurement does not pay for text no one reads.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace winsim {

struct CallRecord {
    std::string name;
    std::wstring args;

    friend bool operator==(const CallRecord&, const CallRecord&) = default;
};

class CallLog {
  public:
    void add(std::string name, std::wstring args = {});
    // A call whose argument text format makes when the log is first read.
    void addFormatted(std::string name, std::function<std::wstring()> format);

    std::vector<CallRecord> records() const;
    // The argument texts of the calls of one name, in order.
    std::vector<std::wstring> argsOf(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();

  private:
    struct Entry {
        CallRecord record;
        std::function<std::wstring()> format;  // empty once the text is made
    };

    // Makes the texts still pending; the mutex is held.
    void settle() const;

    mutable std::mutex m_mutex;
    mutable std::vector<Entry> m_entries;
    mutable std::size_t m_settled = 0;  // entries before this one have their text
};

}  // namespace winsim
