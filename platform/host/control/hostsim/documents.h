// Control face of the host's documents. After a reset one document, "C:\\Drawings\\Drawing1.dwg",
// is open and current (no database attached).
#pragma once

#include <string>
#include <vector>

#include <host/documents.h>
#include <winsim/call_log.h>

namespace hostsim {

// Opens a document (no event is sent); it becomes current when none is.
MoApDocument* addDocument(const std::wstring& fileName, OdDbDatabase* database = nullptr);
// Closes a document without events; the current one leaves no current document.
void removeDocument(MoApDocument* document);
void removeAllDocuments();
void setCurrentDocument(MoApDocument* document);
std::vector<MoApDocument*> documents();

// Sends an event to the document manager's reactors, in the order they were added.
void fireDocumentActivated(MoApDocument* document);
void fireDocumentToBeDeactivated(MoApDocument* document);
void fireDocumentToBeDestroyed(MoApDocument* document);
void fireDocumentDestroyed(const std::wstring& fileName);

// The host's switch to a document: documentToBeDeactivated for the current one (when it is
// another), the document becomes current, then documentActivated.
void activateDocument(MoApDocument* document);
// The host's close of a document: documentToBeDestroyed, the document goes (leaving no
// current document when it was current), then documentDestroyed with its file name.
void destroyDocument(MoApDocument* document);

std::size_t documentReactorCount();

// "addReactor", "removeReactor", "newDocumentIterator".
winsim::CallLog& documentLog();

void resetDocuments();

}  // namespace hostsim
