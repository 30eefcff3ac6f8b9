#include "calc/element_list.h"

namespace calc::detail {

ElementList::ElementList() {
    m_nodes.push_back(std::make_unique<CMoElement>(CString(), CMoElement::kEnd));
    m_nodes.push_back(std::make_unique<CMoElement>(CString(), CMoElement::kEnd));
}

ElementList::Iter ElementList::replace(Iter first, Iter last, Node element) {
    Iter at = m_nodes.insert(first, std::move(element));
    m_nodes.erase(first, std::next(last));
    return at;
}

}  // namespace calc::detail
