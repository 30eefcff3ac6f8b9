// MoGlobalVarManager: typed reads and writes of values and of object-id arrays.
#include <algorithm>
#include <cstring>
#include <new>

#include <plinthos/global_var_manager.h>

#include "settings/global_var_tables.h"

using settings::detail::currentDocument;

namespace {

// A new value of the type, filled by `fill` (null when memory is short).
template <typename Fill>
resbuf* newValue(short type, Fill&& fill) {
    resbuf* value = odutNewRb(type);
    // A null node is passed on through put to store, which turns it into result 6.
    if (value != nullptr) {
        fill(value->resval);
    }
    return value;
}

resbuf* newText(const wchar_t* text) {
    resbuf* value = odutNewRb(RTSTR);
    // A null text gives a node without a copied string; a failed copy gives no node at all, so the
    // caller ends with 6.
    if (value != nullptr && text != nullptr &&
        odutNewString(text, value->resval.rstring) != RTNORM) {
        odutRelRb(value);
        return nullptr;
    }
    return value;
}

// Points and vectors share this one type, so what was set as one can be read as another: the 2D
// point (3, 4) is read as the 3D vector (3, 4, 0).
resbuf* newPoint(double x, double y, double z) {
    return newValue(RT3DPOINT, [&](ads_u_val& v) {
        v.rpoint[0] = x;
        v.rpoint[1] = y;
        v.rpoint[2] = z;
    });
}

// A copy of a chunk in a new buffer; a negative length counts as none.
bool copyChunk(const tdx_binary& from, tdx_binary& to) {
    // A length of -1, or of 8 with a null buffer, becomes 0 and leaves buffer null.
    const short length = from.clen > 0 && from.buf != nullptr ? from.clen : 0;
    char* buffer = nullptr;
    if (length > 0) {
        if (odutNewBuffer(buffer, static_cast<std::size_t>(length)) != RTNORM) {
            return false;
        }
        std::memcpy(buffer, from.buf, static_cast<std::size_t>(length));
    }
    // Set only after the allocation succeeded, so a failure leaves the target as it was. A buffer
    // the target held before is overwritten, not released.
    to.clen = length;
    to.buf = buffer;
    return true;
}

// 2D values are kept as 3D points with z = 0.
template <typename Planar>
void copyXY(const resbuf& stored, Planar& value) {
    value.set(stored.resval.rpoint[0], stored.resval.rpoint[1]);
}

template <typename Spatial>
void copyXYZ(const resbuf& stored, Spatial& value) {
    value.set(stored.resval.rpoint[0], stored.resval.rpoint[1], stored.resval.rpoint[2]);
}

// Id arrays live in document scope only: 4 for a key that is not registered, 6 for any other
// scope, else 0.
int idArrayRefusal(int mode) {
    if (mode == 0) {
        return 4;
    }
    return mode == MoGlobalVarManager::kDocument ? 0 : 6;
}

}  // namespace

template <short... Types, typename Copy>
int MoGlobalVarManager::read(const CString& key, Copy&& copy) {
    // The lock is held until copy has run, since stored points into the tables and another
    // thread's write would free it. On a result other than 0 copy is not called, and the caller's
    // variable keeps its value.
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = settings::detail::findValue<Types...>(m_tables.get(), key, stored);
    if (result == 0) {
        copy(*stored);
    }
    return result;
}

// The node passes to the store whatever the result, so no set overload releases it after this
// call.
int MoGlobalVarManager::put(const CString& key, resbuf* value) {
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, value);
}

int MoGlobalVarManager::get(CString key, short& value) {
    return read<RTSHORT>(key, [&](const resbuf& stored) { value = stored.resval.rint; });
}

// Accepts both integer types: a 7 set as short reads as the long 7. The short overload does not go
// the other way and answers 5 for a value set as long.
int MoGlobalVarManager::get(CString key, long& value) {
    return read<RTLONG, RTSHORT>(key, [&](const resbuf& stored) {
        value = stored.restype == RTSHORT ? stored.resval.rint : stored.resval.rlong;
    });
}

int MoGlobalVarManager::get(CString key, double& value) {
    return read<RTREAL>(key, [&](const resbuf& stored) { value = stored.resval.rreal; });
}

// The bare pointer is handed back as it was set. An object made by a factory is RTOBJECT and gives
// 5 here.
int MoGlobalVarManager::get(CString key, void*& value) {
    return read<RTVOID>(key, [&](const resbuf& stored) { value = stored.resval.resobj; });
}

int MoGlobalVarManager::get(CString key, wchar_t*& value) {
    bool copied = true;
    const int result = read<RTSTR>(key, [&](const resbuf& stored) {
        wchar_t* copy = nullptr;
        // A stored null text counts as copied and gives a null pointer with result 0. Otherwise
        // the caller receives a string of its own, which it has to release.
        copied = stored.resval.rstring == nullptr ||
                 odutNewString(stored.resval.rstring, copy) == RTNORM;
        if (copied) {
            value = copy;
        }
    });
    // The lookup reported 0 before the copy was tried, so a failed copy has to be turned into 6
    // here.
    return result == 0 && !copied ? 6 : result;
}

int MoGlobalVarManager::get(CString key, tdx_binary& value) {
    bool copied = true;
    const int result = read<RTBINARY>(
        key, [&](const resbuf& stored) { copied = copyChunk(stored.resval.rbinary, value); });
    return result == 0 && !copied ? 6 : result;
}

int MoGlobalVarManager::get(CString key, CString& value) {
    return read<RTSTR>(key, [&](const resbuf& stored) { value = stored.resval.rstring; });
}

int MoGlobalVarManager::get(CString key, OdGePoint2d& value) {
    return read<RT3DPOINT>(key, [&](const resbuf& stored) { copyXY(stored, value); });
}

int MoGlobalVarManager::get(CString key, OdGePoint3d& value) {
    return read<RT3DPOINT>(key, [&](const resbuf& stored) { copyXYZ(stored, value); });
}

int MoGlobalVarManager::get(CString key, OdGeVector2d& value) {
    return read<RT3DPOINT>(key, [&](const resbuf& stored) { copyXY(stored, value); });
}

int MoGlobalVarManager::get(CString key, OdGeVector3d& value) {
    return read<RT3DPOINT>(key, [&](const resbuf& stored) { copyXYZ(stored, value); });
}

// The caller's array must have room for two numbers; the parameter is only a pointer.
int MoGlobalVarManager::get(CString key, std::int64_t value[2]) {
    return read<RTENAME>(key, [&](const resbuf& stored) {
        value[0] = stored.resval.rlname[0];
        value[1] = stored.resval.rlname[1];
    });
}

int MoGlobalVarManager::get(CString key, OdDbObjectIdArray& value) {
    CSingleLock lock(&_Mutex, TRUE);
    if (const int refused = idArrayRefusal(getMode(key))) {
        return refused;
    }
    // Using find rather than operator[] keeps a read from adding an empty map for the document.
    const auto arrays = m_tables->idArrays.find(currentDocument());
    if (arrays == m_tables->idArrays.end()) {
        return 1;
    }
    const auto it = arrays->second.find(key);
    if (it == arrays->second.end()) {
        return 1;
    }
    value = it->second;  // shares the buffer until either side changes
    return 0;
}

int MoGlobalVarManager::set(CString key, const std::int64_t value[2]) {
    return put(key, newValue(RTENAME, [&](ads_u_val& v) {
                   v.rlname[0] = value[0];
                   v.rlname[1] = value[1];
               }));
}

int MoGlobalVarManager::set(CString key, const tdx_binary& value) {
    resbuf* node = odutNewRb(RTBINARY);
    // On a failed copy the node is released here, as it will not reach store.
    if (node != nullptr && !copyChunk(value, node->resval.rbinary)) {
        odutRelRb(node);
        node = nullptr;
    }
    return put(key, node);
}

int MoGlobalVarManager::set(CString key, const CString& value) {
    return put(key, newText(value.GetString()));
}

int MoGlobalVarManager::set(CString key, const OdDbObjectIdArray& value) {
    CSingleLock lock(&_Mutex, TRUE);
    if (const int refused = idArrayRefusal(getMode(key))) {
        return refused;
    }
    try {
        // The maps are filled on demand, and an array already under the key is replaced. It lives
        // beside the entry's value, so a number set under the same key remains.
        m_tables->idArrays[currentDocument()][key] = value;
    } catch (const std::bad_alloc&) {
        return 6;
    }
    return 0;
}

int MoGlobalVarManager::set(CString key, const OdGePoint2d& value) {
    return put(key, newPoint(value.x, value.y, 0.0));
}

int MoGlobalVarManager::set(CString key, const OdGePoint3d& value) {
    return put(key, newPoint(value.x, value.y, value.z));
}

int MoGlobalVarManager::set(CString key, const OdGeVector2d& value) {
    return put(key, newPoint(value.x, value.y, 0.0));
}

int MoGlobalVarManager::set(CString key, const OdGeVector3d& value) {
    return put(key, newPoint(value.x, value.y, value.z));
}

int MoGlobalVarManager::set(CString key, short value) {
    return put(key, newValue(RTSHORT, [&](ads_u_val& v) { v.rint = value; }));
}

int MoGlobalVarManager::set(CString key, long value) {
    // A long of the host's platform is 32-bit, as the value type is.
    return put(key,
               newValue(RTLONG, [&](ads_u_val& v) { v.rlong = static_cast<std::int32_t>(value); }));
}

int MoGlobalVarManager::set(CString key, double value) {
    return put(key, newValue(RTREAL, [&](ads_u_val& v) { v.rreal = value; }));
}

// Only the pointer is kept. releaseValue disposes of objects in RTOBJECT nodes alone, so replacing
// this value does not call release on what it points to.
int MoGlobalVarManager::set(CString key, void* value) {
    return put(key, newValue(RTVOID, [&](ads_u_val& v) { v.resobj = value; }));
}

int MoGlobalVarManager::set(CString key, wchar_t* value) {
    return put(key, newText(value));
}
