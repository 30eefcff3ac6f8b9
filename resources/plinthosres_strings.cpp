// The string table of plinthosres: every text the library shows, by id.
#include <iterator>

#include <win/resource.h>

namespace {

const WinStringResource kStrings[] = {
#include "all_strings.inc"
};

const WinResourceTable kTable{.strings = kStrings, .stringCount = std::size(kStrings)};

}  // namespace

WIN_DEFINE_RESOURCE_TABLE(kTable)
