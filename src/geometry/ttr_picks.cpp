// The command-line side of tangent-tangent-radius circles: the tangent picks and the radius.
#include <cwchar>
#include <memory>
#include <string>

#include <host/command_line.h>
#include <host/coordinates.h>
#include <host/system_variables.h>
#include <plinthos/curve_conversion.h>
#include <plinthos/system_variables.h>
#include <plinthos/ttr_circles.h>
#include <plinthos/units.h>
#include <sdk/db_line.h>
#include <sdk/db_ray.h>
#include <sdk/ge/plane.h>
#include <sdk/resbuf.h>

#include "frame/res_string.h"

namespace {

constexpr unsigned kFirstPickPrompt = 20509;
constexpr unsigned kSecondPickPrompt = 20510;
constexpr unsigned kRefusedPick = 20505;
constexpr unsigned kNotInPlane = 20506;
constexpr unsigned kNoProjection = 20507;
constexpr unsigned kRadiusPrompt = 20511;
constexpr unsigned kRadiusDefaultPrompt = 20508;  // "%s": the default radius
constexpr unsigned kNoCircle = 20503;
constexpr unsigned kNoSphere = 20504;
constexpr unsigned kNoTorus = 20514;

// The caller owns the CResString so that it outlives the returned pointer.
const wchar_t* refusedText(CResString& text) {
    text = CResString(kRefusedPick, L"\n*需要“切点”对象捕捉并且选择圆、圆弧或直线。");
    return text.Load();
}

void endScriptedInput() {
    if (wyutads::isCalledLispOrMrx()) {
        moedTerminalLsp(0);
    }
}

// The UCS plane in world coordinates, and moves into it along its normal.
class UcsPlane {
  public:
    // The origin goes through as a point (last argument false), and both members must be filled
    // before the plane is set. The object keeps the UCS of this moment, while flatten converts by
    // the UCS current at its call, so the two agree only while the UCS stays the same.
    UcsPlane() {
        modbUcs2Wcs(OdGePoint3d::kOrigin, m_origin, false);
        ucsNormalVector(m_normal);
        m_plane.set(m_origin, m_normal);
    }
    const OdGeVector3d& normal() const { return m_normal; }
    const OdGePlane& plane() const { return m_plane; }
    bool holds(const OdGePoint3d& point) const { return m_plane.isOn(point); }
    bool parallel(const OdGeVector3d& direction) const {
        return direction.isPerpendicularTo(m_normal);
    }
    // Z = 0 in UCS coordinates.
    static OdGePoint3d flatten(const OdGePoint3d& point) {
        // With the UCS parallel to the world and raised to z = 5, world (3,4,9) becomes (3,4,4),
        // then (3,4,0), and returns as (3,4,5).
        OdGePoint3d ucs;
        modbWcs2Ucs(point, ucs, false);
        ucs.z = 0.0;
        OdGePoint3d world;
        modbUcs2Wcs(ucs, world, false);
        return world;
    }
    static OdGeVector3d flatten(const OdGeVector3d& vector) {
        OdGeVector3d ucs;
        // The last argument true converts a displacement, so the UCS origin does not enter. The
        // result can be shorter than the input, and is zero for a vector along the normal.
        modbWcs2Ucs(vector, ucs, true);
        ucs.z = 0.0;
        OdGeVector3d world;
        modbUcs2Wcs(ucs, world, true);
        return world;
    }

  private:
    OdGePoint3d m_origin;
    OdGeVector3d m_normal;
    OdGePlane m_plane;
};

enum class Moved { kAccepted, kRefused, kNotInPlane, kNoProjection };

// Brings a picked curve into the UCS plane; on acceptance curve may be a new one (the old
// one is then deleted) and pick lies in the plane.
Moved intoPlane(std::unique_ptr<OdDbEntity>& entity, OdGePoint3d& pick, const UcsPlane& ucs,
                bool straightInPlane) {
    if (auto* line = OdDbLine::cast(entity.get()).get()) {
        const OdGePoint3d start = line->startPoint();
        const OdGePoint3d end = line->endPoint();
        // A line from z = 0 to z = 5 in the UCS is refused here, but one wholly at z = 5 passes
        // and is lowered into the plane below.
        if (straightInPlane && !ucs.parallel(end - start)) {
            return Moved::kNotInPlane;
        }
        if (!ucs.holds(start) || !ucs.holds(end)) {
            line->setStartPoint(UcsPlane::flatten(start));
            line->setEndPoint(UcsPlane::flatten(end));
            // The pick moves together with the line, otherwise it would stay at the old height.
            pick = UcsPlane::flatten(pick);
        }
        return Moved::kAccepted;
    }
    // Rays and construction lines share this path because both are given by a base point and a
    // direction. The direction is tested before the curve is changed, so a refusal leaves it as it
    // was.
    auto straight = [&](auto* curve) {
        const OdGeVector3d direction = curve->unitDir();
        if (straightInPlane && !ucs.parallel(direction)) {
            return Moved::kNotInPlane;
        }
        if (!ucs.holds(curve->basePoint()) || !ucs.parallel(direction)) {
            const OdGeVector3d flat = UcsPlane::flatten(direction);
            // Along the normal there is nothing left in the plane to touch.
            if (flat.isZeroLength()) {
                return Moved::kNotInPlane;
            }
            curve->setBasePoint(UcsPlane::flatten(curve->basePoint()));
            curve->setUnitDir(flat);
            pick = UcsPlane::flatten(pick);
        }
        return Moved::kAccepted;
    };
    if (auto* ray = OdDbRay::cast(entity.get()).get()) {
        return straight(ray);
    }
    if (auto* xline = OdDbXline::cast(entity.get()).get()) {
        return straight(xline);
    }
    // The cast relies on the caller having checked that the entity is an OdDbCurve.
    auto* curve = static_cast<OdDbCurve*>(entity.get());
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Projecting a tilted circle along the normal would give an ellipse; a curve whose plane is
    // not parallel to the UCS is refused instead.
    if (curve->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar ||
        !plane.normal().isParallelTo(ucs.normal())) {
        return Moved::kRefused;
    }
    OdGePoint3d start;
    // The curve's plane is known to be parallel to the UCS here, so one point tells whether the
    // whole curve lies in it.
    if (curve->getStartPoint(start) == eOk && !ucs.holds(start)) {
        OdDbCurve* projected = nullptr;
        const OdResult made = curve->getOrthoProjectedCurve(ucs.plane(), projected);
        // The reset deletes the source curve, so the local pointer to it is dead from here on, and
        // after kNoProjection entity is null.
        entity.reset(made == eOk ? projected : nullptr);
        if (!entity) {
            return Moved::kNoProjection;
        }
        pick = UcsPlane::flatten(pick);
    }
    return Moved::kAccepted;
}

// OSMODE as it was, written back when the scope ends.
class ForcedOsmode {
  public:
    explicit ForcedOsmode(int mode) {
        // The old value has to be read before the forced one is written.
        m_read = moedGetVar(L"OSMODE", &m_saved) == RTNORM;
        resbuf forced{};
        forced.restype = RTLONG;
        forced.resval.rlong = mode;
        moedSetVar(L"OSMODE", &forced);
    }
    ~ForcedOsmode() {
        if (!m_read) {
            // A value that could not be read goes back as 0.
            m_saved = resbuf{};
            m_saved.restype = RTLONG;
            m_saved.resval.rlong = 0;
        }
        // Running in the destructor, this covers a cancelled pick as well as a finished one.
        moedSetVar(L"OSMODE", &m_saved);
    }
    // A copy would write the old value back a second time, at the end of its own scope.
    ForcedOsmode(const ForcedOsmode&) = delete;
    ForcedOsmode& operator=(const ForcedOsmode&) = delete;

  private:
    resbuf m_saved{};
    bool m_read = false;
};

}  // namespace

namespace CircleCommon {

// On RTNORM curves and points have grown by count entries in step, and the caller owns the curves.
// prompts may be null, else it needs count entries.
int pickTtrCurves(const wchar_t* const* prompts, const wchar_t* /*errorText*/, int count,
                  const OdArray<OdRxClass*>& /*classes*/, OdArray<void*>& curves,
                  OdArray<OdGePoint3d>& points, bool straightInPlane) {
    CResString refused;
    const wchar_t* refusal = refusedText(refused);
    for (int i = 0; i < count; ++i) {
        // A refused pick asks again for the same i; an accepted pick or RTCAN ends the loop.
        for (;;) {
            // The settings apply to the next input call alone, so they are renewed for every
            // attempt.
            moedInitGet(136, nullptr);
            ads_point picked{};
            int flags = 0;
            OdDbObjectId id;
            OdDbEntity* copy = nullptr;
            const int status =
                moedGetPointEx(2, nullptr, prompts ? prompts[i] : nullptr, picked, flags, id, copy);
            // Ownership is taken before any test, so each way out of this pass deletes the copy
            // unless it is released into curves.
            std::unique_ptr<OdDbEntity> entity(copy);
            OdGePoint3d pick;
            modbUcs2Wcs(OdGePoint3d(picked[0], picked[1], picked[2]), pick, false);
            if (status == RTCAN) {
                // This empties the whole array, including anything the caller had put there before
                // the call.
                wyutads::releaseOddbVoidPtrArray(curves);
                points.clear();
                return RTCAN;
            }
            if (status != RTNORM) {
                moutPrintf(L"%s", refusal);
                endScriptedInput();
                continue;
            }
            if (!entity || !entity->isKindOf(OdDbCurve::desc())) {
                moedPrompt(refusal);
                continue;
            }
            // Built anew after every pick, so it matches the UCS in force when flatten runs.
            const UcsPlane ucs;
            const Moved moved = intoPlane(entity, pick, ucs, straightInPlane);
            if (moved == Moved::kNotInPlane) {
                moedPrompt(CResString(kNotInPlane, L"\n端点的 Z 坐标不同。").Load());
                continue;
            }
            if (moved == Moved::kNoProjection) {
                moedPrompt(CResString(kNoProjection, L"\n曲线不能映射到xoy平面。").Load());
                continue;
            }
            // The pointer is taken after intoPlane because that call may have replaced the entity.
            auto* curve = static_cast<OdDbCurve*>(entity.get());
            // Seen along the UCS normal, the pick's nearest point of the curve.
            if (moved == Moved::kRefused ||
                curve->getClosestPointTo(pick, ucs.normal(), pick, false) != eOk) {
                moedPrompt(refusal);
                endScriptedInput();
                continue;
            }
            // From here the array owns the curve, and the equal index ties it to its point.
            curves.append(entity.release());
            points.append(pick);
            break;
        }
    }
    return RTNORM;
}

int drawTtrCircle(double defaultRadius, OdGePoint3d& center, double& radius, OdGeVector3d& normal,
                  const wchar_t* const* prompts, TTR_TipType tip, bool straightInPlane) {
    // Both strings live to the end of the function because usual keeps pointers to their texts.
    CResString first(kFirstPickPrompt, L"\n指定对象与圆的第一个切点: ");
    CResString second(kSecondPickPrompt, L"\n指定对象与圆的第二个切点: ");
    const wchar_t* usual[2] = {nullptr, nullptr};
    if (!prompts) {
        usual[0] = first.Load();
        usual[1] = second.Load();
        prompts = usual;
    }
    OdArray<OdRxClass*> classes;
    classes.append(OdDbCurve::desc());
    OdArray<void*> curves;
    OdArray<OdGePoint3d> points;
    CResString refused;
    int status = RTNORM;
    {
        // The object needs a name and this block: it holds the tangent snap during the picks and
        // puts the old setting back before the radius is asked for.
        const ForcedOsmode tangentSnap(256);
        status = pickTtrCurves(prompts, refusedText(refused), 2, classes, curves, points,
                               straightInPlane);
    }
    // Nothing is released here, since pickTtrCurves has already emptied curves when it gives up.
    if (status != RTNORM) {
        return status;
    }

    // A default of exactly 0 means there is none to offer, so the prompt shows no value and RTNONE
    // is not turned into a radius.
    if (defaultRadius == 0.0) {
        moedInitGet(7, nullptr);
        status =
            moedGetDist(nullptr, CResString(kRadiusPrompt, L"\n指定圆的半径: ").Load(), &radius);
    } else {
        moedInitGet(6, nullptr);
        wchar_t shown[256] = {};
        wyutads::FormatReal(defaultRadius, shown, 256);
        std::wstring prompt = CResString(kRadiusDefaultPrompt, L"\n指定圆的半径 <%s>: ").Load();
        // The default is put in by search and replace, so a text without the marker is shown
        // unchanged and no other percent sign is interpreted. The 2 is the marker's length.
        if (const auto at = prompt.find(L"%s"); at != std::wstring::npos) {
            prompt.replace(at, 2, shown);
        }
        status = moedGetDist(nullptr, prompt.c_str(), &radius);
        // An empty answer takes the default and then counts as a normal entry.
        if (status == RTNONE) {
            radius = defaultRadius;
            status = RTNORM;
        }
    }
    if (status != RTNORM) {
        wyutads::releaseOddbVoidPtrArray(curves);
        return status;
    }

    // Each curve goes with the pick of the same index, already moved into the UCS plane and onto
    // the curve.
    status = getTTRInfor2(static_cast<OdDbCurve*>(curves[0]), points[0],
                          static_cast<OdDbCurve*>(curves[1]), points[1], radius, center, normal);
    // The curves are released before the status is looked at, so success and failure both free
    // them.
    wyutads::releaseOddbVoidPtrArray(curves);
    if (status == RTNORM) {
        return RTNORM;
    }
    // tip selects the wording alone; the caller gets the solver's status unchanged.
    switch (tip) {
        case kCircle:
            moedPrompt(CResString(kNoCircle, L"\n圆不存在。").Load());
            break;
        case kSphere:
            moedPrompt(CResString(kNoSphere, L"\n球体不存在。").Load());
            break;
        case kTorus:
            moedPrompt(CResString(kNoTorus, L"\n圆环体不存在").Load());
            break;
    }
    return status;
}

}  // namespace CircleCommon
