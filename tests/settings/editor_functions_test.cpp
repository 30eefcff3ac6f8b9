// The small editor functions: trimming, the number test, tolerances, pixel distances,
// world-to-display conversion, reals and points as text, regeneration.
#include <gtest/gtest.h>

#include <string>

#include <hostsim/reset.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <plinthos/system_variables.h>

namespace {

// Checks the editor helpers by comparing their results with values worked out by hand, or by
// counting what they leave in the transcript. Tests that depend on system variables use this
// fixture, which resets the simulator on both sides of a test; the text and tolerance tests touch
// no host state and run without it. View measurements and number formats are set explicitly in the
// tests that rely on them.
class EditorFunctionsTest : public testing::Test {
  protected:
    void SetUp() override { hostsim::resetAll(); }
    void TearDown() override { hostsim::resetAll(); }
};

TEST(EditorTextTest, Trimming) {
    struct Case {
        void (*trim)(wchar_t*, const wchar_t*);
        const wchar_t* text;
        const wchar_t* set;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {moUtTrimString, L"  word  ", nullptr, L"word"},
        {moUtTrimString, L"\tword ", nullptr, L"\tword"},  // null set: blanks only
        {moUtTrimString, L"  word  ", L"", L"  word  "},
        {moUtTrimString, L"xyxy", L"xy", L""},
        {moUtTrimString, L"-=a=b=-", L"=-", L"a=b"},
        {moUtTrimLeftString, L"  a  ", nullptr, L"a  "},
        {moUtTrimRightString, L"  a  ", nullptr, L"  a"},
        {moUtTrimLeftString, L"", L"x", L""},
    };
    for (const Case& c : cases) {
        // Trimming works in place, so each literal is first copied into a writable buffer. The
        // string object does not learn of its shorter length; the result is read through c_str(),
        // which stops at the terminator.
        std::wstring text(c.text);
        text.push_back(L'\0');
        c.trim(text.data(), c.set);
        EXPECT_STREQ(text.c_str(), c.expected) << "'" << hostsim::utf8(c.text) << "'";
    }
    moUtTrimString(nullptr, L" ");  // left alone
}

TEST(EditorTextTest, IsNumber) {
    struct Case {
        const wchar_t* text;
        bool number;
    };
    // The accepted form is one optional leading minus, then digits with at most one dot. No digit
    // is required, so "-" and "." pass, while a plus sign, an exponent or a blank fails.
    const Case cases[] = {
        {L"12.5", true}, {L"-3", true},   {L".5", true},     {L"-", true},    {L".", true},
        {L"0", true},    {L"-.5", true},  {L"1.2.3", false}, {L"1-2", false}, {L"..5", false},
        {L"1e5", false}, {L"", false},    {L" 1", false},    {L"1 ", false},  {L"+1", false},
        {L"-1.", true},  {L"--1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wyutads::isNumber(c.text), c.number) << hostsim::utf8(c.text);
    }
    EXPECT_FALSE(wyutads::isNumber(nullptr));
}

TEST(EditorTextTest, ToleranceComparisons) {
    const double t = 0.25;  // exact in binary, so 1 + t - 1 is t itself
    // The comparison is strict: a difference of exactly the tolerance is already unequal.
    EXPECT_FALSE(wyutads::IsEqual(1.0, 1.0 + t, t));
    EXPECT_TRUE(wyutads::IsEqual(1.0, 1.0 + t / 2, t));
    EXPECT_TRUE(wyutads::IsEqual(2.0, 2.0 - t / 2, t));

    const OdGeTol origin = miUtGetPointEqTol(OdGePoint3d(0, 0, 0), 1e-6);
    EXPECT_EQ(origin.equalPoint(), 1e-6);
    EXPECT_EQ(origin.equalVector(), 1e-10);
    // The tolerance grows with the distance from the origin: (600, 0, 800) lies 1000 away, and
    // 1000 * 1e-6 = 1e-3. At the origin itself the given value is used unscaled.
    const OdGeTol far = miUtGetPointEqTol(OdGePoint3d(600, 0, 800), 1e-6);
    EXPECT_DOUBLE_EQ(far.equalPoint(), 1e-3);

    // Relative to the first point's magnitude.
    double p[3] = {1000, 0, 0};
    // With a magnitude of 1000 the allowed difference is 1e-3, so 0.0005 passes and 0.002 does
    // not.
    double near[3] = {1000.0005, 0, 0};
    double off[3] = {1000.002, 0, 0};
    EXPECT_TRUE(moUtIsPoint3dEq(p, near, 1e-6));
    EXPECT_FALSE(moUtIsPoint3dEq(p, off, 1e-6));
}

TEST_F(EditorFunctionsTest, PixelDistances) {
    // 297 units over 800 pixels: 0.37125 units a pixel.
    hostsim::setVariable(L"VIEWSIZE", 297.0);
    hostsim::setVariable2d(L"SCREENSIZE", 1200.0, 800.0);
    const double pixel = 297.0 / 800.0;
    // 4.9 and 5.1 pixels lie on either side of the limit of 5 without depending on rounding at the
    // limit itself.
    EXPECT_TRUE(moedPixelIsClosed(OdGePoint2d(0, 0), OdGePoint2d(4.9 * pixel, 0), 5));
    EXPECT_FALSE(moedPixelIsClosed(OdGePoint2d(0, 0), OdGePoint2d(5.1 * pixel, 0), 5));
    // The points differ by 50 in z, which does not count: the distance is taken on the display
    // plane.
    EXPECT_TRUE(moedPixelIsClosed(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4.9 * pixel, 50), 5));
    EXPECT_FALSE(moedPixelIsClosed(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5.1 * pixel, 0), 5));

    // No answer when the view cannot be measured, not even for one point twice.
    struct Unmeasurable {
        const char* what;
        double height;
        const wchar_t* unreadable;  // null: both read
    };
    const Unmeasurable cases[] = {
        {"no height", 0.0, nullptr},
        {"VIEWSIZE unreadable", 800.0, L"VIEWSIZE"},
        {"SCREENSIZE unreadable", 800.0, L"SCREENSIZE"},
    };
    for (const Unmeasurable& c : cases) {
        // Both variables are set again on each pass, so that a case fails for its own reason and
        // not for what the previous one left.
        hostsim::setVariable(L"VIEWSIZE", 297.0);
        hostsim::setVariable2d(L"SCREENSIZE", 1200.0, c.height);
        if (c.unreadable != nullptr) {
            hostsim::makeUnreadable(c.unreadable);
        }
        // Identical points are zero pixels apart and would pass any limit, so false can only mean
        // that the measurement failed.
        EXPECT_FALSE(moedPixelIsClosed(OdGePoint2d(0, 0), OdGePoint2d(0, 0), 5)) << c.what;
        EXPECT_FALSE(moedPixelIsClosed(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), 5)) << c.what;
        if (c.unreadable != nullptr) {
            hostsim::makeUnreadable(c.unreadable, false);
        }
    }
}

TEST_F(EditorFunctionsTest, WorldToDisplay) {
    hostsim::setVariable(L"TARGET", 10.0, 20.0, 0.0);
    OdGePoint2d out(-1, -1);
    // The target is subtracted, giving 11 - 10 = 1 and 22 - 20 = 2; the height of 5 drops out in
    // this view.
    moedWcs2Dcs(OdGePoint3d(11, 22, 5), out);
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 2.0, 1e-12);

    // A view without direction cannot convert; the output stays.
    hostsim::setVariable(L"VIEWDIR", 0.0, 0.0, 0.0);
    out.set(-1, -1);
    moedWcs2Dcs(OdGePoint3d(11, 22, 5), out);
    EXPECT_EQ(out.x, -1.0);
    EXPECT_EQ(out.y, -1.0);
    // The 3D pixel test depends on the same view, so it also says no, even for one point twice.
    EXPECT_FALSE(moedPixelIsClosed(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), 5));
}

TEST_F(EditorFunctionsTest, RealsAndPointsAsText) {
    hostsim::setVariable(L"LUNITS", short{2});
    hostsim::setVariable(L"LUPREC", short{2});
    hostsim::setVariable(L"DIMZIN", short{0});  // keep trailing zeros
    EXPECT_EQ(moUtReal2String(1.5, 2, 3), OdString(L"1.500"));
    double p2[2] = {1.0, -2.25};
    // -1 for units and precision falls back to LUNITS and LUPREC, hence two decimals. The explicit
    // precision of 1 in the 3D call below overrides LUPREC.
    EXPECT_EQ(moUt2dPoint2String(p2, -1, -1), OdString(L"1.00,-2.25"));
    double p3[3] = {0.5, 1.0, 2.0};
    EXPECT_EQ(moUt3dPoint2String(p3, 2, 1), OdString(L"0.5,1.0,2.0"));
}

TEST_F(EditorFunctionsTest, RegenerationRequests) {
    EXPECT_EQ(wyutads::MoedRegen(), RTNORM);
    EXPECT_EQ(wyutads::MoedRegenAll(), RTNORM);
    std::size_t regens = 0;
    for (const auto& entry : hostsim::transcript()) {
        regens += entry.kind == hostsim::TranscriptEntry::Kind::regen ? 1 : 0;
    }
    EXPECT_EQ(regens, 2u);
}

}  // namespace
