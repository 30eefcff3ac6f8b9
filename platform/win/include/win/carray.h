// CArray: MFC's growable array over std::vector.
//
// As in MFC: indices are INT_PTR; an index outside 0 .. GetSize() - 1 (GetAt, SetAt, ElementAt,
// operator[]), a negative size, a bad InsertAt/RemoveAt range and appending an array to itself
// throw the invalid-argument exception (CInvalidArgException*); growing value-initialises the
// new elements. Arrays are not copyable (MFC's derive from CObject); use Copy.
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <win/exceptions.h>
#include <win/types.h>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
  public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }

    // growBy is a capacity hint in MFC; the vector grows on its own.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        (void)growBy;
        if (newSize < 0) {
            AfxThrowInvalidArgException();
        }
        m_data.resize(static_cast<std::size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[checked(index)] = element; }
    const TYPE& ElementAt(INT_PTR index) const { return m_data[checked(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_data[checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return m_data[checked(index)]; }
    TYPE& operator[](INT_PTR index) { return m_data[checked(index)]; }

    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Grows the array when index lies beyond its end.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) {
        if (index < 0) {
            AfxThrowInvalidArgException();
        }
        TYPE copy(element);  // the element may live in this array, which may move
        if (index >= GetSize()) {
            SetSize(index + 1);
        }
        m_data[static_cast<std::size_t>(index)] = std::move(copy);
    }

    INT_PTR Add(ARG_TYPE element) {
        TYPE copy(element);
        m_data.push_back(std::move(copy));
        return GetSize() - 1;
    }

    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& source) {
        if (this == &source) {
            AfxThrowInvalidArgException();
        }
        const INT_PTR first = GetSize();
        m_data.insert(m_data.end(), source.m_data.begin(), source.m_data.end());
        return first;
    }

    void Copy(const CArray& source) {
        if (this != &source) {
            m_data = source.m_data;
        }
    }

    // count copies of element at index; an index beyond the end grows the array first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count <= 0 || count > std::numeric_limits<INT_PTR>::max() - index) {
            AfxThrowInvalidArgException();
        }
        TYPE copy(element);
        if (index >= GetSize()) {
            SetSize(index + count);
            for (INT_PTR i = index; i < index + count; ++i) {
                m_data[static_cast<std::size_t>(i)] = copy;
            }
            return;
        }
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }

    void InsertAt(INT_PTR startIndex, const CArray* newArray) {
        if (newArray == nullptr || startIndex < 0) {
            AfxThrowInvalidArgException();
        }
        if (newArray->IsEmpty()) {
            return;
        }
        const std::vector<TYPE> inserted(newArray->m_data);  // newArray may be this array
        InsertAt(startIndex, inserted.front(), static_cast<INT_PTR>(inserted.size()));
        for (std::size_t i = 0; i < inserted.size(); ++i) {
            m_data[static_cast<std::size_t>(startIndex) + i] = inserted[i];
        }
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || count > GetSize() - index) {
            AfxThrowInvalidArgException();
        }
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

  private:
    std::size_t checked(INT_PTR index) const {
        if (index < 0 || index >= GetSize()) {
            AfxThrowInvalidArgException();
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_data;
};
