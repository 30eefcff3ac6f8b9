#include "layer_reset.h"

#include <hostsim/reset.h>
#include <hostsim/scripted_command_line.h>
#include <sdksim/database.h>
#include <sdksim/resbuf_counter.h>
#include <sdksim/reset.h>
#include <winsim/com.h>
#include <winsim/environment.h>
#include <winsim/extension_modules.h>
#include <winsim/files.h>
#include <winsim/gdi.h>
#include <winsim/locale.h>
#include <winsim/menus.h>
#include <winsim/modal.h>
#include <winsim/modules.h>
#include <winsim/paths.h>
#include <winsim/registry.h>
#include <winsim/resources.h>
#include <winsim/windows.h>

namespace testsupport {

void resetAllLayers() {
    // Top down: the host's documents release their databases before the SDK forgets them.
    hostsim::resetAll();
    sdksim::reset();
    winsim::environment::reset();
    winsim::locale::reset();
    winsim::registry::reset();
    winsim::resources::reset();
    winsim::extension::reset();
    winsim::modules::reset();
    winsim::paths::reset();
    winsim::com::reset();
    winsim::modal::reset();
    winsim::resetMenus();
    winsim::resetWindows();
    winsim::resetGdi();
}

// Does not stop at the first fault, so one failing test shows every kind of leak at once.
std::vector<std::string> endOfTestFaults() {
    std::vector<std::string> faults;
    // All open objects share a single entry, while database faults and host failures get one entry
    // each.
    if (!sdksim::openObjects().empty()) {
        faults.push_back("objects left open: " + sdksim::describeOpenObjects());
    }
    for (const std::string& fault : sdksim::databaseFaults()) {
        faults.push_back(fault);
    }
    const sdksim::ResbufCounts counts = sdksim::resbufCounts();
    if (!counts.balanced()) {
        faults.push_back("result buffers: " + counts.describe());
    }
    if (const std::size_t open = winsim::registry::openHandles(); open != 0) {
        faults.push_back("registry handles left open: " + std::to_string(open));
    }
    // Either count being nonzero reports both, so one of the two numbers in the message may be 0.
    if (winsim::com::liveObjects() != 0 || winsim::com::liveStrings() != 0) {
        faults.push_back("COM objects left: " + std::to_string(winsim::com::liveObjects()) +
                         ", BSTRs left: " + std::to_string(winsim::com::liveStrings()));
    }
    if (const int files = winsim::files::openFileHandles(); files != 0) {
        faults.push_back("file handles left open: " + std::to_string(files));
    }
    for (const std::string& failure : hostsim::verifyEnd()) {
        faults.push_back(failure);
    }
    return faults;
}

}  // namespace testsupport
