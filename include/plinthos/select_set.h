// One host selection set: its name, a mirror of its members as object ids, and the options
// from which the mode string of interactive selections is built. Every selection frees the
// set held before and maps the host's status onto SelSetStatus.
//
// Ownership: the object owns the set it holds and frees it on destruction; detach hands it
// out. Member queries by index read either the host set (nameAt, pick points, markers) or the
// id mirror (objectIdAt, getEntityAt, hilight, transformBy); add and remove change the host
// set only, and the mirror follows at the next selection, attach, detach or createEmptySet.
#pragma once

#include <cstdint>
#include <map>

#include <host/selection.h>
#include <plinthos/export.h>
#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/db_subent_path.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>
#include <win/cstring.h>

class CSSGetPointReactor;
class MoSelectionPreview;
class OdDbDatabase;
class OdDbEntity;
class OdDbIdMapping;

// One member as the host's set pool reports it: the nesting path (innermost entity first)
// and the transform from the innermost entity's coordinates to the world.
struct PLINTHOS_API RxSelectObjInfo {
    OdDbObjectIdArray path;
    OdGeMatrix3d transform;
};

class PLINTHOS_API RxSelectSet {
  public:
    enum SelSetStatus {
        kSelected = 0,
        kNone = 1,
        kCanceled = 2,
        kRejected = 3,
        kNull = 4,
        kError = 5,
    };

    RxSelectSet();
    RxSelectSet(const RxSelectSet&) = delete;
    RxSelectSet& operator=(const RxSelectSet&) = delete;
    virtual ~RxSelectSet();  // NOLINT(bugprone-exception-escape): frees through the host

    // --- lifetime of the held set
    bool isInited() const;
    void asAdsName(ads_name name) const;
    // Frees a held set and takes over name (the object now owns it).
    void attach(const ads_name name);
    // Hands the held set out; the caller owns it afterwards.
    void detach(ads_name name);
    void clear();
    SelSetStatus createEmptySet();
    SelSetStatus status() const { return static_cast<SelSetStatus>(m_status); }

    // --- selections; filter is a filter chain or null
    SelSetStatus allSelect(const resbuf* filter = nullptr);
    SelSetStatus boxSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                           const resbuf* filter = nullptr);
    SelSetStatus crossSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                             const resbuf* filter = nullptr);
    SelSetStatus windowSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                              const resbuf* filter = nullptr);
    // No points: kCanceled without asking the host.
    SelSetStatus crossPolygonSelect(const OdGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus polygonSelect(const OdGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus fenceSelect(const OdGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus filterOnlySelect(const resbuf* filter = nullptr);
    SelSetStatus lastSelect(const resbuf* filter = nullptr);
    SelSetStatus previousSelect(const resbuf* filter = nullptr);
    SelSetStatus pointSelect(const OdGePoint3d& point, const resbuf* filter = nullptr);
    SelSetStatus impliedSelect(const resbuf* filter = nullptr);
    SelSetStatus userSelect(const resbuf* filter = nullptr);
    // Null or empty prompts: "选择对象: " and "删除对象: ".
    SelSetStatus userSelect(const wchar_t* addPrompt, const wchar_t* removePrompt,
                            const resbuf* filter = nullptr);
    // What crosses the whole screen. A nested selection leaves the mirror empty.
    SelSetStatus screenSelect(const resbuf* filter = nullptr, bool nested = false,
                              bool extra = false);

    // --- members
    std::int32_t length() const;
    bool nameAt(std::int32_t index, ads_name name) const;
    bool member(const OdDbObjectId& id) const;
    bool member(const ads_name name) const;
    bool add(const OdDbObjectId& id);
    bool add(const ads_name name);
    bool remove(const OdDbObjectId& id);
    bool remove(const ads_name name);
    bool objectIdAt(std::int32_t index, OdDbObjectId& id) const;
    // The caller closes the entity.
    OdResult getEntityAt(std::int32_t index, OdDbEntity*& entity, OdDb::OpenMode mode) const;
    void asIdArray(OdDbObjectIdArray& ids) const;
    bool pickPointAt(std::int32_t index, OdGePoint3d& point) const;
    // The moedSSNameX status when it fails; 5100, or 5000 when the member has no pick point.
    int pickDirAt(std::int32_t index, OdGeVector3d& direction) const;
    bool pickPointAndDirAt(std::int32_t index, OdGePoint3d& point, OdGeVector3d& direction) const;
    // The graphics marker cut to 16 bits; gsMarkAtEx reads all 32.
    bool gsMarkAt(std::int32_t index, int& marker) const;
    bool gsMarkAtEx(std::int32_t index, int& marker) const;
    int getSelEntMode(std::int32_t index, int& mode) const;
    int pickPointArrayAt(std::int32_t index, OdGePoint3dArray& points,
                         OdGeVector3dArray& directions) const;
    // The member's sub-entities of subentType at its graphics marker and pick point, seen in
    // the current view, appended to paths: 5100; 5000 when there are none; -5001 on failure.
    int getEntitySubPaths(std::int32_t index, OdDb::SubentType subentType,
                          OdDbFullSubentPathArray& paths) const;
    // The nesting path of a nested member (innermost first) and its transform; id is the
    // innermost entity. False for a member that was not picked nested.
    bool getSubEntityAt(std::int32_t index, OdDbObjectId& id, OdGeMatrix3d& transform,
                        OdDbObjectIdArray& path) const;
    void AsInfoArray(OdArray<RxSelectObjInfo>& infos) const;
    void GetBlockRefInfo(const OdDbObjectId& blockRefId, OdArray<RxSelectObjInfo>& infos) const;
    // index < 0: every member.
    void hilight(bool on, std::int32_t index = -1) const;
    // Only for a uniformly scaled, orthogonal, regular matrix, members from the last to the
    // first. sortAssoc: the mirror is first sorted with clip entities first; without it a
    // viewport with a clip entity stays where it is.
    void transformBy(const OdGeMatrix3d& matrix, bool sortAssoc = false);
    // In paper space only: the clip entities (in ids) of viewports in ids move to the front
    // (clipsFirst) or the back of the list.
    static void sortAssocObjs(OdDbObjectIdArray& ids, bool clipsFirst);
    // Adds to the set each viewport of the current layout whose clip is on and whose clip
    // entity is a member.
    void addAssocViewportToSSget();
    // Clones the members into ownerId (in its draw order when it has one), copies the groups
    // cloned whole, transforms the clones and adds them to the reference-edit working set.
    // newIds: the clones this call made, in the mapping's order. True when there are any.
    bool deepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds, OdDbIdMapping& mapping,
                   const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity);
    bool deepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds,
                   const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity);
    // Each selectable group of sourceDb whose members are all keys of clones becomes a new
    // anonymous group "*A<n>" of their clones in targetDb. 5100.
    static int cloneObjGroup(OdDbDatabase* sourceDb, OdDbDatabase* targetDb,
                             const std::map<OdDbObjectId, OdDbObjectId>& clones);

    // --- options
    void setAllowDuplicate(bool on) { m_allowDuplicate = on; }
    void setAllAtPickBox(bool on) { m_allAtPickBox = on; }
    void setSingleOnly(bool on, bool second = true) {
        m_singleOnly = on;
        m_singleSecond = second;
    }
    void setFilterLockedLayer(bool on, bool workSetToo = false) {
        m_filterLockedLayer = on;
        if (workSetToo) {
            m_filterWorkSet = on;
        }
    }
    void setFilterWorkSet(bool on) { m_filterWorkSet = on; }
    void setRejectNonCurrentSpace(bool on) { m_rejectNonCurrentSpace = on; }
    void setRejectPaperSpaceViewport(bool on) { m_rejectPaperSpaceViewport = on; }
    void setSubentity(bool on) { m_subentity = on; }
    void SetViewportEntity(bool on) { m_viewportEntity = on; }
    void setOnceOnly(bool on) { m_onceOnly = on; }
    void setSimple(bool on) { m_simple = on; }
    void setNoPromptInReactor(bool on) { m_noPromptInReactor = on; }
    void setPalse(bool on) { m_palse = on; }
    void setArea(bool on) { m_area = on; }
    void setForceSelEntity(bool on) { m_forceSelEntity = on; }
    void setKeywordCallback(const wchar_t* keywords, MoEdSSInputCallback callback);
    void setOtherCallback(MoEdSSInputCallback callback) { m_otherCallback = callback; }
    void setRecordLastpoint(bool on) { m_recordLastPoint = on; }
    void setSelectPreview(MoSelectionPreview* preview) { m_preview = preview; }

    // Rebuilds the mode string; the forced entity selection bit of the host flags follows the
    // option.
    void setFlags(bool prompts, bool global);
    const wchar_t* modeString() const { return m_mode; }
    std::uint32_t extraFlags() const { return m_extraFlags; }
    // Maps a host status onto SelSetStatus and stores it.
    SelSetStatus handleResult(int hostStatus);

    // Recorded points (world), for the point listener.
    void pushSSgetPoint(const OdGePoint3d& point) { m_points.push_back(point); }
    void popSSgetPoint();
    const OdGePoint3dArray& recordedPoints() const { return m_points; }

  private:
    SelSetStatus fixedSelect(const wchar_t* mode, const void* p1, const void* p2,
                             const resbuf* filter);
    SelSetStatus pointsSelect(const wchar_t* mode, const OdGePoint3dArray& points,
                              const resbuf* filter);
    void updateObjIds();
    void beginRecording();
    void endRecording();
    unsigned int interactiveFlags() const;

    ads_name m_name = {0, 0};
    int m_status = kCanceled;
    bool m_allowDuplicate = false;
    bool m_allAtPickBox = false;
    bool m_singleOnly = false;
    bool m_singleSecond = true;
    bool m_filterLockedLayer = false;
    bool m_filterWorkSet = false;
    bool m_rejectNonCurrentSpace = false;
    bool m_rejectPaperSpaceViewport = false;
    bool m_subentity = false;
    bool m_viewportEntity = false;
    bool m_onceOnly = false;
    bool m_simple = false;
    bool m_noPromptInReactor = false;
    bool m_palse = false;
    bool m_area = false;
    bool m_forceSelEntity = false;
    std::uint32_t m_extraFlags = 0;
    CString m_mode;
    CString m_keywords;
    MoEdSSInputCallback m_keywordCallback = nullptr;
    MoEdSSInputCallback m_otherCallback = nullptr;
    bool m_recordLastPoint = false;
    OdGePoint3dArray m_points;
    CSSGetPointReactor* m_listener = nullptr;
    MoSelectionPreview* m_preview = nullptr;
    OdDbObjectIdArray m_ids;
};

namespace wyutads {

// Makes the objects, or the members of set, the host's Previous selection; the service's
// result (-5001 without a current document).
PLINTHOS_API int moedSSSetPrevious(const OdDbObjectIdArray& ids);
PLINTHOS_API int moedSSSetPrevious(const ads_name set);

}  // namespace wyutads
