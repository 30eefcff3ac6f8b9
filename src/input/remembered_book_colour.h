// The book and colour chosen last with moGetBookColorFromInput, kept for the process and
// offered as the next defaults; both empty at start.
#pragma once

#include <plinthos/export.h>
#include <sdk/od_string.h>

namespace input::detail {

struct RememberedBookColour {
    OdString book;
    OdString colour;
};

PLINTHOS_INTERNAL RememberedBookColour& rememberedBookColour();

}  // namespace input::detail
