// Undo and redo of appends. An undone append leaves the object resident and erased, as the
// SDK does, so its id stays valid for the redo.
#include <algorithm>

#include <sdk/db_database.h>
#include <sdk/db_stub.h>

#include "notifications.h"

namespace {

// Marks the object of id erased or back and tells the database's reactors.
void setUnAppended(const OdDbObjectId& id, bool unAppended) {
    OdDbStub* stub = id.stub();
    if (!stub || !stub->object()) {
        return;
    }
    stub->setFlag(OdDbStub::kErased, unAppended);
    if (unAppended) {
        sdk::detail::notifyUnAppended(stub->object());
    } else {
        sdk::detail::notifyReAppended(stub->object());
    }
}

// Takes back or puts back the newest step of from and keeps it in to.
void moveNewestStep(std::vector<std::vector<OdDbObjectId>>& from,
                    std::vector<std::vector<OdDbObjectId>>& to, bool unAppended) {
    if (from.empty()) {
        return;
    }
    std::vector<OdDbObjectId> step = std::move(from.back());
    from.pop_back();
    // Undone newest first, redone oldest first.
    if (unAppended) {
        std::for_each(step.rbegin(), step.rend(), [](const auto& id) { setUnAppended(id, true); });
    } else {
        std::for_each(step.begin(), step.end(), [](const auto& id) { setUnAppended(id, false); });
    }
    to.push_back(std::move(step));
}

}  // namespace

void OdDbDatabase::recordAppend(const OdDbObjectId& id) {
    if (!m_recordingUndo) {
        return;
    }
    if (m_undoSteps.empty()) {
        m_undoSteps.emplace_back();
    }
    m_undoSteps.back().push_back(id);
    m_redoSteps.clear();
}

void OdDbDatabase::startUndoRecord() {
    m_undoSteps.emplace_back();
}

bool OdDbDatabase::hasUndo() const {
    return !m_undoSteps.empty();
}

void OdDbDatabase::undo() {
    moveNewestStep(m_undoSteps, m_redoSteps, true);
}

bool OdDbDatabase::hasRedo() const {
    return !m_redoSteps.empty();
}

void OdDbDatabase::redo() {
    moveNewestStep(m_redoSteps, m_undoSteps, false);
}
