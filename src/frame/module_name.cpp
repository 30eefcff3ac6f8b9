/*
 * Returns a constant module name; nothing is looked up at run time.
 */
#include <plinthos/module_frame.h>

namespace MoExUtils {
const wchar_t* GetModuleName() {
    return L"vmodeler.mrx";
}
}  // namespace MoExUtils
