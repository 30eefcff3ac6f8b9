// Standard controls beyond the static, list and combo boxes.
#include <win/window.h>

namespace winsim::detail {

void registerOtherControls() {}

}  // namespace winsim::detail
