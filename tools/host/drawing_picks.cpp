/*
 * Turns a typed coordinate into a pick: the text is parsed to a point, model space is scanned for
 * the curve passing closest to it, and that entity's name is returned with the typed point. Text
 * that is no point gives nullopt, while a point with nothing near it, or a drawing that can't be
 * read, gives an empty selection, so a caller can tell the two apart.
 */
#include "drawing_picks.h"

#include <vector>

#include <sdk/db_block_table.h>
#include <sdk/db_curve.h>
#include <sdk/db_database.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_open.h>

#include "commands/arguments.h"

namespace console {

namespace {

// "x,y" or "x,y,z" with real numbers.
std::optional<OdGePoint3d> pointOf(const std::wstring& text) {
    std::vector<double> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(L',', start);
        double value = 0.0;
        // At the last number comma is npos, so the count is huge and substr stops at the end of
        // the text.
        if (!parseReal(text.substr(start, comma - start), value)) {
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::wstring::npos) {
            break;
        }
        start = comma + 1;
    }
    // "3,4" becomes (3, 4, 0); "3" and "1,2,3,4" are refused.
    if (values.size() < 2 || values.size() > 3) {
        return std::nullopt;
    }
    return OdGePoint3d(values[0], values[1], values.size() == 3 ? values[2] : 0.0);
}

}  // namespace

std::optional<hostsim::Answer> pickAt(OdDbDatabase& drawing, const std::wstring& typed) {
    const std::optional<OdGePoint3d> point = pointOf(typed);
    if (!point) {
        return std::nullopt;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> space(drawing.getModelSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return hostsim::Answer::selection({});
    }
    OdDbObjectId nearest;
    double best = kPickBox;
    for (const OdDbObjectId& id : space->entityIds()) {
        // Entities that don't open as curves are skipped, so they can't be picked.
        OdDbObjectPointer<OdDbCurve> curve(id, OdDb::kForRead);
        OdGePoint3d on;
        if (curve.openStatus() != eOk || curve->getClosestPointTo(*point, on) != eOk) {
            continue;
        }
        // The first of equally near entities, as the drawing order shows them.
        if (const double distance = on.distanceTo(*point); distance <= best) {
            // The null test lets a first hit at exactly 0.25 count; after that only a strictly
            // smaller distance replaces it. Distances 0.25, 0.1, 0.1 select the second entity.
            if (nearest.isNull() || distance < best) {
                nearest = id;
                best = distance;
            }
        }
    }
    ads_name name = {0, 0};
    if (nearest.isNull() || oddbGetAdsName(name, nearest) != eOk) {
        return hostsim::Answer::selection({});
    }
    return hostsim::Answer::selection(
        {hostsim::picked({name[0], name[1]}, {point->x, point->y, point->z})});
}

}  // namespace console
