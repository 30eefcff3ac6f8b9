// PICK: picks a line or arc of the built-in drawing, or a segment of a polyline, at a point
// typed at the selection prompt, and shows what was picked and the curve handed out.
#include <plinthos/entity_picks.h>
#include <sdk/db_arc.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "../command_table.h"
#include "arguments.h"
#include "entity_names.h"

namespace console {

namespace {

// Describes the curve that the selection handed out, which for a polyline is one segment and not
// the whole entity. Kinds other than line and arc give just their class name.
std::wstring curveText(const OdDbEntity& entity) {
    const std::wstring kind = entity.isA()->name().c_str();
    if (const auto* line = OdDbLine::cast(&entity).get()) {
        return kind + L" from " + pointText(line->startPoint()) + L" to " +
               pointText(line->endPoint());
    }
    if (const auto* arc = OdDbArc::cast(&entity).get()) {
        OdGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        return kind + L" centre " + pointText(arc->center()) + L" radius " +
               realText(arc->radius()) + L" from " + pointText(start) + L" to " + pointText(end);
    }
    return kind;
}

void pick(Session& session, const std::vector<std::wstring>& args) {
    if (!args.empty()) {
        session.fail(L"Usage: PICK\n");
        return;
    }
    if (!session.drawing()) {
        session.fail(L"No drawing.\n");
        return;
    }
    // The classes the selection is to accept; curveText has a detailed form for each of these two.
    OdArray<OdRxClass*> classes;
    classes.push_back(OdDbLine::desc());
    classes.push_back(OdDbArc::desc());
    // Receives a curve that this function then owns and must delete on every path out.
    OdDbEntity* sub = nullptr;
    OdGePoint3d point;
    OdDbObjectId id;
    long long marker = 0;
    bool throughViewport = false;
    double scale = 1.0;
    const int status = wyutads::moSelSubPathEntity(
        L"\nSelect a line, arc or polyline segment (x,y): ", classes,
        L"\nThat is no line, arc or polyline segment.", L"Nothing there.", sub, point, id, marker,
        throughViewport, scale, nullptr, true);
    // Both tests are needed, since curveText dereferences sub. A curve may have been set even with
    // a failing status, so it is deleted here too; deleting null does nothing.
    if (status != RTNORM || !sub) {
        delete sub;
        session.fail(L"Nothing picked: " + statusWord(status) + L".\n");
        return;
    }
    // Opens the entity in the drawing that was picked, as distinct from sub, to show its class. If
    // it cannot be opened the class is shown as a question mark and the rest is still printed.
    OdDbObjectPointer<OdDbEntity> picked(id, OdDb::kForRead);
    const std::wstring kind =
        picked.openStatus() == eOk ? std::wstring(picked->isA()->name().c_str()) : L"?";
    session.print(L"Picked " + nameOfEntity(*session.drawing(), id) + L" (" + kind + L") at " +
                  pointText(point) + L"\n  " + curveText(*sub) + L"\n");
    // Deleted last, because the text printed above is read from it.
    delete sub;
}

const CommandRegistration kPickCommands{
    {L"PICK", L"PICK", L"pick a line, arc or polyline segment and show it", pick},
};

}  // namespace

}  // namespace console
