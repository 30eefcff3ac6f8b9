// VIEW and PATHS: the current view, and the folders searched for support files.
#include <plinthos/file_paths.h>
#include <plinthos/system_variables.h>
#include <plinthos/views.h>

#include <cstdio>

#include <sdk/od_string.h>

#include "../command_table.h"
#include "../text_case.h"

namespace console {

namespace {

// Fixed notation with four decimals for lengths and angles alike: a height of 2.5 reads 2.5000 and
// a twist of a quarter turn 1.5708.
std::wstring number(double value) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.4f", value);
    return text;
}

// The host's view: centre (UCS), height and twist (radians).
void showView(Session& session, const std::vector<std::wstring>& args) {
    // The word is compared in upper case, so "fit" works too; any other word, or a second one,
    // gets the usage line.
    if (args.size() > 1 || (args.size() == 1 && upper(args[0]) != L"FIT")) {
        session.fail(L"Usage: VIEW [FIT]\n");
        return;
    }
    // Only FIT can be left here. The view is changed before the variables are read, so the lines
    // printed below describe the new view.
    if (!args.empty()) {
        CCommonFun::SetWCSView();
    }
    OdGePoint3d centre;
    double height = 0.0;
    double twist = 0.0;
    // One failed read is enough to give up, so a partly filled view is never printed.
    if (wyutads::getVar(L"VIEWCTR", centre) != RTNORM ||
        wyutads::getVar(L"VIEWSIZE", height) != RTNORM ||
        wyutads::getVar(L"VIEWTWIST", twist) != RTNORM) {
        session.fail(L"The view cannot be read.\n");
        return;
    }
    session.print(L"Centre: " + number(centre.x) + L"," + number(centre.y) + L"," +
                  number(centre.z) + L"\nHeight: " + number(height) + L"\nTwist:  " +
                  number(twist) + L"\n");
}

// The library returns the folders as one string, which is printed whole behind a single indent.
void showSearchPaths(Session& session, const std::vector<std::wstring>& args) {
    if (!args.empty()) {
        session.fail(L"Usage: PATHS\n");
        return;
    }
    OdString text;
    GetAllSearchFilePath(text);
    session.print(L"  " + std::wstring(text.c_str()) + L"\n");
}

const CommandRegistration kViewCommands{
    {L"VIEW", L"VIEW [FIT]", L"show the current view (FIT: the whole drawing from above)",
     showView},
    {L"PATHS", L"PATHS", L"list the folders searched for support files", showSearchPaths},
};

}  // namespace

}  // namespace console
