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

// Functions returning int answer RTNORM on success and RTERROR on failure.

// A new node of the given type (any 16-bit code) with a zeroed value; null on failure.
resbuf* odutNewRb(int type);

// A chain from type codes, each followed by its value, ended by a 0 type code. What follows
// each code:
//   RTNONE, RTLB, RTLE, RTDOTE, RTNIL, RTT, -3     nothing
//   RTREAL, RTANG, RTORINT, real group codes        double
//   RTPOINT                                         const double* (x, y; z becomes 0)
//   RT3DPOINT, point group codes (10, 1010, ...)    const double* (x, y, z)
//   RTSHORT, 16-bit and boolean group codes         int
//   RTLONG, 32-bit group codes (90, 1071, ...)      int
//   64-bit group codes (160-169)                    std::int64_t
//   RTSTR, RTDXF0, text and handle group codes      const wchar_t*, copied (null stays null)
//     (0-9, 100-102, 300-309, 1000-1003, 1005...)
//   RTENAME, RTPICKS, object-id group codes         const std::int64_t* (two words, copied)
//   RTBINARY, chunk group codes (310-319, 1004)     int length (0-32767), const void* data,
//                                                   copied into a new byte buffer
//   RTVOID (5014), RTOBJECT (10000)                 void*, not owned
// Null on failure (unknown code, RTRESBUF, null point or name, bad length, no memory);
// nothing built so far is left behind.
resbuf* odutBuildList(int type, ...);

// Releases a whole chain with what its nodes own: the strings of RTSTR, RTDXF0 and the text
// group codes (extended data 1000, 1001, 1002, ...) and the byte buffers of RTBINARY and the
// chunk codes. Pointers of 5014 and 10000 are not owned. A null chain is fine. A node not
// made by these functions, or already released, is left alone and ends the walk (RTERROR).
int odutRelRb(resbuf* chain);

// A new copy of text; dest is set to it (null on failure or for a null text). Whatever dest
// held before is not released.
int odutNewString(const wchar_t* text, wchar_t*& dest);

// A new zeroed byte buffer of the given size; dest is set to it (null on failure).
int odutNewBuffer(char*& dest, std::size_t size);

// Releases a byte buffer made by odutNewBuffer and sets it to null; a null buffer is fine.
// A buffer not made by odutNewBuffer, or already released, is left alone (RTERROR).
int odutDelBuffer(char*& buffer);
