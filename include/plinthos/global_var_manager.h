// MoGlobalVarManager: the process-wide store of named values that the library and the host's
// modules share. A key is registered with a scope, the application (mode 1, one value for the
// process) or the drawing document (mode 2, one value per document, the current one at each
// call); values are kept as result buffers, object-id arrays (document scope only), or
// objects the store makes on first use through a caller's factory.
//
// Result codes of every operation:
//   0 success (for reg: the key is now registered with the given mode)
//   1 the key is registered but holds no value in that scope
//   2 reg: the key was already registered with the same mode
//   3 reg: the key was already registered with another mode
//   4 the key is not registered
//   5 the stored value has another type than the one asked for
//   6 the key's mode is neither 1 nor 2, an id array in application scope, or no memory
#pragma once

#include <cstdint>
#include <memory>

#include <host/documents.h>
#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector2d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/resbuf.h>
#include <win/cstring.h>
#include <win/mutex.h>

// A byte chunk handed to and from the store: length and buffer.
using tdx_binary = ads_binary;

// Objects the store makes through a caller's factory and keeps as values. The store disposes
// of one with release() when the value is replaced or unregistered, or when the document
// holding it is destroyed.
class PLINTHOS_API IGlobalVar {
  public:
    virtual void release() = 0;

  protected:
    ~IGlobalVar() = default;
};

using IGlobalVarFactory = IGlobalVar* (*)();

namespace settings::detail {
struct GlobalVarTables;
struct KeyEntry;
}  // namespace settings::detail

class PLINTHOS_API MoGlobalVarManager : public MoApDocManagerReactor {
  public:
    // Scopes.
    enum { kApplication = 1, kDocument = 2 };

    // The single instance, made (and added to the document manager's reactors) on first use.
    static MoGlobalVarManager* instance();
    // The instance without making it.
    static MoGlobalVarManager* instancePtr();

    static MoGlobalVarManager* _pInstance;
    // Held for the length of each public operation except getMode; re-entrant for its owner.
    static CMutex _Mutex;

    MoGlobalVarManager();
    // Copies share the tables of the original.
    MoGlobalVarManager(const MoGlobalVarManager& other);
    MoGlobalVarManager& operator=(const MoGlobalVarManager& other);
    ~MoGlobalVarManager() override;

    // Makes the tables and adds the store to the document manager's reactors.
    bool init();

    int reg(int mode, CString key);
    int unreg(CString key);
    // The key's mode, 0 when it is not registered.
    int getMode(CString key);

    // Typed reads. Texts and chunks are handed out as new copies (odutNewString,
    // odutNewBuffer) that the caller releases; an id array as a shared copy.
    int get(CString key, short& value);
    // Also reads a short, sign-extended.
    int get(CString key, long& value);
    int get(CString key, double& value);
    int get(CString key, void*& value);
    int get(CString key, wchar_t*& value);
    int get(CString key, tdx_binary& value);
    int get(CString key, CString& value);
    int get(CString key, OdDbObjectIdArray& value);
    int get(CString key, OdGePoint2d& value);
    int get(CString key, OdGePoint3d& value);
    int get(CString key, OdGeVector2d& value);
    int get(CString key, OdGeVector3d& value);
    int get(CString key, std::int64_t value[2]);
    // Registers the key with mode (the result is not used), then finds the object under the
    // key in that scope, making it with factory when there is none. 0, or 5 (object null)
    // when the key holds a value of another kind.
    int get(int mode, CString key, IGlobalVar*& object, IGlobalVarFactory factory);

    // Typed writes: 0, 4 or 6. Texts and chunks are copied; pointers are not owned.
    int set(CString key, const std::int64_t value[2]);
    int set(CString key, const tdx_binary& value);
    int set(CString key, const CString& value);
    int set(CString key, const OdDbObjectIdArray& value);
    int set(CString key, const OdGePoint2d& value);
    int set(CString key, const OdGePoint3d& value);
    int set(CString key, const OdGeVector2d& value);
    int set(CString key, const OdGeVector3d& value);
    int set(CString key, short value);
    int set(CString key, long value);
    int set(CString key, double value);
    int set(CString key, void* value);
    int set(CString key, wchar_t* value);

    // Drops the document's values, disposing of its objects.
    void documentToBeDestroyed(MoApDocument* document) override;

  private:
    // What the store holds for the key, or null.
    const settings::detail::KeyEntry* entry(const CString& key) const;
    // Puts a new value under the key in the key's scope (the value is released when that
    // fails); the caller holds the lock.
    int store(const CString& key, resbuf* value);
    // The same under the lock.
    int put(const CString& key, resbuf* value);
    // Under the lock, hands the value under the key in the key's scope to copy when it has one
    // of the types.
    template <short... Types, typename Copy>
    int read(const CString& key, Copy&& copy);

    wchar_t m_text[512];
    std::shared_ptr<settings::detail::GlobalVarTables> m_tables;
};
