/*
 * Keeps the open documents, the current one and the registered reactors in one static state that
 * the hostsim functions and MoApDocManager both work on. The state owns the documents, so the raw
 * pointers handed out last until removeDocument, removeAllDocuments or resetDocuments deletes
 * them. Adding, removing and setting the current document send no events; activateDocument and
 * destroyDocument combine those steps with the matching events in a fixed order.
 */
#include <host/documents.h>

#include <algorithm>
#include <memory>

#include "hostsim/documents.h"
#include "text/number_text.h"

namespace hostsim {

namespace {

// A fresh state has one drawing open and current. Documents are held by unique_ptr, so their
// addresses stay the same when the vector grows.
struct DocumentState {
    std::vector<std::unique_ptr<MoApDocument>> documents;
    MoApDocument* current = nullptr;
    std::vector<MoApDocManagerReactor*> reactors;

    DocumentState() {
        documents.push_back(std::make_unique<MoApDocument>(L"C:\\Drawings\\Drawing1.dwg"));
        current = documents.back().get();
    }
};

DocumentState& state() {
    static DocumentState s;
    return s;
}

std::wstring pointerText(const void* p) {
    return std::to_wstring(reinterpret_cast<std::uintptr_t>(p));
}

// A copy, so that a handler may add or remove reactors.
template <typename Event>
void send(Event event) {
    // A reactor added during the event is not in the copy and first hears the next event. One
    // removed by an earlier handler fails the lookup in the live list and is not called.
    std::vector<MoApDocManagerReactor*> reactors = state().reactors;
    for (auto* reactor : reactors) {
        if (std::find(state().reactors.begin(), state().reactors.end(), reactor) !=
            state().reactors.end()) {
            event(reactor);
        }
    }
}

}  // namespace

MoApDocument* addDocument(const std::wstring& fileName, OdDbDatabase* database) {
    auto& s = state();
    s.documents.push_back(std::make_unique<MoApDocument>(fileName.c_str()));
    MoApDocument* document = s.documents.back().get();
    document->setDatabase(database);
    // A new document becomes current only when there is none, and then without an activation
    // event.
    if (!s.current) {
        s.current = document;
    }
    return document;
}

void removeDocument(MoApDocument* document) {
    auto& s = state();
    // Cleared before the document is deleted, so that current does not dangle; no other document
    // takes its place.
    if (s.current == document) {
        s.current = nullptr;
    }
    std::erase_if(s.documents, [document](const auto& d) { return d.get() == document; });
}

void removeAllDocuments() {
    state().documents.clear();
    state().current = nullptr;
}

void setCurrentDocument(MoApDocument* document) {
    state().current = document;
}

std::vector<MoApDocument*> documents() {
    std::vector<MoApDocument*> result;
    for (const auto& d : state().documents) {
        result.push_back(d.get());
    }
    return result;
}

void fireDocumentActivated(MoApDocument* document) {
    send([document](MoApDocManagerReactor* r) { r->documentActivated(document); });
}

void fireDocumentToBeDeactivated(MoApDocument* document) {
    send([document](MoApDocManagerReactor* r) { r->documentToBeDeactivated(document); });
}

void fireDocumentToBeDestroyed(MoApDocument* document) {
    send([document](MoApDocManagerReactor* r) { r->documentToBeDestroyed(document); });
}

void fireDocumentDestroyed(const std::wstring& fileName) {
    send([&fileName](MoApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
}

void activateDocument(MoApDocument* document) {
    // The old document is still current while its deactivation is announced, and the new one
    // already is when documentActivated arrives. Activating the current document again sends only
    // documentActivated.
    if (MoApDocument* current = state().current; current && current != document) {
        fireDocumentToBeDeactivated(current);
    }
    setCurrentDocument(document);
    fireDocumentActivated(document);
}

void destroyDocument(MoApDocument* document) {
    fireDocumentToBeDestroyed(document);
    // Copied while the document still exists, since the last event can carry only its name.
    const std::wstring fileName = document->fileName();
    removeDocument(document);
    fireDocumentDestroyed(fileName);
}

std::size_t documentReactorCount() {
    return state().reactors.size();
}

winsim::CallLog& documentLog() {
    static winsim::CallLog calls;
    return calls;
}

void resetDocuments() {
    // The move leaves the new document at its heap address, so the copied current pointer still
    // refers to it. Registered reactors are dropped as well.
    state() = DocumentState{};
    documentLog().clear();
}

}  // namespace hostsim

MoApDocument::MoApDocument(const wchar_t* fileName) : m_fileName(fileName ? fileName : L"") {}

const wchar_t* MoApDocument::docTitle() const {
    // For C:\Drawings\Drawing1.dwg the last separator is at index 11, so the title starts at 12.
    // The result points into m_fileName and is not a copy.
    const std::size_t cut = m_fileName.find_last_of(L"\\/");
    return m_fileName.c_str() + (cut == std::wstring::npos ? 0 : cut + 1);
}

MoApDocumentIterator::MoApDocumentIterator(std::vector<MoApDocument*> documents)
    : m_documents(std::move(documents)) {}

MoApDocManagerReactor::~MoApDocManagerReactor() = default;
void MoApDocManagerReactor::documentCreated(MoApDocument*) {}
void MoApDocManagerReactor::documentToBeDestroyed(MoApDocument*) {}
void MoApDocManagerReactor::documentDestroyed(const wchar_t*) {}
void MoApDocManagerReactor::documentActivated(MoApDocument*) {}
void MoApDocManagerReactor::documentToBeDeactivated(MoApDocument*) {}

MoApDocument* MoApDocManager::curDocument() const {
    return hostsim::state().current;
}

int MoApDocManager::documentCount() const {
    return static_cast<int>(hostsim::state().documents.size());
}

MoApDocumentIterator* MoApDocManager::newDocumentIterator() const {
    hostsim::documentLog().add("newDocumentIterator");
    // The iterator gets its own list of pointers, so documents added later do not appear in it.
    return new MoApDocumentIterator(hostsim::documents());
}

void MoApDocManager::addReactor(MoApDocManagerReactor* reactor) {
    auto& reactors = hostsim::state().reactors;
    hostsim::documentLog().add("addReactor", hostsim::pointerText(reactor));
    // Null and already registered reactors are logged but not stored, so a reactor hears each
    // event once.
    if (reactor && std::find(reactors.begin(), reactors.end(), reactor) == reactors.end()) {
        reactors.push_back(reactor);
    }
}

void MoApDocManager::removeReactor(MoApDocManagerReactor* reactor) {
    hostsim::documentLog().add("removeReactor", hostsim::pointerText(reactor));
    std::erase(hostsim::state().reactors, reactor);
}

MoApDocManager* moDocManagerPtr() {
    static MoApDocManager manager;
    return &manager;
}
