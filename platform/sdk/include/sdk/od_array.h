// The drawing SDK's dynamic array: reference-counted and copied on write. A copy shares its
// source's buffer; the first change to either (any non-const access) gives it its own buffer,
// so the other never sees the change. Every index is checked: outside the array, access
// throws OdError_InvalidIndex; when memory for growth is not available, OdError(eOutOfMemory).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <sdk/od_error.h>

namespace sdk::detail {

struct OdArrayHeader {
    std::atomic<int> refs;
    unsigned int length;
    unsigned int capacity;
};

// No single array buffer larger than this is asked for; beyond it growth reports eOutOfMemory
// instead of leaving the decision to the allocator.
inline constexpr std::size_t kMaxArrayBytes = std::size_t{1} << 40;

}  // namespace sdk::detail

template <class T>
class OdArray {
  public:
    using size_type = unsigned int;
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    OdArray() noexcept = default;
    // An empty array with room for physicalLength elements. growLength is accepted for the
    // SDK's signature; growth here is geometric.
    explicit OdArray(size_type physicalLength, int growLength = 8) {
        (void)growLength;
        reserve(physicalLength);
    }
    OdArray(const OdArray& other) noexcept : m_buf(other.m_buf) { addRef(m_buf); }
    OdArray(OdArray&& other) noexcept : m_buf(std::exchange(other.m_buf, nullptr)) {}
    OdArray& operator=(const OdArray& other) noexcept {
        OdArray copy(other);
        swap(copy);
        return *this;
    }
    OdArray& operator=(OdArray&& other) noexcept {
        OdArray taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~OdArray() { release(m_buf); }

    void swap(OdArray& other) noexcept { std::swap(m_buf, other.m_buf); }

    size_type size() const { return m_buf ? m_buf->length : 0; }
    size_type length() const { return size(); }
    size_type logicalLength() const { return size(); }
    size_type physicalLength() const { return m_buf ? m_buf->capacity : 0; }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    const T& operator[](size_type index) const {
        assertValid(index);
        return data()[index];
    }
    T& operator[](size_type index) {
        assertValid(index);
        detach();
        return data()[index];
    }
    const T& at(size_type index) const { return (*this)[index]; }
    T& at(size_type index) { return (*this)[index]; }
    const T& getAt(size_type index) const { return (*this)[index]; }
    OdArray& setAt(size_type index, const T& value) {
        assertValid(index);
        T copy(value);  // value may lie in the shared buffer that detaching leaves
        detach();
        data()[index] = std::move(copy);
        return *this;
    }

    const T& first() const { return (*this)[0]; }
    T& first() { return (*this)[0]; }
    const T& last() const { return (*this)[size() - 1]; }  // wraps for an empty array: throws
    T& last() { return (*this)[size() - 1]; }

    // Null for an array without a buffer.
    const T* getPtr() const { return data(); }
    const T* asArrayPtr() const { return data(); }
    T* asArrayPtr() {
        detach();
        return data();
    }

    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    iterator begin() {
        detach();
        return data();
    }
    iterator end() {
        detach();
        return data() + size();
    }

    // The index of the new element.
    size_type append(const T& value) {
        T copy(value);  // value may lie in this array's own buffer
        const size_type n = size();
        makeRoom(n, 1);
        ::new (static_cast<void*>(data() + n)) T(std::move(copy));
        ++m_buf->length;
        return n;
    }
    OdArray& append(const OdArray& other) {
        const OdArray source(other);  // keeps the elements alive when other is this array
        const size_type n = size();
        const size_type count = source.size();
        if (count == 0) {
            return *this;
        }
        makeRoom(n, count);
        std::uninitialized_copy(source.begin(), source.end(), data() + n);
        m_buf->length += count;
        return *this;
    }

    // The standard-library spellings of the same operations.
    void push_back(const T& value) { append(value); }
    void pop_back() { removeAt(size() - 1); }  // throws for an empty array
    const T& front() const { return first(); }
    T& front() { return first(); }
    const T& back() const { return last(); }
    T& back() { return last(); }
    // Iterators of this array; they give the position of the inserted element, or of the
    // element after the erased ones.
    iterator insert(const_iterator before, const T& value) {
        const size_type index = indexOf(before);
        insertAt(index, value);
        return data() + index;
    }
    iterator erase(const_iterator where) { return erase(where, where + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const size_type from = indexOf(first);
        const size_type to = indexOf(last);
        if (from > to || to > size()) {
            throw OdError_InvalidIndex();
        }
        if (from == to) {
            return begin() + from;
        }
        detach();
        T* p = data();
        const size_type n = size();
        std::move(p + to, p + n, p + from);
        std::destroy(p + n - (to - from), p + n);
        m_buf->length -= to - from;
        return p + from;
    }

    // index may equal the length (then the value is appended).
    OdArray& insertAt(size_type index, const T& value) {
        const size_type n = size();
        if (index > n) {
            throw OdError_InvalidIndex();
        }
        T copy(value);
        makeRoom(n, 1);
        T* p = data();
        if (index == n) {
            ::new (static_cast<void*>(p + n)) T(std::move(copy));
        } else {
            ::new (static_cast<void*>(p + n)) T(std::move(p[n - 1]));
            std::move_backward(p + index, p + n - 1, p + n);
            p[index] = std::move(copy);
        }
        ++m_buf->length;
        return *this;
    }

    OdArray& removeAt(size_type index) {
        assertValid(index);
        detach();
        T* p = data();
        const size_type n = size();
        std::move(p + index + 1, p + n, p + index);
        std::destroy_at(p + n - 1);
        --m_buf->length;
        return *this;
    }

    OdArray& removeAll() {
        if (m_buf && m_buf->refs.load(std::memory_order_acquire) > 1) {
            OdArray().swap(*this);  // others keep the shared buffer untouched
        } else if (m_buf) {
            std::destroy(data(), data() + m_buf->length);
            m_buf->length = 0;
        }
        return *this;
    }
    void clear() { removeAll(); }

    bool find(const T& value, size_type& foundAt, size_type start = 0) const {
        for (size_type i = start; i < size(); ++i) {
            if (data()[i] == value) {
                foundAt = i;
                return true;
            }
        }
        return false;
    }
    bool contains(const T& value, size_type start = 0) const {
        size_type at = 0;
        return find(value, at, start);
    }
    // Removes the first element equal to value at or after start; false when none.
    bool remove(const T& value, size_type start = 0) {
        size_type at = 0;
        if (!find(value, at, start)) {
            return false;
        }
        removeAt(at);
        return true;
    }

    // New elements are value-initialised (or copies of value); surplus ones are destroyed.
    OdArray& setLogicalLength(size_type length) { return resize(length); }
    OdArray& resize(size_type length) { return resizeWith(length, nullptr); }
    OdArray& resize(size_type length, const T& value) {
        const T copy(value);
        return resizeWith(length, &copy);
    }

    OdArray& reserve(size_type capacity) {
        if (capacity > physicalLength()) {
            reallocate(capacity);
        }
        return *this;
    }
    OdArray& setPhysicalLength(size_type capacity) {
        if (capacity < size()) {
            resize(capacity);
        }
        if (capacity != physicalLength()) {
            reallocate(capacity);
        }
        return *this;
    }

    friend bool operator==(const OdArray& a, const OdArray& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    using Header = sdk::detail::OdArrayHeader;

    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "array elements are placed after the header in a default-aligned block");
    static constexpr std::size_t kDataOffset =
        (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);

    static T* dataOf(Header* h) {
        return h ? std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(h) + kDataOffset))
                 : nullptr;
    }
    T* data() const { return dataOf(m_buf); }

    // The index of an iterator into this array (or of its end); throws for any other.
    size_type indexOf(const_iterator it) const {
        const T* begin = data();
        if (!it || !begin || it < begin || it > begin + size()) {
            if (it == begin && size() == 0) {
                return 0;
            }
            throw OdError_InvalidIndex();
        }
        return static_cast<size_type>(it - begin);
    }

    void assertValid(size_type index) const {
        if (index >= size()) {
            throw OdError_InvalidIndex();
        }
    }

    static void addRef(Header* h) {
        if (h) {
            h->refs.fetch_add(1, std::memory_order_relaxed);
        }
    }
    static void release(Header* h) {
        if (h && h->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::destroy(dataOf(h), dataOf(h) + h->length);
            h->~Header();
            ::operator delete(h);
        }
    }

    static Header* allocate(size_type capacity) {
        if (capacity > (sdk::detail::kMaxArrayBytes - kDataOffset) / sizeof(T)) {
            throw OdError(eOutOfMemory);
        }
        void* block =
            ::operator new (kDataOffset + std::size_t{capacity} * sizeof(T), std::nothrow);
        if (!block) {
            throw OdError(eOutOfMemory);
        }
        return ::new (block) Header{{1}, 0, capacity};
    }

    // A buffer of its own with the given capacity (at least the length), elements carried
    // over: moved when the buffer was ours alone, copied when it was shared.
    void reallocate(size_type capacity) {
        Header* fresh = allocate(std::max(capacity, size()));
        if (m_buf) {
            T* from = data();
            T* to = dataOf(fresh);
            try {
                if (m_buf->refs.load(std::memory_order_acquire) == 1 &&
                    std::is_nothrow_move_constructible_v<T>) {
                    std::uninitialized_move(from, from + m_buf->length, to);
                } else {
                    std::uninitialized_copy(from, from + m_buf->length, to);
                }
            } catch (...) {
                fresh->~Header();
                ::operator delete(fresh);
                throw;
            }
            fresh->length = m_buf->length;
        }
        release(std::exchange(m_buf, fresh));
    }

    void detach() {
        if (m_buf && m_buf->refs.load(std::memory_order_acquire) > 1) {
            reallocate(m_buf->capacity);
        }
    }

    // Ensures a buffer of our own with room for count more elements after n.
    void makeRoom(size_type n, size_type count) {
        if (count > std::numeric_limits<size_type>::max() - n) {
            throw OdError(eOutOfMemory);
        }
        const size_type needed = n + count;
        if (needed > physicalLength()) {
            const size_type doubled = physicalLength() > std::numeric_limits<size_type>::max() / 2
                                          ? std::numeric_limits<size_type>::max()
                                          : physicalLength() * 2;
            reallocate(std::max({needed, doubled, size_type{4}}));
        } else {
            detach();
        }
    }

    OdArray& resizeWith(size_type length, const T* value) {
        const size_type n = size();
        if (length < n) {
            detach();
            std::destroy(data() + length, data() + n);
            m_buf->length = length;
        } else if (length > n) {
            makeRoom(n, length - n);
            T* p = data();
            if (value) {
                std::uninitialized_fill(p + n, p + length, *value);
            } else {
                std::uninitialized_value_construct(p + n, p + length);
            }
            m_buf->length = length;
        }
        return *this;
    }

    Header* m_buf = nullptr;
};
