/*
 * Checks the array's shared buffers, its editing calls and its errors. Copies point to one buffer
 * until one of them is accessed for writing, which then gets a buffer of its own; access through a
 * const array keeps the sharing. The editing tests follow the contents step by step, and the error
 * tests check that a refused call leaves the array as it was.
 */
#include <sdk/od_array.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sdk/od_string.h>

namespace {

// Builds the array by single appends, so the expected values below do not depend on the inserting
// and removing calls under test.
OdArray<int> numbers(std::initializer_list<int> values) {
    OdArray<int> a;
    for (int v : values) {
        a.append(v);
    }
    return a;
}

TEST(OdArrayCopyOnWrite, CopiesShareUntilOneWrites) {
    OdArray<int> original = numbers({1, 2, 3});
    const OdArray<int> copy = original;
    EXPECT_EQ(copy.getPtr(), original.getPtr());

    // The non-const index operator has to detach before it returns a reference, since it cannot
    // know whether the caller will write.
    original[0] = 10;
    EXPECT_NE(copy.getPtr(), original.getPtr());
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(original[0], 10);
}

TEST(OdArrayCopyOnWrite, EveryChangeLeavesTheOtherCopyAlone) {
    // The source is const so that reading it in the loop cannot detach it and hide a change that
    // went through the shared buffer.
    const OdArray<OdString> source = [] {
        OdArray<OdString> a;
        a.append(L"a");
        a.append(L"b");
        return a;
    }();
    using Change = std::function<void(OdArray<OdString>&)>;
    // Each entry is one way to change an array, including those that only hand out a writable
    // pointer or reference. A new changing method needs an entry here.
    const std::pair<const char*, Change> changes[] = {
        {"append", [](auto& a) { a.append(L"c"); }},
        {"insertAt", [](auto& a) { a.insertAt(0, L"z"); }},
        {"removeAt", [](auto& a) { a.removeAt(0); }},
        {"removeAll", [](auto& a) { a.removeAll(); }},
        {"setAt", [](auto& a) { a.setAt(1, L"y"); }},
        {"resize", [](auto& a) { a.resize(1); }},
        {"remove", [](auto& a) { a.remove(L"a"); }},
        {"begin", [](auto& a) { *a.begin() = L"w"; }},
        {"asArrayPtr", [](auto& a) { a.asArrayPtr()[1] = L"v"; }},
        {"last", [](auto& a) { a.last() = L"u"; }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh copy shares the source's buffer again, so each change starts from the shared
        // state.
        OdArray<OdString> copy = source;
        change(copy);
        ASSERT_EQ(source.size(), 2u) << name;
        EXPECT_EQ(source[0], L"a") << name;
        EXPECT_EQ(source[1], L"b") << name;
    }
}

TEST(OdArrayCopyOnWrite, ReadingThroughAConstArrayDoesNotCopy) {
    OdArray<int> a = numbers({1, 2});
    const OdArray<int> b = a;
    int sum = 0;
    // The range loop calls the const begin and end, so the pointers are still equal at the end.
    for (int v : b) {
        sum += v;
    }
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(b.first() + b.last(), 3);
    EXPECT_EQ(a.getPtr(), b.getPtr());
}

TEST(OdArray, ElementsOfTheArrayItselfCanBeAddedWhileItGrows) {
    OdArray<OdString> a;
    a.append(L"first");
    for (int i = 0; i < 40; ++i) {
        a.append(a[0]);  // the source element lies in the buffer being replaced
    }
    // The argument again refers into the array while its elements are shifted. The sizes are 1 +
    // 40 = 41, then 42 after this insert, then 84 after the array is appended to itself.
    a.insertAt(0, a.last());
    a.append(a);
    ASSERT_EQ(a.size(), 84u);
    for (const OdString& s : std::as_const(a)) {
        EXPECT_EQ(s, L"first");
    }
}

TEST(OdArray, InsertsRemovesAndResizes) {
    OdArray<int> a = numbers({1, 3});
    EXPECT_EQ(a.append(4), 2u);  // append gives the new index
    // The calls chain, and each index refers to the array as the call before left it: {1,3,4}
    // becomes {1,2,3,4}, then 5 goes in at index 4, which is the end, and 0 at the front.
    a.insertAt(1, 2).insertAt(4, 5).insertAt(0, 0);
    EXPECT_EQ(a, numbers({0, 1, 2, 3, 4, 5}));
    // After the first removal the array is {1,2,3,4,5}, so index 4 is the 5.
    a.removeAt(0).removeAt(4);
    EXPECT_EQ(a, numbers({1, 2, 3, 4}));

    OdArray<int>::size_type at = 99;
    EXPECT_TRUE(a.find(3, at));
    EXPECT_EQ(at, 2u);
    // The third argument is where the search starts. The 1 is at index 0, so a search from index 1
    // misses it.
    EXPECT_FALSE(a.find(1, at, 1));
    EXPECT_TRUE(a.contains(4));
    // Removes by value and reports whether something was found, so the second call gives false.
    EXPECT_TRUE(a.remove(2));
    EXPECT_FALSE(a.remove(2));
    EXPECT_EQ(a, numbers({1, 3, 4}));

    // New places get the given value; the three old elements stay.
    a.resize(5, 7);
    EXPECT_EQ(a, numbers({1, 3, 4, 7, 7}));
    a.setLogicalLength(2);
    EXPECT_EQ(a, numbers({1, 3}));
    a.setLogicalLength(3);
    EXPECT_EQ(a[2], 0);  // value-initialised

    a.reserve(100);
    EXPECT_GE(a.physicalLength(), 100u);
    EXPECT_EQ(a, numbers({1, 3, 0}));
    a.removeAll();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_GE(a.physicalLength(), 100u);  // removing keeps the room
}

TEST(OdArray, StandardSpellingsWorkByIterator) {
    OdArray<int> a;
    a.push_back(1);
    a.push_back(4);
    // The result points to the inserted element. Growth may move the buffer, so iterators taken
    // before an insert must not be used after it.
    EXPECT_EQ(*a.insert(a.begin() + 1, 2), 2);
    a.insert(a.end(), 5);
    EXPECT_EQ(a, numbers({1, 2, 4, 5}));
    // Erasing gives the element that followed the erased one, or end() when nothing follows, as in
    // the range erase below.
    EXPECT_EQ(*a.erase(a.begin()), 2);
    const int* afterErased = a.erase(a.begin() + 1, a.end());
    EXPECT_EQ(afterErased, a.end());
    EXPECT_EQ(a, numbers({2}));
    EXPECT_EQ(a.front(), 2);
    a.pop_back();
    EXPECT_TRUE(a.empty());
    EXPECT_THROW(a.pop_back(), OdError_InvalidIndex);

    OdArray<int> other = numbers({9});
    EXPECT_THROW(a.erase(other.begin()), OdError_InvalidIndex);  // not an iterator of a
}

TEST(OdArray, GrowsAcrossManyAppends) {
    OdArray<std::string> a;
    for (int i = 0; i < 1000; ++i) {
        a.append(std::to_string(i));
    }
    ASSERT_EQ(a.length(), 1000u);
    EXPECT_EQ(a[0], "0");
    EXPECT_EQ(a[999], "999");
    EXPECT_GE(a.physicalLength(), a.length());
}

TEST(OdArray, ChecksEveryIndex) {
    OdArray<int> a = numbers({1, 2});
    OdArray<int> empty;
    // The const reference reaches the const overloads on the same array, which have checks of
    // their own.
    const OdArray<int>& ca = a;
    const std::pair<const char*, std::function<void()>> accesses[] = {
        {"operator[]", [&] { a[2]; }},
        {"const operator[]", [&] { ca[2]; }},
        {"at", [&] { a.at(5); }},
        {"getAt", [&] { ca.getAt(2); }},
        {"setAt", [&] { a.setAt(2, 0); }},
        {"removeAt", [&] { a.removeAt(2); }},
        {"insertAt past the end", [&] { a.insertAt(3, 0); }},
        {"first of empty", [&] { empty.first(); }},
        {"last of empty", [&] { empty.last(); }},
    };
    for (const auto& [name, access] : accesses) {
        // Caught by hand and not with EXPECT_THROW, so that the error code can be checked as well.
        try {
            access();
            ADD_FAILURE() << name << " did not throw";
        } catch (const OdError_InvalidIndex& e) {
            EXPECT_EQ(e.code(), eInvalidIndex) << name;
        }
    }
    EXPECT_EQ(a, numbers({1, 2}));
}

TEST(OdArray, GrowthBeyondMemoryThrowsOutOfMemoryAndKeepsTheArray) {
    struct Big {
        char bytes[1 << 20];
    };
    OdArray<Big> a;
    a.append(Big{});
    // The failed reserve must leave the old buffer in place, so the one element is still counted
    // afterwards.
    try {
        a.reserve(1u << 22);  // 4 TiB
        FAIL() << "no error";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eOutOfMemory);
    }
    EXPECT_EQ(a.size(), 1u);
}

}  // namespace
