/*
 * Keeps a stack of entries for each database and moves the top one to a redo list and back as its
 * append is undone and redone. An entry moves only when its id matches the top, so undo must
 * arrive newest first. The redo list is shared by all databases, and trimming empties it.
 */
#include <algorithm>

#include <plinthos/attdef_undo_record.h>

CAttdefLastEnt* getAttdefLastEnt() {
    static CAttdefLastEnt record;
    return &record;
}

CAttdefLastEnt::Stack& CAttdefLastEnt::stack(const OdDbDatabase* db) {
    Record& record = m_stacks[db];
    markUsed(record);
    return record.stack;
}

const CAttdefLastEnt::Stack* CAttdefLastEnt::findStack(const OdDbDatabase* db) const {
    const auto it = m_stacks.find(db);
    return it == m_stacks.end() ? nullptr : &it->second.stack;
}

void CAttdefLastEnt::unAppended(const OdDbDatabase* db, const OdDbObjectId& id) {
    Stack& entries = stack(db);
    if (!entries.empty() && entries.back().id == id) {
        m_redo.push_back(entries.back());
        entries.pop_back();
    }
}

void CAttdefLastEnt::reAppended(const OdDbDatabase* db, const OdDbObjectId& id) {
    if (!m_redo.empty() && m_redo.back().id == id) {
        stack(db).push_back(m_redo.back());
        m_redo.pop_back();
    }
}

void CAttdefLastEnt::trim(const OdDbDatabase* active) {
    if (const auto it = m_stacks.find(active); it != m_stacks.end()) {
        markUsed(it->second);
    }
    // The active drawing is the most recently used, so it is never the one dropped.
    while (m_stacks.size() > kMaxDatabases) {
        // The stack with the smallest lastUse goes: with stamps 5, 2 and 9, the one stamped 2 is
        // erased.
        m_stacks.erase(std::min_element(
            m_stacks.begin(), m_stacks.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
    }
    m_redo.clear();
}

void CAttdefLastEnt::forget(const OdDbDatabase* db) {
    m_stacks.erase(db);
}
