// COLOR: the library's colour prompt, answered on the terminal. The colour chosen is the
// session's current colour and the next prompt's default.
#include <plinthos/colour_input.h>

#include "../command_table.h"

namespace console {

namespace {

std::wstring describe(const OdCmColor& color) {
    if (color.isByACI()) {
        return std::to_wstring(color.colorIndex()) + L" (" + color.colorName().c_str() + L")";
    }
    if (color.hasBookName()) {
        return std::wstring(color.colorName().c_str()) + L" of " + color.bookName().c_str();
    }
    return color.colorName().c_str();
}

void askColour(Session& session, const std::vector<std::wstring>& args) {
    static OdCmColor current;
    if (!args.empty()) {
        session.print(L"Usage: COLOR\n");
        return;
    }
    wchar_t prompt[] = L"";
    if (moedSetColorPrompt(prompt, current, true)) {
        session.print(L"Colour: " + describe(current) + L"\n");
    } else {
        session.print(L"Cancelled\n");
    }
}

const CommandRegistration kColourCommands{
    {L"COLOR", L"COLOR", L"ask for a colour (number, name, true colour or book colour)", askColour},
};

}  // namespace

}  // namespace console
