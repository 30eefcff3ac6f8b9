// The record of attribute definitions placed in each drawing, newest last, with the reactors
// that keep it in step with undo and redo. The host's modules fill and read the record; the
// library never adds entries and never makes or attaches the reactors itself.
//
//   static CTypeDocReactor reactor;  // the host's own instance
//   reactor.init();                  // on load: editor and document events
//   ...
//   reactor.uninit();                // on unload
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <host/documents.h>
#include <plinthos/export.h>
#include <sdk/db_database_reactor.h>
#include <sdk/db_object_id.h>
#include <sdk/editor.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/rx_class.h>

struct AttdefEntry {
    OdDbObjectId id;
    OdGeMatrix3d matrix;
};

class PLINTHOS_API CAttdefLastEnt {
  public:
    using Stack = std::vector<AttdefEntry>;

    // The databases kept; trim drops the least recently used beyond this.
    static constexpr std::size_t kMaxDatabases = 5;

    // The stack of db (its last entry is the top), made empty when missing. Taking it marks
    // db as the most recently used.
    Stack& stack(const OdDbDatabase* db);
    // The stack of db without making it or marking it used; null when there is none.
    const Stack* findStack(const OdDbDatabase* db) const;
    std::size_t databaseCount() const { return m_stacks.size(); }

    // The entries whose placement was undone, newest last.
    const Stack& redoList() const { return m_redo; }

    // An undo of id's placement in db: when id is the top of db's stack, the entry moves to
    // the redo list.
    void unAppended(const OdDbDatabase* db, const OdDbObjectId& id);
    // A redo of id's placement in db: when id is the last of the redo list, the entry moves
    // back onto db's stack.
    void reAppended(const OdDbDatabase* db, const OdDbObjectId& id);
    // Drops the least recently used databases until kMaxDatabases are left, never active
    // (which is marked used), and empties the redo list.
    void trim(const OdDbDatabase* active);
    // Drops db's stack, for a drawing that goes: a later database at the same address
    // starts empty.
    void forget(const OdDbDatabase* db);

  private:
    struct Record {
        Stack stack;
        std::uint64_t lastUse = 0;
    };
    void markUsed(Record& record) { record.lastUse = ++m_useClock; }

    std::map<const OdDbDatabase*, Record> m_stacks;
    Stack m_redo;
    std::uint64_t m_useClock = 0;
};

// The one record, made on first use.
PLINTHOS_API CAttdefLastEnt* getAttdefLastEnt();

// Run-time class members of a reactor class. Its descriptor derives from OdRxObject whatever
// its C++ base is. cast gives the object when it is of the class, else null; the raw form
// holds no reference and gives null also when the SDK fails. createObject throws
// OdError(eNotInitializedYet) while the class is not registered; rxInit registers it once.
// A class name cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PLINTHOS_REACTOR_RX_MEMBERS(ClassName)                         \
  public:                                                              \
    static OdRxClass* g_pDesc;                                         \
    static OdRxClass* desc();                                          \
    OdRxClass* isA() const override;                                   \
    OdRxObject* queryX(const OdRxClass* protocolClass) const override; \
    template <class T>                                                 \
    static OdSmartPtr<ClassName> cast(const OdSmartPtr<T>& object) {   \
        return OdSmartPtr<ClassName>(cast(object.get()));              \
    }                                                                  \
    static ClassName* cast(const OdRxObject* object);                  \
    static OdRxObjectPtr pseudoConstructor();                          \
    static OdSmartPtr<ClassName> createObject();                       \
    static void rxInit();                                              \
    static void rxUninit()
// NOLINTEND(bugprone-macro-parentheses)

// The reactors are not reference-counted: addRef and release do nothing, and their owner
// deletes them.
class PLINTHOS_API CTypeDatabaseReactor : public OdDbDatabaseReactor {
  public:
    PLINTHOS_REACTOR_RX_MEMBERS(CTypeDatabaseReactor);

    CTypeDatabaseReactor() = default;
    CTypeDatabaseReactor(const CTypeDatabaseReactor&) = default;
    CTypeDatabaseReactor& operator=(const CTypeDatabaseReactor&) = default;
    ~CTypeDatabaseReactor() override;

    void addRef() override {}
    void release() override {}

    // Attaches to the current document's database, when there is one.
    void init();
    // Detaches from the database of every open document.
    void uninit();

    void objectAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
    // An undone or redone placement of an attribute definition in the current drawing moves
    // its entry between the record's stack and redo list; anything else is ignored.
    void objectUnAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
    void objectReAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
    void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* obj) override;
    void objectModified(const OdDbDatabase* db, const OdDbObject* obj) override;
    void objectErased(const OdDbDatabase* db, const OdDbObject* obj, bool erased) override;
    void headerSysVarWillChange(const OdDbDatabase* db, const OdString& name) override;
    void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override;
};

class PLINTHOS_API CTypeEditorReactor : public OdEditorReactor {
  public:
    CTypeEditorReactor() = default;
    CTypeEditorReactor(const CTypeEditorReactor&) = default;
    CTypeEditorReactor& operator=(const CTypeEditorReactor&) = default;
    ~CTypeEditorReactor() override;

    void addRef() override {}
    void release() override {}

    // Attaches to / detaches from the editor, when there is one.
    void init();
    void uninit();

    void pickfirstModified() override;
    void sysVarChanged(const OdChar* name, bool success) override;
};

class PLINTHOS_API CTypeDocReactor : public MoApDocManagerReactor {
  public:
    PLINTHOS_REACTOR_RX_MEMBERS(CTypeDocReactor);

    CTypeDocReactor() = default;
    // Copies hold reactors of their own: nothing is copied but the base.
    CTypeDocReactor(const CTypeDocReactor& other) : MoApDocManagerReactor(other) {}
    CTypeDocReactor& operator=(const CTypeDocReactor& other) {
        MoApDocManagerReactor::operator=(other);
        return *this;
    }
    ~CTypeDocReactor() override;

    void addRef() override {}
    void release() override {}

    // Attaches the editor reactor to the editor and this to the document manager.
    void init();
    // Detaches both.
    void uninit();

    // Detaches the database reactor from the document's database, forgets that drawing's
    // stack, then trims the record.
    void documentToBeDestroyed(MoApDocument* document) override;
    void documentDestroyed(const wchar_t* fileName) override;
    // Attaches the database reactor to the now current drawing, then trims the record.
    void documentActivated(MoApDocument* document) override;

  private:
    CTypeDatabaseReactor m_databaseReactor;
    CTypeEditorReactor m_editorReactor;
};
