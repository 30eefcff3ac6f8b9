#include <sdk/resbuf.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <limits>

#include <sdk/dwg_data_type.h>

#include "block_registry.h"

using sdk::detail::allocateBlock;
using sdk::detail::BlockKind;
using sdk::detail::isLiveBlock;
using sdk::detail::releaseBlock;
using sdk::detail::UnknownBlock;

namespace {

// How a node of a given type holds its value, and what odutBuildList reads for it.
enum class ValueKind {
    none,     // no argument
    real,     // double
    point2d,  // const double* to x, y
    point3d,  // const double* to x, y, z
    int16,    // int
    int32,    // int
    int64,    // std::int64_t
    text,     // const wchar_t*, copied; owned by the node
    name,     // const std::int64_t* to two words
    binary,   // int length, const void* data, copied; owned by the node
    pointer,  // void*, not owned
    unsupported
};

ValueKind kindOfGroupCode(int type) {
    switch (oddbGroupCodeToType(type)) {
        case OdDb::kDwgNull:
            return ValueKind::none;
        case OdDb::kDwgReal:
            return ValueKind::real;
        case OdDb::kDwg3Real:
            return ValueKind::point3d;
        case OdDb::kDwgInt8:
        case OdDb::kDwgInt16:
            return ValueKind::int16;
        case OdDb::kDwgInt32:
            return ValueKind::int32;
        case OdDb::kDwgInt64:
            return ValueKind::int64;
        case OdDb::kDwgText:
        case OdDb::kDwgHandle:
            return ValueKind::text;
        case OdDb::kDwgBChunk:
            return ValueKind::binary;
        case OdDb::kDwgHardOwnershipId:
        case OdDb::kDwgSoftOwnershipId:
        case OdDb::kDwgHardPointerId:
        case OdDb::kDwgSoftPointerId:
            return ValueKind::name;
        case OdDb::kDwgNotRecognized:
            break;
    }
    return ValueKind::unsupported;
}

ValueKind kindOf(int type) {
    switch (type) {
        case RTNONE:
        case RTLB:
        case RTLE:
        case RTDOTE:
        case RTNIL:
        case RTT:
            return ValueKind::none;
        case RTREAL:
        case RTANG:
        case RTORINT:
            return ValueKind::real;
        case RTPOINT:
            return ValueKind::point2d;
        case RT3DPOINT:
            return ValueKind::point3d;
        case RTSHORT:
            return ValueKind::int16;
        case RTLONG:
            return ValueKind::int32;
        case RTSTR:
        case RTDXF0:
            return ValueKind::text;
        case RTENAME:
        case RTPICKS:
            return ValueKind::name;
        case RTBINARY:
            return ValueKind::binary;
        case RTVOID:
        case RTOBJECT:
            return ValueKind::pointer;
        case RTRESBUF:
            return ValueKind::unsupported;
        default:
            return kindOfGroupCode(type);
    }
}

// A copy of length bytes of data owned by the node; false when the length does not fit the
// chunk's 16-bit field or memory is short.
bool setBinary(resbuf* node, int length, const void* data) {
    if (length < 0 || length > std::numeric_limits<short>::max() || (length > 0 && !data)) {
        return false;
    }
    char* buffer = nullptr;
    if (odutNewBuffer(buffer, static_cast<std::size_t>(length)) != RTNORM) {
        return false;
    }
    if (length > 0) {
        std::memcpy(buffer, data, static_cast<std::size_t>(length));
    }
    node->resval.rbinary.clen = static_cast<short>(length);
    node->resval.rbinary.buf = buffer;
    return true;
}

// Reads the value of one node from the argument list; false when it cannot be stored.
bool readValue(resbuf* node, ValueKind kind, va_list& args) {
    ads_u_val& v = node->resval;
    switch (kind) {
        case ValueKind::none:
            return true;
        case ValueKind::real:
            v.rreal = va_arg(args, double);
            return true;
        case ValueKind::point2d:
        case ValueKind::point3d: {
            const double* p = va_arg(args, const double*);
            if (!p) {
                return false;
            }
            v.rpoint[0] = p[0];
            v.rpoint[1] = p[1];
            v.rpoint[2] = kind == ValueKind::point3d ? p[2] : 0.0;
            return true;
        }
        case ValueKind::int16:
            v.rint = static_cast<short>(va_arg(args, int));
            return true;
        case ValueKind::int32:
            v.rlong = va_arg(args, int);
            return true;
        case ValueKind::int64:
            v.rlong64 = va_arg(args, std::int64_t);
            return true;
        case ValueKind::text: {
            const wchar_t* text = va_arg(args, const wchar_t*);
            // A null text stays a null string rather than failing the whole list.
            return !text || odutNewString(text, v.rstring) == RTNORM;
        }
        case ValueKind::name: {
            const std::int64_t* name = va_arg(args, const std::int64_t*);
            if (!name) {
                return false;
            }
            v.rlname[0] = name[0];
            v.rlname[1] = name[1];
            return true;
        }
        case ValueKind::binary: {
            const int length = va_arg(args, int);
            const void* data = va_arg(args, const void*);
            return setBinary(node, length, data);
        }
        case ValueKind::pointer:
            v.resobj = va_arg(args, void*);
            return true;
        case ValueKind::unsupported:
            break;
    }
    return false;
}

// Releases what one node owns. Strings and chunks put into a node by a caller's malloc are
// accepted: node contents come from the C allocator either way.
void releaseContents(resbuf* node) {
    switch (kindOf(node->restype)) {
        case ValueKind::text:
            if (node->resval.rstring) {
                releaseBlock(BlockKind::string, node->resval.rstring, UnknownBlock::adopt);
            }
            break;
        case ValueKind::binary:
            if (node->resval.rbinary.buf) {
                releaseBlock(BlockKind::buffer, node->resval.rbinary.buf, UnknownBlock::adopt);
            }
            break;
        default:
            break;
    }
}

}  // namespace

resbuf* odutNewRb(int type) {
    if (type < std::numeric_limits<short>::min() || type > std::numeric_limits<short>::max()) {
        return nullptr;
    }
    auto* node = static_cast<resbuf*>(allocateBlock(BlockKind::node, sizeof(resbuf)));
    if (node) {
        node->restype = static_cast<short>(type);
    }
    return node;
}

resbuf* odutBuildList(int type, ...) {
    va_list args;
    va_start(args, type);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (; type != 0; type = va_arg(args, int)) {
        const ValueKind kind = kindOf(type);
        resbuf* node = kind == ValueKind::unsupported ? nullptr : odutNewRb(type);
        if (node && !readValue(node, kind, args)) {
            odutRelRb(node);
            node = nullptr;
        }
        if (!node) {
            // The rest of the list cannot be read without knowing this value's size.
            odutRelRb(head);
            head = nullptr;
            break;
        }
        (tail ? tail->rbnext : head) = node;
        tail = node;
    }
    va_end(args);
    return head;
}

int odutRelRb(resbuf* chain) {
    while (chain) {
        // A node not known to be live is left unread (the release records the fault) and
        // ends the walk, since what follows it cannot be trusted.
        if (!isLiveBlock(BlockKind::node, chain)) {
            releaseBlock(BlockKind::node, chain, UnknownBlock::refuse);
            return RTERROR;
        }
        resbuf* next = chain->rbnext;
        releaseContents(chain);
        releaseBlock(BlockKind::node, chain, UnknownBlock::refuse);
        chain = next;
    }
    return RTNORM;
}

int odutNewString(const wchar_t* text, wchar_t*& dest) {
    dest = nullptr;
    if (!text) {
        return RTERROR;
    }
    const std::size_t length = std::wcslen(text);
    auto* copy =
        static_cast<wchar_t*>(allocateBlock(BlockKind::string, (length + 1) * sizeof(wchar_t)));
    if (!copy) {
        return RTERROR;
    }
    std::wmemcpy(copy, text, length + 1);
    dest = copy;
    return RTNORM;
}

int odutNewBuffer(char*& dest, std::size_t size) {
    dest = static_cast<char*>(allocateBlock(BlockKind::buffer, size));
    return dest ? RTNORM : RTERROR;
}

int odutDelBuffer(char*& buffer) {
    if (!buffer) {
        return RTNORM;
    }
    const bool released = releaseBlock(BlockKind::buffer, buffer, UnknownBlock::refuse);
    buffer = nullptr;
    return released ? RTNORM : RTERROR;
}
