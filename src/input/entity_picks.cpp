// Picks of single entities and nested entities.
#include <plinthos/entity_picks.h>

#include <host/command_line.h>
#include <host/entity_pick.h>
#include <host/system_variables.h>
#include <plinthos/entity_services.h>
#include <sdk/db_entity_name.h>

#include "input/selection_chain.h"

using input::detail::ChainPtr;
using input::detail::markerOf;
using input::detail::memberChain;
using input::detail::nodeAt;
using input::detail::toAds;

namespace {

constexpr short kErrnoMissed = 7;
constexpr short kErrnoEmptyAnswer = 52;

// ERRNO when it reads as a 16-bit value; -1 otherwise.
short errnoValue() {
    resbuf rb{};
    // The type is tested before rint is read, as the union holds another member for other types.
    return moedGetVar(L"ERRNO", &rb) == RTNORM && rb.restype == RTSHORT ? rb.resval.rint
                                                                        : short{-1};
}

// How a -5001 pick ends: 5000 for an empty answer, -5001 for a miss, 0 to ask again.
int endOfError() {
    switch (errnoValue()) {
        case kErrnoEmptyAnswer:
            return RTNONE;
        case kErrnoMissed:
            return RTERROR;
        default:
            return 0;
    }
}

void refuse(const wchar_t* message) {
    // The caller's text is printed, never used as a format.
    moutPrintf(L"%s", message ? message : L"");
}

// The allowed entity named, or the null id.
OdDbObjectId allowed(const ads_name name, const OdArray<OdRxClass*>& classes) {
    // An unresolved name and an entity of the wrong class both come back as the null id, so
    // callers refuse them alike.
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk || !wyutads::isKindOfEntitys(id, classes)) {
        return OdDbObjectId();
    }
    return id;
}

// Each element keeps its row and column; nothing is transposed.
OdGeMatrix3d toMatrix(const ads_matrix m) {
    OdGeMatrix3d result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result.entry[row][col] = m[row][col];
        }
    }
    return result;
}

}  // namespace

namespace wyutads {

// Picks count entities one after another, each with its own prompt if prompts is given. ids and
// points grow together, so equal positions belong to the same pick. An early end leaves the picks
// made so far in both arrays, and the caller must look at the return value to know whether all
// were made.
int pickEntitys(const wchar_t* const* prompts, const wchar_t* message, int count,
                const OdArray<OdRxClass*>& classes, OdDbObjectIdArray& ids,
                OdGePoint3dArray& points) {
    for (int k = 0; k < count; ++k) {
        moedInitGet(1, nullptr);
        for (;;) {
            ads_name name = {0, 0};
            ads_point point = {0, 0, 0};
            const int status = moedEntSel(prompts ? prompts[k] : nullptr, name, point);
            if (status == RTCAN) {
                return RTCAN;
            }
            if (status == RTERROR) {
                // A zero here falls through to the refusal below: the message is printed and the
                // same prompt comes again.
                if (const int end = endOfError()) {
                    return end;
                }
            }
            // name is looked up only after a successful pick; any other status counts as no
            // entity.
            const OdDbObjectId id = status == RTNORM ? allowed(name, classes) : OdDbObjectId();
            if (!id.isNull()) {
                ids.push_back(id);
                points.push_back(OdGePoint3d(point[0], point[1], point[2]));
                break;
            }
            refuse(message);
        }
    }
    return RTNORM;
}

// Picks one nested entity. The four outputs are written only on RTNORM, so after any other result
// containers must not be released on the strength of this call. On success the caller owns that
// chain.
int pickSubEntity(const wchar_t* prompt, const wchar_t* message, const OdArray<OdRxClass*>& classes,
                  OdDbObjectId& id, OdGePoint3d& point, OdGeMatrix3d& transform,
                  resbuf*& containers) {
    moedInitGet(1, nullptr);
    for (;;) {
        ads_name name = {0, 0};
        ads_point picked = {0, 0, 0};
        ads_matrix xform = {};
        resbuf* chain = nullptr;
        const int status = moedNEntSelP(prompt, name, picked, 0, xform, &chain);
        // Takes hold of the chain at once, so it is released on each return and before each new
        // try.
        ChainPtr owned(chain);
        if (status == RTCAN) {
            return RTCAN;
        }
        if (status == RTERROR) {
            if (const int end = endOfError()) {
                return end;
            }
        }
        const OdDbObjectId found = status == RTNORM ? allowed(name, classes) : OdDbObjectId();
        if (!found.isNull()) {
            id = found;
            point.set(picked[0], picked[1], picked[2]);
            transform = toMatrix(xform);
            // Ownership passes to the caller; without the release the chain would be freed on
            // return.
            containers = owned.release();
            return RTNORM;
        }
        refuse(message);
    }
}

// Works like pickEntitys for nested entities, but a cancel is the only thing that ends it early.
// ERRNO is not consulted here.
int pickSubEntitys(const wchar_t* const* prompts, const wchar_t* message, int count,
                   const OdArray<OdRxClass*>& classes, OdDbObjectIdArray& ids,
                   OdGePoint3dArray& points) {
    for (int k = 0; k < count; ++k) {
        moedInitGet(1, nullptr);
        for (;;) {
            ads_name name = {0, 0};
            ads_point picked = {0, 0, 0};
            ads_matrix xform = {};
            resbuf* chain = nullptr;
            const int status =
                moedNEntSelP(prompts ? prompts[k] : nullptr, name, picked, 0, xform, &chain);
            // Released before the status is tested, so none of the paths below has to do it.
            // Neither the chain nor the matrix is reported to the caller.
            odutRelRb(chain);
            if (status == RTCAN) {
                return RTCAN;
            }
            OdDbObjectId id;
            // A miss asks again without a word; the message is kept for an entity of the wrong
            // class.
            if (status != RTNORM || oddbGetObjectId(id, name) != eOk) {
                continue;
            }
            if (!isKindOfEntitys(id, classes)) {
                refuse(message);
                continue;
            }
            ids.push_back(id);
            points.push_back(OdGePoint3d(picked[0], picked[1], picked[2]));
            break;
        }
    }
    return RTNORM;
}

}  // namespace wyutads

// Reads how one member of a selection set was picked. point, secondPoint and marker may each be
// null when the caller does not need them. RTERROR means the member's chain or its marker node was
// not found, RTNONE that the chain holds no point.
int moedGetSelectPoint(const ads_name set, int index, double* point, double* secondPoint,
                       int* marker) {
    ChainPtr chain = memberChain(set, index);
    if (!chain) {
        return RTERROR;
    }
    // A default of (0,0,1), written before the later checks. It stays when the member has no
    // second point, and also when the function returns RTERROR for a missing marker or RTNONE.
    if (secondPoint) {
        toAds(OdGePoint3d(0, 0, 1), secondPoint);
    }
    const resbuf* markerNode = nodeAt(chain.get(), 3);
    if (!markerNode) {
        return RTERROR;
    }
    // Stored before the search for a point, so an RTNONE result still delivers the marker.
    if (marker) {
        markerOf(markerNode, true, *marker);
    }
    const resbuf* node = input::detail::firstPoint(chain.get());
    if (!node) {
        return RTNONE;
    }
    if (point) {
        toAds(input::detail::pointOf(node), point);
    }
    // Only a 3D point directly after the first one replaces the default.
    if (secondPoint && node->rbnext && node->rbnext->restype == RT3DPOINT) {
        toAds(input::detail::pointOf(node->rbnext), secondPoint);
    }
    return RTNORM;
}
