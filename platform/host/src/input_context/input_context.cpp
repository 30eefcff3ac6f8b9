/*
 * Keeps the reactors that want to hear about input and tells them when a point or corner input has
 * ended. The reactor's callbacks have empty bodies here, so an event that is not handled elsewhere
 * has no effect. A manager stores plain reactor pointers, which addReactor() and removeReactor()
 * change. The two notify functions look up the current document, copy its manager's list and call
 * the matching callback on each entry.
 */
#include <host/input_context.h>

#include <algorithm>

#include <host/documents.h>

#include "input_context/input_notifications.h"

void MoEdInputContextReactor::beginPointInput(const wchar_t*) {}
void MoEdInputContextReactor::endPointInput(int, const ads_point, const wchar_t*) {}
void MoEdInputContextReactor::beginAngleInput(const wchar_t*) {}
void MoEdInputContextReactor::endAngleInput(int) {}
void MoEdInputContextReactor::beginDistanceInput(const wchar_t*) {}
void MoEdInputContextReactor::endDistanceInput(int) {}
void MoEdInputContextReactor::beginOrientationInput(const wchar_t*) {}
void MoEdInputContextReactor::endOrientationInput(int) {}
void MoEdInputContextReactor::beginCornerInput(const wchar_t*) {}
void MoEdInputContextReactor::endCornerInput(int, const ads_point, const ads_point) {}
void MoEdInputContextReactor::beginScaleInput(const wchar_t*) {}
void MoEdInputContextReactor::endScaleInput(int) {}
void MoEdInputContextReactor::beginStringInput(const wchar_t*) {}
void MoEdInputContextReactor::endStringInput(int) {}
void MoEdInputContextReactor::beginKeywordInput(const wchar_t*) {}
void MoEdInputContextReactor::endKeywordInput(int) {}
void MoEdInputContextReactor::beginIntegerInput(const wchar_t*) {}
void MoEdInputContextReactor::endIntegerInput(int) {}
void MoEdInputContextReactor::beginColorInput(const wchar_t*) {}
void MoEdInputContextReactor::endColorInput(int) {}
void MoEdInputContextReactor::beginRealInput(const wchar_t*) {}
void MoEdInputContextReactor::endRealInput(int) {}
void MoEdInputContextReactor::beginEntityPick(const wchar_t*) {}
void MoEdInputContextReactor::endEntityPick(int) {}
void MoEdInputContextReactor::beginNestedPick(const wchar_t*) {}
void MoEdInputContextReactor::endNestedPick(int) {}
void MoEdInputContextReactor::beginSelection(const wchar_t*) {}
void MoEdInputContextReactor::endSelection(int) {}
void MoEdInputContextReactor::beginDrag(const wchar_t*) {}
void MoEdInputContextReactor::endDrag(int) {}
void MoEdInputContextReactor::beginQuiescent() {}
void MoEdInputContextReactor::endQuiescent() {}

void MoEdInputContextManager::addReactor(MoEdInputContextReactor* reactor) {
    // Null and repeated pointers are ignored, so a reactor added twice is still called once per
    // event.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
        m_reactors.push_back(reactor);
    }
}

void MoEdInputContextManager::removeReactor(MoEdInputContextReactor* reactor) {
    // Drops the pointer without deleting the reactor; a pointer that is not in the list changes
    // nothing.
    std::erase(m_reactors, reactor);
}

namespace hostsim::detail {

namespace {

// The current document's listeners, copied so that a listener may unregister itself.
std::vector<MoEdInputContextReactor*> listeners() {
    // Looked up at each notification, so the reactors come from the document that is current when
    // the input ends.
    MoApDocument* document = moDocManagerPtr()->curDocument();
    if (!document) {
        return {};
    }
    return document->inputContextManager()->reactors();
}

}  // namespace

void notifyPointInputEnded(int status, const double* point, const std::wstring& typedText) {
    double origin[3] = {0.0, 0.0, 0.0};
    // The loop runs over a copy, so what a reactor adds or removes here takes effect from the next
    // notification.
    for (auto* reactor : listeners()) {
        reactor->endPointInput(status, point ? point : origin, typedText.c_str());
    }
}

void notifyCornerInputEnded(int status, const double* first, const double* second) {
    double origin[3] = {0.0, 0.0, 0.0};
    for (auto* reactor : listeners()) {
        // The corners are replaced independently: a null first with a second of (5,5,0) reports
        // the origin and (5,5,0).
        reactor->endCornerInput(status, first ? first : origin, second ? second : origin);
    }
}

}  // namespace hostsim::detail
