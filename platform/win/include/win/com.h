// The small part of COM that in-process components are used through: interface and class
// identifiers, IUnknown, object creation, result codes, BSTR texts, VARIANT and the compiler
// support's error object. Objects are made only from the classes the stand-in registers
// itself (the XML DOM document); the host has initialised COM on its thread.
#pragma once

#include <win/types.h>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

bool operator==(const GUID& a, const GUID& b);

// Result codes: non-negative succeed (S_FALSE: succeeded, but "no" or "nothing").
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

extern const IID IID_IUnknown;

class IUnknown {
  public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;  // objects go away through Release only
};

// A new object of the class with the interface asked for (AddRef'd, the caller releases
// it). REGDB_E_CLASSNOTREG for an unknown class, CLASS_E_NOAGGREGATION for an outer object,
// E_NOINTERFACE when the class lacks the interface, E_POINTER for a null out-pointer.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Puts an object into its running state; in-process objects run already: S_OK, or
// E_INVALIDARG for null.
HRESULT OleRun(IUnknown* object);

// Length-counted wide texts owned by whoever receives them; a null BSTR is the empty text.
using BSTR = wchar_t*;
BSTR SysAllocString(const wchar_t* text);  // null gives null
BSTR SysAllocStringLen(const wchar_t* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

using VARIANT_BOOL = short;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using VARTYPE = unsigned short;
enum : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11 };

struct VARIANT {
    VARTYPE vt;
    union {
        LONG lVal;
        BSTR bstrVal;
        VARIANT_BOOL boolVal;
    };
};
void VariantInit(VARIANT* value);
// Frees what the variant owns (its BSTR) and empties it.
HRESULT VariantClear(VARIANT* value);

// The error object that the compiler's COM support throws for a failed call.
class _com_error {
  public:
    explicit _com_error(HRESULT hr) : m_hr(hr) {}
    HRESULT Error() const { return m_hr; }

  private:
    HRESULT m_hr;
};

// Throws _com_error(hr).
[[noreturn]] void _com_issue_error(HRESULT hr);
