// The result-buffer node shared by the host and the drawing SDK, and the functions that
// make and release chains of them. Nodes, their strings and byte buffers are made and
// released only through these functions; a chain handed to a caller is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>

using ads_real = double;
using ads_point = ads_real[3];
using ads_name = std::int64_t[2];
using ads_namep = std::int64_t*;

// Result-buffer type codes.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTBINARY 5030
#define RTOBJECT 10000

// Host status codes.
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)

// A byte chunk: 16-bit length and an owned buffer.
struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    wchar_t* rstring;
    std::int64_t rlname[2];
    std::int64_t mnLongPtr;
    std::int32_t rlong;
    std::int64_t rlong64;
    ads_binary rbinary;
    void* resobj;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

static_assert(sizeof(ads_u_val) == 24, "the value union holds three doubles");

// A new node of the given type with a zeroed value; null on failure.
resbuf* odutNewRb(int type);
// A chain from (type, value) pairs ended by 0; RTSTR values are copied.
resbuf* odutBuildList(int type, ...);
// Releases a whole chain with the strings and byte buffers its nodes own.
int odutRelRb(resbuf* chain);
// Copies text into a new string owned by *dest; the old string is not released.
int odutNewString(const wchar_t* text, wchar_t*& dest);
// A new byte buffer of the given size owned by *dest.
int odutNewBuffer(char*& dest, std::size_t size);
// Releases a byte buffer made by odutNewBuffer.
int odutDelBuffer(char*& buffer);
