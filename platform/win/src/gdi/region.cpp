/*
 * Builds, combines and queries regions stored as vertical bands of horizontal spans. The queries
 * and operator== rely on one canonical form: bands sorted and disjoint, no band without spans,
 * spans sorted with gaps between them, and touching bands with equal spans joined. rect meets this
 * directly; fromRows and combine assemble bands from the top down and finish with normalise. row
 * is the shared lookup behind contains and combine.
 */
#include "gdi/region.h"

#include <algorithm>
#include <climits>

namespace winsim::detail {

Region Region::rect(const RECT& r) {
    Region out;
    if (r.right > r.left && r.bottom > r.top) {
        out.m_bands.push_back({r.top, r.bottom, {{r.left, r.right}}});
    }
    return out;
}

Region Region::fromRows(int top, const std::vector<std::vector<Span>>& rows) {
    Region out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int y = top + static_cast<int>(i);
        std::vector<Span> spans;
        for (const auto& s : rows[i]) {
            if (s.x2 > s.x1) {
                spans.push_back(s);
            }
        }
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.x1 < b.x1; });
        // Merge overlapping spans of a row.
        std::vector<Span> merged;
        for (auto s : spans) {
            // The <= also joins spans that merely touch: [0, 3) and [3, 5) become [0, 5). Without
            // it, equal areas could have different span lists and compare as unequal.
            if (!merged.empty() && s.x1 <= merged.back().x2) {
                merged.back().x2 = std::max(merged.back().x2, s.x2);
            } else {
                merged.push_back(s);
            }
        }
        if (!merged.empty()) {
            out.m_bands.push_back({y, y + 1, std::move(merged)});
        }
    }
    out.normalise();
    return out;
}

RECT Region::bounds() const {
    if (m_bands.empty()) {
        return {0, 0, 0, 0};
    }
    // Bands are sorted, so the first and last give top and bottom; left and right need a scan, but
    // just the outer spans of each band matter.
    RECT r{INT_MAX, m_bands.front().y1, INT_MIN, m_bands.back().y2};
    for (const auto& b : m_bands) {
        r.left = std::min<LONG>(r.left, b.spans.front().x1);
        r.right = std::max<LONG>(r.right, b.spans.back().x2);
    }
    return r;
}

const std::vector<Span>* Region::row(int y) const {
    // Binary search for the first band ending below y. That band may also start below y, in which
    // case y lies in a gap and the result is null.
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](int v, const Band& b) { return v < b.y2; });
    if (it == m_bands.end() || y < it->y1) {
        return nullptr;
    }
    return &it->spans;
}

bool Region::contains(int x, int y) const {
    const auto* spans = row(y);
    if (!spans) {
        return false;
    }
    for (const auto& s : *spans) {
        if (x >= s.x1 && x < s.x2) {
            return true;
        }
    }
    return false;
}

// Everything moves by the same amount, so order and gaps are kept and no normalise is needed.
void Region::offset(int dx, int dy) {
    for (auto& b : m_bands) {
        b.y1 += dy;
        b.y2 += dy;
        for (auto& s : b.spans) {
            s.x1 += dx;
            s.x2 += dx;
        }
    }
}

namespace {

// Cuts the line at each span edge; between two neighbouring cuts, membership in a and b is
// constant, so testing the left end decides the piece. For [0, 10) Diff [4, 6) the cuts are 0, 4,
// 6, 10 and the result is [0, 4), [6, 10).
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                               Region::Op op) {
    std::vector<int> xs;
    for (const auto& s : a) {
        xs.push_back(s.x1);
        xs.push_back(s.x2);
    }
    for (const auto& s : b) {
        xs.push_back(s.x1);
        xs.push_back(s.x2);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto inside = [](const std::vector<Span>& spans, int x) {
        for (const auto& s : spans) {
            if (x >= s.x1 && x < s.x2) {
                return true;
            }
        }
        return false;
    };
    std::vector<Span> out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        bool ia = inside(a, xs[i]);
        bool ib = inside(b, xs[i]);
        bool keep = false;
        switch (op) {
            case Region::Op::And:
                keep = ia && ib;
                break;
            case Region::Op::Or:
                keep = ia || ib;
                break;
            case Region::Op::Xor:
                keep = ia != ib;
                break;
            case Region::Op::Diff:
                keep = ia && !ib;
                break;
        }
        if (keep) {
            // Joins a kept piece to the one it touches, so that Or of those same spans gives [0,
            // 10) and not three pieces.
            if (!out.empty() && out.back().x2 == xs[i]) {
                out.back().x2 = xs[i + 1];
            } else {
                out.push_back({xs[i], xs[i + 1]});
            }
        }
    }
    return out;
}

}  // namespace

// Works like combineSpans, but vertically: between neighbouring band edges both operands have
// fixed spans. Rows 0 to 10 and 5 to 15 are cut at 0, 5, 10 and 15. The result is a new region, so
// the operands stay intact while they are read.
Region Region::combine(const Region& other, Op op) const {
    std::vector<int> ys;
    for (const auto& b : m_bands) {
        ys.push_back(b.y1);
        ys.push_back(b.y2);
    }
    for (const auto& b : other.m_bands) {
        ys.push_back(b.y1);
        ys.push_back(b.y2);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    static const std::vector<Span> none;
    Region out;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const auto* a = row(ys[i]);
        const auto* b = other.row(ys[i]);
        auto spans = combineSpans(a ? *a : none, b ? *b : none, op);
        if (!spans.empty()) {
            out.m_bands.push_back({ys[i], ys[i + 1], std::move(spans)});
        }
    }
    out.normalise();
    return out;
}

void Region::normalise() {
    std::vector<Band> merged;
    for (auto& b : m_bands) {
        // Both conditions are needed: equal spans separated by a gap are distinct bands.
        if (!merged.empty() && merged.back().y2 == b.y1 && merged.back().spans == b.spans) {
            merged.back().y2 = b.y2;
        } else {
            merged.push_back(std::move(b));
        }
    }
    m_bands = std::move(merged);
}

bool operator==(const Region& a, const Region& b) {
    if (a.m_bands.size() != b.m_bands.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.m_bands.size(); ++i) {
        const auto& x = a.m_bands[i];
        const auto& y = b.m_bands[i];
        if (x.y1 != y.y1 || x.y2 != y.y2 || x.spans != y.spans) {
            return false;
        }
    }
    return true;
}

}  // namespace winsim::detail
