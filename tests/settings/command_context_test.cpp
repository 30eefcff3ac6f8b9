// Command-context queries, ending a LISP expression's input, and the result-buffer dump.
#include <gtest/gtest.h>

#include <string>

#include <hostsim/documents.h>
#include <hostsim/reset.h>
#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <plinthos/system_variables.h>
#include <resbuf_leak_check.h>

namespace {

// Feeds simulated host state in, as CMDACTIVE bits and per-document call-context flags, and checks
// what comes out: return codes, transcript entries and screen text. The fixture resets the whole
// simulator before and after a test, so an unreadable variable or a removed document never reaches
// the next one. Within a test the transcript keeps growing until it is cleared, so later counts
// include earlier entries.
class CommandContextTest : public testing::Test {
  protected:
    void SetUp() override { hostsim::resetAll(); }
    void TearDown() override { hostsim::resetAll(); }

    static void setCommandActive(short bits) { hostsim::setVariable(L"CMDACTIVE", bits); }
    static std::size_t eatenThroats() {
        std::size_t count = 0;
        for (const auto& entry : hostsim::transcript()) {
            count += entry.kind == hostsim::TranscriptEntry::Kind::eatThroat ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CommandContextTest, ScriptAndLispQueriesReadCommandActive) {
    struct Case {
        short bits;
        bool script;
        bool lispOrModule;
    };
    // Bit 4 satisfies both queries, while 32 and 64 satisfy only the second. 5 is 4 with bit 1
    // added, so extra bits do not hide a match, and 1 | 2 | 8 | 16 = 27 shows that none of those
    // four counts.
    const Case cases[] = {
        {1, false, false}, {4, true, true},   {5, true, true},
        {32, false, true}, {64, false, true}, {1 | 2 | 8 | 16, false, false},
    };
    // Switched off so that the answers below come from CMDACTIVE alone.
    hostsim::commandContext(hostsim::documents().front()).hasCallContext = false;
    for (const Case& c : cases) {
        setCommandActive(c.bits);
        EXPECT_EQ(wyutads::isCalledByScript(), c.script) << c.bits;
        EXPECT_EQ(wyutads::isCalledLispOrMrx(), c.lispOrModule) << c.bits;
    }
    hostsim::makeUnreadable(L"CMDACTIVE");
    EXPECT_FALSE(wyutads::isCalledByScript());
    EXPECT_FALSE(wyutads::isCalledLispOrMrx());
}

TEST_F(CommandContextTest, CallContextOfTheCurrentDocumentComesFirst) {
    // Bit 1 alone answers false in the table above, so a true below can only come from the
    // context's flag.
    setCommandActive(1);
    MoApDocument* document = hostsim::documents().front();
    hostsim::commandContext(document).calledFromLispOrModule = true;
    EXPECT_TRUE(wyutads::isCalledLispOrMrx());
    // Without a current document the manager's default context answers.
    hostsim::removeAllDocuments();
    EXPECT_FALSE(wyutads::isCalledLispOrMrx());
    hostsim::commandContext(nullptr).calledFromLispOrModule = true;
    EXPECT_TRUE(wyutads::isCalledLispOrMrx());
}

TEST_F(CommandContextTest, TerminalLspEndsOnlyAnActiveLispExpression) {
    setCommandActive(1);
    EXPECT_EQ(moedTerminalLsp(0), RTERROR);
    EXPECT_EQ(odedTerminalLsp(0), RTERROR);
    EXPECT_EQ(eatenThroats(), 0u);

    setCommandActive(1 | 32);
    EXPECT_EQ(moedTerminalLsp(7), RTNORM);
    EXPECT_EQ(odedTerminalLsp(7), RTNORM);
    // One entry from each of the two calls; the refused calls above added none, and the refused
    // one below must leave the count at 2.
    EXPECT_EQ(eatenThroats(), 2u);

    // Bit 32 of a value that is no RTSHORT does not count.
    resbuf integer{};
    integer.restype = RTLONG;
    integer.resval.rlong = 32;
    hostsim::setVariable(L"CMDACTIVE", integer);
    EXPECT_EQ(moedTerminalLsp(0), RTERROR);
    EXPECT_EQ(eatenThroats(), 2u);
}

TEST_F(CommandContextTest, WriteResbufPrintsEachNodeWithItsListDepth) {
    testsupport::ResbufLeakCheck leaks;
    const ads_point p2 = {1.0, 2.0, 0.0};
    const ads_point p3 = {1.0, 2.0, 3.5};
    // The first half needs more than 32 bits (4886718345 in decimal) and the second is negative,
    // so a truncated or unsigned print would show.
    const std::int64_t name[2] = {0x123456789LL, -2};
    resbuf* chain = odutBuildList(RTSHORT, -3, RTLB, RTREAL, 1.25, RTSTR, L"text", RTLB, RTPOINT,
                                  p2, RTLE, RTLE, RT3DPOINT, p3, RTENAME, name, RTPICKS, name,
                                  RTANG, 0.5, RTORINT, 2.0, RTLONG, 70000, RTVOID, nullptr, 0);
    ASSERT_NE(chain, nullptr);
    hostsim::clearTranscript();
    wyutads::writeResbuf(chain);
    // The depth grows after a list begin is printed and shrinks only after its end is printed. The
    // inner end therefore stands at two tabs, one deeper than the begin it closes.
    EXPECT_EQ(hostsim::screenText(),
              L"\nRTSHORT:-3"
              L"\nList Begin ("
              L"\n\tRTREAL:1.250000"
              L"\n\tRTSTR:text"
              L"\n\tList Begin ("
              L"\n\t\tRTPOINT:(1.000000,2.000000)"
              L"\n\t\tList End )"
              L"\n\tList End )"
              L"\nRT3DPOINT:(1.000000,2.000000,3.500000)"
              L"\nRTENAME:{4886718345,-2}"
              L"\nRTPICKS:{4886718345,-2}"
              L"\nRTANG:0.500000"
              L"\nRTORINT:2.000000"
              L"\nRTLONG:70000"
              L"\nunknow resbuf type is 5014");
    odutRelRb(chain);

    hostsim::clearTranscript();
    wyutads::writeResbuf(nullptr);
    EXPECT_EQ(hostsim::screenText(), L"");
}

}  // namespace
