// PNGOUT: a PNG picture of the built-in drawing, seen whole from above, at the size asked for.
// The library asks where to write it (the file dialog, or the command line when FILEDIA is 0)
// and which objects to draw (Enter: the whole screen).
#include <plinthos/screen_images.h>
#include <plinthos/views.h>

#include <hostsim/system_variables.h>
#include <sdk/resbuf.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

constexpr long long kDefaultWidth = 640;
constexpr long long kDefaultHeight = 400;
constexpr long long kLargest = 8192;

void exportPng(Session& session, const std::vector<std::wstring>& args) {
    long long width = kDefaultWidth;
    long long height = kDefaultHeight;
    if ((args.size() != 0 && args.size() != 2) ||
        (args.size() == 2 && (!parseInt(args[0], width) || !parseInt(args[1], height) ||
                              width < 1 || height < 1 || width > kLargest || height > kLargest))) {
        session.fail(L"Usage: PNGOUT [width height] (1 to 8192 pixels each)\n");
        return;
    }
    // The picture is of the host's screen: it takes the size asked for, and the view fits the
    // drawing into it.
    hostsim::setVariable2d(L"SCREENSIZE", double(width), double(height));
    CCommonFun::SetWCSView();
    const int status = CCommonFun::moOutputImageToFile(L"png", true);
    if (status != RTNORM) {
        session.fail(L"\nNo picture written (" + statusWord(status) + L")\n");
        return;
    }
    session.print(L"\nPicture of " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                  L" pixels written.\n");
}

const CommandRegistration kImageCommands{
    {L"PNGOUT", L"PNGOUT [width height]",
     L"write a PNG picture of the drawing (640 x 400) to a file you name", exportPng},
};

}  // namespace

}  // namespace console
