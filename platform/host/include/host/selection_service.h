// The selection service of a document (gSSGet) and the pool that describes the members of
// every live selection set (zOdSSPool).
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/resbuf.h>

class MoApDocument;
class MoSelectionPreview;

class CWySSGet {
  public:
    explicit CWySSGet(MoApDocument* document) : m_document(document) {}

    // A selection as moedSSGet makes it (<host/selection.h>), with host flags and an optional
    // preview that shows what the cursor would select.
    int ssget(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
              ads_name set, unsigned int flags, MoSelectionPreview* preview);
    // Whether selections reach into blocks (picks report nested entities).
    bool isNestedMode() const;
    void setNestedMode(bool on);
    // Makes the members of set the Previous selection; 5100, -5001 for no live set.
    int setPrevious(const ads_name set);

  private:
    MoApDocument* m_document;
};

// The selection service of the document; null for the current one. Null when there is no
// such document.
CWySSGet* gSSGet(MoApDocument* document = nullptr);

// What the host knows of the members of one live set. Member indexes start at 0; an index
// out of range gives -5001 (false, 0).
class CWySelectSetEntry {
  public:
    explicit CWySelectSetEntry(std::int64_t serial) : m_serial(serial) {}

    int length() const;
    // The selection method (as in moedSSNameX) and whether the member was picked nested.
    int selectionMethod(int index, int& method, bool& nested) const;
    bool isNested(int index) const;
    int objectId(int index, OdDbObjectId& id) const;
    // Nested members: the innermost entity first, the set's member last, and the transform
    // from the entity's coordinates to the world.
    int nestedPath(int index, OdDbObjectIdArray& path, OdGeMatrix3d& transform) const;
    // The pick points (world) and pick directions of the member (none for a window).
    int pickPoints(int index, OdGePoint3dArray& points, OdGeVector3dArray& directions) const;

  private:
    std::int64_t m_serial;
};

class CWySelectSetPool {
  public:
    // The entry of a live set, or null.
    CWySelectSetEntry* find(const ads_name set);
};

CWySelectSetPool* zOdSSPool();
