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
#include "entity_names.h"

namespace console {

namespace {

bool isCircular(const OdDbCurve& curve) {
    return curve.isKindOf(OdDbCircle::desc()) || curve.isKindOf(OdDbArc::desc());
}

void fillet(Session& session, const std::vector<std::wstring>& args) {
    double radius = 0.0;
    if (args.size() != 3 || !parseReal(args[2], radius) || radius <= 0.0) {
        session.fail(L"Usage: FILLET <e1> <e2> <r>\n");
        return;
    }
    OdDbObjectId ids[2];
    if (!twoNamedEntities(session, args, ids)) {
        return;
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
