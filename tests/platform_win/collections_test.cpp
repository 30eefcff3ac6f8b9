/*
 * Checks the array templates for range checks, growth, insertion, removal and arguments that alias
 * the array itself, then the typed-pointer and string variants. The int tests load an array
 * through fill, change it, and compare a snapshot from contents with the expected vector. Misuse
 * is expected to throw a pointer to CInvalidArgException, as MFC does, so the checks name a
 * pointer type.
 */
#include <win/collections.h>
#include <win/exceptions.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Copies the elements out, so the result does not change with the array; an empty array gives an
// empty vector.
std::vector<int> contents(const CArray<int, int>& array) {
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

void fill(CArray<int, int>& array, std::initializer_list<int> values) {
    array.RemoveAll();
    for (const int value : values) {
        array.Add(value);
    }
}

TEST(CArray, OutOfRangeIndicesThrowInvalidArgument) {
    CArray<int, int> array;
    fill(array, {1, 2, 3});
    // A const reference selects the const overloads of GetAt and operator[], whose range checks
    // are tested apart from the non-const ones.
    const CArray<int, int>& view = array;
    // RemoveAt(2, 2) starts on the last element and reaches one past it. The huge count would
    // overflow a size computed in bytes: 2^62 ints of 4 bytes make 2^64, which wraps to 0 in 64
    // bits.
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(size)", [&] { array.GetAt(3); }},
        {"const GetAt(-1)", [&] { view.GetAt(-1); }},
        {"SetAt(-1)", [&] { array.SetAt(-1, 0); }},
        {"SetAt(size)", [&] { array.SetAt(3, 0); }},
        {"ElementAt(-1)", [&] { array.ElementAt(-1); }},
        {"operator[](-1)", [&] { array[-1] = 0; }},
        {"const operator[](size)", [&] { (void)view[3]; }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, 0); }},
        {"InsertAt(-1)", [&] { array.InsertAt(-1, 0); }},
        {"InsertAt(count 0)", [&] { array.InsertAt(0, 0, 0); }},
        {"InsertAt(null array)",
         [&] { array.InsertAt(0, static_cast<CArray<int, int>*>(nullptr)); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"RemoveAt(past end)", [&] { array.RemoveAt(2, 2); }},
        {"RemoveAt(negative count)", [&] { array.RemoveAt(0, -1); }},
        {"RemoveAt(huge count)", [&] { array.RemoveAt(1, INT_PTR{1} << 62); }},
        {"Append(self)", [&] { array.Append(array); }},
    };
    for (const auto& [name, misuse] : misuses) {
        EXPECT_THROW(misuse(), CInvalidArgException*) << name;
    }
    // The misuses share one array, so one that changed it before throwing would show here.
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3}));
}

TEST(CArray, GrowingAndShrinking) {
    CArray<int, int> array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.Add(5), 0);
    EXPECT_EQ(array.Add(6), 1);
    array.SetSize(4);
    EXPECT_EQ(contents(array), (std::vector<int>{5, 6, 0, 0}));
    // Index 6 lies beyond size 4: the size becomes 7, and the skipped indices 4 and 5 read as 0.
    array.SetAtGrow(6, 9);
    EXPECT_EQ(contents(array), (std::vector<int>{5, 6, 0, 0, 0, 0, 9}));
    EXPECT_EQ(array.GetUpperBound(), 6);
    array.SetSize(1);
    EXPECT_EQ(contents(array), (std::vector<int>{5}));
    EXPECT_EQ(array.GetCount(), 1);
    array[0] = 7;
    array.ElementAt(0) += 1;
    EXPECT_EQ(array.GetAt(0), 8);
}

TEST(CArray, InsertRemoveAppendCopy) {
    CArray<int, int> array;
    fill(array, {1, 4});
    // Index 1, value 2, count 2: the 4 moves from index 1 to index 3.
    array.InsertAt(1, 2, 2);
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 2, 4}));
    array.InsertAt(6, 8);  // beyond the end: the gap is value-initialised
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 2, 4, 0, 0, 8}));
    array.RemoveAt(4, 2);
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 2, 4, 8}));
    array.RemoveAt(0);
    // A zero count at index 4, equal to the size, removes nothing and does not throw.
    array.RemoveAt(4, 0);
    EXPECT_EQ(contents(array), (std::vector<int>{2, 2, 4, 8}));

    CArray<int, int> other;
    fill(other, {9, 10});
    // Append returns the index of the first element it added, here the old size 4.
    EXPECT_EQ(array.Append(other), 4);
    EXPECT_EQ(contents(array), (std::vector<int>{2, 2, 4, 8, 9, 10}));
    array.InsertAt(1, &other);
    EXPECT_EQ(contents(array), (std::vector<int>{2, 9, 10, 2, 4, 8, 9, 10}));
    // Inserting an array into itself needs its old contents, {9, 10}, kept while the tail shifts.
    other.InsertAt(1, &other);
    EXPECT_EQ(contents(other), (std::vector<int>{9, 9, 10, 10}));
    other.Copy(array);
    EXPECT_EQ(contents(other), contents(array));
    // Copying onto itself changes nothing, whereas Append of itself throws.
    other.Copy(other);
    EXPECT_EQ(contents(other), contents(array));
}

TEST(CArray, AddingAnElementOfTheSameArray) {
    CArray<std::wstring> array;
    array.Add(L"first element long enough to live on the heap");
    // Each argument is an element of the array being grown or shifted, so its text must survive a
    // move of the storage. One element plus 20 rounds of two gives 41, the last at index 40.
    for (int i = 0; i < 20; ++i) {
        array.Add(array[0]);
        array.InsertAt(0, array[array.GetUpperBound()]);
    }
    array.SetAtGrow(100, array[0]);
    EXPECT_EQ(array[100], L"first element long enough to live on the heap");
    EXPECT_EQ(array[40], L"first element long enough to live on the heap");
}

struct Item {
    int value;
};

TEST(CTypedPtrArray, StoresTypedPointers) {
    Item a{1};
    Item b{2};
    CTypedPtrArray<CPtrArray, Item*> items;
    items.Add(&a);
    items.Add(&b);
    EXPECT_EQ(items.GetAt(1)->value, 2);
    EXPECT_EQ(items[0], &a);
    items[0] = &b;
    EXPECT_EQ(items.GetAt(0), &b);
    items.InsertAt(0, &a);
    EXPECT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items.ElementAt(0)->value, 1);
    EXPECT_THROW(items.GetAt(3), CInvalidArgException*);

    CPtrArray raw;
    raw.Add(&a);
    EXPECT_EQ(raw.GetAt(0), &a);
}

TEST(CStringArray, HoldsCStrings) {
    CStringArray names;
    names.Add(L"one");
    names.Add(CString(L"two"));
    // Setting index 3 of a two-element array leaves an empty CString at index 2.
    names.SetAtGrow(3, L"four");
    EXPECT_EQ(names.GetSize(), 4);
    EXPECT_TRUE(names[2].IsEmpty());
    EXPECT_STREQ(names[3], L"four");
    EXPECT_THROW(names.GetAt(-1), CInvalidArgException*);
}

}  // namespace
