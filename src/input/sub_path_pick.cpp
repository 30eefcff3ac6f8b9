// The pick of one curve or curve segment, also inside block references and polylines and
// through a layout viewport, handed out as a transformed copy.
#include <plinthos/entity_picks.h>
#include <plinthos/entity_services.h>
#include <plinthos/select_set.h>
#include <plinthos/system_variables.h>
#include <plinthos/views.h>

#include <host/command_line.h>
#include <host/graphics_views.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_database.h>
#include <sdk/db_dgn_reference.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/db_ray.h>
#include <sdk/db_viewport.h>
#include <win/input.h>
#include <win/wnd.h>

#include "frame/res_string.h"
#include "input/input_texts.h"

namespace {

using input::detail::kNoEntity;
using input::detail::kNothingPicked;
using input::detail::kNotUniformBlockRef;
using input::detail::kOpenEntityFailed;

constexpr double kViewportMatchTolerance = 1e-10;

bool empty(const wchar_t* text) {
    return !text || text[0] == L'\0';
}

void printText(unsigned id, const wchar_t* fallback) {
    CResString text(id, fallback);
    moutPrintf(L"%s", text.Load());
}

void printMessage(const wchar_t* message) {
    moutPrintf(L"%s", message ? message : L"");
}

// PICKADD is 0 for as long as the pick runs, and back to what it was on every way out.
class PickAddOff {
  public:
    PickAddOff() {
        if (wyutads::getVar(L"PICKADD", m_saved) != RTNORM) {
            // After a failed read the destructor writes 0, the same value the pick ran with.
            m_saved = 0;
        }
        wyutads::setVar(L"PICKADD", short{0});
    }
    ~PickAddOff() { wyutads::setVar(L"PICKADD", m_saved); }
    PickAddOff(const PickAddOff&) = delete;
    PickAddOff& operator=(const PickAddOff&) = delete;

  private:
    short m_saved = 0;
};

// An entity that cannot be opened counts as not infinite, so the callers below still print their
// message for it.
bool isStraightInfinite(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    return entity.openStatus() == eOk &&
           (entity->isKindOf(OdDbRay::desc()) || entity->isKindOf(OdDbXline::desc()));
}

// Compares class descriptors by identity. A list that names only a base class does not hold its
// derived classes, unlike the isKindOf tests elsewhere.
bool holds(const OdArray<OdRxClass*>& classes, const OdRxClass* cls) {
    for (const OdRxClass* c : classes) {
        if (c == cls) {
            return true;
        }
    }
    return false;
}

// For a LISP expression or another module only lines, arcs and circles of the kinds listed
// come back, when the list names any of the three.
bool acceptedByCaller(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes) {
    OdDbObjectPointer<OdDbEntity> object(id, OdDb::kForRead);
    if (object.openStatus() != eOk) {
        // An entity that cannot be opened is let through rather than refused.
        return true;
    }
    // The test looks at the selected member, not at the copied part. With lines and polylines
    // listed, a polyline is refused, because the list names lines and the member is none of the
    // listed plain kinds. With only polylines listed, any stays false and every member passes.
    const OdRxClass* plain[] = {OdDbLine::desc(), OdDbArc::desc(), OdDbCircle::desc()};
    bool any = false;
    for (const OdRxClass* cls : plain) {
        if (holds(classes, cls)) {
            any = true;
            if (object->isKindOf(cls)) {
                return true;
            }
        }
    }
    return !any;
}

// The transform and the scale mean something only when viewport is not null; otherwise they keep
// their defaults, identity and 1.0.
struct ViewportFit {
    OdDbObjectId viewport;
    OdGeMatrix3d modelToPaper;
    double scale = 1.0;
};

// The layout viewport that shows pickPoint under the cursor: its model-to-paper transform
// and scale, or a null viewport when none does.
ViewportFit viewportUnderCursor(const OdGePoint3d& pickPoint) {
    ViewportFit fit;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (CWnd* view = moedGetMorlDwgView()) {
        // GetCursorPos answers in screen pixels, while the view's pixel conversion below works
        // from the drawing window's own corner.
        view->ScreenToClient(&cursor);
    }
    OdDbDatabase* db = oddbHostApplicationServices()->workingDatabase();
    if (!db) {
        return fit;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> layout(db->getPaperSpaceId(), OdDb::kForRead);
    if (layout.openStatus() != eOk) {
        return fit;
    }
    // The first viewport that opens is taken as the sheet itself. It has to come first, because
    // cursorPaper and paperToDevice are needed to test the ones after it. Entities that do not
    // open as a viewport are passed over without using up this turn.
    bool first = true;
    OdGeMatrix3d paperToDevice;
    OdGePoint3d cursorPaper;
    for (const OdDbObjectId& id : layout->entityIds()) {
        OdDbObjectPointer<OdDbViewport> viewport(id, OdDb::kForRead);
        if (viewport.openStatus() != eOk) {
            continue;
        }
        const OdGsView* view = mogsGetGsView(viewport->number());
        if (first) {
            // The layout's own viewport: the paper under the cursor.
            first = false;
            if (!view || !wytfPixel2Wcs(view, cursor, cursorPaper)) {
                return fit;
            }
            paperToDevice = view->worldToDeviceMatrix();
            continue;
        }
        if (!view) {
            continue;
        }
        const OdGeMatrix3d modelToDevice = view->worldToDeviceMatrix();
        OdGePoint3d seen = cursorPaper;
        // Read from the right: paper to device, then device back to this viewport's model space.
        // If the result meets the pick point, this viewport shows the picked spot under the same
        // pixel. Where viewports overlap, the first match in the layout's order wins.
        seen.transformBy(modelToDevice.inverse() * paperToDevice);
        double a[3] = {seen.x, seen.y, seen.z};
        double b[3] = {pickPoint.x, pickPoint.y, pickPoint.z};
        if (moUtIsPoint3dEq(a, b, kViewportMatchTolerance)) {
            fit.viewport = id;
            fit.modelToPaper = paperToDevice.inverse() * modelToDevice;
            // The ratio is paper over model and is handed out negated: scales of 2 for the paper
            // and 4 for the model give -0.5.
            fit.scale = -paperToDevice.scale() / modelToDevice.scale();
            return fit;
        }
    }
    return fit;
}

void takeSubentId(OdDbFullSubentPath& path, const OdDbSubentId& from) {
    OdDbSubentId& to = path.subentId();
    to.setType(from.type());
    to.setIndex(from.index());
    if (from.type() != OdDb::kClassSubentType) {
        to.setTypeClass(nullptr);
    }
}

// The picked sub-entity's full path: what the selection itself knows, else the entity's
// sub-entity at the marker, else the nesting path with the marker as an edge index.
void fillPath(OdDbFullSubentPath& path, const OdDbObjectId& id, long long marker,
              const OdGePoint3d& pickPoint, const OdDbObjectIdArray& nested) {
    OdDbFullSubentPathArray found;
    if (moedGetFullSubentPathsForCurrentSelection(id, found) != RTNORM || found.isEmpty()) {
        found.clear();
        OdGeMatrix3d toDisplay;
        OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
        if (entity.openStatus() == eOk && wyutads::getCurViewWcs2DcsMatrix(toDisplay)) {
            entity->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, marker, pickPoint, toDisplay,
                                             found);
        }
    }
    if (!found.isEmpty()) {
        // The ids are appended, not assigned, so a viewport id that the caller has already pushed
        // stays in front of them.
        for (const OdDbObjectId& part : found[0].objectIds()) {
            path.objectIds().push_back(part);
        }
        takeSubentId(path, found[0].subentId());
        return;
    }
    // The nesting path goes in reversed: nested ids a, b, c are appended as c, b, a. The test
    // comes before the decrement, so the unsigned index ends cleanly at 0 and an empty list adds
    // nothing.
    for (unsigned int i = nested.size(); i-- > 0;) {
        path.objectIds().push_back(nested[i]);
    }
    // An edge index cannot be negative, so a marker of -3 is stored as 0.
    takeSubentId(path, OdDbSubentId(OdDb::kEdgeSubentType, marker < 0 ? 0 : marker));
}

// The pointer is cleared as well as deleted: the next pick may end in a cancel without touching
// sub, and the caller must not be left with a dangling copy.
void deleteCopy(OdDbEntity*& sub) {
    delete sub;
    sub = nullptr;
}

}  // namespace

namespace wyutads {

// Works on member 0 of a finished selection. An ordinary entity goes straight to
// moGetSubEntityByGsMark; a block or DGN reference first has its nested entity copied. RTNONE
// means the reference yielded no nested entity, and RTREJ that the part is not of a wanted class.
// id, pickPoint and marker may already be set when a later step fails, while pickDirection and
// nestedPath are written only on RTNORM.
int moSelSubPathEntity(const RxSelectSet& set, const OdArray<OdRxClass*>& classes, OdDbObjectId& id,
                       OdDbEntity*& sub, OdGePoint3d& pickPoint, OdGeVector3d& pickDirection,
                       long long& marker, OdDbObjectIdArray* nestedPath) {
    OdDbObjectId memberId;
    set.objectIdAt(0, memberId);
    OdDbObjectPointer<OdDbEntity> member(memberId, OdDb::kForRead);
    if (memberId.isNull() || member.openStatus() != eOk) {
        printText(kOpenEntityFailed, L"\n打开实体失败。");
        return RTERROR;
    }
    id = memberId;
    set.pickPointAt(0, pickPoint);
    int gsMarker = 0;
    set.gsMarkAtEx(0, gsMarker);
    marker = gsMarker;

    OdDbObjectIdArray path;
    int result = RTERROR;
    if (!member->isKindOf(OdDbBlockReference::desc()) &&
        !member->isKindOf(OdDbDgnReference::desc())) {
        result = moGetSubEntityByGsMark(member.get(), sub, marker, pickPoint, classes);
    } else {
        OdDbObjectId nestedId;
        OdGeMatrix3d transform;
        if (!set.getSubEntityAt(0, nestedId, transform, path)) {
            return RTNONE;
        }
        OdDbObjectPointer<OdDbEntity> nested(nestedId, OdDb::kForRead);
        if (nested.openStatus() != eOk) {
            return RTERROR;
        }
        // The nested entity lies in its block's coordinates but the pick point does not. The copy
        // is transformed first so that the search for the nearest segment compares like with like,
        // and the resulting part comes out already in place. The drawing's own entity is open for
        // read only and stays unchanged. The copy goes with its pointer; sub is a separate object.
        OdDbEntityPtr copy = nested->clone();
        if (copy.isNull() || copy->transformBy(transform) != eOk) {
            return RTERROR;
        }
        result = moGetSubEntityByGsMark(copy.get(), sub, marker, pickPoint, classes);
    }
    if (result == RTNORM) {
        set.pickDirAt(0, pickDirection);
        if (nestedPath) {
            // Without a nesting path the member's own id stands for the whole path, so fillPath
            // has at least one id to fall back on.
            if (path.isEmpty()) {
                nestedPath->push_back(id);
            } else {
                *nestedPath = path;
            }
        }
    }
    return result;
}

// Prompts until a pick is accepted or the user ends the selection. On RTNORM the caller owns sub
// and has to delete it or hand it on. RTNONE comes only from a null selection, since the inner
// overload's RTNONE leads to another prompt. Its RTERROR is retried too, so RTERROR here means
// that sub was not null on entry or that the block scale check failed.
int moSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes,
                       const wchar_t* invalidMessage, const wchar_t* emptyMessage, OdDbEntity*& sub,
                       OdGePoint3d& pickPoint, OdDbObjectId& id, long long& marker,
                       bool& throughViewport, double& scale, RxSelectSet& set,
                       OdDbFullSubentPath* path, bool reportRays) {
    // A copy still held in sub would be overwritten and lost, so the caller must pass a null
    // pointer.
    if (sub) {
        return RTERROR;
    }
    const PickAddOff pickAdd;
    // Ids the caller put in beforehand are kept: with 2 on entry, each round is cut back to those
    // 2 before the next prompt.
    const unsigned int pathLength = path ? path->objectIds().size() : 0;
    for (;;) {
        // A refused pick leaves nothing behind for the next one.
        if (path) {
            path->objectIds().resize(pathLength);
        }
        throughViewport = false;
        scale = 1.0;

        RxSelectSet::SelSetStatus status = set.userSelect(prompt, nullptr, nullptr);
        while (status == RxSelectSet::kNone) {
            if (!empty(emptyMessage)) {
                moutPrintf(L"\n%s", emptyMessage);
            }
            status = set.userSelect(prompt, nullptr, nullptr);
        }
        if (status == RxSelectSet::kNull) {
            return RTNONE;
        }
        if (status != RxSelectSet::kSelected || set.length() > 1) {
            return RTCAN;
        }
        OdDbObjectId picked;
        set.objectIdAt(0, picked);
        if (picked.isNull()) {
            printText(kNoEntity, L"\n没有实体");
            return RTCAN;
        }
        bool notUniform = false;
        // Checked before any copy exists, so a refusal here has nothing to delete.
        if (isNoSameScaleBlockRef(picked, notUniform) != RTNORM) {
            return RTERROR;
        }
        if (notUniform) {
            printText(kNotUniformBlockRef, L"\n不允许镜像或按非统一比例缩放的块参照。");
            continue;
        }

        OdDbObjectIdArray nested;
        OdGeVector3d direction;
        const int result =
            moSelSubPathEntity(set, classes, id, sub, pickPoint, direction, marker, &nested);
        // On a refusal or an error sub is still null, so these branches can prompt again without
        // deleting anything.
        if (result == RTREJ) {
            // With reportRays off, a refused ray or construction line only brings the prompt back,
            // without a message.
            if (reportRays || !isStraightInfinite(picked)) {
                printMessage(invalidMessage);
            }
            continue;
        }
        if (result == RTNONE) {
            printText(kNothingPicked, L"\n未选择对象。");
            continue;
        }
        if (result == RTERROR) {
            printMessage(invalidMessage);
            continue;
        }
        if (result != RTNORM) {
            return result;
        }

        // fillPath looks the marker up on the entity itself, so it needs the pick point as it was
        // before the move to paper space.
        const OdGePoint3d memberPick = pickPoint;
        short tileMode = 1;
        // TILEMODE 0 means that a layout is active. An object outside the current space was then
        // picked through a viewport. When no viewport matches, throughViewport is still true, but
        // scale stays 1.0 and the copy keeps its model coordinates.
        if (getVar(L"TILEMODE", tileMode) == RTNORM && tileMode == 0 && !isObjInCurrentSpace(id)) {
            throughViewport = true;
            const ViewportFit fit = viewportUnderCursor(pickPoint);
            if (!fit.viewport.isNull()) {
                // The copy and the pick point move together, so the point still lies where the
                // copy was picked.
                sub->transformBy(fit.modelToPaper);
                pickPoint.transformBy(fit.modelToPaper);
                scale = fit.scale;
            }
            if (path) {
                // This must come before fillPath, so that the viewport precedes the entity ids in
                // the path.
                path->objectIds().push_back(fit.viewport);
            }
        }
        if (path) {
            fillPath(*path, id, marker, memberPick, nested);
        }
        // This is the one refusal made after a copy exists, so the copy is deleted before the next
        // prompt. The message is left out only when lines are listed, reportRays is off and the
        // member is a ray or construction line.
        if (isCalledLispOrMrx() && !acceptedByCaller(id, classes)) {
            deleteCopy(sub);
            if (!holds(classes, OdDbLine::desc()) || reportRays || !isStraightInfinite(id)) {
                printMessage(invalidMessage);
            }
            continue;
        }
        return result;
    }
}

int moSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes,
                       const wchar_t* invalidMessage, const wchar_t* emptyMessage, OdDbEntity*& sub,
                       OdGePoint3d& pickPoint, OdDbObjectId& id, long long& marker,
                       bool& throughViewport, double& scale, OdDbFullSubentPath* path,
                       bool reportRays) {
    // The set lives only for this call; what outlasts it is the copy in sub and the values written
    // to the other output arguments.
    RxSelectSet set;
    set.SetViewportEntity(true);
    set.setSingleOnly(true, false);
    return moSelSubPathEntity(prompt, classes, invalidMessage, emptyMessage, sub, pickPoint, id,
                              marker, throughViewport, scale, set, path, reportRays);
}

}  // namespace wyutads
