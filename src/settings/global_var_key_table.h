// The value store's index of keys: open addressing with linear probing over a power-of-two
// array of slots, each holding a key's hash and its item. Items live on the heap, so a pointer
// to one stays good while the table grows or other keys go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <win/cstring.h>

namespace settings::detail {

// Keys are short dotted names, hashed on every get. Sixteen bytes (four characters) at a time
// go through a 64 x 64 -> 128-bit multiply folded back to 64 bits; the blocks are independent
// of each other (each with a constant of its position), so the multiplies overlap instead of
// waiting on one another, and one more multiply mixes their sum with the length.
inline std::uint64_t keyHash(const wchar_t* text, std::size_t length) {
    static_assert(sizeof(wchar_t) == 4);
    const auto fold = [](std::uint64_t a, std::uint64_t b) {
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    };
    // Two characters as one word (in the machine's byte order: the hash is never kept).
    const auto pair = [text](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + at, sizeof word);
        return word;
    };
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    constexpr std::uint64_t kSecond = 0xE7037ED1A0B428DBULL;
    std::uint64_t sum = 0;
    std::uint64_t position = kSecond;
    std::size_t at = 0;
    for (; at + 4 <= length; at += 4, position += kOdd) {
        sum += fold(pair(at) ^ position, pair(at + 2) ^ kOdd);
    }
    // The last one to three characters, as one more block.
    const std::size_t rest = length - at;
    if (rest > 0) {
        const std::uint64_t first = rest >= 2 ? pair(at) : static_cast<std::uint32_t>(text[at]);
        const std::uint64_t second = rest == 3 ? static_cast<std::uint32_t>(text[at + 2]) : 0;
        sum += fold(first ^ position, second ^ kOdd);
    }
    return fold(sum ^ kSecond, (length + 1) * kOdd);
}

inline std::uint64_t keyHash(const CString& key) {
    return keyHash(key.GetString(), static_cast<std::size_t>(key.GetLength()));
}

template <typename Value>
class KeyTable {
  public:
    using Item = std::pair<const CString, Value>;

    KeyTable() = default;
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;

    std::size_t size() const { return m_count; }

    // The item of the key, or null.
    Item* find(const CString& key) const {
        if (m_count == 0) {
            return nullptr;
        }
        const std::uint64_t hash = keyHash(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (!slot.item) {
                return nullptr;
            }
            if (slot.hash == hash && sameText(slot.item->first, key)) {
                return slot.item.get();
            }
        }
    }

    // The item of the key, made with a default value when there is none.
    Item& findOrAdd(const CString& key) {
        if (Item* found = find(key)) {
            return *found;
        }
        if (2 * (m_count + 1) > m_slots.size()) {
            grow();
        }
        auto item = std::make_unique<Item>(key, Value());
        Item& added = *item;
        place(Slot{keyHash(key), std::move(item)});
        ++m_count;
        return added;
    }

    // Removes the item (one of this table's), which is destroyed.
    void erase(const Item* item) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t hole = m_slots.size();
        for (std::size_t i = keyHash(item->first) & mask; m_slots[i].item; i = (i + 1) & mask) {
            if (m_slots[i].item.get() == item) {
                hole = i;
                break;
            }
        }
        if (hole == m_slots.size()) {
            return;
        }
        m_slots[hole] = Slot{};
        --m_count;
        // Moves back the slots after the hole that would not be found past it.
        for (std::size_t i = (hole + 1) & mask; m_slots[i].item; i = (i + 1) & mask) {
            const std::size_t home = m_slots[i].hash & mask;
            const bool reachable =
                hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (!reachable) {
                m_slots[hole] = std::move(m_slots[i]);
                hole = i;
            }
        }
    }

    // Every item, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const Slot& slot : m_slots) {
            if (slot.item) {
                visit(*slot.item);
            }
        }
    }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        std::unique_ptr<Item> item;  // null: free
    };

    // Inline: after equal hashes the texts are nearly always equal, and short.
    static bool sameText(const CString& a, const CString& b) {
        const int length = a.GetLength();
        if (length != b.GetLength()) {
            return false;
        }
        const wchar_t* x = a.GetString();
        const wchar_t* y = b.GetString();
        // Two characters at a time, then the odd one.
        int i = 0;
        for (; i + 2 <= length; i += 2) {
            std::uint64_t first = 0;
            std::uint64_t second = 0;
            std::memcpy(&first, x + i, sizeof first);
            std::memcpy(&second, y + i, sizeof second);
            if (first != second) {
                return false;
            }
        }
        return i == length || x[i] == y[i];
    }

    void place(Slot slot) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].item) {
            i = (i + 1) & mask;
        }
        m_slots[i] = std::move(slot);
    }

    void grow() {
        std::vector<Slot> old(m_slots.empty() ? 16 : 2 * m_slots.size());
        old.swap(m_slots);
        for (Slot& slot : old) {
            if (slot.item) {
                place(std::move(slot));
            }
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

}  // namespace settings::detail
