#include <winsim/call_log.h>

#include <algorithm>

namespace winsim {

void CallLog::add(std::string name, std::wstring args) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({{std::move(name), std::move(args)}, {}});
}

void CallLog::addFormatted(std::string name, std::function<std::wstring()> format) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({{std::move(name), {}}, std::move(format)});
}

void CallLog::settle() const {
    for (; m_settled < m_entries.size(); ++m_settled) {
        Entry& entry = m_entries[m_settled];
        if (entry.format) {
            entry.record.args = entry.format();
            entry.format = nullptr;
        }
    }
}

std::vector<CallRecord> CallLog::records() const {
    std::lock_guard lock(m_mutex);
    settle();
    std::vector<CallRecord> records;
    records.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        records.push_back(entry.record);
    }
    return records;
}

std::vector<std::wstring> CallLog::argsOf(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    settle();
    std::vector<std::wstring> args;
    for (const Entry& entry : m_entries) {
        if (entry.record.name == name) {
            args.push_back(entry.record.args);
        }
    }
    return args;
}

std::size_t CallLog::count(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [name](const Entry& entry) { return entry.record.name == name; }));
}

std::size_t CallLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void CallLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_settled = 0;
}

}  // namespace winsim
