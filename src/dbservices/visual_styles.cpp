// Visual styles of the current drawing and its viewports.
#include <plinthos/visual_styles.h>

#include <plinthos/system_variables.h>

#include <host/command_line.h>
#include <host/documents.h>
#include <host/ui.h>
#include <host/views.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_open.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/db_visual_style.h>

#include "dbservices/current_drawing.h"
#include "frame/res_string.h"

namespace VisualStyleComn {

namespace {

// String ids for the two messages below; each use also passes a built-in text for when the lookup
// fails.
constexpr unsigned kPaperSpaceRefused = 20100;
constexpr unsigned kLockedLayer = 20101;
constexpr int kOnLockedLayer = 87;  // modbSetViewportVisualStyle: an object on a locked layer

// One spelling of a standard style. A row is picked by type and name together; textId and fallback
// then go to loadText to give the displayed name.
struct StandardName {
    OdGiVisualStyle::Type type;
    const wchar_t* name;
    unsigned textId;
    const wchar_t* fallback;
};

// A type may own several rows, one per spelling: kHidden has "Hidden" (20091) and "3D Hidden"
// (20102), each with its own text. Within a type the names differ, so at most one row matches.
// Giving a type its first row also changes how getVisualStyleName treats its standard flag.
constexpr StandardName kStandardNames[] = {
    {OdGiVisualStyle::k2DWireframe, L"2dWireframe", 20090, L"二维线框"},
    {OdGiVisualStyle::k3DWireframe, L"Wireframe", 20092, L"线框"},
    {OdGiVisualStyle::k3DWireframe, L"3dWireframe", 20103, L"三维线框"},
    {OdGiVisualStyle::kHidden, L"Hidden", 20091, L"隐藏"},
    {OdGiVisualStyle::kHidden, L"3D Hidden", 20102, L"三维隐藏"},
    {OdGiVisualStyle::kRealistic, L"Realistic", 20093, L"真实"},
    {OdGiVisualStyle::kConceptual, L"Conceptual", 20094, L"概念"},
    {OdGiVisualStyle::kShadesOfGray, L"Shades of Gray", 20097, L"Shades of Gray"},
    {OdGiVisualStyle::kSketchy, L"Sketchy", 20098, L"Sketchy"},
    {OdGiVisualStyle::kXRay, L"X-Ray", 20099, L"X-Ray"},
    {OdGiVisualStyle::kShadedWithEdges, L"Shaded with edges", 20096, L"Shaded with edges"},
    {OdGiVisualStyle::kShaded, L"Shaded", 20095, L"Shaded"},
};

// The standard names that any type but 5 and 6 accepts when looking a style up by type.
constexpr const wchar_t* kLookupNames[] = {
    L"2dWireframe",       L"Realistic",      L"Conceptual", L"Shaded",
    L"Shaded with edges", L"Shades of Gray", L"Sketchy",    L"X-Ray",
};

// Load returns a pointer into the local CResString's own buffer, so the text has to become an
// OdString before this function returns.
OdString loadText(unsigned id, const wchar_t* fallback) {
    CResString text(id, fallback);
    return OdString(text.Load());
}

bool sameName(const OdString& a, const wchar_t* b) {
    return a.iCompare(b) == 0;
}

// Decides by name, ignoring case, whether a dictionary entry counts as the standard style; the
// caller compares the types first. Without the name test, a user's own style of the same type
// could be picked.
bool matchesLookup(OdGiVisualStyle::Type type, const OdString& name) {
    if (type == OdGiVisualStyle::kHidden) {
        return sameName(name, L"Hidden");
    }
    if (type == OdGiVisualStyle::k3DWireframe) {
        return sameName(name, L"Wireframe");
    }
    for (const wchar_t* candidate : kLookupNames) {
        if (sameName(name, candidate)) {
            return true;
        }
    }
    return false;
}

// Reads the active viewport's style into vs, then asks for the standard style of the given type.
// vs is not refreshed afterwards, so the caller receives the style that was in force before the
// switch.
int currentStyleOf(OdGiVisualStyle::Type type, VisualStyle& vs) {
    short tilemode = 0;
    short cvport = 0;
    if (wyutads::getVar(L"TILEMODE", tilemode) != RTNORM) {
        tilemode = 0;
    }
    // A failed read counts as 0, which keeps the refusal below from firing, since that needs
    // CVPORT to be exactly 1.
    if (wyutads::getVar(L"CVPORT", cvport) != RTNORM) {
        cvport = 0;
    }
    // TILEMODE 0 means a layout is shown, and CVPORT 1 there means paper space itself is active.
    // With CVPORT 2, a viewport inside the layout, the call goes on.
    if (tilemode == 0 && cvport == 1) {
        // The text is passed as an argument to %s, so a percent sign in a translated string is not
        // read as a format.
        moutPrintf(L"%s",
                   loadText(kPaperSpaceRefused, L"\n** 不能在图纸空间中设定视觉样式 **").c_str());
        return RTCAN;
    }
    if (const int status = getCurrentVisualStyle(vs); status != RTNORM) {
        return status;
    }
    OdDbObjectId standard;
    // A drawing without that standard style is no error: the viewport keeps its style and the
    // result is still RTNORM.
    if (!getVSObjIdFromType(type, standard)) {
        return RTNORM;
    }
    if (standard != vs.id) {
        setViewStyle(standard);
    }
    return RTNORM;
}

}  // namespace

// Works from vs.id and vs.type. The dictionary key, when found, replaces both names; a matching
// standard row then replaces localName alone. For type kHidden and key "3D Hidden", name stays "3D
// Hidden" and localName becomes text 20102.
void getVisualStyleName(VisualStyle& vs) {
    if (OdDbDatabase* db = wyutads::detail::currentDrawing()) {
        OdDbObjectPointer<OdDbDictionary> styles(db->getVisualStyleDictionaryId(false),
                                                 OdDb::kForRead);
        OdString name;
        // On failure the names already in vs are kept and used for the table search, which
        // translateVisualStyleName2Local relies on.
        if (styles.openStatus() == eOk && styles->nameAt(vs.id, name) == eOk && !name.isEmpty()) {
            vs.localName = name;
            vs.name = name;
        }
    }
    bool typeHasNames = false;
    for (const StandardName& row : kStandardNames) {
        if (row.type != vs.type) {
            continue;
        }
        typeHasNames = true;
        if (sameName(vs.name, row.name)) {
            vs.localName = loadText(row.textId, row.fallback);
            return;
        }
    }
    // Only a type with no rows at all clears the flag. A listed type with an unlisted name leaves
    // standard as the caller set it.
    if (!typeHasNames) {
        vs.standard = false;
    }
}

void translateVisualStyleName2Local(OdGiVisualStyle::Type type, const CString& name,
                                    CString& local) {
    local = name;
    const OdString styleName(name.GetString());
    // These two types are translated from the table alone, without touching the drawing.
    // "3dWireframe" with k3DWireframe gives text 20103; an unlisted name comes back unchanged.
    if (type == OdGiVisualStyle::kHidden || type == OdGiVisualStyle::k3DWireframe) {
        for (const StandardName& row : kStandardNames) {
            if (row.type == type && sameName(styleName, row.name)) {
                local = loadText(row.textId, row.fallback).c_str();
            }
        }
        return;
    }
    VisualStyle vs;
    vs.localName = styleName;
    vs.name = styleName;
    vs.type = type;
    getVisualStyleName(vs);
    local = vs.localName.c_str();
}

int getCurrentVisualStyle(VisualStyle& vs) {
    OdDbObjectPointer<OdDbObject> viewport(moedActiveViewportId(), OdDb::kForRead);
    if (viewport.openStatus() != eOk) {
        return RTNONE;
    }
    // The active viewport is a viewport table record in tiled model space and a viewport entity in
    // a layout, so both classes have to be tried.
    if (const auto* record = OdDbViewportTableRecord::cast(viewport.get()).get()) {
        vs.id = record->visualStyle();
    } else if (const auto* entity = OdDbViewport::cast(viewport.get()).get()) {
        vs.id = entity->visualStyle();
    } else {
        return RTNONE;
    }
    OdDbObjectPointer<OdDbVisualStyle> style(vs.id, OdDb::kForRead);
    // If the style cannot be opened, type and internalUseOnly keep the caller's values, and the
    // name lookup below goes by that old type.
    if (style.openStatus() == eOk) {
        vs.internalUseOnly = style->isInternalUseOnly();
        vs.type = style->type();
    }
    // Both objects are closed before getVisualStyleName opens the dictionary, so no read lock is
    // held longer than needed.
    style.close();
    viewport.close();
    getVisualStyleName(vs);
    return RTNORM;
}

// Walks the dictionary and takes the first entry whose type and name both fit. id is written only
// on success, so callers must test the result before using it.
bool getVSObjIdFromType(OdGiVisualStyle::Type type, OdDbObjectId& id) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db) {
        return false;
    }
    const OdDbObjectId dictionaryId = db->getVisualStyleDictionaryId(false);
    if (!dictionaryId.isValid()) {
        return false;
    }
    OdDbObjectPointer<OdDbDictionary> styles(dictionaryId, OdDb::kForRead);
    if (styles.openStatus() != eOk) {
        return false;
    }
    for (OdDbDictionaryIteratorPtr it = styles->newIterator(); it && !it->done(); it->next()) {
        OdDbObjectPointer<OdDbVisualStyle> style(it->objectId(), OdDb::kForRead);
        if (style.openStatus() == eOk && style->type() == type && matchesLookup(type, it->name())) {
            id = it->objectId();
            return true;
        }
    }
    return false;
}

// An invalid id is ignored silently. Of the results the host call can give, just the locked layer
// code is shown to the user; the caller gets no status back.
void setViewStyle(OdDbObjectId id) {
    if (!id.isValid()) {
        return;
    }
    if (modbSetViewportVisualStyle(id) == kOnLockedLayer) {
        const OdString text =
            loadText(kLockedLayer,
                     L"The visual style cannot be updated as the object is on a locked layer.");
        MoUiMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION);
    }
}

int vscurrent2D(VisualStyle& vs) {
    return currentStyleOf(OdGiVisualStyle::k2DWireframe, vs);
}

int vscurrent3D(VisualStyle& vs) {
    return currentStyleOf(OdGiVisualStyle::k3DWireframe, vs);
}

// Appends to ids without clearing it, so a caller that wants only these records must pass an empty
// array.
OdResult getAllViewportTableRecord(OdArray<OdDbObjectId>& ids) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db) {
        return eNoDatabase;
    }
    OdDbObjectPointer<OdDbViewportTable> table(db->getViewportTableId(), OdDb::kForRead);
    if (table.openStatus() != eOk) {
        return table.openStatus();
    }
    OdDbSymbolTableIteratorPtr it = table->newIterator();
    if (it.isNull()) {
        return eNullPtr;
    }
    for (; !it->done(); it->step()) {
        ids.append(it->getRecordId());
    }
    return eOk;
}

// Appends the id of every entity in the block, not just viewports, and does not clear ids first.
// Callers have to filter by class, as isUsedbyViewport does.
OdResult getAllViewportFromPaperSpaceID(const OdDbObjectId& blockId, OdArray<OdDbObjectId>& ids) {
    OdDbObjectPointer<OdDbBlockTableRecord> block(blockId, OdDb::kForRead);
    if (block.openStatus() != eOk) {
        return block.openStatus();
    }
    OdDbObjectIteratorPtr it = block->newIterator();
    if (it.isNull()) {
        return eNullPtr;
    }
    for (; !it->done(); it->step()) {
        ids.append(it->objectId());
    }
    return eOk;
}

// Searches the viewport table first, then the viewports of each paper space layout, and stops at
// the first one showing the style. False can also mean that a table could not be opened, so it is
// not proof that the style is unused.
bool isUsedbyViewport(const OdDbObjectId& vsId) {
    if (!vsId.isValid()) {
        return false;
    }
    OdArray<OdDbObjectId> records;
    // The status can be ignored: after a failure the array is empty and the search moves on to the
    // layouts.
    getAllViewportTableRecord(records);
    for (const OdDbObjectId& recordId : records) {
        OdDbObjectPointer<OdDbAbstractViewTableRecord> record(recordId, OdDb::kForRead);
        if (record.openStatus() == eOk && record->visualStyle() == vsId) {
            return true;
        }
    }
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db) {
        return false;
    }
    OdDbObjectPointer<OdDbBlockTable> blocks(db->getBlockTableId(), OdDb::kForRead);
    if (blocks.openStatus() != eOk) {
        return false;
    }
    OdDbSymbolTableIteratorPtr it = blocks->newIterator();
    if (it.isNull()) {
        return false;
    }
    for (; !it->done(); it->step()) {
        OdArray<OdDbObjectId> entities;
        {
            // The inner scope closes this record before getAllViewportFromPaperSpaceID opens the
            // same block again.
            OdDbObjectPointer<OdDbBlockTableRecord> block(it->getRecordId(), OdDb::kForRead);
            if (block.openStatus() != eOk || !block->isLayout()) {
                continue;
            }
            const OdString name = block->getName();
            // Model space is skipped by the second letter of its name.
            const OdChar second = name.getLength() > 1 ? name.getAt(1) : L'\0';
            // "*Model_Space" gives 'M' and is skipped, while "*Paper_Space" gives 'P' and is
            // searched. The comparison is case-sensitive.
            if (second == L'M' || second == L'D') {
                continue;
            }
        }
        getAllViewportFromPaperSpaceID(it->getRecordId(), entities);
        for (const OdDbObjectId& entityId : entities) {
            OdDbObjectPointer<OdDbViewport> viewport(entityId, OdDb::kForRead);
            // Opening as OdDbViewport fails for lines, texts and other entities in the list, which
            // is how they are filtered out.
            if (viewport.openStatus() == eOk && viewport->visualStyle() == vsId) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace VisualStyleComn
