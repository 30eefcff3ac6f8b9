/*
 * Keeps a log of calls in two stages: raw entries whose argument text is not yet built, and
 * finished records. Reading arguments, or adding a finished record, first turns the pending raw
 * entries into text, while counting leaves them raw. The public CallLog methods take m_lock, which
 * guards both stages.
 */
#include <winsim/call_log.h>

#include <algorithm>

namespace winsim {

std::wstring RawCalls::text(std::size_t index) const {
    const Call& call = m_calls[index];
    RawArgs args;
    // The texts are stored as offsets and sizes into the shared m_texts, so the views are built
    // only now and last until m_texts changes.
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
    std::lock_guard lock(m_lock);
    settle();  // the records stay in the order of the calls
    m_records.push_back({std::move(name), std::move(args)});
}

// Takes no lock itself: callers hold m_lock. Clearing the raw entries afterwards keeps a call from
// appearing twice.
void CallLog::settle() const {
    for (std::size_t i = 0; i < m_raw.size(); ++i) {
        m_records.push_back({m_raw.name(i), m_raw.text(i)});
    }
    m_raw.clear();
}

std::vector<CallRecord> CallLog::records() const {
    std::lock_guard lock(m_lock);
    settle();
    return m_records;
}

std::vector<std::wstring> CallLog::argsOf(std::string_view name) const {
    std::lock_guard lock(m_lock);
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
    std::lock_guard lock(m_lock);
    std::size_t n = static_cast<std::size_t>(
        std::count_if(m_records.begin(), m_records.end(),
                      [name](const CallRecord& record) { return record.name == name; }));
    // Pending entries are compared by name alone, which avoids formatting their arguments.
    for (std::size_t i = 0; i < m_raw.size(); ++i) {
        n += name == m_raw.name(i) ? 1 : 0;
    }
    return n;
}

std::size_t CallLog::size() const {
    std::lock_guard lock(m_lock);
    return m_records.size() + m_raw.size();
}

void CallLog::clear() {
    std::lock_guard lock(m_lock);
    m_records.clear();
    m_raw.clear();
}

}  // namespace winsim
