// The compact selection-set wrapper: one held host selection set with an object-id mirror,
// a few option flags, the fixed-mode selections and interactive selections without host
// flags, preview or last-point recording; and three pick and selection functions that turn
// an error status into the value of ERRNO.
//
// Ownership as RxSelectSet: the held set is the object's until it is destroyed.
#pragma once

#include <cstdint>

#include <host/selection.h>
#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <win/cstring.h>

class PLINTHOS_API CwyMoxEDSelSetOpt {
  public:
    enum SelSetStatus {
        kSelected = 0,
        kNone = 1,
        kCanceled = 2,
        kRejected = 3,
    };

    CwyMoxEDSelSetOpt();
    CwyMoxEDSelSetOpt(const CwyMoxEDSelSetOpt&) = delete;
    CwyMoxEDSelSetOpt& operator=(const CwyMoxEDSelSetOpt&) = delete;
    virtual ~CwyMoxEDSelSetOpt();

    void moxedGetSSName(ads_name name) const;
    void clear();
    SelSetStatus moxedCreateEmptySet();
    SelSetStatus status() const { return static_cast<SelSetStatus>(m_status); }

    // --- selections; the mode strings and points of RxSelectSet
    SelSetStatus moxedAllSelect(const resbuf* filter = nullptr);
    SelSetStatus moxedBoxSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                const resbuf* filter = nullptr);
    SelSetStatus moxedCrossSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                  const resbuf* filter = nullptr);
    SelSetStatus moxedWindowSelect(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                   const resbuf* filter = nullptr);
    SelSetStatus moxedCrossPolygonSelect(const OdGePoint3dArray& points,
                                         const resbuf* filter = nullptr);
    SelSetStatus moxedPolygonSelect(const OdGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus moxedFenceSelect(const OdGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus moxedFilterOnlySelect(const resbuf* filter = nullptr);
    SelSetStatus moxedLastSelect(const resbuf* filter = nullptr);
    SelSetStatus moxedPreviousSelect(const resbuf* filter = nullptr);
    // "_I": the options play no part.
    SelSetStatus moxedImpliedSelect(const resbuf* filter = nullptr);
    SelSetStatus moxedPointSelect(const OdGePoint3d& point, const resbuf* filter = nullptr);
    SelSetStatus moxedUserSelect(const resbuf* filter = nullptr);
    // Null or empty prompts: "\n选择对象: " and "\n删除对象: ".
    SelSetStatus moxedUserSelect(const wchar_t* addPrompt, const wchar_t* removePrompt,
                                 const resbuf* filter = nullptr);

    // --- members
    std::int32_t moxedSSLength() const;
    bool moxedNameAt(const std::int32_t& index, ads_name name) const;
    bool moxedObjectIdAt(const std::int32_t& index, OdDbObjectId& id) const;
    bool moxedPickPointAt(const std::int32_t& index, OdGePoint3d& point) const;
    // The 16-bit marker, sign-extended.
    bool moxedGsMarkAt(const std::int32_t& index, int& marker) const;
    bool moxedSSMember(const ads_name name) const;
    bool moxedSSMember(const OdDbObjectId& id) const;
    // 5100 with the mirror; 5000 without a set, -5001 for an empty mirror (ids emptied).
    int moxedSSAsIdArray(OdDbObjectIdArray& ids) const;

    // Host statuses; 5000 without a set. An id without an entity name gives -5001. The
    // mirror follows at the next selection.
    int moxedSSAdd(const ads_name name);
    int moxedSSAdd(const OdDbObjectId& id);
    int moxedSSRemove(const ads_name name);
    int moxedSSRemove(const OdDbObjectId& id);

    // index < 0: every member.
    void moxedHilight(const bool& on, const long& index = -1) const;
    // Only for a uniformly scaled, orthogonal, regular matrix; viewports stay in place.
    void moxedTransformBy(const OdGeMatrix3d& matrix);
    // Clones the members (entities of the first member's database and owner, in the
    // mirror's order) into ownerId, a block table record, and transforms the clones; true
    // when there are clones, whose ids are in newIds.
    bool moxedDeepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds,
                        const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity);

    // --- options
    void moxedSetAllowDuplicate(bool on) { m_allowDuplicate = on; }
    void moxedSetAllAtPickBox(bool on) { m_allAtPickBox = on; }
    void moxedSetSingleOnly(bool on, bool second = true) {
        m_singleOnly = on;
        m_singleSecond = second;
    }
    void moxedSetFilterLockedLayer(bool on) { m_filterLockedLayer = on; }
    void moxedSetRejectNonCurrentSpace(bool on) { m_rejectNonCurrentSpace = on; }
    void moxedSetRejectPaperSpaceViewport(bool on) { m_rejectPaperSpaceViewport = on; }
    void moxedSetKeywordCallback(const wchar_t* keywords, MoEdSSInputCallback callback);
    void moxedSetOtherCallback(MoEdSSInputCallback callback) { m_otherCallback = callback; }

    void setFlags(bool prompts);
    const wchar_t* modeString() const { return m_mode; }

  private:
    bool isInited() const;
    SelSetStatus handleResult(int hostStatus);
    SelSetStatus fixedSelect(const wchar_t* mode, const void* p1, const void* p2,
                             const resbuf* filter);
    SelSetStatus pointsSelect(const wchar_t* mode, const OdGePoint3dArray& points,
                              const resbuf* filter);
    SelSetStatus interactiveSelect(const void* prompts, const resbuf* filter);
    void updateObjIds();

    ads_name m_name = {0, 0};
    OdDbObjectIdArray m_ids;
    int m_status = kCanceled;
    bool m_allowDuplicate = false;
    bool m_allAtPickBox = false;
    bool m_singleOnly = false;
    bool m_singleSecond = true;
    bool m_filterLockedLayer = false;
    bool m_rejectNonCurrentSpace = false;
    bool m_rejectPaperSpaceViewport = false;
    CString m_mode;
    CString m_keywords;
    MoEdSSInputCallback m_keywordCallback = nullptr;
    MoEdSSInputCallback m_otherCallback = nullptr;
};

// The host's pick and selection, with -5001 turned into ERRNO. The results mix two kinds
// of value: a host status (5100, -5002, ...) or, after -5001, an ERRNO value (7 for a pick
// that found nothing, 52 for an empty answer, 0 for nothing selected), as callers expect.
//
// moedEntSel's status, or ERRNO (16 bits, sign-extended) for -5001.
PLINTHOS_API int moxedEntSel(const wchar_t* prompt, ads_name& name, double* point);
// As moxedEntSel; text is not used.
PLINTHOS_API int moxedEntSelPlus(const wchar_t* prompt, const wchar_t* text, ads_name& name,
                                 double* point);
// moedSSGet's status; for -5001: -5001 when ERRNO cannot be read, a non-zero ERRNO, else 7
// when the set cannot be measured and 0 when it can.
PLINTHOS_API int moxedSSGet(const wchar_t* mode, const void* p1, const void* p2,
                            const resbuf* filter, ads_name& set);
