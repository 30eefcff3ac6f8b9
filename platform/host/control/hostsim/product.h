// Control face of the host's product key (host/product.h).
#pragma once

#include <string>

namespace hostsim {

void setProductKey(std::wstring key);
// Back to "Software\\Host\\R1", the product of the profiles' default key.
void resetProduct();

}  // namespace hostsim
