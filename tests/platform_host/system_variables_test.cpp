// System variables: typed reads and writes, names without regard to case, injected refusals.
#include <host/system_variables.h>

#include <host_test.h>
#include "hostsim/system_variables.h"
#include "hostsim/transcript.h"
#include "sdksim/resbuf_counter.h"

namespace {

// Releases the string a read put into a node on the stack.
void releaseValue(resbuf& rb) {
    // A stack node cannot go to odutRelRb itself, so its string is handed to a fresh heap node and
    // released along with it. Other types hold their value inside the node and need nothing. The
    // string in rb must not be used afterwards.
    if (rb.restype == RTSTR) {
        resbuf* owner = odutNewRb(RTSTR);
        owner->resval.rstring = rb.resval.rstring;
        odutRelRb(owner);
    }
}

struct SeedCase {
    const wchar_t* name;
    short type;
};

class SeededVariables : public HostTest, public ::testing::WithParamInterface<SeedCase> {};

// Runs once per seeded variable. The node starts zeroed, so the type compared has to come from the
// read. Text values are released here because the read gives the caller its own copy.
TEST_P(SeededVariables, ReadWithTheirTypes) {
    resbuf rb{};
    ASSERT_EQ(moedGetVar(GetParam().name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, GetParam().type);
    releaseValue(rb);
}

// Pins the exact type of each variable, since callers choose the resval field by restype. Screen
// size and drawing limits are 2D points (RTPOINT), while view, UCS and extents values are
// RT3DPOINT.
INSTANTIATE_TEST_SUITE_P(
    Host, SeededVariables,
    ::testing::Values(
        SeedCase{L"CMDACTIVE", RTSHORT}, SeedCase{L"ERRNO", RTSHORT}, SeedCase{L"OSMODE", RTSHORT},
        SeedCase{L"PICKADD", RTSHORT}, SeedCase{L"DIMZIN", RTSHORT}, SeedCase{L"LUNITS", RTSHORT},
        SeedCase{L"LUPREC", RTSHORT}, SeedCase{L"AUNITS", RTSHORT}, SeedCase{L"AUPREC", RTSHORT},
        SeedCase{L"ANGBASE", RTREAL}, SeedCase{L"ANGDIR", RTSHORT}, SeedCase{L"VIEWSIZE", RTREAL},
        SeedCase{L"VIEWCTR", RT3DPOINT}, SeedCase{L"VIEWDIR", RT3DPOINT},
        SeedCase{L"VIEWTWIST", RTREAL}, SeedCase{L"SCREENSIZE", RTPOINT},
        SeedCase{L"TILEMODE", RTSHORT}, SeedCase{L"CVPORT", RTSHORT},
        SeedCase{L"LASTPOINT", RT3DPOINT}, SeedCase{L"LASTANGLE", RTREAL},
        SeedCase{L"FILEDIA", RTSHORT}, SeedCase{L"DWGPREFIX", RTSTR}, SeedCase{L"DWGNAME", RTSTR},
        SeedCase{L"CLAYER", RTSTR}, SeedCase{L"UCSXDIR", RT3DPOINT},
        SeedCase{L"UCSYDIR", RT3DPOINT}, SeedCase{L"UCSORG", RT3DPOINT},
        SeedCase{L"HIDEXREFSCALES", RTSHORT}, SeedCase{L"CANNOSCALE", RTSTR},
        SeedCase{L"LIMCHECK", RTSHORT}, SeedCase{L"LIMMIN", RTPOINT}, SeedCase{L"PLIMMAX", RTPOINT},
        SeedCase{L"EXTMIN", RT3DPOINT}, SeedCase{L"TARGET", RT3DPOINT},
        SeedCase{L"BLOCKEDITOR", RTSHORT}));

// The read allocates one string, which the scope counts, and releasing the node releases that
// string too. The lower-case name also shows that case does not matter.
TEST_F(HostTest, TextValuesAreCopiesTheCallerReleases) {
    sdksim::ResbufCountScope counts;
    resbuf* node = odutNewRb(RTNONE);
    ASSERT_EQ(moedGetVar(L"dwgprefix", node), RTNORM);
    ASSERT_EQ(node->restype, RTSTR);
    EXPECT_STREQ(node->resval.rstring, L"C:\\Drawings\\");
    EXPECT_EQ(counts.counts().strings, 1u);
    odutRelRb(node);
    EXPECT_TRUE(counts.balanced()) << counts.counts().describe();
}

// Integers convert to integers and points to points, but a real is refused by an integer variable
// even when it is whole, as 1.0 is. The long 256 fits OSMODE's 16 bits; 70000 is above 32767 and
// is refused.
TEST_F(HostTest, WritesConvertWithinAKindAndRefuseOtherKinds) {
    resbuf value{};
    value.restype = RTLONG;
    value.resval.rlong = 256;
    EXPECT_EQ(moedSetVar(L"osmode", &value), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"OSMODE"), 256);
    value.resval.rlong = 70000;  // no 16-bit value
    EXPECT_EQ(moedSetVar(L"OSMODE", &value), RTERROR);
    value.restype = RTREAL;
    value.resval.rreal = 1.0;
    EXPECT_EQ(moedSetVar(L"OSMODE", &value), RTERROR);
    EXPECT_EQ(moedSetVarEx(L"ANGBASE", &value), RTNORM);
    EXPECT_EQ(hostsim::realVariable(L"ANGBASE"), 1.0);
    value.restype = RTPOINT;
    value.resval.rpoint[0] = 4;
    value.resval.rpoint[1] = 5;
    // An RTPOINT carries two coordinates, so this 6 must be ignored: the variable becomes a 3D
    // point (4, 5, 0).
    value.resval.rpoint[2] = 6;
    EXPECT_EQ(moedSetVar(L"LASTPOINT", &value), RTNORM);
    resbuf read{};
    ASSERT_TRUE(hostsim::variable(L"LASTPOINT", read));
    EXPECT_EQ(read.restype, RT3DPOINT);
    EXPECT_EQ(read.resval.rpoint[2], 0.0);
    EXPECT_EQ(moedSetVar(L"NOSUCHVAR", &value), RTERROR);
    EXPECT_EQ(moedSetVar(L"OSMODE", nullptr), RTERROR);
}

// Shows how a test makes reads or writes fail and how to undo it: makeUnreadable with false lifts
// one refusal, and a reset lifts them all. Variable names are matched here without regard to case
// as well.
TEST_F(HostTest, InjectedRefusals) {
    resbuf rb{};
    hostsim::makeUnreadable(L"dimzin");
    EXPECT_EQ(moedGetVar(L"DIMZIN", &rb), RTERROR);
    hostsim::makeUnreadable(L"DIMZIN", false);
    EXPECT_EQ(moedGetVar(L"DIMZIN", &rb), RTNORM);

    hostsim::makeUnwritable(L"PICKADD");
    rb.restype = RTSHORT;
    rb.resval.rint = 0;
    EXPECT_EQ(moedSetVar(L"PICKADD", &rb), RTERROR);
    // The refused write of 0 must leave the earlier value, 1, in place.
    EXPECT_EQ(hostsim::shortVariable(L"PICKADD"), 1);
    // Read-only variables refuse writes by the code under test; the test still sets them.
    EXPECT_EQ(moedSetVar(L"CMDACTIVE", &rb), RTERROR);
    hostsim::setVariable(L"CMDACTIVE", short{32});
    EXPECT_EQ(hostsim::shortVariable(L"CMDACTIVE"), 32);
    // A reset brings every variable back.
    hostsim::resetSystemVariables();
    // rb still holds the short 0 that was refused above, so success here means that the reset
    // lifted the block. CMDACTIVE likewise returns from 32 to its seeded 1.
    EXPECT_EQ(moedSetVar(L"PICKADD", &rb), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"CMDACTIVE"), 1);
}

// The transcript shows just the write, while the log records the read too. Both keep the name as
// the caller spelled it, so "clayer" is not turned into upper case.
TEST_F(HostTest, WritesGoToTheTranscriptAndTheLog) {
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(L"Walls");
    moedSetVar(L"clayer", &rb);
    moedGetVar(L"CLAYER", &rb);
    // Must follow the read. Until then rb points at a string literal, which must not be released;
    // moedGetVar replaces it with an allocated copy.
    releaseValue(rb);
    EXPECT_EQ(hostsim::transcriptText(), L"setvar moedSetVar clayer=\"Walls\" (RTSTR) -> 5100\n");
    auto records = hostsim::systemVariableLog().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "moedGetVar");
    EXPECT_EQ(records[1].args, L"CLAYER -> 5100");
}

}  // namespace
