// Matchers for points and vectors within a distance, whose failures print both values:
//   EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(5, 0, 0)));
//   EXPECT_THAT(tangent, IsNearVector(OdGeVector3d::kXAxis, 1e-6));
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include <gmock/gmock.h>

#include <sdk/ge/point2d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector2d.h>
#include <sdk/ge/vector3d.h>

// GoogleTest prints values through these (found by argument-dependent lookup).
inline void PrintTo(const OdGePoint3d& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const OdGeVector3d& v, std::ostream* os) {
    *os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}
inline void PrintTo(const OdGePoint2d& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const OdGeVector2d& v, std::ostream* os) {
    *os << "<" << v.x << ", " << v.y << ">";
}

namespace testsupport {

// Absolute, in drawing units, and applied to each axis on its own; it does not grow with the size
// of the coordinates, so callers working far from the origin pass a wider tol.
constexpr double kNearTolerance = 1e-9;

// Matches a value whose every coordinate is within tol of the expected one's.
template <class T>
class NearMatcher : public ::testing::MatcherInterface<const T&> {
  public:
    // Keeps a copy of the expected value, so a matcher built from a temporary stays usable after
    // the full expression ends.
    NearMatcher(const T& expected, double tol) : m_expected(expected), m_tol(tol) {}

    bool MatchAndExplain(const T& actual, ::testing::MatchResultListener* listener) const override {
        // The bound is inclusive: with tol 0.5, an offset of exactly 0.5 matches and 0.6 does not.
        const double off = largestOffset(actual);
        // The listener's text is added to the failure message, so it names the size of the miss
        // beside the two printed values.
        if (off > m_tol) {
            *listener << "a coordinate is off by " << off;
            return false;
        }
        return true;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "is within " << m_tol << " of ";
        PrintTo(m_expected, os);
    }
    void DescribeNegationTo(std::ostream* os) const override {
        *os << "is not within " << m_tol << " of ";
        PrintTo(m_expected, os);
    }

  private:
    // Takes the largest difference along one axis, not the straight-line distance: (3, 4, 0)
    // against the origin gives 4, not 5.
    double largestOffset(const T& actual) const {
        double off = std::abs(actual.x - m_expected.x);
        off = std::max(off, std::abs(actual.y - m_expected.y));
        // The 2D types have no z, so for them this branch is dropped at compile time and one
        // template serves all four types.
        if constexpr (requires { actual.z; }) {
            off = std::max(off, std::abs(actual.z - m_expected.z));
        }
        // NaN coordinates never match.
        return off == off ? off : std::numeric_limits<double>::infinity();
    }

    T m_expected;
    double m_tol;
};

}  // namespace testsupport

// The overloads are chosen by the type of the expected value, and MakeMatcher takes ownership of
// the new matcher.
inline ::testing::Matcher<const OdGePoint3d&> IsNearPoint(
    const OdGePoint3d& expected, double tol = testsupport::kNearTolerance) {
    return ::testing::MakeMatcher(new testsupport::NearMatcher<OdGePoint3d>(expected, tol));
}
inline ::testing::Matcher<const OdGePoint2d&> IsNearPoint(
    const OdGePoint2d& expected, double tol = testsupport::kNearTolerance) {
    return ::testing::MakeMatcher(new testsupport::NearMatcher<OdGePoint2d>(expected, tol));
}
inline ::testing::Matcher<const OdGeVector3d&> IsNearVector(
    const OdGeVector3d& expected, double tol = testsupport::kNearTolerance) {
    return ::testing::MakeMatcher(new testsupport::NearMatcher<OdGeVector3d>(expected, tol));
}
inline ::testing::Matcher<const OdGeVector2d&> IsNearVector(
    const OdGeVector2d& expected, double tol = testsupport::kNearTolerance) {
    return ::testing::MakeMatcher(new testsupport::NearMatcher<OdGeVector2d>(expected, tol));
}
