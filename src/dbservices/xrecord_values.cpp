/*
 * Reads and writes single values in a linked chain of result buffers, with the kind of the group
 * code deciding how many bytes move and in what form. Both directions work on the first node that
 * carries the code. Reading copies into the caller's buffer after a size check; writing builds a
 * complete new node first and then links it in, so the chain is never left half changed.
 */
#include "dbservices/xrecord_values.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

#include <sdk/dwg_data_type.h>

namespace wyutads::detail {

namespace {

const resbuf* findItem(const resbuf* chain, int groupCode) {
    while (chain && chain->restype != groupCode) {
        chain = chain->rbnext;
    }
    return chain;
}

// The size is checked before anything is copied, so a buffer that is too small stays untouched.
bool copyOut(void* value, std::size_t valueBytes, const void* data, std::size_t bytes) {
    if (bytes > valueBytes) {
        return false;
    }
    std::memcpy(value, data, bytes);
    return true;
}

// A new node of the code holding value; null for a kind outside the table or no memory.
resbuf* makeItem(int groupCode, const void* value) {
    resbuf* node = odutNewRb(groupCode);
    if (!node) {
        return nullptr;
    }
    ads_u_val& v = node->resval;
    switch (oddbGroupCodeToType(groupCode)) {
        case OdDb::kDwgReal:
            std::memcpy(&v.rreal, value, sizeof(double));
            return node;
        case OdDb::kDwgInt32:
            std::memcpy(&v.rlong, value, sizeof(std::int32_t));
            return node;
        case OdDb::kDwgInt16:
            std::memcpy(&v.rint, value, sizeof(short));
            return node;
        case OdDb::kDwgText:
            if (odutNewString(static_cast<const wchar_t*>(value), v.rstring) == RTNORM) {
                return node;
            }
            // The string could not be allocated: leave the switch so that the node is released
            // below.
            break;
        case OdDb::kDwg3Real:
            std::memcpy(v.rpoint, value, 3 * sizeof(double));
            return node;
        default:
            break;
    }
    odutRelRb(node);
    return nullptr;
}

}  // namespace

bool isTypedValueCode(int groupCode) {
    switch (oddbGroupCodeToType(groupCode)) {
        case OdDb::kDwgReal:
        case OdDb::kDwgInt32:
        case OdDb::kDwgInt16:
        case OdDb::kDwgText:
        case OdDb::kDwg3Real:
            return true;
        default:
            return false;
    }
}

bool readItemValue(const resbuf* chain, int groupCode, void* value, std::size_t valueBytes) {
    const resbuf* item = findItem(chain, groupCode);
    if (!item || !value) {
        return false;
    }
    const ads_u_val& v = item->resval;
    switch (oddbGroupCodeToType(groupCode)) {
        case OdDb::kDwgReal:
            return copyOut(value, valueBytes, &v.rreal, sizeof(double));
        case OdDb::kDwgInt32:
            return copyOut(value, valueBytes, &v.rlong, sizeof(std::int32_t));
        case OdDb::kDwgInt16: {
            // The caller needs room for 4 bytes here, although makeItem reads only a short for the
            // same kind.
            const std::int32_t widened = v.rint;
            return copyOut(value, valueBytes, &widened, sizeof(widened));
        }
        case OdDb::kDwgText: {
            // A null string reads as empty text. The terminator counts towards the size, so "AB"
            // needs room for three wide characters.
            const wchar_t* text = v.rstring ? v.rstring : L"";
            return copyOut(value, valueBytes, text, (std::wcslen(text) + 1) * sizeof(wchar_t));
        }
        case OdDb::kDwg3Real:
            return copyOut(value, valueBytes, v.rpoint, 3 * sizeof(double));
        default:
            return false;
    }
}

bool writeItemValue(resbuf*& chain, int groupCode, const void* value) {
    if (!value || !isTypedValueCode(groupCode)) {
        return false;
    }
    resbuf* made = makeItem(groupCode, value);
    if (!made) {
        return false;
    }
    // The new node takes the old one's place (or the end), and the old one goes alone.
    resbuf** link = &chain;
    // Walking the links rather than the nodes lets the head, a middle node and the end be handled
    // alike; at the end *link is null.
    while (*link && (*link)->restype != groupCode) {
        link = &(*link)->rbnext;
    }
    resbuf* old = *link;
    if (old) {
        made->rbnext = old->rbnext;
        // odutRelRb frees a whole chain, so the old node must be cut off first or its successors
        // would go with it.
        old->rbnext = nullptr;
    }
    *link = made;
    odutRelRb(old);
    return true;
}

}  // namespace wyutads::detail
