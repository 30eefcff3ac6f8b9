// Points: read through a plain drag sequence, typed as text, or at a distance.
#include <vector>

#include <host/jig.h>
#include <host/units.h>
#include <plinthos/prompts.h>
#include <plinthos/system_variables.h>

#include "frame/res_string.h"
#include "input/input_texts.h"

using namespace input::detail;

namespace {

// Input controls of the drag: C202, with bit 0x10 too when asked for.
constexpr int kDragControls = 0xC202;
constexpr int kDragControlsExtra = 0xC212;

bool empty(const wchar_t* text) {
    return !text || text[0] == L'\0';
}

}  // namespace

// Writes three coordinates despite its name, so point must have room for three doubles; it may be
// null, and it is written only for RTNORM. Cancel gives RTCAN, empty input RTNONE, and any of the
// nine keyword statuses RTKWORD, without telling which one.
int CCommonFun::moedGet2DPoint(const double* basePoint, const wchar_t* prompt,
                               const wchar_t* keywords, double* point, bool extraControl) {
    MoEdJig jig;
    jig.setUserInputControls(extraControl ? kDragControlsExtra : kDragControls);
    CResString pick(kPickPointPrompt, L"\n选择点: ");
    // The resource text is held by pick, which lives to the end of the function, so the pointer
    // stays valid while the drag runs.
    jig.setDispPrompt(empty(prompt) ? pick.Load() : prompt);
    if (!empty(keywords)) {
        jig.setKeywordList(keywords);
    }
    OdGePoint3d picked;
    const MoEdJig::DragStatus status =
        basePoint ? jig.acquirePoint(picked, OdGePoint3d(basePoint[0], basePoint[1], basePoint[2]))
                  : jig.acquirePoint(picked);
    switch (status) {
        case MoEdJig::kCancel:
            return RTCAN;
        case MoEdJig::kNull:
            return RTNONE;
        case MoEdJig::kNormal:
            if (point) {
                point[0] = picked.x;
                point[1] = picked.y;
                point[2] = picked.z;
            }
            return RTNORM;
        default:
            if (status >= MoEdJig::kKW1 && status <= MoEdJig::kKW9) {
                return RTKWORD;
            }
            // A status outside the cases above goes back as the jig's own number, not as an RT
            // code.
            return status;
    }
}

int CCommonFun::moedGet2DPoint(const wchar_t* prompt, double* point) {
    return moedGet2DPoint(nullptr, prompt, nullptr, point, false);
}

// Reads one to three comma-separated numbers. "1,2" has one comma and two pieces, so x and y are
// replaced, z keeps the caller's value and count becomes 2. On failure count is -1.
bool wyutads::ParsePointFromString(const wchar_t* text, OdGePoint3d& point, int& count) {
    count = -1;
    if (!text) {
        return false;
    }
    const CString all = text;
    int commas = 0;
    for (int i = 0; i < all.GetLength(); ++i) {
        commas += all[i] == L',' ? 1 : 0;
    }
    if (commas > 2) {
        return false;
    }
    std::vector<CString> pieces;
    for (int start = 0;;) {
        const CString piece = all.Tokenize(L",", start);
        // Tokenize turns start negative only on the call that finds no further piece, so the last
        // piece has been stored by then. It also skips empty pieces: "1,,2" has two commas but
        // gives two pieces, which the count check below refuses.
        if (start < 0) {
            break;
        }
        pieces.push_back(piece);
    }
    // Two commas in a row, or nothing at all, leave a piece missing.
    if (static_cast<int>(pieces.size()) != commas + 1) {
        return false;
    }
    // The caller's point changes only when every piece reads.
    OdGePoint3d parsed = point;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        double value = 0.0;
        if (modbDisToF(pieces[i], -1, &value) != RTNORM) {
            return false;
        }
        parsed[static_cast<int>(i)] = value;
    }
    point = parsed;
    count = static_cast<int>(pieces.size());
    return true;
}

// towardPoint gives only the direction: from (0,0,0) toward (3,4,0), a distance of 10 gives
// (6,8,0), and a negative distance goes the other way. Without basePoint the start is LASTPOINT.
// Both points are copied before result is written, so result may be the same array as either.
int wyutads::moedDist2Point(double distance, const double* basePoint, const double* towardPoint,
                            double* result) {
    if (!towardPoint || !result) {
        return RTERROR;
    }
    OdGePoint3d base;
    if (basePoint) {
        base.set(basePoint[0], basePoint[1], basePoint[2]);
    } else if (getVar(L"LASTPOINT", base) != RTNORM) {
        return RTERROR;
    }
    const OdGePoint3d toward(towardPoint[0], towardPoint[1], towardPoint[2]);
    const OdGePoint3d at = base + (toward - base).normal(OdGeContext::gTol) * distance;
    result[0] = at.x;
    result[1] = at.y;
    result[2] = at.z;
    return RTNORM;
}

int wyutads::moedDist2Point(const wchar_t* distanceText, const double* basePoint,
                            const double* towardPoint, double* result) {
    double distance = 0.0;
    const int status = modbDisToF(distanceText, -1, &distance);
    if (status != RTNORM) {
        // Text that does not read as a distance returns the converter's status, and result stays
        // untouched.
        return status;
    }
    return moedDist2Point(distance, basePoint, towardPoint, result);
}
