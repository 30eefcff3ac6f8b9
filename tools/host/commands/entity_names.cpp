/*
 * Gives model-space entities names made of their class and a running count, and finds them by name
 * or by id. Both searches run over the same walk, so they agree on every name. Names are worked
 * out afresh at each call and stored nowhere, so adding or erasing an entity can renumber later
 * ones of its kind. The remaining functions take a found curve and supply the aiming point,
 * nearest point and text that the commands need.
 */
#include "entity_names.h"

#include <cmath>
#include <cwchar>
#include <map>

#include <sdk/db_arc.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>

#include "../console.h"
#include "../text_case.h"

namespace console {

namespace {

// Calls f (name, id) for each model-space entity in drawing order until it returns true.
template <class F>
void forEachNamed(OdDbDatabase& database, F f) {
    OdDbObjectPointer<OdDbBlockTableRecord> space(database.getModelSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return;
    }
    // One counter per kind; a kind's first use creates it at 0, so numbering starts at 1.
    std::map<std::wstring, int> counts;
    for (auto it = space->newIterator(); it && !it->done(); it->step()) {
        OdDbEntity* entity = it->entity();
        if (!entity) {
            // An entity that cannot be had is skipped without using up a number.
            continue;
        }
        std::wstring kind = upper(entity->isA()->name().c_str());
        // Closed once its class name is copied, so f runs with the entity no longer open here.
        entity->close();
        // For example, ODDBLINE becomes LINE, and the second one met is LINE2.
        if (kind.rfind(L"ODDB", 0) == 0) {
            kind.erase(0, 4);
        }
        if (f(kind + std::to_wstring(++counts[kind]), it->objectId())) {
            return;
        }
    }
}

}  // namespace

OdDbObjectId entityNamed(OdDbDatabase& database, const std::wstring& name) {
    OdDbObjectId found;
    forEachNamed(database, [&](const std::wstring& named, const OdDbObjectId& id) {
        if (named == upper(name)) {
            found = id;
            return true;
        }
        return false;
    });
    return found;
}

// Reads args[0] and args[1] unchecked, so the caller must have made sure of two arguments, as
// FILLET does.
bool twoNamedEntities(Session& session, const std::vector<std::wstring>& args,
                      OdDbObjectId (&ids)[2]) {
    if (!session.drawing()) {
        session.fail(L"No drawing.\n");
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        ids[i] = entityNamed(*session.drawing(), args[i]);
        if (ids[i].isNull()) {
            session.fail(L"No entity " + upper(args[i]) + L"\n");
            return false;
        }
    }
    return true;
}

std::wstring nameOfEntity(OdDbDatabase& database, const OdDbObjectId& id) {
    std::wstring found;
    forEachNamed(database, [&](const std::wstring& named, const OdDbObjectId& each) {
        if (each == id) {
            found = named;
            return true;
        }
        return false;
    });
    return found;
}

OdGePoint3d anchorOf(const OdDbCurve& curve) {
    if (const auto* circle = OdDbCircle::cast(&curve).get()) {
        return circle->center();
    }
    if (const auto* arc = OdDbArc::cast(&curve).get()) {
        return arc->center();
    }
    OdGePoint3d start;
    OdGePoint3d end;
    curve.getStartPoint(start);
    curve.getEndPoint(end);
    // For a line from (0, 0) to (4, 2) this gives (2, 1).
    return start + (end - start) * 0.5;
}

OdGePoint3d pickOn(const OdDbCurve& curve, const OdGePoint3d& toward) {
    // Starts as toward, which is what the caller gets if the call sets no point.
    OdGePoint3d pick = toward;
    curve.getClosestPointTo(toward, pick);
    return pick;
}

std::wstring pointText(const OdGePoint3d& p) {
    wchar_t text[96];
    // 5e-5 is half of the last printed place: -0.00003 would print as -0.0000, so it is made 0
    // first.
    auto round = [](double v) { return std::abs(v) < 5e-5 ? 0.0 : v; };
    std::swprintf(text, 96, L"(%.4f, %.4f)", round(p.x), round(p.y));
    return text;
}

}  // namespace console
