// Temporary marks: crosses and arrows drawn parallel to the screen, sized by the view.
#include <cmath>
#include <numbers>
#include <vector>

#include <plinthos/temp_marks.h>

#include <geometry_matchers.h>
#include <host/views.h>
#include <host_test.h>
#include <hostsim/coordinates.h>
#include <hostsim/display.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <sdk/db_open.h>
#include <sdk/db_view_tables.h>

namespace {

// Draws crosses and arrows through CMoDrawTempEnts and checks the line strokes that the simulated
// host logged for them. The host draws nothing visible: strokes() pulls the grDraw entries out of
// the transcript in drawing order, so a test tells cross arms, shaft and barbs apart by index. The
// transcript keeps growing across calls, so a test clears it before it counts the strokes of a new
// mark. The fixture fixes the view height, which makes the expected sizes plain numbers.
struct Stroke {
    OdGePoint3d from;
    OdGePoint3d to;
};

// Entries of other kinds are skipped and the drawing order is kept. Colour and highlight are
// dropped here; a test that needs them reads the transcript itself.
std::vector<Stroke> strokes() {
    std::vector<Stroke> result;
    for (const auto& entry : hostsim::transcript()) {
        if (entry.kind == hostsim::TranscriptEntry::Kind::grDraw) {
            result.push_back({OdGePoint3d(entry.from[0], entry.from[1], entry.from[2]),
                              OdGePoint3d(entry.to[0], entry.to[1], entry.to[2])});
        }
    }
    return result;
}

class TempMarksTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // The expected sizes below hold for this height: 100/50 = 2 for half a cross, 100/8 = 12.5
        // for a shaft and 100/48 for a barb.
        hostsim::setVariable(L"VIEWSIZE", 100.0);
    }

    // The change stays in the viewport record, so a test that needs the plain view again has to
    // set it back.
    void setActiveView(const OdGeVector3d& direction, double twist) {
        withOpen<OdDbViewportTableRecord>(modbGetCurVportTableRecordId(db()), OdDb::kForWrite,
                                          [&](OdDbViewportTableRecord* record) {
                                              record->setViewDirection(direction);
                                              record->setViewTwist(twist);
                                          });
    }
};

TEST_F(TempMarksTest, CrossAndArrowInAnIdentityView) {
    const double point[3] = {10, 10, 0};
    EXPECT_EQ(CMoDrawTempEnts::drawFork(point, 3, 1), RTNORM);
    auto drawn = strokes();
    ASSERT_EQ(drawn.size(), 2u);
    // With half a side of 2 around (10, 10), the first stroke falls from upper left to lower right
    // and the second rises.
    EXPECT_THAT(drawn[0].from, IsNearPoint(OdGePoint3d(8, 12, 0)));
    EXPECT_THAT(drawn[0].to, IsNearPoint(OdGePoint3d(12, 8, 0)));
    EXPECT_THAT(drawn[1].from, IsNearPoint(OdGePoint3d(8, 8, 0)));
    EXPECT_THAT(drawn[1].to, IsNearPoint(OdGePoint3d(12, 12, 0)));
    EXPECT_EQ(hostsim::transcript()[0].colour, 3);
    EXPECT_EQ(hostsim::transcript()[0].highlight, 1);

    hostsim::clearTranscript();
    // The direction has length 2, yet the shaft is 12.5 long and centred on the point: 10 - 6.25 =
    // 3.75 to 10 + 6.25 = 16.25. Just the direction of the vector counts.
    EXPECT_EQ(CMoDrawTempEnts::drawArrow(point, OdGeVector3d(2, 0, 0), 1, 0), RTNORM);
    drawn = strokes();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_THAT(drawn[0].from, IsNearPoint(OdGePoint3d(3.75, 10, 0)));
    EXPECT_THAT(drawn[0].to, IsNearPoint(OdGePoint3d(16.25, 10, 0)));
    const double barb = 100.0 / 48.0;
    // The barbs stand 30 degrees off the shaft and end at its tip. Here c is about 1.804 and s
    // about 1.042, so they start near (14.446, 8.958) and (14.446, 11.042).
    const double c = std::cos(std::numbers::pi / 6) * barb;
    const double s = std::sin(std::numbers::pi / 6) * barb;
    EXPECT_THAT(drawn[1].from, IsNearPoint(OdGePoint3d(16.25 - c, 10 - s, 0)));
    EXPECT_THAT(drawn[2].from, IsNearPoint(OdGePoint3d(16.25 - c, 10 + s, 0)));
    EXPECT_THAT(drawn[1].to, IsNearPoint(OdGePoint3d(16.25, 10, 0)));

    // No direction: nothing is drawn.
    hostsim::clearTranscript();
    EXPECT_EQ(CMoDrawTempEnts::drawArrow(point, OdGeVector3d(), 1, 0), RTNORM);
    EXPECT_TRUE(strokes().empty());
}

TEST_F(TempMarksTest, StrokesLieInThePlaneOfTheScreen) {
    // Looking along the world's X axis: the screen is the YZ plane.
    setActiveView(OdGeVector3d::kXAxis, 0.3);
    const double point[3] = {5, 1, 2};
    EXPECT_EQ(CMoDrawTempEnts::drawFork(point, 1, 0), RTNORM);
    EXPECT_EQ(CMoDrawTempEnts::drawArrow(point, OdGeVector3d(0, 0, 1), 1, 0), RTNORM);
    const auto drawn = strokes();
    // Two strokes of the cross come first, then three of the arrow, which makes drawn[2] the
    // shaft.
    ASSERT_EQ(drawn.size(), 5u);
    for (const Stroke& stroke : drawn) {
        EXPECT_NEAR(stroke.from.x, stroke.to.x, 1e-9);
        // A stroke shrunk to a point would pass the check on x, so the length is tested as well.
        EXPECT_GT(stroke.from.distanceTo(stroke.to), 0.0);
    }
    // The cross spans 4 in the screen whatever the twist; the shaft 12.5 along the direction.
    EXPECT_NEAR(drawn[0].from.distanceTo(drawn[0].to), 4 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(drawn[2].from.distanceTo(drawn[2].to), 12.5, 1e-9);
    // World Z lies in this screen plane, so the shaft keeps its full length along it.
    EXPECT_NEAR(std::abs(drawn[2].to.z - drawn[2].from.z), 12.5, 1e-9);

    // In a UCS the marks are given and drawn in UCS terms.
    setActiveView(OdGeVector3d::kZAxis, 0.0);
    // The UCS X axis is world Y and its origin is world (100, 0, 0). Strokes turned into world
    // terms would lie near x = 100; the expected ones stay at 0 - 6.25 and 0 + 6.25 on the UCS X
    // axis.
    hostsim::setUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    hostsim::clearTranscript();
    const double origin[3] = {0, 0, 0};
    EXPECT_EQ(CMoDrawTempEnts::drawArrow(origin, OdGeVector3d(1, 0, 0), 1, 0), RTNORM);
    EXPECT_THAT(strokes()[0].from, IsNearPoint(OdGePoint3d(-6.25, 0, 0)));
    EXPECT_THAT(strokes()[0].to, IsNearPoint(OdGePoint3d(6.25, 0, 0)));
}

TEST_F(TempMarksTest, TheFirstFailingStrokeStops) {
    const double point[3] = {0, 0, 0};
    // The second argument is the number of strokes that still succeed: with 1 the shaft is logged
    // and the next stroke fails, with 0 nothing is logged.
    hostsim::failGrDraw(RTERROR, 1);
    EXPECT_EQ(CMoDrawTempEnts::drawArrow(point, OdGeVector3d(1, 0, 0), 1, 0), RTERROR);
    EXPECT_EQ(strokes().size(), 1u);
    hostsim::clearTranscript();
    hostsim::failGrDraw(RTCAN, 0);
    EXPECT_EQ(CMoDrawTempEnts::drawFork(point, 1, 0), RTCAN);
    EXPECT_TRUE(strokes().empty());
    // The transcript is still empty after the previous call, so the count of 1 belongs to this
    // cross alone. The differing codes show that the host's status comes back unchanged.
    hostsim::failGrDraw(RTREJ, 1);
    EXPECT_EQ(CMoDrawTempEnts::drawFork(point, 1, 0), RTREJ);
    EXPECT_EQ(strokes().size(), 1u);

    hostsim::clearTranscript();
    EXPECT_EQ(CMoDrawTempEnts::clear(), RTNORM);
    ASSERT_EQ(hostsim::transcript().size(), 1u);
    EXPECT_EQ(hostsim::transcriptText(), L"redraw moedRedraw null mode=1\n");
}

}  // namespace
