// Counting of result-buffer nodes, strings and byte buffers, for tests that prove a piece of
// code releases every chain it makes and nothing twice.
//
// Every block made by odutNewRb, odutBuildList, odutNewString and odutNewBuffer is counted
// from the last reset until it is released. A release of a block already released, or of a
// node or buffer never made by these functions, is recorded and ignored, never passed to the
// allocator. A string or byte chunk found in a node but never made by them is taken as a
// malloc block and freed (it is counted as adopted, not as a fault); under the address
// sanitizer, one that is no heap block (a literal, a stack array) is refused as foreign.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sdksim {

struct ResbufCounts {
    std::size_t nodes = 0;    // made since the last reset and still live
    std::size_t strings = 0;  // likewise
    std::size_t buffers = 0;  // likewise
    std::size_t doubleReleases = 0;
    std::size_t foreignReleases = 0;  // never made by the functions, or released as another kind
    std::size_t adopted = 0;          // foreign strings and chunks freed with their node
    std::vector<std::string> faults;  // one line per double or foreign release

    bool leaked() const { return nodes != 0 || strings != 0 || buffers != 0; }
    bool balanced() const { return !leaked() && doubleReleases == 0 && foreignReleases == 0; }
    // A one-line summary with the faults, for failure messages.
    std::string describe() const;
};

ResbufCounts resbufCounts();

// Starts a new count: blocks made before stay valid but are no longer counted as live.
void resetResbufCounter();

// Resets the count on entry and again on exit.
class ResbufCountScope {
  public:
    ResbufCountScope() { resetResbufCounter(); }
    ~ResbufCountScope() { resetResbufCounter(); }
    ResbufCountScope(const ResbufCountScope&) = delete;
    ResbufCountScope& operator=(const ResbufCountScope&) = delete;

    ResbufCounts counts() const { return resbufCounts(); }
    bool balanced() const { return resbufCounts().balanced(); }
};

}  // namespace sdksim
