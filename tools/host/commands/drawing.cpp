// LIST: the built-in drawing.
#include "../builtin_drawing.h"
#include "../command_table.h"

namespace console {

namespace {

// Arguments are ignored. Without a drawing the message goes out as ordinary output through print,
// not through fail as in PICK.
void listDrawing(Session& session, const std::vector<std::wstring>&) {
    session.print(session.drawing() ? listModelSpace(*session.drawing()) : L"No drawing.\n");
}

const CommandRegistration kDrawingCommands{
    {L"LIST", L"LIST", L"list the entities of the drawing", listDrawing},
};

}  // namespace

}  // namespace console
