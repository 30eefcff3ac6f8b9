// What an object carries for the object-context extensions: its annotative flag, the
// contexts it has and its default context of each collection.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <sdk/od_string.h>

namespace sdk::detail {

// Collection and context names are kept upper-cased: both compare without regard to case.
struct ObjectContextData {
    bool annotative = false;
    std::vector<std::pair<OdString, OdString>> contexts;
    std::map<OdString, OdString> defaults;
};

}  // namespace sdk::detail
