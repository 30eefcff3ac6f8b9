// Links between the window manager and MFC's objects.
#pragma once

#include <win/message.h>

namespace winsim::detail {

// Offers a posted message to CWnd::PreTranslateMessage of its window and then of each parent;
// true when one of them took it.
bool preTranslateWalk(MSG& msg);

}  // namespace winsim::detail
