// FILLET: the fillet arc of a radius between two entities of the built-in drawing, named by
// their kind and number in model space (CIRCLE1, LINE3, ARC1). The first entity is picked at
// its point nearest the second one's centre (or middle, for a line), the second at its point
// nearest that pick.
#include <cwchar>
#include <map>

#include <plinthos/fillet_arcs.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_database.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>

#include "../command_table.h"
#include "../text_case.h"
#include "arguments.h"

namespace console {

namespace {

// The id of the model-space entity named by kind and number (its class name without the
// prefix, counted from 1 in drawing order); null when there is none.
OdDbObjectId entityNamed(OdDbDatabase& database, const std::wstring& name) {
    OdDbObjectPointer<OdDbBlockTableRecord> space(database.getModelSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return {};
    }
    std::map<std::wstring, int> counts;
    for (auto it = space->newIterator(); it && !it->done(); it->step()) {
        OdDbEntity* entity = it->entity();
        if (!entity) {
            continue;
        }
        std::wstring kind = upper(entity->isA()->name().c_str());
        entity->close();
        if (kind.rfind(L"ODDB", 0) == 0) {
            kind.erase(0, 4);
        }
        if (kind + std::to_wstring(++counts[kind]) == upper(name)) {
            return it->objectId();
        }
    }
    return {};
}

// Where the other curve is aimed at: a circle's or arc's centre, a line's middle.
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
    return start + (end - start) * 0.5;
}

OdGePoint3d pickOn(const OdDbCurve& curve, const OdGePoint3d& toward) {
    OdGePoint3d pick = toward;
    curve.getClosestPointTo(toward, pick);
    return pick;
}

bool isCircular(const OdDbCurve& curve) {
    return curve.isKindOf(OdDbCircle::desc()) || curve.isKindOf(OdDbArc::desc());
}

std::wstring pointText(const OdGePoint3d& p) {
    wchar_t text[96];
    // Rounded to 4 places, with no "-0.0000".
    auto round = [](double v) { return std::abs(v) < 5e-5 ? 0.0 : v; };
    std::swprintf(text, 96, L"(%.4f, %.4f)", round(p.x), round(p.y));
    return text;
}

void fillet(Session& session, const std::vector<std::wstring>& args) {
    double radius = 0.0;
    if (args.size() != 3 || !parseReal(args[2], radius) || radius <= 0.0) {
        session.fail(L"Usage: FILLET <e1> <e2> <r>\n");
        return;
    }
    if (!session.drawing()) {
        session.fail(L"No drawing.\n");
        return;
    }
    OdDbObjectId ids[2];
    for (int i = 0; i < 2; ++i) {
        ids[i] = entityNamed(*session.drawing(), args[i]);
        if (ids[i].isNull()) {
            session.fail(L"No entity " + upper(args[i]) + L"\n");
            return;
        }
    }
    OdDbObjectPointer<OdDbCurve> first(ids[0], OdDb::kForRead);
    OdDbObjectPointer<OdDbCurve> second(ids[1], OdDb::kForRead);
    if (first.openStatus() != eOk || second.openStatus() != eOk || !isCircular(*first.get())) {
        session.fail(L"FILLET takes a circle or arc, then a circle, arc or line.\n");
        return;
    }
    const OdGePoint3d pick1 = pickOn(*first.get(), anchorOf(*second.get()));
    const OdGePoint3d pick2 = pickOn(*second.get(), pick1);
    OdGePoint3d center, tan1, tan2;
    OdGeVector3d dir1, dir2;
    const int status = isCircular(*second.get())
                           ? circle_circle_fillet(first.get(), pick1, second.get(), pick2, radius,
                                                  center, tan1, dir1, tan2, dir2)
                           : circle_line_fillet(first.get(), pick1, second.get(), pick2, radius,
                                                center, tan1, dir1, tan2, dir2);
    if (status != RTNORM) {
        session.fail(L"No fillet of radius " + args[2] + L" (" + statusWord(status) + L")\n");
        return;
    }
    session.print(L"Arc centre " + pointText(center) + L", radius " + args[2] + L"\n" +
                  L"  touches " + upper(args[0]) + L" at " + pointText(tan1) + L"\n" +
                  L"  touches " + upper(args[1]) + L" at " + pointText(tan2) + L"\n");
}

const CommandRegistration kFilletCommands{
    {L"FILLET", L"FILLET <e1> <e2> <r>",
     L"fillet arc between two entities named like CIRCLE1, LINE2", fillet},
};

}  // namespace

}  // namespace console
