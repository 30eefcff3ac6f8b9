// The element list of one evaluation: a doubly linked list between a head and a tail
// sentinel (both of type kEnd) that owns its elements. Evaluation works in place on ranges
// of it bounded by two elements that stay, so iterators to the bounds survive the work.
#pragma once

#include <list>
#include <memory>

#include <plinthos/calculator.h>

namespace calc::detail {

class ElementList {
  public:
    using Node = std::unique_ptr<CMoElement>;
    using Iter = std::list<Node>::iterator;

    ElementList();

    Iter head() { return m_nodes.begin(); }
    Iter tail() { return std::prev(m_nodes.end()); }

    // Inserts before the position; returns the new element's position.
    Iter insert(Iter before, Node element) { return m_nodes.insert(before, std::move(element)); }
    // Removes the element; returns the position after it.
    Iter erase(Iter at) { return m_nodes.erase(at); }
    // Replaces first .. last (both included) by the element; returns its position.
    Iter replace(Iter first, Iter last, Node element);

    // Appends before the tail sentinel.
    void append(Node element) { insert(tail(), std::move(element)); }

  private:
    std::list<Node> m_nodes;
};

inline int typeAt(ElementList::Iter at) {
    return (*at)->type();
}

// The value element at the position, or null when it is no value.
inline CMoElementNum* valueAt(ElementList::Iter at) {
    return typeAt(at) == CMoElement::kValue ? static_cast<CMoElementNum*>(at->get()) : nullptr;
}

}  // namespace calc::detail
