// The host's keyword library: keyword lists by id.
#include <iterator>

#include <win/resource.h>

namespace {

const WinStringResource kKeywords[] = {
#include "keywords.inc"
};

const WinResourceTable kTable{.strings = kKeywords, .stringCount = std::size(kKeywords)};

}  // namespace

WIN_DEFINE_RESOURCE_TABLE(kTable)
