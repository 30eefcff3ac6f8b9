// COM: object creation from the stand-in's own classes, BSTR and VARIANT, and the failure
// switches of the control face.
#include <win/com.h>

#include <cstring>
#include <map>
#include <new>

#include <win/msxml.h>
#include <winsim/com.h>

#include "com/com_state.h"

namespace win::detail {

namespace {

// Stands in for a small part of COM inside the process. CoCreateInstance looks a class up in a
// fixed table and calls its factory, while takeComFailure lets a pending injected failure replace
// the normal result there and in OleRun. A BSTR points just past a length header in its heap
// block. One shared ComState holds the pending failures, the call log and the live counts, and the
// winsim::com functions set, read and reset it.
struct ComState {
    std::map<std::string, std::pair<HRESULT, int>> failures;  // operation -> (hr, calls left)
    winsim::CallLog log;
    // Signed, so one release too many reads as -1 rather than as a huge count.
    std::ptrdiff_t objects = 0;
    std::ptrdiff_t strings = 0;
};

// Never destroyed: objects may be released from static destructors at exit.
ComState& state() {
    static ComState* s = new ComState();
    return *s;
}

struct ClassEntry {
    const CLSID* clsid;
    ComFactory factory;
};

// Holds only addresses, so the CLSID constant defined further down can be used here whatever the
// order of initialization.
const ClassEntry kClasses[] = {
    {&CLSID_DOMDocument60, createDomDocument},
};

// A BSTR is preceded by its length in characters.
struct StringHeader {
    UINT length;
};

}  // namespace

// An entry is used before it is counted down: with a count of 2, the first call leaves 1, the
// second erases the entry and the third finds nothing. hr is written only when the result is true.
bool takeComFailure(const std::string& operation, HRESULT& hr) {
    auto found = state().failures.find(operation);
    if (found == state().failures.end()) {
        return false;
    }
    hr = found->second.first;
    if (--found->second.second <= 0) {
        state().failures.erase(found);
    }
    return true;
}

winsim::CallLog& comLog() {
    return state().log;
}

// Must be matched by one comObjectGone when the object dies, or liveObjects stays too high.
void comObjectMade() {
    ++state().objects;
}

void comObjectGone() {
    --state().objects;
}

}  // namespace win::detail

using win::detail::comLog;
using win::detail::takeComFailure;

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_DOMDocument60 = {
    0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

// Compares by value, so a copy of a CLSID at another address still matches its table entry.
bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
    HRESULT hr = S_OK;
    if (object) {
        *object = nullptr;
    }
    // The injected failure is asked for before the arguments are checked, so even a call with bad
    // arguments uses it up.
    if (takeComFailure("CoCreateInstance", hr)) {
    } else if (!object) {
        hr = E_POINTER;
    } else if (outer) {
        hr = CLASS_E_NOAGGREGATION;
    } else if (!(context & CLSCTX_INPROC_SERVER)) {
        hr = REGDB_E_CLASSNOTREG;
    } else {
        // Stands unless an entry matches; after a match the factory's own result is returned,
        // including its failures.
        hr = REGDB_E_CLASSNOTREG;
        for (const auto& entry : win::detail::kClasses) {
            if (*entry.clsid == clsid) {
                hr = entry.factory(iid, object);
                break;
            }
        }
    }
    comLog().add("CoCreateInstance", L"-> " + std::to_wstring(hr));
    return hr;
}

HRESULT OleRun(IUnknown* object) {
    HRESULT hr = S_OK;
    // The order matters: an injected failure short-circuits the null check, so E_INVALIDARG cannot
    // overwrite it.
    if (!takeComFailure("OleRun", hr) && !object) {
        hr = E_INVALIDARG;
    }
    comLog().add("OleRun", L"-> " + std::to_wstring(hr));
    return hr;
}

BSTR SysAllocString(const wchar_t* text) {
    return text ? SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text))) : nullptr;
}

// For 3 characters the block is the header plus 4 wchar_t, the last being the terminator, which
// length leaves out. A null text gives a string of length zeros, not a null BSTR.
BSTR SysAllocStringLen(const wchar_t* text, UINT length) {
    using win::detail::StringHeader;
    void* block =
        ::operator new(sizeof(StringHeader) + (length + 1) * sizeof(wchar_t), std::nothrow);
    if (!block) {
        return nullptr;
    }
    static_cast<StringHeader*>(block)->length = length;
    auto* chars = reinterpret_cast<wchar_t*>(static_cast<char*>(block) + sizeof(StringHeader));
    if (text) {
        std::wmemcpy(chars, text, length);
    } else {
        std::wmemset(chars, L'\0', length);
    }
    chars[length] = L'\0';
    ++win::detail::state().strings;
    return chars;
}

void SysFreeString(BSTR text) {
    if (!text) {
        return;
    }
    // The block starts at the header, so the pointer must be stepped back before it is freed.
    --win::detail::state().strings;
    ::operator delete(reinterpret_cast<char*>(text) - sizeof(win::detail::StringHeader));
}

UINT SysStringLen(BSTR text) {
    if (!text) {
        return 0;
    }
    // Read from the header, not by searching for a terminator, so embedded nulls count.
    return reinterpret_cast<const win::detail::StringHeader*>(reinterpret_cast<const char*>(text) -
                                                              sizeof(win::detail::StringHeader))
        ->length;
}

// Overwrites without freeing; a VARIANT that owns a string must go through VariantClear.
void VariantInit(VARIANT* value) {
    if (value) {
        value->vt = VT_EMPTY;
        value->lVal = 0;
    }
}

HRESULT VariantClear(VARIANT* value) {
    if (!value) {
        return E_INVALIDARG;
    }
    if (value->vt == VT_BSTR) {
        SysFreeString(value->bstrVal);
    }
    // Leaves VT_EMPTY behind, so a second clear does not free the string again.
    VariantInit(value);
    return S_OK;
}

void _com_issue_error(HRESULT hr) {
    throw _com_error(hr);
}

namespace winsim::com {

// Replaces a failure already pending for the operation. The name must equal the one given to
// takeComFailure, such as "OleRun".
void failNext(const std::string& operation, HRESULT hr, int count) {
    win::detail::state().failures[operation] = {hr, count};
}

CallLog& log() {
    return win::detail::state().log;
}

std::ptrdiff_t liveObjects() {
    return win::detail::state().objects;
}

std::ptrdiff_t liveStrings() {
    return win::detail::state().strings;
}

// Zeroes the counts without releasing anything, so call it when nothing is outstanding: a later
// release still subtracts one.
void reset() {
    win::detail::state().failures.clear();
    win::detail::state().log.clear();
    win::detail::state().objects = 0;
    win::detail::state().strings = 0;
}

}  // namespace winsim::com
