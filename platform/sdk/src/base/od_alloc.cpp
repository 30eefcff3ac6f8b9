#include <sdk/od_alloc.h>

#include <cstdlib>

void* odrxAlloc(std::size_t size) {
    return size == 0 ? nullptr : std::malloc(size);
}

void* odrxRealloc(void* block, std::size_t newSize) {
    if (newSize == 0) {
        // realloc(p, 0) may free or not depending on the C library; keep the block instead.
        return nullptr;
    }
    return std::realloc(block, newSize);
}

void odrxFree(void* block) {
    std::free(block);
}
