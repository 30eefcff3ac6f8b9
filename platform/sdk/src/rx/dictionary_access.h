// What the SDK's own code reads of a dictionary beyond its public interface.
#pragma once

#include <vector>

#include <sdk/rx_dictionary.h>

namespace sdk::detail {

class DictionaryAccess {
  public:
    static std::vector<OdString> keys(const OdRxDictionary& dictionary);
    static std::vector<OdRxObjectPtr> values(const OdRxDictionary& dictionary);
};

}  // namespace sdk::detail
