// What the SDK's own code reads of a dictionary beyond its public interface.
#pragma once

#include <utility>
#include <vector>

#include <sdk/rx_dictionary.h>

namespace sdk::detail {

class DictionaryAccess {
  public:
    // A snapshot, so the caller may change the dictionary while walking it.
    static std::vector<std::pair<OdString, OdRxObjectPtr>> entries(
        const OdRxDictionary& dictionary);
};

}  // namespace sdk::detail
