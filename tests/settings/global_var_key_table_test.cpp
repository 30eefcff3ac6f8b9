// The value store's key index against an ordered map doing the same adds and removals: every
// key added and not removed is found with its value, every removed one is gone, and items stay
// where they are while the table grows and other keys go.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "settings/global_var_key_table.h"

namespace {

using settings::detail::KeyTable;

CString keyOf(unsigned n) {
    CString key;
    key.Format(L"k.%u", n);
    return key;
}

// Every key of the model is found with its value, and none of the other names.
void expectSame(const KeyTable<int>& table, const std::map<unsigned, int>& model,
                const std::vector<unsigned>& names) {
    ASSERT_EQ(table.size(), model.size());
    for (const unsigned n : names) {
        const auto* item = table.find(keyOf(n));
        const auto it = model.find(n);
        if (it == model.end()) {
            EXPECT_EQ(item, nullptr) << n;
        } else if (item == nullptr) {
            ADD_FAILURE() << "lost " << n;
        } else {
            EXPECT_EQ(item->second, it->second) << n;
            EXPECT_EQ(item->first, keyOf(n));
        }
    }
    std::size_t visited = 0;
    table.forEach([&](const KeyTable<int>::Item& item) {
        ++visited;
        EXPECT_EQ(model.count(static_cast<unsigned>(std::stoul(item.first.Mid(2).GetString()))),
                  1U);
    });
    EXPECT_EQ(visited, model.size());
}

TEST(GlobalVarKeyTable, AddsAndRemovalsMatchAnOrderedMap) {
    // Many rounds, each over a few names of its own drawn at random, nearly filling the table
    // to its limit (half the slots): runs of neighbouring slots form, wrap round the end of the
    // array in some rounds and are broken up by removals, which is where moving slots back can
    // go wrong.
    for (const unsigned names : {3U, 15U, 31U, 255U}) {
        std::mt19937 random(names);
        for (int round = 0; round < 50; ++round) {
            std::vector<unsigned> pool(names);
            for (unsigned& name : pool) {
                name = static_cast<unsigned>(random());
            }
            KeyTable<int> table;
            std::map<unsigned, int> model;
            for (int turn = 0; turn < 1000; ++turn) {
                const unsigned n = pool[random() % names];
                if (random() % 4 != 0) {
                    const int value = static_cast<int>(random() % 1000);
                    table.findOrAdd(keyOf(n)).second = value;
                    model[n] = value;
                } else if (const auto* item = table.find(keyOf(n))) {
                    table.erase(item);
                    model.erase(n);
                } else {
                    EXPECT_EQ(model.count(n), 0U);
                }
            }
            expectSame(table, model, pool);
        }
    }
}

TEST(GlobalVarKeyTable, ItemsStayPutAndKeysAreExact) {
    KeyTable<int> table;
    auto& first = table.findOrAdd(L"first");
    first.second = 1;
    for (unsigned n = 0; n < 1000; ++n) {
        table.findOrAdd(keyOf(n)).second = static_cast<int>(n);
    }
    for (unsigned n = 0; n < 1000; n += 2) {
        table.erase(table.find(keyOf(n)));
    }
    EXPECT_EQ(table.find(L"first"), &first);
    EXPECT_EQ(first.second, 1);
    // Keys differing only in case, in length or in the last character are different keys;
    // the empty key is a key like any other.
    for (const wchar_t* key : {L"First", L"firs", L"firstt", L"firsu", L""}) {
        EXPECT_EQ(table.find(key), nullptr) << key;
    }
    table.findOrAdd(L"").second = 5;
    EXPECT_EQ(table.find(L"")->second, 5);
    EXPECT_EQ(table.find(L"first")->second, 1);
    // Characters beyond the 16-bit range count whole.
    table.findOrAdd(L"\U0001F600x").second = 6;
    EXPECT_EQ(table.find(L"\U0001F601x"), nullptr);
    EXPECT_EQ(table.find(L"\U0001F600x")->second, 6);
}

}  // namespace
