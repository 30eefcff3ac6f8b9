/*
 * Holds the single editor and passes its events to the registered reactors. The fire functions go
 * through send, which walks a snapshot of the list but checks each reactor against the current
 * one. Reactors are held as bare pointers and are not deleted here.
 */
#include <sdk/editor.h>

#include <algorithm>

#include <sdk/rx_class.h>

#include "sdksim/editor.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdEditorReactor, OdRxObject)

OdEditorReactor::OdEditorReactor() = default;
OdEditorReactor::~OdEditorReactor() = default;
void OdEditorReactor::pickfirstModified() {}
void OdEditorReactor::sysVarChanged(const OdChar*, bool) {}

void OdEditor::addReactor(OdEditorReactor* reactor) {
    // Adding a reactor twice has no effect, so it hears each event once.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
        m_reactors.push_back(reactor);
    }
}

void OdEditor::removeReactor(OdEditorReactor* reactor) {
    std::erase(m_reactors, reactor);
}

namespace {

struct EditorState {
    OdEditor editor;
    bool absent = false;
};

EditorState& state() {
    static EditorState s;
    return s;
}

// A copy, so that a handler may add or remove reactors; one removed meanwhile is skipped.
template <typename Event>
void send(Event event) {
    // A reactor added by a handler is not in this snapshot and first hears the next event.
    const std::vector<OdEditorReactor*> reactors = state().editor.reactors();
    for (OdEditorReactor* reactor : reactors) {
        const auto& now = state().editor.reactors();
        if (std::find(now.begin(), now.end(), reactor) != now.end()) {
            event(reactor);
        }
    }
}

}  // namespace

OdEditor* odedEditor() {
    return state().absent ? nullptr : &state().editor;
}

namespace sdksim {

// Only odedEditor is affected: registered reactors stay and still receive fired events.
void setEditorAbsent(bool absent) {
    state().absent = absent;
}

void firePickfirstModified() {
    send([](OdEditorReactor* r) { r->pickfirstModified(); });
}

void fireSysVarChanged(const OdChar* name, bool success) {
    send([name, success](OdEditorReactor* r) { r->sysVarChanged(name, success); });
}

void resetEditor() {
    // Assigned in place, so pointers obtained from odedEditor stay valid across a reset.
    state().editor = OdEditor();
    state().absent = false;
}

}  // namespace sdksim
