// MoGlobalVarManager: typed reads and writes of values and of object-id arrays.
#include <algorithm>
#include <cstring>
#include <new>

#include <plinthos/global_var_manager.h>

#include "settings/global_var_tables.h"

using settings::detail::currentDocument;

namespace {

resbuf* newValue(short type) {
    return odutNewRb(type);
}

resbuf* newText(const wchar_t* text) {
    resbuf* value = newValue(RTSTR);
    if (value != nullptr && text != nullptr &&
        odutNewString(text, value->resval.rstring) != RTNORM) {
        odutRelRb(value);
        return nullptr;
    }
    return value;
}

resbuf* newPoint(double x, double y, double z) {
    resbuf* value = newValue(RT3DPOINT);
    if (value != nullptr) {
        value->resval.rpoint[0] = x;
        value->resval.rpoint[1] = y;
        value->resval.rpoint[2] = z;
    }
    return value;
}

// A copy of a chunk in a new buffer; a negative length counts as none.
bool copyChunk(const tdx_binary& from, tdx_binary& to) {
    const short length = from.clen > 0 && from.buf != nullptr ? from.clen : 0;
    char* buffer = nullptr;
    if (length > 0) {
        if (odutNewBuffer(buffer, static_cast<std::size_t>(length)) != RTNORM) {
            return false;
        }
        std::memcpy(buffer, from.buf, static_cast<std::size_t>(length));
    }
    to.clen = length;
    to.buf = buffer;
    return true;
}

}  // namespace

int MoGlobalVarManager::get(CString key, short& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTSHORT}, stored);
    if (result == 0) {
        value = stored->resval.rint;
    }
    return result;
}

int MoGlobalVarManager::get(CString key, long& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTLONG, RTSHORT}, stored);
    if (result == 0) {
        value = stored->restype == RTSHORT ? stored->resval.rint : stored->resval.rlong;
    }
    return result;
}

int MoGlobalVarManager::get(CString key, double& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTREAL}, stored);
    if (result == 0) {
        value = stored->resval.rreal;
    }
    return result;
}

int MoGlobalVarManager::get(CString key, void*& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTVOID}, stored);
    if (result == 0) {
        value = stored->resval.resobj;
    }
    return result;
}

int MoGlobalVarManager::get(CString key, wchar_t*& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTSTR}, stored);
    if (result != 0) {
        return result;
    }
    wchar_t* copy = nullptr;
    if (stored->resval.rstring != nullptr &&
        odutNewString(stored->resval.rstring, copy) != RTNORM) {
        return 6;
    }
    value = copy;
    return 0;
}

int MoGlobalVarManager::get(CString key, tdx_binary& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTBINARY}, stored);
    if (result != 0) {
        return result;
    }
    return copyChunk(stored->resval.rbinary, value) ? 0 : 6;
}

int MoGlobalVarManager::get(CString key, CString& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTSTR}, stored);
    if (result == 0) {
        value = stored->resval.rstring;
    }
    return result;
}

int MoGlobalVarManager::get(CString key, OdGePoint2d& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RT3DPOINT}, stored);
    if (result == 0) {
        value.set(stored->resval.rpoint[0], stored->resval.rpoint[1]);
    }
    return result;
}

int MoGlobalVarManager::get(CString key, OdGePoint3d& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RT3DPOINT}, stored);
    if (result == 0) {
        value.set(stored->resval.rpoint[0], stored->resval.rpoint[1], stored->resval.rpoint[2]);
    }
    return result;
}

int MoGlobalVarManager::get(CString key, OdGeVector2d& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RT3DPOINT}, stored);
    if (result == 0) {
        value.set(stored->resval.rpoint[0], stored->resval.rpoint[1]);
    }
    return result;
}

int MoGlobalVarManager::get(CString key, OdGeVector3d& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RT3DPOINT}, stored);
    if (result == 0) {
        value.set(stored->resval.rpoint[0], stored->resval.rpoint[1], stored->resval.rpoint[2]);
    }
    return result;
}

int MoGlobalVarManager::get(CString key, std::int64_t value[2]) {
    CSingleLock lock(&_Mutex, TRUE);
    const resbuf* stored = nullptr;
    const int result = find(key, {RTENAME}, stored);
    if (result == 0) {
        value[0] = stored->resval.rlname[0];
        value[1] = stored->resval.rlname[1];
    }
    return result;
}

int MoGlobalVarManager::get(CString key, OdDbObjectIdArray& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const int mode = getMode(key);
    if (mode == 0) {
        return 4;
    }
    if (mode != kDocument) {
        return 6;
    }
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
    resbuf* node = newValue(RTENAME);
    if (node != nullptr) {
        node->resval.rlname[0] = value[0];
        node->resval.rlname[1] = value[1];
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const tdx_binary& value) {
    resbuf* node = newValue(RTBINARY);
    if (node != nullptr && !copyChunk(value, node->resval.rbinary)) {
        odutRelRb(node);
        node = nullptr;
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const CString& value) {
    resbuf* node = newText(value.GetString());
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const OdDbObjectIdArray& value) {
    CSingleLock lock(&_Mutex, TRUE);
    const int mode = getMode(key);
    if (mode == 0) {
        return 4;
    }
    if (mode != kDocument) {
        return 6;
    }
    try {
        m_tables->idArrays[currentDocument()][key] = value;
    } catch (const std::bad_alloc&) {
        return 6;
    }
    return 0;
}

int MoGlobalVarManager::set(CString key, const OdGePoint2d& value) {
    resbuf* node = newPoint(value.x, value.y, 0.0);
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const OdGePoint3d& value) {
    resbuf* node = newPoint(value.x, value.y, value.z);
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const OdGeVector2d& value) {
    resbuf* node = newPoint(value.x, value.y, 0.0);
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, const OdGeVector3d& value) {
    resbuf* node = newPoint(value.x, value.y, value.z);
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, short value) {
    resbuf* node = newValue(RTSHORT);
    if (node != nullptr) {
        node->resval.rint = value;
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, long value) {
    resbuf* node = newValue(RTLONG);
    if (node != nullptr) {
        // A long of the host's platform is 32-bit, as the value type is.
        node->resval.rlong = static_cast<std::int32_t>(value);
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, double value) {
    resbuf* node = newValue(RTREAL);
    if (node != nullptr) {
        node->resval.rreal = value;
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, void* value) {
    resbuf* node = newValue(RTVOID);
    if (node != nullptr) {
        node->resval.resobj = value;
    }
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}

int MoGlobalVarManager::set(CString key, wchar_t* value) {
    resbuf* node = newText(value);
    CSingleLock lock(&_Mutex, TRUE);
    return store(key, node);
}
