// A result-buffer chain printed on the command line, one node a line.
#include <host/command_line.h>
#include <plinthos/system_variables.h>
#include <win/format.h>

namespace wyutads {

namespace {

// The type code decides which member of the resval union holds data, so each case reads only the
// member that belongs to its code. A 2D point (1.5, 2) becomes "RTPOINT:(1.500000,2.000000)". A
// code without a case leaves the union unread and reports just the number.
std::wstring nodeText(const resbuf& node) {
    const ads_u_val& v = node.resval;
    switch (node.restype) {
        case RTREAL:
            return win::format(L"RTREAL:%0.6f", v.rreal);
        case RTPOINT:
            return win::format(L"RTPOINT:(%0.6f,%0.6f)", v.rpoint[0], v.rpoint[1]);
        case RTSHORT:
            return win::format(L"RTSHORT:%d", static_cast<int>(v.rint));
        case RTANG:
            return win::format(L"RTANG:%0.6f", v.rreal);
        case RTSTR:
            return win::format(L"RTSTR:%s", v.rstring);
        // Both words of a name in full: they are 64-bit.
        case RTENAME:
            return win::format(L"RTENAME:{%lld,%lld}", static_cast<long long>(v.rlname[0]),
                               static_cast<long long>(v.rlname[1]));
        case RTPICKS:
            return win::format(L"RTPICKS:{%lld,%lld}", static_cast<long long>(v.rlname[0]),
                               static_cast<long long>(v.rlname[1]));
        case RTORINT:
            return win::format(L"RTORINT:%0.6f", v.rreal);
        case RT3DPOINT:
            return win::format(L"RT3DPOINT:(%0.6f,%0.6f,%0.6f)", v.rpoint[0], v.rpoint[1],
                               v.rpoint[2]);
        case RTLONG:
            return win::format(L"RTLONG:%d", static_cast<int>(v.rlong));
        case RTLB:
            return L"List Begin (";
        case RTLE:
            return L"List End )";
        default:
            return win::format(L"unknow resbuf type is %d", static_cast<int>(node.restype));
    }
}

}  // namespace

// A null chain prints nothing. Each line brings its own newline in front, so the last one leaves
// the cursor behind its text.
void writeResbuf(const resbuf* chain) {
    int level = 0;
    for (const resbuf* node = chain; node != nullptr; node = node->rbnext) {
        // The list's end line is indented like its items, so the level drops after it.
        std::wstring line = L"\n";
        // An end node without a begin takes the level below 0, and the cast would turn that into
        // an enormous tab count. The nodes begin, short, end get 0, 1 and 1 tabs.
        line.append(static_cast<std::size_t>(level > 0 ? level : 0), L'\t');
        line += nodeText(*node);
        // The text is passed as an argument because a string node may hold '%', which must not be
        // read as a format.
        moutPrintf(L"%s", line.c_str());
        if (node->restype == RTLB) {
            ++level;
        } else if (node->restype == RTLE) {
            --level;
        }
    }
}

}  // namespace wyutads
