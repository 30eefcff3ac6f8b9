#include "block_registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#if defined(__SANITIZE_ADDRESS__)
#define PLINTHOS_HEAP_OWNERSHIP_KNOWN 1
// Part of the address sanitizer's run time: whether p is the start of a live heap block.
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINTHOS_HEAP_OWNERSHIP_KNOWN 1
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#endif
#endif

namespace sdk::detail {

namespace {

// A string or chunk put into a node by a caller should be a malloc block; where the sanitizer
// can tell, anything else (a literal, a stack array) is refused rather than freed.
bool mayBeHeapBlock([[maybe_unused]] const void* block) {
#if defined(PLINTHOS_HEAP_OWNERSHIP_KNOWN)
    return __sanitizer_get_ownership(block) != 0;
#else
    return true;
#endif
}

// Live blocks are keyed by a disguised address, so that a leak sanitizer scanning the
// registry does not mistake the entry for a reference and still reports the leak.
constexpr std::uintptr_t kDisguise = 0xa5a5a5a5a5a5a5a5u;

// Released blocks stay allocated for a while, so their addresses cannot come back from the
// allocator and a second release of one is told apart from a release of a stranger.
constexpr std::size_t kQuarantineSize = 1u << 14;

const char* kindName(BlockKind kind) {
    switch (kind) {
        case BlockKind::node:
            return "node";
        case BlockKind::string:
            return "string";
        case BlockKind::buffer:
            return "buffer";
    }
    return "block";
}

struct LiveBlock {
    BlockKind kind;
    std::uint64_t epoch;
};

struct Registry {
    std::mutex mutex;
    std::uint64_t epoch = 0;
    std::unordered_map<std::uintptr_t, LiveBlock> live;
    std::deque<void*> quarantine;
    std::unordered_set<void*> quarantined;
    std::size_t doubleReleases = 0;
    std::size_t foreignReleases = 0;
    std::size_t adopted = 0;
    std::vector<std::string> faults;

    void fault(std::size_t& counter, const char* what, BlockKind kind, const void* block) {
        ++counter;
        char text[96];
        std::snprintf(text, sizeof text, "%s release of a %s at %p", what, kindName(kind), block);
        faults.emplace_back(text);
    }

    void toQuarantine(void* block) {
        quarantine.push_back(block);
        quarantined.insert(block);
        if (quarantine.size() > kQuarantineSize) {
            void* oldest = quarantine.front();
            quarantine.pop_front();
            quarantined.erase(oldest);
            std::free(oldest);
        }
    }
};

// Never destroyed: chains may still be released by other static destructors at exit.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

std::uintptr_t keyOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) ^ kDisguise;
}

}  // namespace

void* allocateBlock(BlockKind kind, std::size_t bytes) {
    void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
    if (!block) {
        return nullptr;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live[keyOf(block)] = LiveBlock{kind, r.epoch};
    return block;
}

bool isLiveBlock(BlockKind kind, const void* block) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(keyOf(block));
    return it != r.live.end() && it->second.kind == kind;
}

bool releaseBlock(BlockKind kind, void* block, UnknownBlock unknown) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(keyOf(block));
    if (it != r.live.end()) {
        if (it->second.kind != kind) {
            // A string released as a node would be read past its end: refuse the mix-up.
            r.fault(r.foreignReleases, "mismatched", kind, block);
            return false;
        }
        r.live.erase(it);
        r.toQuarantine(block);
        return true;
    }
    if (r.quarantined.count(block) != 0) {
        r.fault(r.doubleReleases, "double", kind, block);
        return false;
    }
    if (unknown == UnknownBlock::adopt && mayBeHeapBlock(block)) {
        ++r.adopted;
        std::free(block);
        return true;
    }
    r.fault(r.foreignReleases, "foreign", kind, block);
    return false;
}

sdksim::ResbufCounts registryCounts() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    sdksim::ResbufCounts counts;
    for (const auto& [key, block] : r.live) {
        if (block.epoch != r.epoch) {
            continue;
        }
        switch (block.kind) {
            case BlockKind::node:
                ++counts.nodes;
                break;
            case BlockKind::string:
                ++counts.strings;
                break;
            case BlockKind::buffer:
                ++counts.buffers;
                break;
        }
    }
    counts.doubleReleases = r.doubleReleases;
    counts.foreignReleases = r.foreignReleases;
    counts.adopted = r.adopted;
    counts.faults = r.faults;
    return counts;
}

void resetRegistry() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ++r.epoch;
    r.doubleReleases = 0;
    r.foreignReleases = 0;
    r.adopted = 0;
    r.faults.clear();
}

}  // namespace sdk::detail
