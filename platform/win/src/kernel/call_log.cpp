#include <winsim/call_log.h>

#include <algorithm>

namespace winsim {

std::size_t RawCalls::add(const RawArgs& args, RawFormatter format) {
    Call& call = m_calls.emplace_back();
    std::memcpy(call.bytes, args.bytes, sizeof call.bytes);
    call.format = format;
    for (int i = 0; i < 2; ++i) {
        call.textBegin[i] = static_cast<std::uint32_t>(m_texts.size());
        call.textSize[i] = static_cast<std::uint32_t>(args.texts[i].size());
        if (!args.texts[i].empty()) {
            m_texts.insert(m_texts.end(), args.texts[i].begin(), args.texts[i].end());
        }
    }
    return m_calls.size() - 1;
}

std::wstring RawCalls::text(std::size_t index) const {
    const Call& call = m_calls[index];
    RawArgs args;
    std::memcpy(args.bytes, call.bytes, sizeof args.bytes);
    for (int i = 0; i < 2; ++i) {
        args.texts[i] = std::wstring_view(m_texts.data() + call.textBegin[i], call.textSize[i]);
    }
    return call.format(args);
}

void RawCalls::clear() {
    m_calls.clear();
    m_texts.clear();
}

void CallLog::add(std::string name, std::wstring args) {
    std::lock_guard lock(m_mutex);
    settle();  // the records stay in the order of the calls
    m_entries.push_back({nullptr, m_records.size()});
    m_records.push_back({std::move(name), std::move(args)});
    m_settled = m_entries.size();
}

void CallLog::addRaw(const char* name, const RawArgs& args, RawFormatter format) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({name, m_raw.add(args, format)});
}

void CallLog::settle() const {
    for (; m_settled < m_entries.size(); ++m_settled) {
        Entry& entry = m_entries[m_settled];
        if (entry.rawName) {
            m_records.push_back({entry.rawName, m_raw.text(entry.index)});
            entry = {nullptr, m_records.size() - 1};
        }
    }
}

std::vector<CallRecord> CallLog::records() const {
    std::lock_guard lock(m_mutex);
    settle();
    return m_records;
}

std::vector<std::wstring> CallLog::argsOf(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    settle();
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
        std::count_if(m_entries.begin(), m_entries.end(), [this, name](const Entry& entry) {
            return (entry.rawName ? std::string_view(entry.rawName)
                                  : std::string_view(m_records[entry.index].name)) == name;
        }));
}

std::size_t CallLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void CallLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_records.clear();
    m_settled = 0;
    m_raw.clear();
}

}  // namespace winsim
