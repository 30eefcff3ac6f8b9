// A drawing database held in memory. It gives out handles, keeps a record (OdDbStub) for
// each, and owns the objects added to it; it deletes them when it is destroyed.
//
// A new database is a default drawing: the nine symbol tables, model and paper space, layer
// "0" (current), linetypes "ByBlock", "ByLayer" and "Continuous", text and dimension style
// "Standard", the application "MORL", the viewport setting "*Active", and the named-objects
// dictionary holding the group dictionary ("MORL_GROUP"), the layout dictionary
// ("MORL_LAYOUT": "Model" for model space, "Layout1" for paper space), the material
// dictionary ("MORL_MATERIAL": "ByBlock", "ByLayer", "Global"), the multileader style
// dictionary ("MORL_MLEADERSTYLE": "Standard") and the plot-style-name dictionary
// ("MORL_PLOTSTYLENAME": "Normal", its default). It has no file name. Every object of it is
// closed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object.h>
#include <sdk/db_object_id.h>
#include <sdk/db_transaction.h>
#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_string.h>
#include <sdk/rx_object.h>

class OdDbBlockTable;
class OdDbDatabaseReactor;
class OdDbDictionary;
class OdDbDictionaryWithDefault;
class OdDbDimStyleTable;
class OdDbLayerTable;
class OdDbLinetypeTable;
class OdDbObjectContextManager;
class OdDbAnnotationScale;
class OdDbRegAppTable;
class OdDbSymbolTable;
class OdDbTextStyleTable;
class OdDbUCSTable;
class OdDbViewTable;
class OdDbViewportTable;
class OdDbIdMapping;

class OdDbDatabase : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbDatabase);

  public:
    OdDbDatabase();
    ~OdDbDatabase() override;
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;

    // Makes the object resident under a new handle (or the given one, when it is free),
    // takes over the caller's reference and leaves the object open for write. Throws
    // OdError(eNullObjectPointer) for null, eAlreadyInDb for an object already resident,
    // eHandleInUse for a handle that holds an object.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                               OdDbHandle handle = OdDbHandle());

    // The id of a handle; the null id when the handle was never given out, unless
    // createIfNotFound reserves it.
    OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
    // The next handle the database gives out.
    OdDbHandle handseed() const { return m_nextHandle; }

    // Tables and dictionaries by id, and opened (the caller closes them): eOk or the open's
    // result, the pointer null on failure.
    OdDbObjectId getBlockTableId() const { return m_blockTableId; }
    OdDbObjectId getLayerTableId() const { return m_layerTableId; }
    OdDbObjectId getLinetypeTableId() const { return m_linetypeTableId; }
    OdDbObjectId getTextStyleTableId() const { return m_textStyleTableId; }
    OdDbObjectId getDimStyleTableId() const { return m_dimStyleTableId; }
    OdDbObjectId getUCSTableId() const { return m_ucsTableId; }
    OdDbObjectId getViewportTableId() const { return m_viewportTableId; }
    OdDbObjectId getViewTableId() const { return m_viewTableId; }
    OdDbObjectId getRegAppTableId() const { return m_regAppTableId; }
    OdDbObjectId getNamedObjectsDictionaryId() const { return m_namedObjectsId; }
    OdDbObjectId getGroupDictionaryId() const { return m_groupDictionaryId; }
    OdDbObjectId getLayoutDictionaryId() const { return m_layoutDictionaryId; }
    OdDbObjectId getMaterialDictionaryId() const { return m_materialDictionaryId; }
    OdDbObjectId getMLeaderStyleDictionaryId() const { return m_mleaderStyleDictionaryId; }
    OdDbObjectId getPlotStyleNameDictionaryId() const { return m_plotStyleNameDictionaryId; }

    OdResult getBlockTable(OdDbBlockTable*& table, OdDb::OpenMode mode);
    OdResult getLayerTable(OdDbLayerTable*& table, OdDb::OpenMode mode);
    OdResult getLinetypeTable(OdDbLinetypeTable*& table, OdDb::OpenMode mode);
    OdResult getTextStyleTable(OdDbTextStyleTable*& table, OdDb::OpenMode mode);
    OdResult getDimStyleTable(OdDbDimStyleTable*& table, OdDb::OpenMode mode);
    OdResult getUCSTable(OdDbUCSTable*& table, OdDb::OpenMode mode);
    OdResult getViewportTable(OdDbViewportTable*& table, OdDb::OpenMode mode);
    OdResult getViewTable(OdDbViewTable*& table, OdDb::OpenMode mode);
    OdResult getRegAppTable(OdDbRegAppTable*& table, OdDb::OpenMode mode);
    OdResult getNamedObjectsDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
    OdResult getGroupDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
    OdResult getMaterialDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
    OdResult getMLeaderStyleDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
    OdResult getPlotStyleNameDictionary(OdDbDictionaryWithDefault*& dictionary,
                                        OdDb::OpenMode mode);

    // The scale list dictionary ("MORL_SCALELIST" in the named-objects dictionary). A new
    // drawing has none; when createIfNotFound it is made holding the scale "1:1" (closed),
    // else the null id is the answer.
    OdDbObjectId getScaleListDictionaryId(bool createIfNotFound = true);
    // The visual-style dictionary ("MORL_VISUALSTYLE" in the named-objects dictionary). A new
    // drawing has none; when createIfNotFound an empty one is made, else the null id is the
    // answer.
    OdDbObjectId getVisualStyleDictionaryId(bool createIfNotFound = true);
    // The manager of the database's object-context collections, with a reference for the
    // caller; it holds the annotation-scale collection.
    OdSmartPtr<OdDbObjectContextManager> objectContextManager() const;
    // The current annotation scale: the annotation-scale collection's context named by the
    // header value ("1:1" in a new drawing); null when the scale list holds no such scale.
    OdSmartPtr<OdDbAnnotationScale> getCANNOSCALE() const;
    // Names the scale as the current one. eNullObjectPointer for null.
    OdResult setCANNOSCALE(const OdDbAnnotationScale* scale);

    // The file the drawing was read from or last saved to; empty for a new drawing.
    OdString getFilename() const { return m_fileName; }
    void setFilename(const OdString& fileName) { m_fileName = fileName; }

    // The two spaces every drawing has.
    OdDbObjectId getModelSpaceId() const { return m_modelSpaceId; }
    OdDbObjectId getPaperSpaceId() const { return m_paperSpaceId; }
    // Model space while TILEMODE is on, else paper space.
    OdDbObjectId currentSpaceId() const;

    // Header values. A change tells the database reactors before and after.
    OdDbObjectId getCLAYER() const { return m_clayer; }
    // eInvalidInput for an id that is no layer of this database.
    OdResult setCLAYER(const OdDbObjectId& layerId);
    bool getTILEMODE() const { return m_tilemode; }
    void setTILEMODE(bool tilemode);
    OdGePoint2d getLIMMIN() const { return m_limmin; }
    OdGePoint2d getLIMMAX() const { return m_limmax; }
    OdGePoint2d getPLIMMIN() const { return m_plimmin; }
    OdGePoint2d getPLIMMAX() const { return m_plimmax; }
    void setLIMMIN(const OdGePoint2d& point);
    void setLIMMAX(const OdGePoint2d& point);
    void setPLIMMIN(const OdGePoint2d& point);
    void setPLIMMAX(const OdGePoint2d& point);
    OdGePoint3d getEXTMIN() const { return m_extmin; }
    OdGePoint3d getEXTMAX() const { return m_extmax; }
    void setEXTMIN(const OdGePoint3d& point);
    void setEXTMAX(const OdGePoint3d& point);

    OdDbTransactionManager* transactionManager() { return &m_transactions; }
    // oddbDeepCloneObjects (<sdk/db_id_mapping.h>) of objects of this database;
    // eWrongDatabase when one of them or the owner is in another.
    OdResult deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                              OdDbIdMapping& mapping);
    OdDbTransaction* startTransaction() { return m_transactions.startTransaction(); }
    OdResult endTransaction() { return m_transactions.endTransaction(); }
    OdResult abortTransaction() { return m_transactions.abortTransaction(); }

    // Undo of appends, the one kind of change kept for undo here. startUndoRecord begins a
    // step (an append made before any step begins one of its own). undo takes back the
    // appends of the newest step, newest first: each object is marked erased and the
    // database reactors are told objectUnAppended. redo puts back the newest step undone,
    // oldest first (objectReAppended). An append after an undo drops what could be redone.
    // The default drawing a new database holds is no step.
    void startUndoRecord();
    bool hasUndo() const;
    void undo();
    bool hasRedo() const;
    void redo();

    // Reactors: not owned, kept once each.
    void addReactor(OdDbDatabaseReactor* reactor);
    void removeReactor(OdDbDatabaseReactor* reactor);
    const std::vector<OdDbDatabaseReactor*>& reactors() const { return m_reactors; }

  private:
    OdDbStub* stubFor(OdDbHandle handle);
    template <class Table>
    OdDbObjectId makeTable();
    OdDbObjectId makeRecord(const OdDbObjectId& tableId, OdDbObject* record, const OdChar* name);
    void buildDefaultDrawing();
    void recordAppend(const OdDbObjectId& id);
    void addLayout(OdDbDictionary* layouts, const OdChar* name, const OdDbObjectId& spaceId);
    template <class Value>
    void changeHeader(const OdChar* name, Value& field, const Value& value);

    std::map<std::uint64_t, std::unique_ptr<OdDbStub>> m_stubs;
    std::uint64_t m_nextHandle = 1;
    OdDbTransactionManager m_transactions{this};
    std::vector<OdDbDatabaseReactor*> m_reactors;
    // Steps of appended ids, oldest first; the last of m_undoSteps takes new appends.
    std::vector<std::vector<OdDbObjectId>> m_undoSteps;
    std::vector<std::vector<OdDbObjectId>> m_redoSteps;
    bool m_recordingUndo = false;
    OdString m_fileName;

    OdDbObjectId m_blockTableId;
    OdDbObjectId m_layerTableId;
    OdDbObjectId m_linetypeTableId;
    OdDbObjectId m_textStyleTableId;
    OdDbObjectId m_dimStyleTableId;
    OdDbObjectId m_ucsTableId;
    OdDbObjectId m_viewportTableId;
    OdDbObjectId m_viewTableId;
    OdDbObjectId m_regAppTableId;
    OdDbObjectId m_namedObjectsId;
    OdDbObjectId m_groupDictionaryId;
    OdDbObjectId m_layoutDictionaryId;
    OdDbObjectId m_materialDictionaryId;
    OdDbObjectId m_mleaderStyleDictionaryId;
    OdDbObjectId m_plotStyleNameDictionaryId;
    OdDbObjectId m_scaleListDictionaryId;
    OdDbObjectId m_visualStyleDictionaryId;
    OdSmartPtr<OdDbObjectContextManager> m_contextManager;
    OdString m_cannoscale{L"1:1"};
    OdDbObjectId m_modelSpaceId;
    OdDbObjectId m_paperSpaceId;

    OdDbObjectId m_clayer;
    bool m_tilemode = true;
    OdGePoint2d m_limmin{0.0, 0.0};
    OdGePoint2d m_limmax{420.0, 297.0};
    OdGePoint2d m_plimmin{0.0, 0.0};
    OdGePoint2d m_plimmax{420.0, 297.0};
    OdGePoint3d m_extmin{1e20, 1e20, 1e20};
    OdGePoint3d m_extmax{-1e20, -1e20, -1e20};
};
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
