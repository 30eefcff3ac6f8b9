#include "sdksim/resbuf_counter.h"

#include "block_registry.h"

namespace sdksim {

std::string ResbufCounts::describe() const {
    std::string text = "live nodes " + std::to_string(nodes) + ", strings " +
                       std::to_string(strings) + ", buffers " + std::to_string(buffers) +
                       "; double releases " + std::to_string(doubleReleases) +
                       ", foreign releases " + std::to_string(foreignReleases);
    for (const std::string& fault : faults) {
        text += "\n  " + fault;
    }
    return text;
}

ResbufCounts resbufCounts() {
    using sdk::detail::BlockKind;
    const sdk::detail::RegistryCounts r = sdk::detail::registryCounts();
    ResbufCounts counts;
    counts.nodes = r.live[static_cast<int>(BlockKind::node)];
    counts.strings = r.live[static_cast<int>(BlockKind::string)];
    counts.buffers = r.live[static_cast<int>(BlockKind::buffer)];
    counts.doubleReleases = r.doubleReleases;
    counts.foreignReleases = r.foreignReleases;
    counts.adopted = r.adopted;
    counts.faults = r.faults;
    return counts;
}

void resetResbufCounter() {
    sdk::detail::resetRegistry();
}

}  // namespace sdksim
