// The SDK's allocator. Blocks from it are C allocator blocks, so they may be freed by either.
#pragma once

#include <cstddef>

// Null when memory is short (or for a size of 0).
void* odrxAlloc(std::size_t size);
// As realloc: null keeps the old block.
void* odrxRealloc(void* block, std::size_t newSize);
void odrxFree(void* block);
