/*
 * Checks how linked result buffers are built, owned and released, and the counter that watches
 * them. A list is built from type codes and values up to a closing 0; its nodes own copies of
 * their strings and binary chunks, and one release call frees the whole chain. The counter tracks
 * live nodes, strings and buffers and records wrong releases instead of crashing. Most tests use
 * the leak check, which fails the test on an imbalance; those that cause one on purpose use a
 * plain count scope.
 */
#include <sdk/resbuf.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <resbuf_leak_check.h>
#include "sdksim/resbuf_counter.h"

namespace {

// Counts by following rbnext to the null end, so a null chain has length 0.
int chainLength(const resbuf* chain) {
    int n = 0;
    for (; chain; chain = chain->rbnext) {
        ++n;
    }
    return n;
}

TEST(ResbufBuildList, StoresEachKindOfValue) {
    // Declared first so that it is destroyed last, after the chain has been released.
    testsupport::ResbufLeakCheck check;
    const double p3[3] = {1.0, 2.0, 3.0};
    const double p2[2] = {4.0, 5.0};
    const std::int64_t name[2] = {7, 8};
    const char bytes[3] = {'a', '\0', 'c'};
    const wchar_t* text = L"文字";
    int dummy = 0;

    // List marks such as RTLB take no value, RTBINARY takes a length and then a pointer, and the
    // other codes here take one value. That makes 11 nodes; the closing 0 ends the list and adds
    // none.
    resbuf* chain =
        odutBuildList(RTLB, RTREAL, 1.5, RTSHORT, -2, RTLONG, 70000, RTSTR, text, RT3DPOINT, p3,
                      RTPOINT, p2, RTENAME, name, RTBINARY, 3, bytes, 5014, &dummy, RTLE, 0);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chainLength(chain), 11);

    resbuf* rb = chain;
    EXPECT_EQ(rb->restype, RTLB);
    rb = rb->rbnext;
    EXPECT_EQ(rb->restype, RTREAL);
    EXPECT_EQ(rb->resval.rreal, 1.5);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rint, -2);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rlong, 70000);
    rb = rb->rbnext;
    EXPECT_STREQ(rb->resval.rstring, text);
    EXPECT_NE(rb->resval.rstring, text);  // a copy owned by the node
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rpoint[2], 3.0);
    rb = rb->rbnext;
    // A 2D point has only two numbers to read, so z is set to 0 and not taken from memory past p2.
    EXPECT_EQ(rb->resval.rpoint[0], 4.0);
    EXPECT_EQ(rb->resval.rpoint[1], 5.0);
    EXPECT_EQ(rb->resval.rpoint[2], 0.0);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rlname[0], 7);
    EXPECT_EQ(rb->resval.rlname[1], 8);
    rb = rb->rbnext;
    ASSERT_EQ(rb->resval.rbinary.clen, 3);
    EXPECT_NE(rb->resval.rbinary.buf, bytes);
    // The chunk has a zero byte in the middle, so it must be copied and compared by length and not
    // as text.
    EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, bytes, 3), 0);
    rb = rb->rbnext;
    // This code keeps the pointer itself: nothing is copied, and the node does not own it.
    EXPECT_EQ(rb->resval.resobj, &dummy);
    EXPECT_EQ(rb->rbnext->restype, RTLE);

    EXPECT_EQ(odutRelRb(chain), RTNORM);
}

TEST(ResbufBuildList, ExtendedDataCodesOwnTheirTexts) {
    testsupport::ResbufLeakCheck check;
    const double where[3] = {1, 2, 3};
    resbuf* chain =
        odutBuildList(1001, L"MorlAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, 1, 1071,
                      123456, 1010, where, 1040, 0.25, 1004, 2, "xy", 1002, L"}", 0);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chainLength(chain), 9);
    // The codes 1001, 1000 and the two 1002 own a string each, and 1004 owns the one buffer.
    EXPECT_EQ(sdksim::resbufCounts().strings, 4u);
    EXPECT_EQ(sdksim::resbufCounts().buffers, 1u);
    // Three steps pass the application name, the text and the opening brace.
    const resbuf* rb = chain->rbnext->rbnext->rbnext;
    EXPECT_EQ(rb->restype, 1070);
    EXPECT_EQ(rb->resval.rint, 1);
    EXPECT_EQ(rb->rbnext->resval.rlong, 123456);
    EXPECT_EQ(rb->rbnext->rbnext->resval.rpoint[1], 2.0);
    EXPECT_EQ(rb->rbnext->rbnext->rbnext->resval.rreal, 0.25);
    odutRelRb(chain);
}

TEST(ResbufBuildList, FailsWholeWithoutLeaving) {
    testsupport::ResbufLeakCheck check;
    const char bytes[1] = {0};
    struct Case {
        const char* what;
        resbuf* chain;
    };
    // Each list starts with a good string node, so a failure comes after something was allocated.
    // The leak check proves that the node and its string are freed again.
    const Case cases[] = {
        {"unknown code", odutBuildList(RTSTR, L"a", 4999, 1, 0)},
        {"unknown group code", odutBuildList(RTSTR, L"a", 1080, 1, 0)},
        {"null point", odutBuildList(RTSTR, L"a", RT3DPOINT, nullptr, 0)},
        {"null name", odutBuildList(RTSTR, L"a", RTENAME, nullptr, 0)},
        {"negative chunk", odutBuildList(RTSTR, L"a", RTBINARY, -1, bytes, 0)},
        {"oversized chunk", odutBuildList(RTSTR, L"a", RTBINARY, 40000, bytes, 0)},
        {"chunk without data", odutBuildList(RTSTR, L"a", RTBINARY, 4, nullptr, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chain, nullptr) << c.what;
    }
    EXPECT_EQ(odutBuildList(0), nullptr);
}

TEST(ResbufNewRb, RejectsCodesOutsideSixteenBits) {
    // The type is a signed 16-bit number, at most 32767, so 40000 does not fit. Negative codes
    // such as -3 are allowed.
    EXPECT_EQ(odutNewRb(40000), nullptr);
    resbuf* rb = odutNewRb(-3);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, -3);
    EXPECT_EQ(rb->rbnext, nullptr);
    odutRelRb(rb);
}

TEST(ResbufStrings, NewStringCopiesAndNullIsRefused) {
    testsupport::ResbufLeakCheck check;
    // A non-null start value shows that the failed call really sets the pointer to null.
    wchar_t* copy = reinterpret_cast<wchar_t*>(1);
    EXPECT_EQ(odutNewString(nullptr, copy), RTERROR);
    EXPECT_EQ(copy, nullptr);

    const wchar_t text[] = L"abc";
    ASSERT_EQ(odutNewString(text, copy), RTNORM);
    EXPECT_STREQ(copy, L"abc");
    EXPECT_NE(copy, text);
    // A string put into a node is released with the node.
    resbuf* rb = odutNewRb(RTSTR);
    rb->resval.rstring = copy;
    odutRelRb(rb);
}

TEST(ResbufBuffers, NewBufferIsZeroedAndDelClearsThePointer) {
    testsupport::ResbufLeakCheck check;
    char* buffer = nullptr;
    ASSERT_EQ(odutNewBuffer(buffer, 16), RTNORM);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(buffer[i], 0);
    }
    EXPECT_EQ(odutDelBuffer(buffer), RTNORM);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(odutDelBuffer(buffer), RTNORM);  // null is fine
}

// Uses the plain scope, because the imbalance is expected halfway through and must not fail the
// test.
TEST(ResbufCounter, CatchesALeakedChain) {
    sdksim::ResbufCountScope scope;
    resbuf* chain = odutBuildList(RTSTR, L"x", RTBINARY, 1, "b", RTSHORT, 1, 0);
    // This is a snapshot: it keeps the live numbers, while scope.balanced() below looks at the
    // state after the release.
    const sdksim::ResbufCounts counts = scope.counts();
    EXPECT_EQ(counts.nodes, 3u);
    EXPECT_EQ(counts.strings, 1u);
    EXPECT_EQ(counts.buffers, 1u);
    EXPECT_FALSE(counts.balanced());
    odutRelRb(chain);
    EXPECT_TRUE(scope.balanced()) << scope.counts().describe();
}

TEST(ResbufCounter, CatchesADoubleReleaseWithoutCrashing) {
    sdksim::ResbufCountScope scope;
    resbuf* chain = odutBuildList(RTSTR, L"x", RTLONG, 5, 0);
    ASSERT_EQ(odutRelRb(chain), RTNORM);
    EXPECT_EQ(odutRelRb(chain), RTERROR);
    char* buffer = nullptr;
    odutNewBuffer(buffer, 4);
    // The first release sets buffer to null, and releasing null is fine, so a second pointer is
    // needed to reach the same block twice.
    char* again = buffer;
    odutDelBuffer(buffer);
    EXPECT_EQ(odutDelBuffer(again), RTERROR);

    const sdksim::ResbufCounts counts = scope.counts();
    EXPECT_EQ(counts.doubleReleases, 2u);
    // Nothing is left alive, yet the scope is not balanced: a wrong release counts against it as a
    // leak does.
    EXPECT_FALSE(counts.leaked());
    EXPECT_FALSE(counts.balanced());
    ASSERT_EQ(counts.faults.size(), 2u);
    EXPECT_NE(counts.faults[0].find("double release of a node"), std::string::npos);
}

TEST(ResbufCounter, RefusesForeignNodesAndBuffers) {
    sdksim::ResbufCountScope scope;
    resbuf local{};
    local.restype = RTSTR;
    wchar_t text[] = L"on the stack";
    local.resval.rstring = text;  // must not be freed
    EXPECT_EQ(odutRelRb(&local), RTERROR);

    // A live chain continuing into a foreign node: the live part goes, the walk stops.
    resbuf* head = odutNewRb(RTSHORT);
    head->rbnext = &local;
    // The own node is freed before the walk reaches the foreign one, so head must not be used
    // after this error.
    EXPECT_EQ(odutRelRb(head), RTERROR);

    char bytes[4];
    char* foreign = bytes;
    EXPECT_EQ(odutDelBuffer(foreign), RTERROR);

    // A string released as a buffer is a mix-up, also refused.
    wchar_t* str = nullptr;
    odutNewString(L"s", str);
    char* asBuffer = reinterpret_cast<char*>(str);
    EXPECT_EQ(odutDelBuffer(asBuffer), RTERROR);

    const sdksim::ResbufCounts counts = scope.counts();
    // The four are the local node, the same node reached through head, the stack bytes, and the
    // string passed as a buffer.
    EXPECT_EQ(counts.foreignReleases, 4u);
    EXPECT_EQ(counts.nodes, 0u);
    // The refused string is still alive. It is put into a node below, which releases it in the
    // proper way.
    EXPECT_EQ(counts.strings, 1u);
    resbuf* holder = odutNewRb(RTSTR);
    holder->resval.rstring = str;
    odutRelRb(holder);
}

TEST(ResbufCounter, AdoptsAMallocStringPutIntoANode) {
    testsupport::ResbufLeakCheck check;
    resbuf* rb = odutBuildList(RTSTR, L"old", 0);
    // Overwriting the field makes the node forget its first string, so the pointer is kept here
    // and released through another node below.
    wchar_t* old = rb->resval.rstring;
    // Three letters and the terminator. The node frees this string on release although
    // odutNewString did not make it, and the counter lists it as adopted.
    auto* replacement = static_cast<wchar_t*>(std::malloc(4 * sizeof(wchar_t)));
    std::wcscpy(replacement, L"new");
    rb->resval.rstring = replacement;
    EXPECT_EQ(odutRelRb(rb), RTNORM);
    EXPECT_EQ(sdksim::resbufCounts().adopted, 1u);

    resbuf* holder = odutNewRb(RTSTR);
    holder->resval.rstring = old;
    odutRelRb(holder);
}

#if defined(__SANITIZE_ADDRESS__)
// Compiled only when __SANITIZE_ADDRESS__ is defined, so other builds do not run this check.
TEST(ResbufCounter, RefusesALiteralPutIntoANode) {
    sdksim::ResbufCountScope scope;
    resbuf* rb = odutNewRb(RTSTR);
    rb->resval.rstring = const_cast<wchar_t*>(L"literal");
    EXPECT_EQ(odutRelRb(rb), RTNORM);  // the node goes, the literal is left alone
    EXPECT_EQ(scope.counts().foreignReleases, 1u);
    EXPECT_EQ(scope.counts().nodes, 0u);
}
#endif

TEST(ResbufCounter, ResetForgetsEarlierBlocksButKeepsThemValid) {
    resbuf* earlier = odutBuildList(RTSTR, L"kept", 0);
    // The order matters: the chain must exist before the check starts, so that the reset has an
    // earlier block to forget.
    testsupport::ResbufLeakCheck check;  // resets
    EXPECT_EQ(sdksim::resbufCounts().nodes, 0u);
    EXPECT_EQ(odutRelRb(earlier), RTNORM);  // not foreign
}

TEST(ResbufCounter, LeakCheckFailsTheTestOnALeak) {
    resbuf* leaked = nullptr;
    // The check reports when the inner block ends and destroys it; the macro catches that failure
    // and compares its text.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ResbufLeakCheck check;
            leaked = odutBuildList(RTSTR, L"left", 0);
        },
        "live nodes 1, strings 1");
    // The pointer is declared outside the block so that the chain can still be freed once the leak
    // has been reported.
    odutRelRb(leaked);
}

}  // namespace
