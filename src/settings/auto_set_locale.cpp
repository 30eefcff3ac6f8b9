// The character-type locale switch of registry objects.
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <vector>

#include <plinthos/registry.h>
#include <win/locale.h>

namespace {

// Switches that hold a saved locale, oldest first. A switch that ends before a later one
// hands its saved locale down to the next later one, whose own saved locale ("chs", set by
// this one) is then no longer needed.
struct ActiveSwitches {
    std::mutex lock;
    std::vector<CMoAutoSetLocale*> order;
};

ActiveSwitches& active() {
    static ActiveSwitches switches;
    return switches;
}

}  // namespace

CMoAutoSetLocale::CMoAutoSetLocale() : m_savedLocale(nullptr) {
    ActiveSwitches& switches = active();
    const std::lock_guard guard(switches.lock);
    const wchar_t* current = _wsetlocale(LC_CTYPE, nullptr);
    m_savedLocale = wcsdup(current != nullptr ? current : L"C");
    if (m_savedLocale == nullptr) {
        return;  // without a saved name there is nothing to restore, so nothing is switched
    }
    _wsetlocale(LC_CTYPE, L"chs");
    switches.order.push_back(this);
}

CMoAutoSetLocale::CMoAutoSetLocale(CMoAutoSetLocale& other) : m_savedLocale(nullptr) {
    takeOver(other);
}

CMoAutoSetLocale& CMoAutoSetLocale::operator=(CMoAutoSetLocale& other) {
    if (this != &other) {
        end();
        takeOver(other);
    }
    return *this;
}

CMoAutoSetLocale::~CMoAutoSetLocale() {
    end();
}

void CMoAutoSetLocale::end() {
    if (m_savedLocale == nullptr) {
        return;
    }
    ActiveSwitches& switches = active();
    const std::lock_guard guard(switches.lock);
    auto& order = switches.order;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != this) {
            continue;
        }
        if (i + 1 == order.size()) {
            _wsetlocale(LC_CTYPE, m_savedLocale);
            std::free(m_savedLocale);
        } else {
            CMoAutoSetLocale* later = order[i + 1];
            std::free(later->m_savedLocale);
            later->m_savedLocale = m_savedLocale;
        }
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    m_savedLocale = nullptr;
}

void CMoAutoSetLocale::takeOver(CMoAutoSetLocale& other) {
    ActiveSwitches& switches = active();
    const std::lock_guard guard(switches.lock);
    for (CMoAutoSetLocale*& entry : switches.order) {
        if (entry == &other) {
            entry = this;
        }
    }
    m_savedLocale = other.m_savedLocale;
    other.m_savedLocale = nullptr;
}
