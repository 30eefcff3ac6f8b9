/*
 * Gives tests a readable view of the block registry. Reads and resets go straight to the registry,
 * where a reset also drops blocks still live from earlier out of later counts. Each recorded fault
 * gets its own indented line.
 */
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
    return sdk::detail::registryCounts();
}

void resetResbufCounter() {
    sdk::detail::resetRegistry();
}

}  // namespace sdksim
