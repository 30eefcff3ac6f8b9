// A region as horizontal bands, each band a sorted list of disjoint spans [x1, x2).
#pragma once

#include <win/types.h>
#include <functional>
#include <vector>

namespace winsim::detail {

struct Span {
    int x1;
    int x2;
    friend bool operator==(const Span&, const Span&) = default;
};

struct Band {
    int y1;
    int y2;
    std::vector<Span> spans;
};

class Region {
  public:
    Region() = default;
    static Region rect(const RECT& r);
    // One band per row, each span given per row (rows top to bottom from `top`).
    static Region fromRows(int top, const std::vector<std::vector<Span>>& rows);

    bool empty() const { return m_bands.empty(); }
    RECT bounds() const;
    bool contains(int x, int y) const;
    const std::vector<Band>& bands() const { return m_bands; }
    // The spans of row y.
    const std::vector<Span>* row(int y) const;
    void offset(int dx, int dy);
    // Region operations: and, or, xor, difference (this minus other).
    enum class Op { And, Or, Xor, Diff };
    Region combine(const Region& other, Op op) const;
    bool isRect() const { return m_bands.size() == 1 && m_bands.front().spans.size() == 1; }
    friend bool operator==(const Region& a, const Region& b);

  private:
    void normalise();
    std::vector<Band> m_bands;
};

}  // namespace winsim::detail
