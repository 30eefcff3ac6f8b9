// ATL's owners of COM resources: CComPtr holds one reference to an interface, CComBSTR one
// BSTR; both give it back when they go.
#pragma once

#include <utility>

#include <win/com.h>

template <typename T>
class CComPtr {
  public:
    CComPtr() = default;
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    ~CComPtr() { Release(); }

    void Release() {
        if (T* held = std::exchange(p, nullptr)) {
            held->Release();
        }
    }
    operator T*() const { return p; }
    T* operator->() const { return p; }
    // For out-parameters: the pointer must be empty (release it first).
    T** operator&() { return &p; }

    T* p = nullptr;
};

class CComBSTR {
  public:
    CComBSTR() = default;
    explicit CComBSTR(const wchar_t* text) : m_str(SysAllocString(text)) {}
    CComBSTR(const CComBSTR&) = delete;
    CComBSTR& operator=(const CComBSTR&) = delete;
    ~CComBSTR() { SysFreeString(m_str); }

    operator BSTR() const { return m_str; }
    BSTR* operator&() { return &m_str; }
    unsigned int Length() const { return SysStringLen(m_str); }

    BSTR m_str = nullptr;
};
