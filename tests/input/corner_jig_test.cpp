// The corner jig: a rubber-band rectangle in the plane of the UCS, and the corner it returns.
#include <array>
#include <vector>

#include <plinthos/corner_jig.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include <hostsim/answer.h>
#include <hostsim/coordinates.h>
#include <hostsim/scripted_command_line.h>
#include <sdk/db_polyline.h>

namespace {

using hostsim::Answer;
using Vertices = std::array<OdGePoint3d, 4>;

// Records the rectangle's vertices (world) after every update, updating twice to show that a
// repeated update changes nothing.
class RecordingJig : public CMoGetCornerJig {
  public:
    bool update() override {
        CMoGetCornerJig::update();
        const bool result = CMoGetCornerJig::update();
        auto* rectangle = static_cast<OdDbPolyline*>(entity());
        Vertices v;
        for (unsigned int i = 0; i < 4; ++i) {
            rectangle->getPointAt(i, v[i]);
        }
        seen.push_back(v);
        return result;
    }
    std::vector<Vertices> seen;
};

void expectVertices(const Vertices& got, const Vertices& expected) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_THAT(got[i], IsNearPoint(expected[i])) << "vertex " << i;
    }
}

using CornerJigTest = HostTest;

TEST_F(CornerJigTest, RectangleFollowsTheCursorInTheWorldUcs) {
    hostsim::script(Answer::jig({{4, 3, 0}, {5, 1, 0}, {6, 2, 0}}, MoEdJig::kNormal));
    RecordingJig jig;
    const double base[3] = {1, 1, 0};
    EXPECT_EQ(jig.run(base, L"\n对角点: "), MoEdJig::kNormal);
    // The accepted point reaches the sampler once more at the end of the drag.
    ASSERT_EQ(jig.seen.size(), 4u);
    expectVertices(jig.seen[0], {{{1, 1, 0}, {4, 1, 0}, {4, 3, 0}, {1, 3, 0}}});
    // Moving along the base's X line flattens the rectangle; the drag goes on.
    expectVertices(jig.seen[1], {{{1, 1, 0}, {5, 1, 0}, {5, 1, 0}, {1, 1, 0}}});
    expectVertices(jig.seen[2], {{{1, 1, 0}, {6, 1, 0}, {6, 2, 0}, {1, 2, 0}}});
    expectVertices(jig.seen[3], jig.seen[2]);
    EXPECT_EQ(jig.entity(), nullptr);  // the rectangle is gone with the drag

    hostsim::script(Answer::jig({{4, 3, 0}, {7, 8, 0}}, MoEdJig::kNormal));
    double corner[3] = {};
    EXPECT_EQ(moGetCornerEx(base, L"\n对角点: ", corner), RTNORM);
    EXPECT_THAT(OdGePoint3d(corner[0], corner[1], corner[2]), IsNearPoint(OdGePoint3d(7, 8, 0)));
}

TEST_F(CornerJigTest, RectangleLiesInARotatedUcsAndTheCornerComesBackInIt) {
    // X along the world's Y, Y along the world's -X, origin at (10, 0, 5).
    hostsim::setUcs(OdGePoint3d(10, 0, 5), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    hostsim::script(Answer::jig({{2, 1, 0}, {3, 4, 0}}, MoEdJig::kNormal));
    RecordingJig jig;
    const double base[3] = {0, 0, 0};
    EXPECT_EQ(jig.run(base, L"\n对角点: "), MoEdJig::kNormal);
    ASSERT_EQ(jig.seen.size(), 3u);
    expectVertices(jig.seen[0], {{{10, 0, 5}, {10, 2, 5}, {9, 2, 5}, {9, 0, 5}}});
    expectVertices(jig.seen[1], {{{10, 0, 5}, {10, 3, 5}, {6, 3, 5}, {6, 0, 5}}});

    hostsim::script(Answer::jig({{2, 1, 0}, {3, 4, 0}}, MoEdJig::kNormal));
    double corner[3] = {};
    EXPECT_EQ(moGetCornerEx(base, L"\n对角点: ", corner), RTNORM);
    EXPECT_THAT(OdGePoint3d(corner[0], corner[1], corner[2]), IsNearPoint(OdGePoint3d(3, 4, 0)));
}

TEST_F(CornerJigTest, OtherEndsOfTheDrag) {
    struct Case {
        Answer answer;
        int status;
    };
    const Case cases[] = {
        {Answer::jig({{4, 3, 0}}, MoEdJig::kCancel), RTCAN},
        {Answer::jig({{4, 3, 0}}, MoEdJig::kNull), RTERROR},
        {Answer::jig({{4, 3, 0}}, MoEdJig::kKW1), RTERROR},
        {Answer::typed(L"abc"), RTERROR},
    };
    const double base[3] = {1, 1, 0};
    for (const Case& c : cases) {
        hostsim::script(c.answer);
        double corner[3] = {-7, -7, -7};
        EXPECT_EQ(moGetCornerEx(base, L"\n对角点: ", corner), c.status);
        EXPECT_THAT(OdGePoint3d(corner[0], corner[1], corner[2]),
                    IsNearPoint(OdGePoint3d(-7, -7, -7)));
    }
}

}  // namespace
