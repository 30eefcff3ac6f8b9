#include <winsim/call_log.h>

#include <algorithm>

namespace winsim {

std::size_t RawCalls::add(const RawArgs& args, RawFormatter format) {
    Call& call = m_calls.emplace_back();
    std::memcpy(call.bytes, args.bytes, sizeof call.bytes);
    call.format = format;
    for (int i = 0; i < 2; ++i) {
        call.textBegin[i] = m_texts.size();
        call.textSize[i] = args.texts[i].size();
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
    m_entries.push_back({{std::move(name), std::move(args)}});
}

void CallLog::addRaw(const char* name, const RawArgs& args, RawFormatter format) {
    std::lock_guard lock(m_mutex);
    const std::size_t raw = m_raw.add(args, format);
    Entry& entry = m_entries.emplace_back();
    entry.rawName = name;
    entry.raw = raw;
}

void CallLog::settle() const {
    for (; m_settled < m_entries.size(); ++m_settled) {
        Entry& entry = m_entries[m_settled];
        if (entry.raw != kSettled) {
            entry.record.name = entry.rawName;
            entry.record.args = m_raw.text(entry.raw);
            entry.rawName = nullptr;
            entry.raw = kSettled;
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
        std::count_if(m_entries.begin(), m_entries.end(), [name](const Entry& entry) {
            return (entry.rawName ? std::string_view(entry.rawName) : entry.record.name) == name;
        }));
}

std::size_t CallLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void CallLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_settled = 0;
    m_raw.clear();
}

}  // namespace winsim
