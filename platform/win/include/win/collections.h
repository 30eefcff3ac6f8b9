// MFC's typed array family on top of CArray: CPtrArray, CStringArray and CTypedPtrArray.
#pragma once

#include <win/carray.h>
#include <win/cstring.h>

class CPtrArray : public CArray<void*, void*> {};

class CStringArray : public CArray<CString, const CString&> {};

// An array of TYPE (a pointer type) stored in BASE_CLASS (CPtrArray), with the casts done here.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
  public:
    TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    // The stored pointer itself, seen as TYPE (MFC's cast of the element).
    TYPE& ElementAt(INT_PTR index) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(index)); }
    void SetAt(INT_PTR index, TYPE element) { BASE_CLASS::SetAt(index, element); }
    void SetAtGrow(INT_PTR index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
    INT_PTR Add(TYPE element) { return BASE_CLASS::Add(element); }
    INT_PTR Append(const CTypedPtrArray& source) { return BASE_CLASS::Append(source); }
    void Copy(const CTypedPtrArray& source) { BASE_CLASS::Copy(source); }
    void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1) {
        BASE_CLASS::InsertAt(index, element, count);
    }
    void InsertAt(INT_PTR startIndex, const CTypedPtrArray* newArray) {
        BASE_CLASS::InsertAt(startIndex, newArray);
    }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
};
