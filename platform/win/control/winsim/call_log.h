// An ordered record of calls into a stand-in: each record is the call's name and its arguments
// as text. Shared by the stand-ins of every layer (win, sdk, host), so tests read all logs alike.
#pragma once

#include <cstddef>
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

    std::vector<CallRecord> records() const;
    // The argument texts of the calls of one name, in order.
    std::vector<std::wstring> argsOf(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<CallRecord> m_records;
};

}  // namespace winsim
