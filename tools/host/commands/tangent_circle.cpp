// TTR: the circle of a radius tangent to two entities of the built-in drawing, named like
// CIRCLE1 or LINE3. The tangent picks are made for the user, as for FILLET; the radius is
// asked on the command line. The circle is added to model space.
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>

#include <hostsim/answer.h>
#include <hostsim/scripted_command_line.h>
#include <plinthos/ttr_circles.h>

#include "../command_table.h"
#include "arguments.h"
#include "entity_names.h"

namespace console {

namespace {

// A pick of a copy of the curve (outside the database, as the host hands it out) at the point.
hostsim::Answer pickAt(const OdDbCurve& curve, const OdGePoint3d& at) {
    OdRxObjectPtr copy = curve.clone();
    return hostsim::Answer::pointOn({at.x, at.y, at.z}, [copy]() -> OdDbEntity* {
        OdRxObjectPtr again = copy->clone();
        return static_cast<OdDbEntity*>(again.detach());
    });
}

void tangentCircle(Session& session, const std::vector<std::wstring>& args) {
    if (args.size() != 2) {
        session.fail(L"Usage: TTR <e1> <e2>\n");
        return;
    }
    OdDbObjectId ids[2];
    if (!twoNamedEntities(session, args, ids)) {
        return;
    }
    {
        OdDbObjectPointer<OdDbCurve> first(ids[0], OdDb::kForRead);
        OdDbObjectPointer<OdDbCurve> second(ids[1], OdDb::kForRead);
        if (first.openStatus() != eOk || second.openStatus() != eOk) {
            session.fail(L"TTR takes two curves.\n");
            return;
        }
        const OdGePoint3d pick1 = pickOn(*first.get(), anchorOf(*second.get()));
        const OdGePoint3d pick2 = pickOn(*second.get(), pick1);
        hostsim::script({pickAt(*first.get(), pick1), pickAt(*second.get(), pick2)});
    }
    OdGePoint3d center;
    double radius = 0.0;
    OdGeVector3d normal;
    const int status = CircleCommon::drawTtrCircle(0.0, center, radius, normal, nullptr,
                                                   CircleCommon::kCircle, false);
    hostsim::clearAnswers();
    if (status != RTNORM) {
        session.fail(L"\nNo circle (" + statusWord(status) + L")\n");
        return;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> space(session.drawing()->getModelSpaceId(),
                                                  OdDb::kForWrite);
    OdDbObjectId id;
    auto* circle = new OdDbCircle(center, radius, normal);
    if (space.openStatus() != eOk || space->appendOdDbEntity(id, circle) != eOk) {
        delete circle;
        session.fail(L"\nThe circle could not be added.\n");
        return;
    }
    circle->close();
    session.print(L"\nCircle centre " + pointText(center) + L", radius " + realText(radius) +
                  L"\n");
}

const CommandRegistration kTangentCircleCommands{
    {L"TTR", L"TTR <e1> <e2>",
     L"circle of a radius tangent to two entities named like CIRCLE1, LINE2", tangentCircle},
};

}  // namespace

}  // namespace console
