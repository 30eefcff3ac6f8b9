// Helpers of the selection-set wrappers: result-buffer chains handed out by the host and
// released with their owner, member chains, point chains, and the swap of the host's
// selection callbacks.
#pragma once

#include <cstdint>
#include <memory>

#include <host/selection.h>
#include <sdk/ge/arrays.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/resbuf.h>

namespace input::detail {

struct ChainRelease {
    void operator()(resbuf* chain) const { odutRelRb(chain); }
};
using ChainPtr = std::unique_ptr<resbuf, ChainRelease>;

// The node at index (0-based) of the chain, or null.
const resbuf* nodeAt(const resbuf* chain, int index);
const resbuf* firstPoint(const resbuf* chain);
OdGePoint3d pointOf(const resbuf* node);
OdGeVector3d vectorOf(const resbuf* node);
void toAds(const OdGePoint3d& p, ads_point out);

// The member's moedSSNameX chain (null on failure; status, when given, gets the host's).
ChainPtr memberChain(const ads_name set, std::int32_t index, int* status = nullptr);
// The marker node read by its own type, then cut to 16 bits unless fullWidth.
bool markerOf(const resbuf* node, bool fullWidth, int& marker);

// The points as a chain of 3D point nodes; null for no points or when a node cannot be made.
ChainPtr pointsToResBuf(const OdGePoint3dArray& points);

// Installs a selection's callbacks (the ones given) for its lifetime and puts the host's
// earlier ones back on the way out.
class CallbackSwap {
  public:
    CallbackSwap(MoEdSSInputCallback keyword, MoEdSSInputCallback other);
    ~CallbackSwap();
    CallbackSwap(const CallbackSwap&) = delete;
    CallbackSwap& operator=(const CallbackSwap&) = delete;

  private:
    MoEdSSInputCallback m_keyword = nullptr;
    MoEdSSInputCallback m_other = nullptr;
};

}  // namespace input::detail
