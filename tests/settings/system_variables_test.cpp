// The two families of typed system-variable accessors: flags, accepted types, statuses, and
// that every text the host hands out is released.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <hostsim/system_variables.h>
#include <plinthos/system_variables.h>
#include <plinthos/units.h>
#include <resbuf_leak_check.h>

#include "settings/host_variable.h"

namespace {

// A test gets one variable of each kind under a short name, plus an empty host log. The leak check
// is a member, so its life spans SetUp, the test body and TearDown, and it also covers nodes
// released by the final reset.
class SystemVariablesTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::resetSystemVariables();
        hostsim::setVariable(L"S", short{7});
        hostsim::setVariable(L"R", 2.5);
        hostsim::setVariable(L"T", std::wstring(L"text"));
        hostsim::setVariable(L"P3", 1.0, 2.0, 3.0);
        hostsim::setVariable2d(L"P2", 4.0, 5.0);
        resbuf integer{};
        integer.restype = RTLONG;
        // 70000 is beyond the 32767 of a 16-bit short, so a long squeezed through a short on its
        // way could not come back equal.
        integer.resval.rlong = 70000;
        hostsim::setVariable(L"L", integer);
        // Cleared last, so that anything recorded while seeding is gone and a test can ask for an
        // empty log.
        hostsim::systemVariableLog().clear();
    }
    void TearDown() override { hostsim::resetSystemVariables(); }

    // Asserts balance of every node and string the host made meanwhile.
    testsupport::ResbufLeakCheck m_leaks;
};

// getVar into a fresh variable of type T.
template <typename T>
int getAs(const wchar_t* name, bool flag) {
    // The value is thrown away; only the status comes back, which gives all instances one
    // signature, whatever T is.
    T value{};
    return wyutads::getVar(name, value, flag);
}

TEST_F(SystemVariablesTest, GetVarByTypeAndFlag) {
    struct Case {
        const char* what;
        // Holds an instance of getAs, so the row picks the C++ type while the loop below stays
        // free of templates.
        int (*call)(const wchar_t* name, bool flag);
        const wchar_t* name;
        bool flag;
        int status;
    };
    // Kinds must match exactly: a short is not widened to a double, and a 2D point and a 3D point
    // do not stand for one another. A false flag refuses short and text, but the double getter
    // ignores it and reads R.
    const Case cases[] = {
        {"short", getAs<short>, L"S", true, RTNORM},
        {"short, false flag", getAs<short>, L"S", false, RTERROR},
        {"short of a real", getAs<short>, L"R", true, RTERROR},
        {"short of a text", getAs<short>, L"T", true, RTERROR},
        {"double, false flag still reads", getAs<double>, L"R", false, RTNORM},
        {"double of a short", getAs<double>, L"S", true, RTERROR},
        {"text", getAs<CString>, L"T", true, RTNORM},
        {"text, false flag", getAs<CString>, L"T", false, RTERROR},
        {"2D point of a 2D point", getAs<OdGePoint2d>, L"P2", true, RTNORM},
        {"2D point of a 3D point", getAs<OdGePoint2d>, L"P3", true, RTERROR},
        {"3D point of a 2D point", getAs<OdGePoint3d>, L"P2", true, RTERROR},
        {"3D vector", getAs<OdGeVector3d>, L"P3", true, RTNORM},
        {"unknown name", getAs<short>, L"NOSUCH", true, RTERROR},
        {"empty name", getAs<double>, L"", true, RTERROR},
        {"null name", getAs<double>, nullptr, true, RTERROR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(c.name, c.flag), c.status) << c.what;
    }
}

TEST_F(SystemVariablesTest, GetVarCopiesValuesAndLeavesThemOnFailure) {
    // Starts at a value the variable does not hold, so a getter that answers RTNORM without
    // writing is caught. The read below asks for a lower-case name although the fixture stores S:
    // names are matched without regard to case.
    short s = -1;
    ASSERT_EQ(wyutads::getVar(L"s", s, true), RTNORM);
    EXPECT_EQ(s, 7);
    double d = -1;
    ASSERT_EQ(wyutads::getVar(L"R", d, true), RTNORM);
    EXPECT_EQ(d, 2.5);
    CString text(L"old");
    ASSERT_EQ(wyutads::getVar(L"T", text, true), RTNORM);
    EXPECT_EQ(text, L"text");
    OdGePoint2d p2(-1, -1);
    ASSERT_EQ(wyutads::getVar(L"P2", p2, true), RTNORM);
    EXPECT_EQ(p2.x, 4.0);
    EXPECT_EQ(p2.y, 5.0);
    OdGePoint3d p3;
    ASSERT_EQ(wyutads::getVar(L"P3", p3, true), RTNORM);
    EXPECT_EQ(p3.z, 3.0);

    // Refused reads leave the variable as it was.
    text = L"kept";
    EXPECT_EQ(wyutads::getVar(L"S", text, true), RTERROR);
    EXPECT_EQ(text, L"kept");
    // This time the kind fits and the host itself refuses. 99 differs from the stored 7, so a copy
    // made before the status check would show.
    hostsim::makeUnreadable(L"S");
    s = 99;
    EXPECT_EQ(wyutads::getVar(L"S", s, true), RTERROR);
    EXPECT_EQ(s, 99);
}

// RTERROR alone would not tell a refusal up front from a failed host call, hence the check of the
// log. The double getter is left out because it reads despite a false flag.
TEST_F(SystemVariablesTest, FalseFlagDoesNotAskTheHost) {
    short s = 0;
    CString text;
    OdGePoint3d p;
    wchar_t buffer[8] = {};
    EXPECT_EQ(wyutads::getVar(L"S", s, false), RTERROR);
    EXPECT_EQ(wyutads::getVar(L"T", text, false), RTERROR);
    EXPECT_EQ(wyutads::getVarS(L"T", buffer, false), RTERROR);
    EXPECT_EQ(wyutads::setVar(L"S", short{1}, false), RTERROR);
    EXPECT_EQ(wyutads::setVar(L"P3", p, false), RTERROR);
    EXPECT_TRUE(hostsim::systemVariableLog().empty());
    EXPECT_EQ(hostsim::shortVariable(L"S"), 7);
}

TEST_F(SystemVariablesTest, SetVarWritesEachTypeAndPassesTheStatusOn) {
    CString text(L"new");
    OdGePoint2d p2(8, 9);
    OdGePoint3d p3(1, 1, 1);
    EXPECT_EQ(wyutads::setVar(L"T", text, true), RTNORM);
    EXPECT_EQ(hostsim::textVariable(L"T"), L"new");
    EXPECT_EQ(wyutads::setVar(L"P2", p2, true), RTNORM);
    // Reads the raw node back to see the stored kind as well as the numbers: a 2D point has to
    // arrive as RTPOINT, with y in rpoint[1].
    resbuf node{};
    ASSERT_TRUE(hostsim::variable(L"P2", node));
    EXPECT_EQ(node.restype, RTPOINT);
    EXPECT_EQ(node.resval.rpoint[1], 9.0);
    EXPECT_EQ(wyutads::setVar(L"P3", p3, true), RTNORM);
    EXPECT_EQ(wyutads::setVar(L"S", short{-3}, true), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"S"), -3);
    EXPECT_EQ(wyutads::setVar(L"R", 0.125, true), RTNORM);
    EXPECT_EQ(hostsim::realVariable(L"R"), 0.125);

    // The host's refusal has to come through as RTERROR, and so do an empty and a null name.
    hostsim::makeUnwritable(L"R");
    EXPECT_EQ(wyutads::setVar(L"R", 1.0, true), RTERROR);
    EXPECT_EQ(wyutads::setVar(L"", 1.0, true), RTERROR);
    EXPECT_EQ(wyutads::setVar(nullptr, short{1}, true), RTERROR);
}

TEST_F(SystemVariablesTest, TextIntoBuffersIsBounded) {
    // The unsized forms are not told the length, so the caller owes them a buffer of at least this
    // bound. Filling it with # leaves no terminator, and the string compares below pass only if
    // the getter writes one.
    wchar_t buffer[wyutads::kVariableTextBound];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ASSERT_EQ(wyutads::getVarS(L"T", buffer, true), RTNORM);
    EXPECT_STREQ(buffer, L"text");
    ASSERT_EQ(CCommonFun::moedGetVarEx(L"T", buffer), RTNORM);
    EXPECT_STREQ(buffer, L"text");
    EXPECT_EQ(wyutads::getVarS(L"T", nullptr, true), RTERROR);
    // The cast gives the null pointer the type that selects the text overload among the many of
    // moedGetVarEx.
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"T", static_cast<wchar_t*>(nullptr)), RTERROR);
    EXPECT_EQ(wyutads::getVarS(L"S", buffer, true), RTERROR);

    // 259 characters fit the unsized forms, 260 do not; the buffer stays untouched.
    hostsim::setVariable(L"LONG", std::wstring(259, L'a'));
    EXPECT_EQ(wyutads::getVarS(L"LONG", buffer, true), RTNORM);
    EXPECT_EQ(std::wstring(buffer).size(), 259u);
    // With its terminator this text needs 261 characters, one more than the text before. The
    // earlier read left a's in the buffer, so a partial copy would put a b in front.
    hostsim::setVariable(L"LONG", std::wstring(260, L'b'));
    EXPECT_EQ(wyutads::getVarS(L"LONG", buffer, true), RTERROR);
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"LONG", buffer), RTERROR);
    EXPECT_EQ(buffer[0], L'a');

    // The sized forms take the caller's size.
    wchar_t small[5] = {L'x', 0, 0, 0, 0};
    // "text" needs five characters with its terminator. Told 4, the getter refuses instead of
    // cutting the text, although the array has room; told 5, it fits exactly.
    EXPECT_EQ(wyutads::detail::getVarS(L"T", small, 4, true), RTERROR);
    EXPECT_EQ(small[0], L'x');
    EXPECT_EQ(wyutads::detail::getVarText(L"T", small, 5), RTNORM);
    EXPECT_STREQ(small, L"text");
}

TEST_F(SystemVariablesTest, CommonFunGettersByType) {
    short s = 0;
    long l = 0;
    double d = 0;
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"S", s), RTNORM);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"L", l), RTNORM);
    EXPECT_EQ(l, 70000);
    // Integers are not converted either way: a short is refused as a long, although 7 would fit,
    // and a long as a short.
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"S", l), RTERROR);
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"L", s), RTERROR);
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"R", d), RTNORM);
    EXPECT_EQ(d, 2.5);

    // The nines show which elements are written. A 2D point fills x and y and sets the third to 0
    // instead of leaving 9, while a 3D point fills all three.
    double point[3] = {9, 9, 9};
    ASSERT_EQ(CCommonFun::moedGetVarEx(L"P2", point), RTNORM);
    EXPECT_EQ(point[0], 4.0);
    EXPECT_EQ(point[1], 5.0);
    EXPECT_EQ(point[2], 0.0);
    ASSERT_EQ(CCommonFun::moedGetVarEx(L"P3", point), RTNORM);
    EXPECT_EQ(point[2], 3.0);
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"R", point), RTERROR);

    OdGeVector2d v2;
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"P2", v2), RTNORM);
    EXPECT_EQ(v2.y, 5.0);
    OdGeVector3d v3;
    // Unlike the double array above, the 3D vector does not accept a 2D point.
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"P2", v3), RTERROR);
    std::int64_t name[2] = {1, 2};
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"T", name), RTERROR);
    EXPECT_EQ(name[0], 1);
    EXPECT_EQ(CCommonFun::moedGetVarEx(nullptr, s), RTERROR);
}

// Angles and orientations are reals of their own type, entity names and pick sets a pair of
// longs: the getters accept each of them as the host hands it out.
TEST_F(SystemVariablesTest, RealKindsAndEntityNamesReadAsTheirTypes) {
    // Gives a zeroed node with only its kind set; the caller then fills the member of resval that
    // belongs to that kind.
    const auto node = [](short type) {
        resbuf value{};
        value.restype = type;
        return value;
    };
    resbuf angle = node(RTANG);
    angle.resval.rreal = 0.5;
    hostsim::setVariable(L"A", angle);
    resbuf orientation = node(RTORINT);
    orientation.resval.rreal = 1.25;
    hostsim::setVariable(L"O", orientation);
    for (const short type : {RTENAME, RTPICKS}) {
        resbuf name = node(type);
        name.resval.rlname[0] = 11;
        // The kind doubles as the second number, so the two variables differ and a mix-up of E and
        // SS would show.
        name.resval.rlname[1] = type;
        hostsim::setVariable(type == RTENAME ? L"E" : L"SS", name);
    }
    for (const auto& [variable, expected] : {std::pair{L"A", 0.5}, std::pair{L"O", 1.25}}) {
        resbuf stored{};
        ASSERT_TRUE(hostsim::variable(variable, stored));
        // If the host turned the node into a plain real on storing, the reads below would pass
        // without testing the special kinds.
        EXPECT_NE(stored.restype, RTREAL) << "the stand-in keeps the type";
        double d = 0;
        EXPECT_EQ(wyutads::getVar(variable, d, true), RTNORM);
        EXPECT_EQ(d, expected);
        // Reset, so the second getter cannot pass on the value left by the first.
        d = 0;
        EXPECT_EQ(CCommonFun::moedGetVarEx(variable, d), RTNORM);
        EXPECT_EQ(d, expected);
        short s = 3;
        EXPECT_EQ(CCommonFun::moedGetVarEx(variable, s), RTERROR);
        EXPECT_EQ(s, 3);
    }
    for (const short type : {RTENAME, RTPICKS}) {
        std::int64_t name[2] = {0, 0};
        EXPECT_EQ(CCommonFun::moedGetVarEx(type == RTENAME ? L"E" : L"SS", name), RTNORM);
        EXPECT_EQ(name[0], 11);
        EXPECT_EQ(name[1], type);
    }
    double d = 7;
    EXPECT_EQ(CCommonFun::moedGetVarEx(L"E", d), RTERROR);
    EXPECT_EQ(d, 7);

    // ANGBASE is an angle, and stays one when set from a double.
    resbuf base{};
    ASSERT_TRUE(hostsim::variable(L"ANGBASE", base));
    EXPECT_EQ(base.restype, RTANG);
    EXPECT_EQ(CCommonFun::moGetAngBase(), 0.0);
    // Passes a plain double, so only the host can keep the angle kind that is checked next.
    hostsim::setVariable(L"ANGBASE", 0.75);
    ASSERT_TRUE(hostsim::variable(L"ANGBASE", base));
    EXPECT_EQ(base.restype, RTANG);
    EXPECT_EQ(CCommonFun::moGetAngBase(), 0.75);
}

// 5100 is the value of RTNORM. The overloads take text, short, double, points and a ready-made
// node, and each success is followed up in the host where the test reads the variable back.
TEST_F(SystemVariablesTest, CommonFunSettersAnswer5100OrError) {
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"T", L"abc"), RTNORM);
    EXPECT_EQ(hostsim::textVariable(L"T"), L"abc");
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"S", short{11}), RTNORM);
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"R", 4.0), RTNORM);
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"P2", OdGePoint2d(1, 2)), RTNORM);
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"P3", OdGePoint3d(1, 2, 3)), RTNORM);
    resbuf node{};
    // For a ready-made node the caller chooses the kind, and restype has to agree with the resval
    // member that is filled.
    node.restype = RTSHORT;
    node.resval.rint = 12;
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"S", node), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"S"), 12);

    // A kind the variable does not take, an unwritable one, a null name.
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"S", L"text"), RTERROR);
    hostsim::makeUnwritable(L"S");
    EXPECT_EQ(CCommonFun::moedSetVarEx(L"S", short{1}), RTERROR);
    EXPECT_EQ(CCommonFun::moedSetVarEx(nullptr, 1.0), RTERROR);
}

}  // namespace
