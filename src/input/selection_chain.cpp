/*
 * Reads, builds and frees the linked result buffers in which the host passes selection data. The
 * lookups follow rbnext and answer null when the chain ends first, so their result needs a test
 * before pointOf or vectorOf dereferences it. Chains obtained or made here travel in a ChainPtr,
 * which releases the whole list with its owner. CallbackSwap works on its own and changes the
 * host's two selection callbacks for one scope.
 */
#include "input/selection_chain.h"

namespace input::detail {

const resbuf* nodeAt(const resbuf* chain, int index) {
    while (chain && index-- > 0) {
        chain = chain->rbnext;
    }
    return chain;
}

const resbuf* firstPoint(const resbuf* chain) {
    while (chain && chain->restype != RT3DPOINT) {
        chain = chain->rbnext;
    }
    return chain;
}

OdGePoint3d pointOf(const resbuf* node) {
    return OdGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
}

OdGeVector3d vectorOf(const resbuf* node) {
    return OdGeVector3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
}

void toAds(const OdGePoint3d& p, ads_point out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

ChainPtr memberChain(const ads_name set, std::int32_t index, int* status) {
    resbuf* chain = nullptr;
    const int result = moedSSNameX(&chain, set, index);
    if (status) {
        *status = result;
    }
    // Ownership is taken before the status test, so nodes that arrive together with a failure are
    // released too.
    ChainPtr owned(chain);
    if (result != RTNORM) {
        return nullptr;
    }
    return owned;
}

bool markerOf(const resbuf* node, bool fullWidth, int& marker) {
    if (!node) {
        return false;
    }
    const std::int32_t value = node->restype == RTLONG ? node->resval.rlong : node->resval.rint;
    // The cut keeps the low 16 bits with their sign: 70000 becomes 4464 and 40000 becomes -25536.
    marker = fullWidth ? value : static_cast<std::int16_t>(value);
    return true;
}

ChainPtr pointsToResBuf(const OdGePoint3dArray& points) {
    ChainPtr chain;
    resbuf* last = nullptr;
    for (const OdGePoint3d& p : points) {
        resbuf* node = odutNewRb(RT3DPOINT);
        if (!node) {
            // The nodes linked so far are released with chain.
            return nullptr;
        }
        toAds(p, node->resval.rpoint);
        if (last) {
            last->rbnext = node;
        } else {
            chain.reset(node);
        }
        last = node;
    }
    return chain;
}

CallbackSwap::CallbackSwap(MoEdSSInputCallback keyword, MoEdSSInputCallback other) {
    // Both earlier pointers must be read before either setter runs.
    moedSSGetKwordCallbackPtr(&m_keyword);
    moedSSGetOtherCallbackPtr(&m_other);
    if (keyword) {
        moedSSSetKwordCallbackPtr(keyword);
    }
    if (other) {
        moedSSSetOtherCallbackPtr(other);
    }
}

CallbackSwap::~CallbackSwap() {
    moedSSSetKwordCallbackPtr(m_keyword);
    moedSSSetOtherCallbackPtr(m_other);
}

}  // namespace input::detail
