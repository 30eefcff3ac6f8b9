#include <winsim/call_log.h>

#include <algorithm>

namespace winsim {

void CallLog::add(std::string name, std::wstring args) {
    std::lock_guard lock(m_mutex);
    m_records.push_back({std::move(name), std::move(args)});
}

std::vector<CallRecord> CallLog::records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

std::vector<std::wstring> CallLog::argsOf(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::wstring> args;
    for (const CallRecord& record : m_records) {
        if (record.name == name) {
            args.push_back(record.args);
        }
    }
    return args;
}

std::size_t CallLog::count(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_records.begin(), m_records.end(),
                      [name](const CallRecord& record) { return record.name == name; }));
}

std::size_t CallLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_records.size();
}

void CallLog::clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

}  // namespace winsim
