/*
 * Owns the objects of a drawing and maps handles to them through stubs, which stay valid as ids
 * even while no object is attached. Construction fills the drawing with its default tables,
 * dictionaries, records and layouts, and only then starts undo recording and sets up the
 * annotation scales. New objects enter through addOdDbObject, which assigns the handle and sends
 * the notifications. Header variables change through changeHeader, which tells the reactors before
 * and after. Destruction says goodbye to the reactors first and takes the objects and stubs apart
 * afterwards.
 */
#include <sdk/db_database.h>

#include <algorithm>
#include <utility>

#include <sdk/db_block_table.h>
#include <sdk/db_database_reactor.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_dictionary_with_default.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_layout.h>
#include <sdk/db_named_objects.h>
#include <sdk/db_object_context.h>
#include <sdk/db_open.h>
#include <sdk/db_scale.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/rx_class.h>

#include "annotation_scale_collection.h"
#include "notifications.h"
#include "object_access.h"
#include "open_audit.h"
#include "stub_registry.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)

namespace {

// The type of the pointer passed in decides which class the object is opened as, so a getter only
// has to name the id.
template <class T>
OdResult openAs(const OdDbObjectId& id, T*& object, OdDb::OpenMode mode) {
    return oddbOpenObject(object, id, mode);
}

}  // namespace

OdDbDatabase::OdDbDatabase() {
    // Runs while the undo flag is still down, so the default content is added before recording is
    // switched on.
    buildDefaultDrawing();
    m_recordingUndo = true;
    m_contextManager =
        OdSmartPtr<OdDbObjectContextManager>(new OdDbObjectContextManager, kOdRxObjAttach);
    m_contextManager->registerContextCollection(
        ODDB_ANNOTATIONSCALES_COLLECTION,
        OdDbObjectContextCollectionPtr(new sdk::detail::AnnotationScaleCollection(this),
                                       kOdRxObjAttach));
}

// The id is cached and reused until its dictionary is erased. After that, or on first use, a new
// dictionary is made if requested; otherwise the result is null.
OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool createIfNotFound) {
    if (!m_scaleListDictionaryId.isNull() && !m_scaleListDictionaryId.isErased()) {
        return m_scaleListDictionaryId;
    }
    // Every exit below returns this member, so clearing it first makes a failure come back as a
    // null id instead of the erased one.
    m_scaleListDictionaryId = OdDbObjectId();
    if (!createIfNotFound) {
        return m_scaleListDictionaryId;
    }
    OdDbDictionary* named = nullptr;
    if (getNamedObjectsDictionary(named, OdDb::kForWrite) != eOk) {
        return m_scaleListDictionaryId;
    }
    auto* scales = new OdDbDictionary;
    // When setAt fails the new dictionary has not been taken over and must be deleted here. The
    // named objects dictionary was opened above and has to be closed on this path as well.
    if (named->setAt(L"MORL_SCALELIST", scales, m_scaleListDictionaryId) != eOk) {
        delete scales;
        named->close();
        return m_scaleListDictionaryId;
    }
    // A new list starts with a single scale. Objects stay open after setAt, so each one is closed,
    // the innermost first.
    auto* unit = new OdDbScale;
    unit->setScaleName(L"1:1");
    scales->setAt(L"A0", unit);
    unit->close();
    scales->close();
    named->close();
    return m_scaleListDictionaryId;
}

// Works like getScaleListDictionaryId, except that the new dictionary starts out empty.
OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool createIfNotFound) {
    if (!m_visualStyleDictionaryId.isNull() && !m_visualStyleDictionaryId.isErased()) {
        return m_visualStyleDictionaryId;
    }
    m_visualStyleDictionaryId = OdDbObjectId();
    if (!createIfNotFound) {
        return m_visualStyleDictionaryId;
    }
    OdDbDictionary* named = nullptr;
    if (getNamedObjectsDictionary(named, OdDb::kForWrite) != eOk) {
        return m_visualStyleDictionaryId;
    }
    auto* styles = new OdDbDictionary;
    if (named->setAt(L"MORL_VISUALSTYLE", styles, m_visualStyleDictionaryId) != eOk) {
        // Deleted only if it was not taken over; once the database owns it, it may only be closed.
        delete styles;
    } else {
        styles->close();
    }
    named->close();
    return m_visualStyleDictionaryId;
}

OdSmartPtr<OdDbObjectContextManager> OdDbDatabase::objectContextManager() const {
    return m_contextManager;
}

// The header holds just the name of the scale, so the object is looked up in the collection on
// each call. Without the collection the result is null.
OdSmartPtr<OdDbAnnotationScale> OdDbDatabase::getCANNOSCALE() const {
    OdDbObjectContextCollection* scales =
        m_contextManager->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    return scales ? OdDbAnnotationScale::cast(scales->getContext(m_cannoscale).get())
                  : OdSmartPtr<OdDbAnnotationScale>();
}

OdResult OdDbDatabase::setCANNOSCALE(const OdDbAnnotationScale* scale) {
    if (!scale) {
        return eNullObjectPointer;
    }
    changeHeader(L"CANNOSCALE", m_cannoscale, scale->getName());
    return eOk;
}

// The new table has no owner and is still open after being added, hence the close before its id is
// returned.
template <class Table>
OdDbObjectId OdDbDatabase::makeTable() {
    auto* table = new Table;
    const OdDbObjectId id = addOdDbObject(table);
    table->close();
    return id;
}

// The table id must belong to a symbol table and the record must be a symbol table record, since
// both casts are unchecked. The name is set first, so the record is already named when it enters
// the table. The table was closed by makeTable and is reopened for writing just for this addition.
OdDbObjectId OdDbDatabase::makeRecord(const OdDbObjectId& tableId, OdDbObject* record,
                                      const OdChar* name) {
    auto* table = static_cast<OdDbSymbolTable*>(tableId.stub()->object());
    auto* symbol = static_cast<OdDbSymbolTableRecord*>(record);
    symbol->setName(name);
    sdk::detail::ObjectAccess::open(table, OdDb::kForWrite, false);
    OdDbObjectId id;
    table->add(id, symbol);
    symbol->close();
    table->close();
    return id;
}

// Handles are given out in order of creation, so moving a line here changes the handles of default
// objects. The named objects dictionary comes first and stays open to the end, because the
// dictionaries below are entered in it.
void OdDbDatabase::buildDefaultDrawing() {
    auto* named = new OdDbDictionary;
    m_namedObjectsId = addOdDbObject(named);
    m_blockTableId = makeTable<OdDbBlockTable>();
    m_layerTableId = makeTable<OdDbLayerTable>();
    m_linetypeTableId = makeTable<OdDbLinetypeTable>();
    m_textStyleTableId = makeTable<OdDbTextStyleTable>();
    m_dimStyleTableId = makeTable<OdDbDimStyleTable>();
    m_ucsTableId = makeTable<OdDbUCSTable>();
    m_viewportTableId = makeTable<OdDbViewportTable>();
    m_viewTableId = makeTable<OdDbViewTable>();
    m_regAppTableId = makeTable<OdDbRegAppTable>();

    m_modelSpaceId = makeRecord(m_blockTableId, new OdDbBlockTableRecord, ODDB_MODEL_SPACE);
    m_paperSpaceId = makeRecord(m_blockTableId, new OdDbBlockTableRecord, ODDB_PAPER_SPACE);
    // Layer 0 doubles as the initial current layer.
    m_clayer = makeRecord(m_layerTableId, new OdDbLayerTableRecord, L"0");
    for (const OdChar* name : {L"ByBlock", L"ByLayer", L"Continuous"}) {
        makeRecord(m_linetypeTableId, new OdDbLinetypeTableRecord, name);
    }
    makeRecord(m_textStyleTableId, new OdDbTextStyleTableRecord, L"Standard");
    makeRecord(m_dimStyleTableId, new OdDbDimStyleTableRecord, L"Standard");
    makeRecord(m_regAppTableId, new OdDbRegAppTableRecord, L"MORL");
    makeRecord(m_viewportTableId, new OdDbViewportTableRecord, L"*Active");

    OdDbObject* groups = new OdDbDictionary;
    // The third argument receives the id of the new dictionary, which is how the cached dictionary
    // ids are filled here.
    named->setAt(L"MORL_GROUP", groups, m_groupDictionaryId);
    groups->close();
    auto* layouts = new OdDbDictionary;
    named->setAt(L"MORL_LAYOUT", layouts, m_layoutDictionaryId);
    // The layouts need the ids of both spaces, so the block records have to exist by now.
    addLayout(layouts, L"Model", m_modelSpaceId);
    addLayout(layouts, L"Layout1", m_paperSpaceId);
    layouts->close();

    auto* materials = new OdDbDictionary;
    named->setAt(L"MORL_MATERIAL", materials, m_materialDictionaryId);
    for (const OdChar* name : {L"ByBlock", L"ByLayer", L"Global"}) {
        auto* material = new OdDbMaterial;
        material->setName(name);
        materials->setAt(name, material);
        material->close();
    }
    materials->close();

    auto* mleaderStyles = new OdDbDictionary;
    named->setAt(L"MORL_MLEADERSTYLE", mleaderStyles, m_mleaderStyleDictionaryId);
    auto* standard = new OdDbMLeaderStyle;
    standard->setName(L"Standard");
    mleaderStyles->setAt(L"Standard", standard);
    standard->close();
    mleaderStyles->close();

    auto* plotStyleNames = new OdDbDictionaryWithDefault;
    named->setAt(L"MORL_PLOTSTYLENAME", plotStyleNames, m_plotStyleNameDictionaryId);
    OdDbObject* normal = new OdDbPlaceHolder;
    // The inner call returns the id of the new entry, which becomes the default of the dictionary.
    plotStyleNames->setDefaultId(plotStyleNames->setAt(L"Normal", normal));
    normal->close();
    plotStyleNames->close();
    named->close();
}

// Links layout and space both ways. The link back has to wait until setAt has given the layout an
// id.
void OdDbDatabase::addLayout(OdDbDictionary* layouts, const OdChar* name,
                             const OdDbObjectId& spaceId) {
    auto* layout = new OdDbLayout;
    layout->setLayoutName(name);
    layout->setBlockTableRecordId(spaceId);
    const OdDbObjectId layoutId = layouts->setAt(name, layout);
    layout->close();
    auto* space = static_cast<OdDbBlockTableRecord*>(spaceId.stub()->object());
    // The space record was closed after creation, and setLayoutId insists on write access.
    sdk::detail::ObjectAccess::open(space, OdDb::kForWrite, false);
    space->setLayoutId(layoutId);
    space->close();
}

OdDbDatabase::~OdDbDatabase() {
    // The collection reads this database: a manager kept beyond it must not reach it.
    m_contextManager->unregisterContextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    // A reactor may remove itself while handling goodbye, which would disturb a loop over the
    // member itself.
    const std::vector<OdDbDatabaseReactor*> reactors = m_reactors;
    for (OdDbDatabaseReactor* reactor : reactors) {
        reactor->goodbye(this);
    }
    if (m_transactions.numActiveTransactions() != 0) {
        sdk::detail::recordDatabaseFault("database destroyed with " +
                                         std::to_string(m_transactions.numActiveTransactions()) +
                                         " transaction(s) active");
        // Transactions can be nested, so they are aborted one at a time until none is left.
        while (m_transactions.numActiveTransactions() != 0) {
            m_transactions.abortTransaction();
        }
    }
    for (auto& [handle, stub] : m_stubs) {
        // Objects a transaction still holds are not reported here; only those left open by other
        // callers count as faults.
        if (OdDbObject* object = stub->object();
            object && sdk::detail::ObjectAccess::isOpen(object) &&
            !sdk::detail::ObjectAccess::heldByTransaction(object)) {
            sdk::detail::recordDatabaseFault("database destroyed with " +
                                             sdk::detail::describeObject(object) + " open");
        }
    }
    for (auto& [handle, stub] : m_stubs) {
        if (OdDbObject* object = stub->object()) {
            // The stub lets go of the object and the object is detached before the release, so
            // nothing points from one to the other if the release destroys it.
            stub->setObject(nullptr);
            sdk::detail::ObjectAccess::detach(object);
            object->release();  // the reference the database took over
        }
    }
    // A separate pass, so that stubs are unregistered only after every object has been released.
    // The stubs themselves are freed with the map.
    for (auto& [handle, stub] : m_stubs) {
        sdk::detail::unregisterStub(stub.get());
    }
}

OdDbStub* OdDbDatabase::stubFor(OdDbHandle handle) {
    auto it = m_stubs.find(static_cast<std::uint64_t>(handle));
    return it == m_stubs.end() ? nullptr : it->second.get();
}

// Throws for a null object, for one that is already resident and for a handle whose stub holds an
// object. A known handle without an object is filled in, so ids obtained for it earlier now lead
// to this object.
OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId,
                                         OdDbHandle handle) {
    if (!object) {
        throw OdError(eNullObjectPointer);
    }
    if (object->isDatabaseResident()) {
        throw OdError(eAlreadyInDb);
    }
    OdDbStub* stub = nullptr;
    if (!handle.isNull()) {
        stub = stubFor(handle);
        if (stub && stub->object()) {
            throw OdError(eHandleInUse);
        }
    }
    if (!stub) {
        // Without a handle the next free one is used, and getOdDbObjectId moves the counter on.
        stub = getOdDbObjectId(handle.isNull() ? OdDbHandle(m_nextHandle) : handle, true).stub();
    }
    // The object gets its stub and owner before the undo record and the notification, so listeners
    // receive a resident object with a valid id.
    stub->setObject(object);
    sdk::detail::ObjectAccess::makeResident(object, stub, ownerId);
    recordAppend(stub);
    sdk::detail::notifyAppended(object);
    sdk::detail::ObjectAccess::addedToDatabase(object);
    return stub;
}

// With createIfNotFound an unknown handle gets a stub without an object, so references can be made
// before their target is added. A null handle always gives a null id.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) {
    if (handle.isNull()) {
        return OdDbObjectId();
    }
    if (OdDbStub* stub = stubFor(handle)) {
        return stub;
    }
    if (!createIfNotFound) {
        return OdDbObjectId();
    }
    auto stub = std::make_unique<OdDbStub>(this, handle);
    // Taken before the move, which leaves the unique_ptr empty.
    OdDbStub* raw = stub.get();
    m_stubs.emplace(handle, std::move(stub));
    sdk::detail::registerStub(raw);
    // Keeps automatic handles above any handle chosen by a caller: with 32 next, handle 80 raises
    // the counter to 81, while handle 20 leaves it alone.
    if (static_cast<std::uint64_t>(handle) >= m_nextHandle) {
        m_nextHandle = static_cast<std::uint64_t>(handle) + 1;
    }
    return raw;
}

// Like the getters that follow, this passes on the result of opening a stored id. On success the
// caller has to close the object; one left open is reported when the database is destroyed.
OdResult OdDbDatabase::getBlockTable(OdDbBlockTable*& table, OdDb::OpenMode mode) {
    return openAs(m_blockTableId, table, mode);
}

OdResult OdDbDatabase::getLayerTable(OdDbLayerTable*& table, OdDb::OpenMode mode) {
    return openAs(m_layerTableId, table, mode);
}

OdResult OdDbDatabase::getLinetypeTable(OdDbLinetypeTable*& table, OdDb::OpenMode mode) {
    return openAs(m_linetypeTableId, table, mode);
}

OdResult OdDbDatabase::getTextStyleTable(OdDbTextStyleTable*& table, OdDb::OpenMode mode) {
    return openAs(m_textStyleTableId, table, mode);
}

OdResult OdDbDatabase::getDimStyleTable(OdDbDimStyleTable*& table, OdDb::OpenMode mode) {
    return openAs(m_dimStyleTableId, table, mode);
}

OdResult OdDbDatabase::getMaterialDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
    return openAs(m_materialDictionaryId, dictionary, mode);
}

OdResult OdDbDatabase::getMLeaderStyleDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
    return openAs(m_mleaderStyleDictionaryId, dictionary, mode);
}

OdResult OdDbDatabase::getPlotStyleNameDictionary(OdDbDictionaryWithDefault*& dictionary,
                                                  OdDb::OpenMode mode) {
    return openAs(m_plotStyleNameDictionaryId, dictionary, mode);
}

OdResult OdDbDatabase::getUCSTable(OdDbUCSTable*& table, OdDb::OpenMode mode) {
    return openAs(m_ucsTableId, table, mode);
}

OdResult OdDbDatabase::getViewportTable(OdDbViewportTable*& table, OdDb::OpenMode mode) {
    return openAs(m_viewportTableId, table, mode);
}

OdResult OdDbDatabase::getViewTable(OdDbViewTable*& table, OdDb::OpenMode mode) {
    return openAs(m_viewTableId, table, mode);
}

OdResult OdDbDatabase::getRegAppTable(OdDbRegAppTable*& table, OdDb::OpenMode mode) {
    return openAs(m_regAppTableId, table, mode);
}

OdResult OdDbDatabase::getNamedObjectsDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
    return openAs(m_namedObjectsId, dictionary, mode);
}

OdResult OdDbDatabase::getGroupDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
    return openAs(m_groupDictionaryId, dictionary, mode);
}

// Derived from TILEMODE on each call, so it follows setTILEMODE without further bookkeeping.
OdDbObjectId OdDbDatabase::currentSpaceId() const {
    return m_tilemode ? m_modelSpaceId : m_paperSpaceId;
}

// Both rounds go over the same copy of the list, so a reactor may add or remove entries while
// being notified without disturbing the loops. The notifications are sent even if the new value
// equals the old one.
template <class Value>
void OdDbDatabase::changeHeader(const OdChar* name, Value& field, const Value& value) {
    const std::vector<OdDbDatabaseReactor*> reactors = m_reactors;
    for (OdDbDatabaseReactor* reactor : reactors) {
        reactor->headerSysVarWillChange(this, name);
    }
    field = value;
    for (OdDbDatabaseReactor* reactor : reactors) {
        reactor->headerSysVarChanged(this, name);
    }
}

// Accepts only a layer record of this database that is not erased; an id without a class is
// refused before the class is used. On refusal no reactor is told and the current layer stays.
OdResult OdDbDatabase::setCLAYER(const OdDbObjectId& layerId) {
    const OdRxClass* cls = layerId.objectClass();
    if (layerId.database() != this || !cls || !cls->isDerivedFrom(OdDbLayerTableRecord::desc()) ||
        layerId.isErased()) {
        return eInvalidInput;
    }
    changeHeader(L"CLAYER", m_clayer, layerId);
    return eOk;
}

void OdDbDatabase::setTILEMODE(bool tilemode) {
    changeHeader(L"TILEMODE", m_tilemode, tilemode);
}

void OdDbDatabase::setLIMMIN(const OdGePoint2d& point) {
    changeHeader(L"LIMMIN", m_limmin, point);
}

void OdDbDatabase::setLIMMAX(const OdGePoint2d& point) {
    changeHeader(L"LIMMAX", m_limmax, point);
}

void OdDbDatabase::setPLIMMIN(const OdGePoint2d& point) {
    changeHeader(L"PLIMMIN", m_plimmin, point);
}

void OdDbDatabase::setPLIMMAX(const OdGePoint2d& point) {
    changeHeader(L"PLIMMAX", m_plimmax, point);
}

void OdDbDatabase::setEXTMIN(const OdGePoint3d& point) {
    changeHeader(L"EXTMIN", m_extmin, point);
}

void OdDbDatabase::setEXTMAX(const OdGePoint3d& point) {
    changeHeader(L"EXTMAX", m_extmax, point);
}

// Null is ignored, and a reactor added twice is kept once, so it hears of each change once and a
// single removal is enough. The list does not own its reactors, so a reactor has to be removed
// before it is destroyed.
void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor) {
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
        m_reactors.push_back(reactor);
    }
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor) {
    // Removing a reactor that is not in the list has no effect.
    std::erase(m_reactors, reactor);
}
