// RxSelectSet: lifetime of the held set, the selections and their options.
#include <plinthos/select_set.h>

#include <host/coordinates.h>
#include <host/documents.h>
#include <host/graphics_views.h>
#include <host/input_context.h>
#include <host/selection_service.h>
#include <host/service.h>
#include <plinthos/system_variables.h>
#include <plinthos/views.h>
#include <sdk/db_entity_name.h>

#include "frame/res_string.h"
#include "input/held_selection.h"
#include "input/selection_chain.h"

using input::detail::appendOptions;
using input::detail::appendSingle;
using input::detail::CallbackSwap;
using input::detail::freeSet;
using input::detail::holdsSet;
using input::detail::isMember;
using input::detail::makeEmptySet;
using input::detail::memberName;
using input::detail::refreshMirror;
using input::detail::selectCorners;
using input::detail::selectFixed;
using input::detail::selectPoints;
using input::detail::setLength;
using input::detail::toAds;

namespace {

// setFlags keeps this bit in m_extraFlags, which only the prompting userSelect passes on. The next
// three bits are joined by interactiveFlags for the userSelect without prompts.
constexpr unsigned int kForceEntityBit = 0x80000000u;
constexpr unsigned int kSimpleBit = 0x10000000u;
constexpr unsigned int kNoPromptInReactorBit = 0x08000000u;
constexpr unsigned int kPalseBit = 0x02000000u;
constexpr unsigned int kScreenFlags = 0x09008400u;
// Each screen value adds one bit to the one before: 0x40000000 here, then 0x80000000 for nested,
// the same bit as kForceEntityBit. All three contain kNoPromptInReactorBit.
constexpr unsigned int kScreenExtraFlags = 0x49008400u;
constexpr unsigned int kScreenNestedFlags = 0xC9008400u;

constexpr unsigned kAddPrompt = 20047;
constexpr unsigned kRemovePrompt = 20048;

bool empty(const wchar_t* text) {
    return !text || text[0] == L'\0';
}

}  // namespace

// Records the points given during a selection: a picked point is kept, and the corner input
// that follows it turns it into a window, so the point is dropped again.
class CSSGetPointReactor final : public MoEdInputContextReactor {
  public:
    // The owner creates and deletes this reactor and must outlive it; beginRecording and
    // endRecording do both.
    explicit CSSGetPointReactor(RxSelectSet* owner) : m_owner(owner) {}

    void endPointInput(int status, const ads_point point, const wchar_t*) override {
        if (status == RTNORM && m_owner) {
            // The point is kept in world coordinates, and endRecording converts it to user
            // coordinates.
            m_owner->pushSSgetPoint(OdGePoint3d(point[0], point[1], point[2]));
        }
    }
    void endCornerInput(int status, const ads_point, const ads_point) override {
        // A cancelled corner leaves the first point recorded, since only a completed window
        // removes it.
        if (status == RTNORM && m_owner) {
            m_owner->popSSgetPoint();
        }
    }

  private:
    RxSelectSet* m_owner;
};

RxSelectSet::RxSelectSet() = default;

RxSelectSet::~RxSelectSet() {  // NOLINT(bugprone-exception-escape): frees through the host
    // Recording ends first because the listener points back to this object. clear then zeroes the
    // name, so updateObjIds empties the mirror without asking the host about a freed set.
    endRecording();
    clear();
    updateObjIds();
}

// True for an empty set too: it tells whether a host set is held, not whether it has members.
bool RxSelectSet::isInited() const {
    return holdsSet(m_name);
}

// Copies the name only. This object still owns the set and will free it, so the caller must not.
void RxSelectSet::asAdsName(ads_name name) const {
    name[0] = m_name[0];
    name[1] = m_name[1];
}

// Takes over ownership, so the set is freed later by this object. It must not be the set already
// held, because clear frees that one before the name is copied.
void RxSelectSet::attach(const ads_name name) {
    clear();
    m_name[0] = name[0];
    m_name[1] = name[1];
    updateObjIds();
}

// Hands the set to the caller, who has to free it from then on. Zeroing the name keeps clear and
// the destructor from freeing it, and the mirror becomes empty.
void RxSelectSet::detach(ads_name name) {
    asAdsName(name);
    m_name[0] = m_name[1] = 0;
    updateObjIds();
}

void RxSelectSet::clear() {
    // Leaves m_ids as it was; callers refresh or empty the mirror themselves.
    freeSet(m_name);
}

RxSelectSet::SelSetStatus RxSelectSet::createEmptySet() {
    m_status = makeEmptySet(m_name) ? kSelected : kCanceled;
    updateObjIds();
    return status();
}

void RxSelectSet::updateObjIds() {
    refreshMirror(m_name, m_ids);
}

// Turns a host status into m_status. Selections end here after the mirror is refreshed, because
// only the default branch refreshes it again.
RxSelectSet::SelSetStatus RxSelectSet::handleResult(int hostStatus) {
    switch (hostStatus) {
        case RTNORM:
            m_status = kSelected;
            break;
        case RTCAN:
            m_status = kCanceled;
            break;
        case RTREJ:
            m_status = kRejected;
            break;
        case RTERROR: {
            short errnoValue = 0;
            wyutads::getVar(L"ERRNO", errnoValue);
            // RTERROR alone does not tell why nothing was selected, so ERRNO decides: 0 gives
            // kNone, 52 gives kNull, and any other value, such as 7, gives kError.
            m_status = errnoValue == 0 ? kNone : errnoValue == 52 ? kNull : kError;
            break;
        }
        default:
            // The object holds a set afterwards, even for a status it does not know.
            createEmptySet();
            // Must follow createEmptySet, which has just written kSelected or kCanceled to
            // m_status. That call also frees whatever set the host had filled, so the members are
            // gone for such a status.
            m_status = kNone;
            break;
    }
    return status();
}

// A null or empty list is stored as an empty string. The keywords reach the host only while a
// callback is set, because both the :K option and the keyword argument depend on it.
void RxSelectSet::setKeywordCallback(const wchar_t* keywords, MoEdSSInputCallback callback) {
    m_keywords = empty(keywords) ? L"" : keywords;
    m_keywordCallback = callback;
}

// Rebuilds m_mode from the option members, so it has to run before each selection that uses
// m_mode. With prompts, global, m_allowDuplicate and m_filterLockedLayer on and the rest off, the
// result is "_:$:D:L". In m_extraFlags only the force-entity bit changes.
void RxSelectSet::setFlags(bool prompts, bool global) {
    CString mode = global ? L"_" : L"";
    appendSingle(mode, m_singleOnly, m_singleSecond);
    appendOptions(mode, {
                            {m_onceOnly, L":S"},
                            {prompts, L":$"},
                            {m_allowDuplicate, L":D"},
                            {m_allAtPickBox, L":E"},
                            {m_filterLockedLayer, L":L"},
                            {m_filterWorkSet, L":R"},
                            {m_rejectNonCurrentSpace, L":C"},
                            {m_rejectPaperSpaceViewport, L":P"},
                            {m_viewportEntity, L":T:N"},
                            {m_subentity, L":U"},
                            {m_area, L":A"},
                            {m_keywordCallback != nullptr, L":K"},
                            {m_otherCallback != nullptr, L":?"},
                        });
    m_mode = mode;
    // Follows the option both ways, so that switching it off takes effect.
    m_extraFlags =
        m_forceSelEntity ? (m_extraFlags | kForceEntityBit) : (m_extraFlags & ~kForceEntityBit);
}

void RxSelectSet::popSSgetPoint() {
    // A corner can end without a recorded point before it, so an empty list is left alone.
    if (!m_points.isEmpty()) {
        m_points.removeAt(m_points.size() - 1);
    }
}

void RxSelectSet::beginRecording() {
    // An existing listener means recording is already running; a second one would replace the only
    // pointer to the first.
    if (!m_recordLastPoint || m_listener) {
        return;
    }
    MoApDocument* document = moDocManagerPtr()->curDocument();
    if (!document) {
        return;
    }
    // Points of an earlier selection would otherwise set LASTPOINT even when this one records
    // none.
    m_points.clear();
    m_listener = new CSSGetPointReactor(this);
    document->inputContextManager()->addReactor(m_listener);
}

// Stops the listener and makes the last point that did not become a window corner the new
// LASTPOINT. Without such a point, or when the conversion fails, LASTPOINT keeps its value. Does
// nothing when no recording runs.
void RxSelectSet::endRecording() {
    if (!m_listener) {
        return;
    }
    if (!m_points.isEmpty()) {
        OdGePoint3d ucs;
        if (modbWcs2Ucs(m_points.last(), ucs, false)) {
            wyutads::setVar(L"LASTPOINT", ucs);
        }
    }
    // The document may have gone meanwhile; take the listener out of every one still open.
    if (MoApDocument* document = moDocManagerPtr()->curDocument()) {
        document->inputContextManager()->removeReactor(m_listener);
    }
    delete m_listener;
    m_listener = nullptr;
}

unsigned int RxSelectSet::interactiveFlags() const {
    // The bits do not overlap, so they can be combined freely: m_simple with m_palse gives
    // 0x12000000.
    return (m_simple ? kSimpleBit : 0u) | (m_noPromptInReactor ? kNoPromptInReactorBit : 0u) |
           (m_palse ? kPalseBit : 0u);
}

RxSelectSet::SelSetStatus RxSelectSet::fixedSelect(const wchar_t* mode, const void* p1,
                                                   const void* p2, const resbuf* filter) {
    return handleResult(selectFixed(mode, p1, p2, filter, m_name, m_ids));
}

RxSelectSet::SelSetStatus RxSelectSet::pointsSelect(const wchar_t* mode,
                                                    const OdGePoint3dArray& points,
                                                    const resbuf* filter) {
    int result = RTERROR;
    if (!selectPoints(mode, points, filter, m_name, m_ids, result)) {
        // Without points the host was not asked, so there is no status to translate. Passing the
        // initial RTERROR to handleResult would read an ERRNO left by something else.
        m_status = kCanceled;
        return status();
    }
    return handleResult(result);
}

RxSelectSet::SelSetStatus RxSelectSet::allSelect(const resbuf* filter) {
    return fixedSelect(L"_A", nullptr, nullptr, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::boxSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                 const resbuf* filter) {
    return handleResult(selectCorners(L"_B", p1, p2, filter, m_name, m_ids));
}

RxSelectSet::SelSetStatus RxSelectSet::crossSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                   const resbuf* filter) {
    return handleResult(selectCorners(L"_C", p1, p2, filter, m_name, m_ids));
}

RxSelectSet::SelSetStatus RxSelectSet::windowSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                    const resbuf* filter) {
    return handleResult(selectCorners(L"_W", p1, p2, filter, m_name, m_ids));
}

RxSelectSet::SelSetStatus RxSelectSet::crossPolygonSelect(const OdGePoint3dArray& points,
                                                          const resbuf* filter) {
    return pointsSelect(L"_CP", points, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::polygonSelect(const OdGePoint3dArray& points,
                                                     const resbuf* filter) {
    return pointsSelect(L"_WP", points, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::fenceSelect(const OdGePoint3dArray& points,
                                                   const resbuf* filter) {
    return pointsSelect(L"_F", points, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::filterOnlySelect(const resbuf* filter) {
    return fixedSelect(L"_X", nullptr, nullptr, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::lastSelect(const resbuf* filter) {
    return fixedSelect(L"_L", nullptr, nullptr, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::previousSelect(const resbuf* filter) {
    return fixedSelect(L"_P", nullptr, nullptr, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::pointSelect(const OdGePoint3d& point, const resbuf* filter) {
    // Built without :$ because no prompts are passed, while the other options still apply to the
    // picked point.
    setFlags(false, true);
    ads_point p;
    toAds(point, p);
    const CString mode = m_mode;
    return fixedSelect(mode, p, nullptr, filter);
}

RxSelectSet::SelSetStatus RxSelectSet::impliedSelect(const resbuf* filter) {
    // The underscore is left out because "I" is put in front of the options: with m_allowDuplicate
    // alone the mode is "I:D".
    setFlags(false, false);
    const CString mode = L"I" + m_mode;
    return fixedSelect(mode, nullptr, nullptr, filter);
}

// Lets the user select without prompts of its own. The old set is freed first, so m_name is zero
// when the service fills it.
RxSelectSet::SelSetStatus RxSelectSet::userSelect(const resbuf* filter) {
    clear();
    setFlags(false, true);
    // Stays RTERROR when there is no selection service, so handleResult then takes the status from
    // ERRNO.
    int result = RTERROR;
    {
        // The inner block ends the swap as soon as the input is over, before the mirror is
        // refreshed and the status handled. Recording starts and ends inside it.
        CallbackSwap swap(m_keywordCallback, m_otherCallback);
        beginRecording();
        if (CWySSGet* service = gSSGet()) {
            result = service->ssget(m_mode, nullptr,
                                    m_keywordCallback ? m_keywords.GetString() : nullptr, filter,
                                    m_name, interactiveFlags(), nullptr);
        }
        endRecording();
    }
    // Has to come before handleResult, which for the known statuses does not touch the mirror.
    updateObjIds();
    return handleResult(result);
}

RxSelectSet::SelSetStatus RxSelectSet::userSelect(const wchar_t* addPrompt,
                                                  const wchar_t* removePrompt,
                                                  const resbuf* filter) {
    // Both resource strings are local to the function because prompts may hold pointers to their
    // texts until the host call returns.
    CResString addText(kAddPrompt, L"选择对象: ");
    CResString removeText(kRemovePrompt, L"删除对象: ");
    // The order is fixed: the text for adding first, the one for removing second. This pair goes
    // with the :$ piece that setFlags adds for prompts.
    const wchar_t* prompts[2] = {empty(addPrompt) ? addText.Load() : addPrompt,
                                 empty(removePrompt) ? removeText.Load() : removePrompt};
    clear();
    setFlags(true, true);
    int result = RTERROR;
    {
        CallbackSwap swap(m_keywordCallback, m_otherCallback);
        beginRecording();
        // With a keyword callback the host's own selection call is used, and it receives neither
        // m_extraFlags nor the preview. Without one, the service gets both.
        if (m_keywordCallback) {
            result = moedSSGet(m_mode, prompts, m_keywords.GetString(), filter, m_name);
        } else if (CWySSGet* service = gSSGet()) {
            CWySystem* system = CWySystem::instance();
            // Without a system or an application the preview counts as off, and the service gets
            // null in place of m_preview.
            const bool previewOn =
                system && system->application() && system->application()->isSelectionPreviewOn();
            result = service->ssget(m_mode, prompts, nullptr, filter, m_name, m_extraFlags,
                                    previewOn ? m_preview : nullptr);
        }
        endRecording();
    }
    updateObjIds();
    return handleResult(result);
}

namespace {

// World to device pixels of the current view, built from the view variables as the screen
// of the given size shows it.
OdGeMatrix3d viewVariablesToDevice(const OdGePoint2d& screen) {
    // Starting from the Z axis gives a plain top view if no direction is read.
    OdGeVector3d direction(0, 0, 1);
    wyutads::getCurViewDirection(direction);
    OdGePoint3d centre;
    wyutads::getVar(L"VIEWCTR", centre);
    OdGePoint3d centreWcs = centre;
    // VIEWCTR is given in user coordinates, while the matrix below starts from world coordinates.
    modbUcs2Wcs(centre, centreWcs, false);
    double viewSize = 0.0;
    double twist = 0.0;
    wyutads::getVar(L"VIEWSIZE", viewSize);
    wyutads::getVar(L"VIEWTWIST", twist);
    // Guards the division by viewSize and the projection along a direction without length. The
    // identity makes device and world coordinates the same.
    if (viewSize <= 0.0 || direction.isZeroLength()) {
        return OdGeMatrix3d::kIdentity;
    }
    // Applied from right to left: view centre to the origin, twist undone, turned into the view
    // plane, scaled to pixels, moved to the middle of the screen. With a 1000 by 800 screen, a
    // view height of 400 and an untwisted top view, the scale is 2, so a point 100 units right of
    // the centre lands at (700, 400).
    return OdGeMatrix3d::translation(OdGeVector3d(screen.x / 2, screen.y / 2, 0)) *
           OdGeMatrix3d::scaling(screen.y / viewSize) * OdGeMatrix3d::worldToPlane(direction) *
           OdGeMatrix3d::rotation(twist, direction) *
           OdGeMatrix3d::translation(OdGePoint3d::kOrigin - centreWcs);
}

}  // namespace

// Selects what crosses the visible area, by turning the corners of the view from pixels into user
// coordinates. extra only matters when nested is false.
RxSelectSet::SelSetStatus RxSelectSet::screenSelect(const resbuf* filter, bool nested, bool extra) {
    OdGePoint2d screen;
    wyutads::getVar(L"SCREENSIZE", screen);
    OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(screen.x, screen.y, 0)};
    OdGeMatrix3d worldToDevice;
    short viewport = 0;
    const OdGsView* view =
        wyutads::getVar(L"CVPORT", viewport) == RTNORM ? mogsGetGsView(viewport) : nullptr;
    // Corners and matrix are replaced together, because the rectangle is in the device coordinates
    // of this view's matrix. Without a view, the screen size and the matrix from the view
    // variables form the pair.
    if (view) {
        OdGsDCRect rect;
        view->getViewport(rect);
        corners[0] =
            OdGePoint3d(static_cast<double>(rect.m_min.x), static_cast<double>(rect.m_min.y), 0);
        corners[1] =
            OdGePoint3d(static_cast<double>(rect.m_max.x), static_cast<double>(rect.m_max.y), 0);
        worldToDevice = view->worldToDeviceMatrix();
    } else {
        worldToDevice = viewVariablesToDevice(screen);
    }
    // Both matrices go from world to device, while the corners are known in device coordinates, so
    // the way back is needed.
    const OdGeMatrix3d deviceToWorld = worldToDevice.inverse();
    ads_point ucs[2];
    for (int i = 0; i < 2; ++i) {
        OdGePoint3d world = corners[i];
        world.transformBy(deviceToWorld);
        OdGePoint3d inUcs = world;
        modbWcs2Ucs(world, inUcs, false);
        toAds(inUcs, ucs[i]);
    }

    clear();
    // The nested branch does not refresh the mirror, so the ids of the freed set would stay in it
    // without this.
    m_ids.clear();
    CWySSGet* service = gSSGet();
    if (!service) {
        return handleResult(RTERROR);
    }
    int result = RTERROR;
    if (nested) {
        // The mode belongs to the shared service, so its former value is put back instead of
        // simply switching it off.
        const bool wasNested = service->isNestedMode();
        service->setNestedMode(true);
        result =
            service->ssget(L"_C:N", ucs[0], ucs[1], filter, m_name, kScreenNestedFlags, nullptr);
        service->setNestedMode(wasNested);
    } else {
        result = service->ssget(L"_C", ucs[0], ucs[1], filter, m_name,
                                extra ? kScreenExtraFlags : kScreenFlags, nullptr);
        updateObjIds();
    }
    return handleResult(result);
}

// Asks the host and not the mirror, so it also counts members that have no object id in m_ids.
std::int32_t RxSelectSet::length() const {
    return setLength(m_name);
}

bool RxSelectSet::nameAt(std::int32_t index, ads_name name) const {
    return memberName(m_name, index, name);
}

bool RxSelectSet::member(const OdDbObjectId& id) const {
    return isMember(m_name, id);
}

bool RxSelectSet::member(const ads_name name) const {
    return isMember(m_name, name);
}

bool RxSelectSet::add(const OdDbObjectId& id) {
    ads_name name;
    return oddbGetAdsName(name, id) == eOk && add(name);
}

// Needs a held set, so call createEmptySet first on a new object; without one the answer is false.
// The entity goes into the same set, and m_ids changes only at the next updateObjIds.
bool RxSelectSet::add(const ads_name name) {
    return isInited() && moedSSAdd(name, m_name, m_name) == RTNORM;
}

bool RxSelectSet::remove(const OdDbObjectId& id) {
    ads_name name;
    return oddbGetAdsName(name, id) == eOk && remove(name);
}

// Like add, it changes the host set and leaves the mirror as it is.
bool RxSelectSet::remove(const ads_name name) {
    return isInited() && moedSSDel(name, m_name) == RTNORM;
}

namespace wyutads {

int moedSSSetPrevious(const ads_name set) {
    CWySSGet* service = gSSGet();
    return service ? service->setPrevious(set) : RTERROR;
}

// Collects the ids in a temporary set, since the service takes a set name. Ids that give no entity
// name are left out, and an empty array passes on an empty set.
int moedSSSetPrevious(const OdDbObjectIdArray& ids) {
    ads_name set = {0, 0};
    if (moedSSAdd(nullptr, nullptr, set) != RTNORM) {
        return RTERROR;
    }
    for (const OdDbObjectId& id : ids) {
        ads_name name;
        if (oddbGetAdsName(name, id) == eOk) {
            moedSSAdd(name, set, set);
        }
    }
    // The result is kept so that the temporary set can be freed whether or not the service
    // accepted it.
    const int result = moedSSSetPrevious(set);
    moedSSFree(set);
    return result;
}

}  // namespace wyutads
