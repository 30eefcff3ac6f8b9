// Tangent-tangent-radius circles: the solvers and the scripted command line.
#include <cmath>
#include <memory>
#include <string>

#include <host_test.h>
#include <hostsim/answer.h>
#include <hostsim/coordinates.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <plinthos/curve_conversion.h>
#include <plinthos/ttr_circles.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/ray3d.h>

#include <geometry_matchers.h>

namespace {

using hostsim::Answer;

// The tests tell these results apart on purpose: kError is expected for null curves, parallel rays
// and an unreadable VIEWSIZE, kReject where no circle of that radius fits or a fitted polyline is
// given, and kNone for a curve type the dispatcher has no answer for.
constexpr int kNorm = 5100;
constexpr int kNone = 5000;
constexpr int kError = -5001;
constexpr int kCancel = -5002;
constexpr int kReject = -5003;

// Says that a tangent object snap and a circle, arc or line are needed. It is compared as a whole
// with the printed text, so the leading line feed and the final full stop count.
const std::wstring kRefused = L"\n*需要“切点”对象捕捉并且选择圆、圆弧或直线。";
const std::wstring kFirst = L"\n指定对象与圆的第一个切点: ";
const std::wstring kSecond = L"\n指定对象与圆的第二个切点: ";

// Holds the outputs of draw() as members, so a test scripts its answers, calls draw() and then
// reads center, radius and normal. Nothing resets them between two draws in one test.
class TtrCirclesTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // The ray solver returns kError when VIEWSIZE cannot be read, so it gets a value here.
        // OSMODE starts at 37, which differs from the 256 seen during picks; a run that did not
        // put it back would show.
        hostsim::setVariable(L"VIEWSIZE", 10.0);
        hostsim::setVariable(L"OSMODE", short{37});
    }

    // The prompts shown, in order.
    static std::vector<std::wstring> prompts() {
        std::vector<std::wstring> shown;
        for (const hostsim::InputRecord& input : hostsim::inputs()) {
            shown.push_back(input.prompt);
        }
        return shown;
    }
    // Adds the comparison result, 0 or 1, for each entry. Only print entries with exactly this
    // text count, so a message joined to other text would be missed.
    static int printed(const std::wstring& text) {
        int count = 0;
        for (const hostsim::TranscriptEntry& entry : hostsim::transcript()) {
            count += entry.kind == hostsim::TranscriptEntry::Kind::print && entry.text == text;
        }
        return count;
    }
    // Looks through the whole transcript, so clear it first when an earlier run in the same test
    // could have left such an entry.
    static bool ended() {
        for (const hostsim::TranscriptEntry& entry : hostsim::transcript()) {
            if (entry.kind == hostsim::TranscriptEntry::Kind::eatThroat) {
                return true;
            }
        }
        return false;
    }
    // A pick of a copy of entity at the UCS point; OSMODE is noted when the copy is made.
    Answer pickOf(hostsim::Point at, std::function<OdDbEntity*()> make) {
        // The entity is built when the answer is used, not when the script is written, so the
        // OSMODE noted is the one in force at that pick. The lambda holds the fixture pointer and
        // must not outlive the test.
        return Answer::pointOn(at, [this, make] {
            osmodeDuringPicks.push_back(hostsim::shortVariable(L"OSMODE"));
            return make();
        });
    }
    static std::function<OdDbEntity*()> line(OdGePoint3d a, OdGePoint3d b) {
        // The points are captured by value because the parameters are gone by the time the answer
        // calls this.
        return [a, b] { return new OdDbLine(a, b); };
    }
    static std::function<OdDbEntity*()> circle(OdGePoint3d c, double r) {
        return [c, r] { return new OdDbCircle(c, r); };
    }

    int draw(double defaultRadius = 0.0, CircleCommon::TTR_TipType tip = CircleCommon::kCircle,
             bool straightInPlane = false) {
        return CircleCommon::drawTtrCircle(defaultRadius, center, radius, normal, nullptr, tip,
                                           straightInPlane);
    }

    // One value for each pick that builds an entity, refused ones included. It grows over all
    // scripts of a test, and answers such as cancel() add nothing.
    std::vector<short> osmodeDuringPicks;
    OdGePoint3d center;
    double radius = 0.0;
    OdGeVector3d normal;
};

TEST_F(TtrCirclesTest, RaysFromOneStartMeetTheCircleInTheirAngle) {
    OdGePoint3d c, t1, t2;
    // With a right angle at (1, 1) and radius 1, the centre lies on the bisector at 1 / sin 45° =
    // 1.414 from the start, which is (2, 2). The tangent points lie 1 / tan 45° = 1 along each
    // ray.
    const OdGeRay3d x({1, 1, 0}, OdGeVector3d::kXAxis);
    // The direction has length 3 on purpose: a solver that used it without normalising would put
    // the second tangent point in the wrong place.
    const OdGeRay3d y({1, 1, 0}, OdGeVector3d(0, 3, 0));
    ASSERT_EQ(wyutads::ray2RayTTR(x, y, 1.0, c, t1, t2), kNorm);
    EXPECT_THAT(c, IsNearPoint(OdGePoint3d(2, 2, 0), 1e-9));
    EXPECT_NEAR(c.distanceTo({1, 1, 0}), std::sqrt(2.0), 1e-12);
    EXPECT_THAT(t1, IsNearPoint(OdGePoint3d(2, 1, 0), 1e-9));
    EXPECT_THAT(t2, IsNearPoint(OdGePoint3d(1, 2, 0), 1e-9));
    // Either order gives the same circle.
    ASSERT_EQ(wyutads::ray2RayTTR(y, x, 1.0, c, t1, t2), kNorm);
    EXPECT_THAT(c, IsNearPoint(OdGePoint3d(2, 2, 0), 1e-9));

    // The first ray points the opposite way along the same line, so no angle is left to fit a
    // circle in. The second starts only 0.001 away, which is already too far to count as a common
    // start.
    const struct {
        const char* name;
        OdGeRay3d r2;
    } failures[] = {
        {"parallel", OdGeRay3d({1, 1, 0}, OdGeVector3d(-2, 0, 0))},
        {"another start", OdGeRay3d({1, 1.001, 0}, OdGeVector3d::kYAxis)},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(wyutads::ray2RayTTR(x, f.r2, 1.0, c, t1, t2), kError);
    }
    // The same two rays succeeded above, so only the unreadable variable can cause this failure.
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_EQ(wyutads::ray2RayTTR(x, y, 1.0, c, t1, t2), kError);
}

TEST_F(TtrCirclesTest, StraightCurvesTouchAtTheFeetOfTheCentre) {
    const OdDbLine lower({0, 0, 0}, {20, 0, 0});
    const OdDbLine upper({0, 10, 0}, {20, 10, 0});
    OdGePoint3d c, t1, t2;
    OdGeVector3d d1, d2;
    // The lines are 10 apart, so 5 is the one radius that touches both, while the centre may lie
    // at any x. That is why the tangent points are checked against c.x and not against a fixed
    // number.
    ASSERT_EQ(wyutads::moDbCurveTTR(&lower, {5, 0, 0}, &upper, {5, 10, 0}, 5.0, c, t1, d1, t2, d2),
              kNorm);
    EXPECT_NEAR(c.y, 5.0, 1e-9);
    EXPECT_THAT(t1, IsNearPoint(OdGePoint3d(c.x, 0, 0), 1e-9));
    EXPECT_THAT(t2, IsNearPoint(OdGePoint3d(c.x, 10, 0), 1e-9));
    // isParallelTo accepts both directions along the line, so the sign of the returned tangents is
    // left open.
    EXPECT_TRUE(d1.isParallelTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(d2.isParallelTo(OdGeVector3d::kXAxis));
    // A circle of radius 4 has diameter 8 and cannot span the gap of 10. That is a valid question
    // without a solution, hence kReject and not kError.
    EXPECT_EQ(wyutads::moDbCurveTTR(&lower, {5, 0, 0}, &upper, {5, 10, 0}, 4.0, c, t1, d1, t2, d2),
              kReject);
    EXPECT_EQ(wyutads::moDbCurveTTR(nullptr, {}, &upper, {}, 4.0, c, t1, d1, t2, d2), kError);
}

TEST_F(TtrCirclesTest, DispatchGivesOneCircleInEitherOrderWithTheNormalUp) {
    const OdDbLine line({-10, 0, 0}, {10, 0, 0});
    const OdDbCircle circle({0, 6, 0}, 2.0);
    OdGePoint3d c1, c2;
    OdGeVector3d n1, n2;
    // The centre must be 2.5 above the line and 2.5 + 2 = 4.5 from (0, 6). The height difference
    // is 3.5, so x is √(4.5² - 3.5²) = 2.83 on either side. Comparing c1 with c2 proves that both
    // argument orders choose the same side.
    ASSERT_EQ(CircleCommon::getTTRInfor(&line, {1, 0, 0}, &circle, {0, 4, 0}, 2.5, c1, n1), kNorm);
    ASSERT_EQ(CircleCommon::getTTRInfor(&circle, {0, 4, 0}, &line, {1, 0, 0}, 2.5, c2, n2), kNorm);
    EXPECT_THAT(c1, IsNearPoint(c2, 1e-9));
    EXPECT_NEAR(c1.y, 2.5, 1e-9);
    EXPECT_THAT(n1, IsNearVector(OdGeVector3d::kZAxis, 1e-9));
    EXPECT_THAT(n2, IsNearVector(OdGeVector3d::kZAxis, 1e-9));

    // Parallel tangents give no normal: the one carried in, else the UCS normal.
    const OdDbLine upper({-10, 10, 0}, {10, 10, 0});
    // Comes back as (0, 0, 1): brought to unit length and turned to point up. The argument is both
    // input and output, so a caller must give it a meaningful value or zero.
    OdGeVector3d carried(0, 0, -3);
    ASSERT_EQ(CircleCommon::getTTRInfor(&line, {0, 0, 0}, &upper, {0, 10, 0}, 5.0, c1, carried),
              kNorm);
    EXPECT_THAT(carried, IsNearVector(OdGeVector3d::kZAxis, 1e-9));
    // The UCS normal is X × Y = (1, 0, 0) × (0, 0, 1) = (0, -1, 0). The vector passed next is
    // zero, so this normal is the only source left.
    hostsim::setUcs({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d(0, 0, 1));
    OdGeVector3d none;
    ASSERT_EQ(CircleCommon::getTTRInfor(&line, {0, 0, 0}, &upper, {0, 10, 0}, 5.0, c1, none),
              kNorm);
    EXPECT_THAT(none, IsNearVector(OdGeVector3d(0, -1, 0), 1e-9));

    const OdDb3dPolyline other;
    EXPECT_EQ(CircleCommon::getTTRInfor(&line, {0, 0, 0}, &other, {}, 1.0, c1, n1), kNone);
}

TEST_F(TtrCirclesTest, PolylinesAnswerThroughTheSegmentUnderThePick) {
    OdDbPolyline pline;
    pline.addVertexAt(0, {-10, 0});
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180°. Positive runs
    // counter-clockwise, which takes the arc from (10, 0) through (15, -5) to (20, 0); the pick
    // below uses that lowest point.
    pline.addVertexAt(1, {10, 0}, 1.0);  // a half circle of radius 5 about (15, 0) ...
    pline.addVertexAt(2, {20, 0});
    const OdDbCircle circle({0, 6, 0}, 2.0);
    OdGePoint3d c1, c2;
    OdGeVector3d n1, n2;
    // ... the straight segment acts as a line, either order.
    ASSERT_EQ(CircleCommon::getTTRInfor(&pline, {1, 0, 0}, &circle, {0, 4, 0}, 2.5, c1, n1), kNorm);
    ASSERT_EQ(CircleCommon::getTTRInfor(&circle, {0, 4, 0}, &pline, {1, 0, 0}, 2.5, c2, n2), kNorm);
    EXPECT_NEAR(c1.y, 2.5, 1e-9);
    EXPECT_THAT(c2, IsNearPoint(c1, 1e-9));
    EXPECT_THAT(n2, IsNearVector(OdGeVector3d::kZAxis, 1e-9));
    // The arc segment acts as its whole circle.
    const OdDbLine far({0, -8, 0}, {30, -8, 0});
    // The centre is 2 above the line y = -8, so y is -6, and it is 5 + 2 = 7 from the arc's centre
    // because the circles touch from outside.
    ASSERT_EQ(
        CircleCommon::getPolylineTTRInfor(&pline, {15, -5, 0}, &far, {18, -8, 0}, 2.0, c1, n1),
        kNorm);
    EXPECT_NEAR(c1.y, -6.0, 1e-9);
    EXPECT_NEAR(c1.distanceTo({15, 0, 0}), 7.0, 1e-6);

    OdGePoint3dArray corners;
    corners.append({-10, 0, 0});
    corners.append({10, 0, 0});
    OdDb2dPolyline simple(OdDb::k2dSimplePoly, corners);
    EXPECT_EQ(
        CircleCommon::getPolylineTTRInfor(&simple, {1, 0, 0}, &circle, {0, 4, 0}, 2.5, c1, n1),
        kNorm);
    EXPECT_NEAR(c1.y, 2.5, 1e-9);
    // Same corners as the simple polyline, so the curve-fit type alone is the reason for the
    // refusal.
    OdDb2dPolyline fitted(OdDb::k2dFitCurvePoly, corners);
    EXPECT_EQ(
        CircleCommon::getPolylineTTRInfor(&fitted, {1, 0, 0}, &circle, {0, 4, 0}, 2.5, c1, n1),
        kReject);
    // The cast picks the overload: a bare nullptr would fit both the OdDbPolyline and the
    // OdDb2dPolyline version.
    EXPECT_EQ(CircleCommon::getPolylineTTRInfor(static_cast<const OdDbPolyline*>(nullptr), {},
                                                &circle, {}, 1.0, c1, n1),
              kError);
}

TEST_F(TtrCirclesTest, ARunRefusesWhatItCannotTouchAndAsksTheSamePromptAgain) {
    // The answers are used in order. The plain entity is refused without using up the first
    // prompt, so the line answers the same prompt, then the circle and the radius follow. The
    // line's pick lies 0.2 off it, as a real pick may.
    hostsim::script({
        pickOf({0, 0, 0}, [] { return new SdkTest::PlainEntity; }),
        pickOf({1, 0.2, 0}, line({-10, 0, 0}, {10, 0, 0})),
        pickOf({0, 4, 0}, circle({0, 6, 0}, 2.0)),
        Answer::realValue(2.5).expecting("moedGetDist"),
    });
    ASSERT_EQ(draw(), kNorm);
    EXPECT_NEAR(center.y, 2.5, 1e-6);
    EXPECT_DOUBLE_EQ(radius, 2.5);
    EXPECT_THAT(normal, IsNearVector(OdGeVector3d::kZAxis, 1e-9));
    EXPECT_EQ(prompts(), (std::vector<std::wstring>{kFirst, kFirst, kSecond, L"\n指定圆的半径: "}));
    EXPECT_EQ(printed(kRefused), 1);
    // Without a default radius the controls are 7. The test that offers a default and takes Enter
    // expects 6.
    EXPECT_EQ(hostsim::inputs()[3].controls, 7);
    // Three picks built entities, and each saw 256, including the one after the refusal. The value
    // 37 must be back once the run is over.
    EXPECT_EQ(osmodeDuringPicks, (std::vector<short>{256, 256, 256}));
    EXPECT_EQ(hostsim::shortVariable(L"OSMODE"), 37);
}

TEST_F(TtrCirclesTest, CancelAndFailedStatusesAtThePicks) {
    // Cancel at the second pick releases the first curve; OSMODE goes back.
    hostsim::script({pickOf({1, 0, 0}, line({-10, 0, 0}, {10, 0, 0})), Answer::cancel()});
    EXPECT_EQ(draw(), kCancel);
    EXPECT_EQ(hostsim::shortVariable(L"OSMODE"), 37);

    // Any other status is refused; a running script's input is ended.
    hostsim::clearTranscript();
    hostsim::setVariable(L"CMDACTIVE", short{1 | 32});
    // Status 0 is neither kNorm nor kCancel. It leads to one refusal and the same question again,
    // so a cancel must follow to end the run.
    hostsim::script({Answer::error(0), Answer::cancel()});
    EXPECT_EQ(draw(), kCancel);
    EXPECT_EQ(printed(kRefused), 1);
    EXPECT_TRUE(ended());
    EXPECT_EQ(hostsim::shortVariable(L"OSMODE"), 37);
}

TEST_F(TtrCirclesTest, CurvesOffThePlaneAreRefusedFlattenedOrProjected) {
    // A line climbing out of the plane: refused when straight curves must lie in it.
    hostsim::script({pickOf({5, 0, 0}, line({0, 0, 0}, {10, 0, 5})), Answer::cancel()});
    EXPECT_EQ(draw(0.0, CircleCommon::kCircle, true), kCancel);
    EXPECT_EQ(printed(L"\n端点的 Z 坐标不同。"), 1);

    // Otherwise it is flattened, and a circle above the plane is projected onto it.
    OdArray<void*> curves;
    OdArray<OdGePoint3d> points;
    hostsim::script({pickOf({5, 0, 3}, line({0, 0, 0}, {10, 0, 5})),
                     pickOf({0, 6, 10}, circle({0, 8, 10}, 2.0))});
    const wchar_t* twoPrompts[] = {L"a", L"b"};
    // The count must match the prompts given, and curves and points are filled in step: entry 0 of
    // both belongs to the first pick.
    ASSERT_EQ(CircleCommon::pickTtrCurves(twoPrompts, nullptr, 2, {}, curves, points, false),
              kNorm);
    ASSERT_EQ(curves.size(), 2u);
    auto* flat = static_cast<OdDbLine*>(curves[0]);
    EXPECT_THAT(flat->endPoint(), IsNearPoint(OdGePoint3d(10, 0, 0)));
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(5, 0, 0)));
    // Read through the base class because projection may yield another curve type than OdDbCircle.
    auto* projected = static_cast<OdDbCurve*>(curves[1]);
    OdGePoint3d start;
    ASSERT_EQ(projected->getStartPoint(start), eOk);
    EXPECT_NEAR(start.z, 0.0, 1e-12);
    EXPECT_THAT(points[1], IsNearPoint(OdGePoint3d(0, 6, 0), 1e-9));
    // After kNorm the caller owns the curves. The array holds plain void pointers, which it cannot
    // delete by itself.
    wyutads::releaseOddbVoidPtrArray(curves);
}

TEST_F(TtrCirclesTest, PicksAreProjectedAlongTheUcsNormal) {
    // A UCS whose plane is the world XZ plane, 2 along world -Y.
    hostsim::setUcs({0, -2, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    OdArray<void*> curves;
    // The UCS normal is world -Y, so UCS (4, 0, -1) is world (4, -1, 0). Moving it and the line
    // along that normal onto the plane y = -2 gives (4, -2, 0) and a start at (0, -2, 0).
    OdArray<OdGePoint3d> points;
    // World (0,3,0)-(10,3,0) lies 5 off the UCS plane; the pick (UCS 4, 0, -1) lies 1 off.
    hostsim::script({pickOf({4, 0, -1}, line({0, 3, 0}, {10, 3, 0}))});
    const wchar_t* onePrompt[] = {L"a"};
    ASSERT_EQ(CircleCommon::pickTtrCurves(onePrompt, nullptr, 1, {}, curves, points, false), kNorm);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_THAT(static_cast<OdDbLine*>(curves[0])->startPoint(),
                IsNearPoint(OdGePoint3d(0, -2, 0), 1e-9));
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(4, -2, 0), 1e-9));
    wyutads::releaseOddbVoidPtrArray(curves);
}

TEST_F(TtrCirclesTest, RadiusPromptsAndWhatAFailedSolutionSays) {
    // With a default: shown in the prompt, taken on Enter.
    hostsim::script({pickOf({1, 0, 0}, line({-10, 0, 0}, {10, 0, 0})),
                     pickOf({1, 10, 0}, line({-10, 10, 0}, {10, 10, 0})), Answer::enter()});
    ASSERT_EQ(draw(5.0), kNorm);
    EXPECT_DOUBLE_EQ(radius, 5.0);
    EXPECT_NEAR(center.y, 5.0, 1e-9);
    EXPECT_EQ(hostsim::inputs()[2].controls, 6);
    EXPECT_NE(hostsim::inputs()[2].prompt.find(L"<5"), std::wstring::npos);

    // Cancel at the radius releases the curves.
    hostsim::script({pickOf({1, 0, 0}, line({-10, 0, 0}, {10, 0, 0})),
                     pickOf({1, 10, 0}, line({-10, 10, 0}, {10, 10, 0})), Answer::cancel()});
    EXPECT_EQ(draw(), kCancel);

    // Each shape has its own text for the same kReject. The value 7 is outside the three shapes
    // and must print nothing while the status stays the same.
    const struct {
        CircleCommon::TTR_TipType tip;
        const wchar_t* message;
    } tips[] = {
        {CircleCommon::kCircle, L"\n圆不存在。"},
        {CircleCommon::kSphere, L"\n球体不存在。"},
        {CircleCommon::kTorus, L"\n圆环体不存在"},
        {static_cast<CircleCommon::TTR_TipType>(7), nullptr},
    };
    for (const auto& t : tips) {
        SCOPED_TRACE(static_cast<int>(t.tip));
        hostsim::clearTranscript();
        hostsim::script({pickOf({1, 0, 0}, line({-10, 0, 0}, {10, 0, 0})),
                         pickOf({1, 10, 0}, line({-10, 10, 0}, {10, 10, 0})),
                         Answer::realValue(4.0)});
        EXPECT_EQ(draw(0.0, t.tip), kReject);
        // Counts every print, whatever its text, so an extra or wrong message fails the test as
        // well.
        int messages = 0;
        for (const hostsim::TranscriptEntry& entry : hostsim::transcript()) {
            messages += entry.kind == hostsim::TranscriptEntry::Kind::print;
        }
        EXPECT_EQ(messages, t.message ? 1 : 0);
        if (t.message) {
            EXPECT_EQ(printed(t.message), 1);
        }
    }
}

}  // namespace
