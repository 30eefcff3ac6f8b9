// The host's documents: one per open drawing, one of them current.
#pragma once

#include <string>
#include <vector>

#include <host/input_context.h>
#include <sdk/rx_object.h>

class OdDbDatabase;

class MoApDocument {
  public:
    explicit MoApDocument(const wchar_t* fileName);
    MoApDocument(const MoApDocument&) = delete;
    MoApDocument& operator=(const MoApDocument&) = delete;

    // The drawing's database; null until one is attached.
    OdDbDatabase* database() const { return m_database; }
    // Full file name ("C:\\Drawings\\Plan.dwg").
    const wchar_t* fileName() const { return m_fileName.c_str(); }
    // The drawing's title: the name part of its file name ("Plan.dwg"). A new drawing that was
    // never saved has a bare name for its file name, so the two are the same.
    const wchar_t* docTitle() const;
    // The listeners to this document's inputs.
    MoEdInputContextManager* inputContextManager() { return &m_inputContext; }

    void setDatabase(OdDbDatabase* database) { m_database = database; }

  private:
    std::wstring m_fileName;
    OdDbDatabase* m_database = nullptr;
    MoEdInputContextManager m_inputContext;
};

class MoApDocumentIterator {
  public:
    explicit MoApDocumentIterator(std::vector<MoApDocument*> documents);
    virtual ~MoApDocumentIterator() = default;

    bool done() const { return m_at >= m_documents.size(); }
    void step() { ++m_at; }
    MoApDocument* document() const { return done() ? nullptr : m_documents[m_at]; }

  private:
    std::vector<MoApDocument*> m_documents;
    std::size_t m_at = 0;
};

// Events of the document manager; every handler does nothing unless overridden. The manager
// keeps its reactors by pointer and takes no reference.
class MoApDocManagerReactor : public OdRxObject {
  public:
    ~MoApDocManagerReactor() override;
    virtual void documentCreated(MoApDocument* document);
    virtual void documentToBeDestroyed(MoApDocument* document);
    virtual void documentDestroyed(const wchar_t* fileName);
    virtual void documentActivated(MoApDocument* document);
    virtual void documentToBeDeactivated(MoApDocument* document);
};

class MoApDocManager {
  public:
    // Null when no document is open.
    MoApDocument* curDocument() const;
    int documentCount() const;
    // A new iterator over the open documents; the caller deletes it.
    MoApDocumentIterator* newDocumentIterator() const;
    // A reactor added twice is kept once; removing an absent one does nothing.
    void addReactor(MoApDocManagerReactor* reactor);
    void removeReactor(MoApDocManagerReactor* reactor);
};

// The host's one document manager.
MoApDocManager* moDocManagerPtr();
