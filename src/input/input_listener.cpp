/*
 * Listens to point input in the document that was current at construction and keeps the last typed
 * keyword and, when m_recordPoint is set, the last picked point. The input context calls
 * endPointInput, and the getters read what it stored.
 */
#include <host/coordinates.h>
#include <host/documents.h>
#include <host/system_variables.h>
#include <plinthos/prompts.h>

// Registered with the current document's input context for the listener's life; with no
// document open it hears nothing.
CMoEdFunEx::CMoEdFunEx() {
    MoApDocManager* documents = moDocManagerPtr();
    MoApDocument* document = documents ? documents->curDocument() : nullptr;
    if (document) {
        m_manager = document->inputContextManager();
        m_manager->addReactor(this);
    }
}

CMoEdFunEx::~CMoEdFunEx() {
    if (m_manager) {
        m_manager->removeReactor(this);
    }
}

void CMoEdFunEx::endPointInput(int status, const ads_point point, const wchar_t* typedText) {
    if (status == RTKWORD) {
        m_input = typedText ? typedText : L"";
    }
    // Any status other than RTKWORD hides the earlier keyword: m_input keeps its text, but
    // getInputString then returns an empty string.
    m_hasInput = status == RTKWORD;
    if (status == RTNORM && m_recordPoint && point) {
        const OdGePoint3d world(point[0], point[1], point[2]);
        // Stored in user coordinates, the system LASTPOINT is kept in, so setLastPoint can write
        // m_point without converting it.
        modbWcs2Ucs(world, m_point, false);
    }
}

CString CMoEdFunEx::getInputString() const {
    return m_hasInput ? m_input : CString();
}

int CMoEdFunEx::getPoint(OdGePoint3d& point) const {
    if (!m_recordPoint) {
        return RTCAN;
    }
    point = m_point;
    return RTNORM;
}

int CMoEdFunEx::setLastPoint() const {
    if (!m_recordPoint) {
        return RTCAN;
    }
    resbuf value{};
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = m_point.x;
    value.resval.rpoint[1] = m_point.y;
    value.resval.rpoint[2] = m_point.z;
    return moedSetVar(L"LASTPOINT", &value);
}
