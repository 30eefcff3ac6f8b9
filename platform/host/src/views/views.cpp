/*
 * Applies a requested view either to a given viewport or to the drawing's view variables, and
 * works out which viewport is active. Calls leave a trace in one shared state, which resetViews
 * empties. The id lookups build on one another: an explicitly set id comes first, then the current
 * drawing's own viewport, and modbSetViewportVisualStyle opens whatever they return.
 */
#include <host/views.h>

#include <cmath>
#include <numbers>

#include <host/database_helpers.h>
#include <host/documents.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_open.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>

#include "coordinates/ucs_transform.h"
#include "hostsim/system_variables.h"
#include "hostsim/views.h"

namespace hostsim {

namespace {

struct ViewState {
    std::vector<CurrentViewCall> calls;
    winsim::CallLog log;
    // Null means no override, so moedActiveViewportId falls back to the current drawing.
    OdDbObjectId activeViewport;
    // Zero lets the call go ahead; any other value is returned to the caller as it is.
    int visualStyleRefusal = 0;
};

ViewState& state() {
    static ViewState s;
    return s;
}

OdDbDatabase* currentDrawing() {
    MoApDocument* document = moDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

// The model-space view variables follow the view; they are kept in UCS terms.
void setViewVariables(const OdDbViewTableRecord& view) {
    double direction[3] = {view.viewDirection().x, view.viewDirection().y, view.viewDirection().z};
    double target[3] = {view.target().x, view.target().y, view.target().z};
    double ucs[3];
    detail::worldToUcs(direction, ucs, true);
    setVariable(L"VIEWDIR", ucs[0], ucs[1], ucs[2]);
    detail::worldToUcs(target, ucs);
    setVariable(L"TARGET", ucs[0], ucs[1], ucs[2]);
    setVariable(L"VIEWTWIST", view.viewTwist());
    setVariable(L"VIEWSIZE", view.height());
    const double center[3] = {view.centerPoint().x, view.centerPoint().y, 0.0};
    // When the conversion fails, VIEWCTR keeps its previous value although the other variables
    // have already changed.
    if (detail::displayToUcs(center, ucs)) {
        setVariable(L"VIEWCTR", ucs[0], ucs[1], ucs[2]);
    }
}

}  // namespace

const std::vector<CurrentViewCall>& currentViewCalls() {
    return state().calls;
}

winsim::CallLog& viewLog() {
    return state().log;
}

void setActiveViewportId(const OdDbObjectId& id) {
    state().activeViewport = id;
}

void setViewportVisualStyleRefusal(int result) {
    state().visualStyleRefusal = result;
}

void resetViews() {
    state().calls.clear();
    state().log.clear();
    state().activeViewport = OdDbObjectId();
    state().visualStyleRefusal = 0;
}

}  // namespace hostsim

// Without a viewport the view goes to the system variables; with one, only that viewport changes
// and the variables stay as they were.
int moedSetCurrentView(const OdDbViewTableRecord* view, OdDbViewport* viewport) {
    if (view == nullptr) {
        return RTERROR;
    }
    hostsim::CurrentViewCall call;
    call.height = view->height();
    call.width = view->width();
    call.twist = view->viewTwist();
    call.direction = view->viewDirection();
    call.target = view->target();
    call.center = view->centerPoint();
    call.viewportGiven = viewport != nullptr;
    call.viewport = viewport ? viewport->objectId() : OdDbObjectId();
    // Recorded before the write check, so a call refused for a viewport not open for write still
    // shows up; a null view leaves no record.
    hostsim::state().calls.push_back(call);
    if (viewport == nullptr) {
        hostsim::setViewVariables(*view);
        return RTNORM;
    }
    // Checked ahead of the setters, so a refused viewport is not left half changed.
    if (!viewport->isWriteEnabled()) {
        return RTERROR;
    }
    viewport->setViewTarget(view->target());
    viewport->setViewDirection(view->viewDirection());
    viewport->setTwistAngle(view->viewTwist());
    viewport->setViewCenter(view->centerPoint());
    viewport->setViewHeight(view->height());
    return RTNORM;
}

// Searches the current drawing's paper space in entity order and returns the first viewport with
// the number. No drawing, a paper space that won't open or no match all give a null id.
OdDbObjectId moedViewportIdFromNumber(int number) {
    OdDbDatabase* db = hostsim::currentDrawing();
    if (db == nullptr) {
        return OdDbObjectId();
    }
    OdDbObjectPointer<OdDbBlockTableRecord> paper(db->getPaperSpaceId(), OdDb::kForRead);
    if (paper.openStatus() != eOk) {
        return OdDbObjectId();
    }
    for (const OdDbObjectId& id : paper->entityIds()) {
        OdDbObjectPointer<OdDbViewport> viewport(id, OdDb::kForRead);
        // The open status is tested first because entities that cannot be opened as a viewport are
        // skipped, not treated as an error.
        if (viewport.openStatus() == eOk && viewport->number() == number) {
            return id;
        }
    }
    return OdDbObjectId();
}

OdDbObjectId modbGetCurVportTableRecordId(OdDbDatabase* db) {
    if (db == nullptr) {
        return OdDbObjectId();
    }
    OdDbObjectPointer<OdDbViewportTable> table(db->getViewportTableId(), OdDb::kForRead);
    return table.openStatus() == eOk ? table->getAt(L"*Active") : OdDbObjectId();
}

OdDbObjectId modbGetCurVportId(OdDbDatabase* db) {
    if (db == nullptr) {
        return OdDbObjectId();
    }
    // The kind of object behind the id depends on TILEMODE: a viewport table record when it is
    // set, otherwise the current viewport object. Callers that open the id must cope with both.
    return db->getTILEMODE() ? modbGetCurVportTableRecordId(db) : moedGetCurViewportObjectId();
}

OdDbObjectId moedActiveViewportId() {
    const OdDbObjectId set = hostsim::state().activeViewport;
    // With no current document the database is null, which modbGetCurVportId turns into a null id.
    return set.isNull() ? modbGetCurVportId(hostsim::currentDrawing()) : set;
}

// Success is 0 here, not the RTNORM that moedSetCurrentView returns. The call is logged first, so
// refused and failed attempts appear in the log too.
int modbSetViewportVisualStyle(const OdDbObjectId& visualStyleId) {
    hostsim::state().log.add("modbSetViewportVisualStyle",
                             visualStyleId.getHandle().ascii().c_str());
    if (const int refusal = hostsim::state().visualStyleRefusal; refusal != 0) {
        return refusal;
    }
    OdDbObjectPointer<OdDbObject> viewport(moedActiveViewportId(), OdDb::kForWrite);
    if (viewport.openStatus() != eOk) {
        return RTERROR;
    }
    // Opened as a plain OdDbObject because the active id may name a table record or a viewport
    // entity; each cast gives null for the wrong class.
    if (auto* record = OdDbAbstractViewTableRecord::cast(viewport.get()).get()) {
        record->setVisualStyle(visualStyleId);
    } else if (auto* entity = OdDbViewport::cast(viewport.get()).get()) {
        entity->setVisualStyle(visualStyleId);
    } else {
        return RTERROR;
    }
    return 0;
}

// Only logs the entity's handle; the entity itself is not opened or changed.
int modbEntUpd(const ads_name name) {
    if (name == nullptr) {
        return RTERROR;
    }
    OdDbObjectId id;
    oddbGetObjectId(id, name);
    hostsim::state().log.add("modbEntUpd", id.getHandle().ascii().c_str());
    return RTNORM;
}

// Full 3D distance: from (0, 0, 0) to (2, 3, 6) it is the root of 4 + 9 + 36, which is 7.
double moutDistance(const ads_point p1, const ads_point p2) {
    return std::sqrt((p2[0] - p1[0]) * (p2[0] - p1[0]) + (p2[1] - p1[1]) * (p2[1] - p1[1]) +
                     (p2[2] - p1[2]) * (p2[2] - p1[2]));
}

// Angle in radians from the X axis in the XY plane; Z is ignored. atan2 gives negative angles
// below the axis, and these are moved up by a full turn: from (0, 0) to (0, -1), -pi/2 becomes
// 3pi/2. Coincident points give 0.
double moutAngle(const ads_point p1, const ads_point p2) {
    const double angle = std::atan2(p2[1] - p1[1], p2[0] - p1[0]);
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}
