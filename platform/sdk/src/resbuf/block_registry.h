// Every node, string and byte buffer that the result-buffer functions make is entered here,
// so that a release of something never made, or made and already released, is caught and
// recorded instead of reaching the allocator.
#pragma once

#include <cstddef>

#include "sdksim/resbuf_counter.h"

namespace sdk::detail {

enum class BlockKind { node, string, buffer };

// A zeroed block entered as live; null when memory is short.
void* allocateBlock(BlockKind kind, std::size_t bytes);

// What to do with a pointer the registry does not know.
enum class UnknownBlock {
    refuse,  // record it as a foreign release and leave it alone
    adopt    // take it as a block of the C allocator (a caller's malloc) and free it; under the
             // address sanitizer, only when it is one
};

// Whether the block was made by allocateBlock as that kind and not yet released.
bool isLiveBlock(BlockKind kind, const void* block);

// Releases a block made by allocateBlock. Returns false when nothing was freed (a double
// or foreign release, which is recorded).
bool releaseBlock(BlockKind kind, void* block, UnknownBlock unknown);

// Read by the control face.
sdksim::ResbufCounts registryCounts();
void resetRegistry();

}  // namespace sdk::detail
