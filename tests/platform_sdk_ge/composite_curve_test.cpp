// Composite curves.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/line_seg3d.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <geometry_matchers.h>

namespace {

// A segment (0,0)-(10,0), a half circle up to (10,10) and a segment back to (0,10).
class CompositeFixture : public ::testing::Test {
  protected:
    // Leaves a composite of three pieces whose own parameter intervals are [0, 1], [0, pi] and [0,
    // 1]. The expected numbers in the tests of this fixture follow from these lengths.
    void SetUp() override {
        // Angle 0 points along the reference vector -Y and the angle grows about +Z, so the arc
        // runs from (10, 0) through (15, 5) to (10, 10). With another reference vector its ends
        // would no longer meet the two segments.
        arc = new OdGeCircArc3d(OdGePoint3d(10, 5, 0), OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis,
                                5.0, 0.0, std::numbers::pi);
        OdArray<OdGeCurve3d*> list;
        list.push_back(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
        list.push_back(arc);
        list.push_back(&last);  // not owned: copied
        // One flag per curve, in the same order as the list: 1 hands the pointer over to the
        // composite, 0 makes it keep a copy of its own.
        OdArray<int> owners;
        owners.push_back(1);
        owners.push_back(1);
        owners.push_back(0);
        composite.setCurveList(list, owners);
    }

    // A fixture member cannot be handed over like a heap object, so it has to go in with owner
    // flag 0.
    OdGeLineSeg3d last{OdGePoint3d(10, 10, 0), OdGePoint3d(0, 10, 0)};
    // Belongs to the composite once SetUp has run. It is kept only to compare addresses and must
    // not be deleted here.
    OdGeCircArc3d* arc = nullptr;
    OdGeCompositeCurve3d composite;
};

// The global parameter adds up the pieces' own interval lengths, not their arc lengths: the pieces
// start at 0, 1 and 1 + pi, and the whole ends at 2 + pi, about 5.14.
TEST_F(CompositeFixture, GlobalParametersChainThePieces) {
    OdGeInterval iv;
    composite.getInterval(iv);
    EXPECT_NEAR(iv.upperBound(), 1 + std::numbers::pi + 1, 1e-15);
    int seg = -1;
    EXPECT_NEAR(composite.globalToLocalParam(0.5, seg), 0.5, 1e-15);
    EXPECT_EQ(seg, 0);
    // Piece 1 starts at global 1, so taking that off leaves pi / 2, the middle of the half circle.
    EXPECT_NEAR(composite.globalToLocalParam(1 + std::numbers::pi / 2, seg), std::numbers::pi / 2,
                1e-15);
    EXPECT_EQ(seg, 1);
    EXPECT_NEAR(composite.globalToLocalParam(1 + std::numbers::pi + 0.25, seg), 0.25, 1e-12);
    EXPECT_EQ(seg, 2);
    // The inverse of the call above: the start of piece 2, 1 + pi, is added back to the local
    // 0.25.
    EXPECT_NEAR(composite.localToGlobalParam(0.25, 2), 1 + std::numbers::pi + 0.25, 1e-12);
    EXPECT_THAT(composite.evalPoint(1 + std::numbers::pi / 2), IsNearPoint(OdGePoint3d(15, 5, 0)));
    EXPECT_THAT(composite.evalPoint(iv.upperBound()), IsNearPoint(OdGePoint3d(0, 10, 0)));
    // The point is 5 units off the curve. Its nearest point is (15, 5), whose parameter is
    // returned.
    EXPECT_NEAR(composite.paramOf(OdGePoint3d(20, 5, 0)), 1 + std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(composite.length(0.0, iv.upperBound()), 20 + 5 * std::numbers::pi, 1e-9);
    OdGePoint3d s, e;
    EXPECT_TRUE(composite.hasStartPoint(s));
    EXPECT_TRUE(composite.hasEndPoint(e));
    // The path ends at (0, 10), 10 units away from its start at (0, 0).
    EXPECT_FALSE(composite.isClosed());
}

TEST_F(CompositeFixture, OwnershipAndDeepCopy) {
    OdArray<OdGeCurve3d*> list;
    // Hands out the composite's own pointers, not clones, which is why addresses can be compared
    // below. The caller must not delete them.
    composite.getCurveList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], arc);    // taken over
    EXPECT_NE(list[2], &last);  // copied
    OdGeCompositeCurve3d copy(composite);
    OdArray<OdGeCurve3d*> copied;
    copy.getCurveList(copied);
    EXPECT_NE(copied[1], arc);
    EXPECT_TRUE(copy.isEqualTo(composite));
    // copy() returns a new heap object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<OdGeEntity3d> clone(composite.copy());
    EXPECT_TRUE(clone->isEqualTo(composite));
    // Changing the original leaves the copy alone.
    composite.translateBy(OdGeVector3d(0, 0, 1));
    // If the two shared their pieces, this point would have moved to (0, 0, 1).
    EXPECT_THAT(copy.evalPoint(0), IsNearPoint(OdGePoint3d(0, 0, 0)));
}

TEST_F(CompositeFixture, SamplesReportJointsOnce) {
    OdGePoint3dArray pts;
    OdGeDoubleArray params;
    OdGeInterval iv;
    composite.getInterval(iv);
    composite.getSamplePoints(0.0, iv.upperBound(), 0.01, pts, params);
    // The joints lie at 1 and 1 + pi. If both neighbours reported one, two equal parameters would
    // follow each other and the strict comparison would fail.
    for (unsigned i = 1; i < params.size(); ++i) {
        EXPECT_GT(params[i], params[i - 1]);
    }
    EXPECT_THAT(pts[0], IsNearPoint(OdGePoint3d(0, 0, 0)));
    EXPECT_THAT(pts[pts.size() - 1], IsNearPoint(OdGePoint3d(0, 10, 0)));
}

TEST(GeCompositeCurve3d, EmptyAndReversed) {
    OdGeCompositeCurve3d empty;
    OdGePoint3d p;
    EXPECT_FALSE(empty.hasStartPoint(p));
    OdArray<OdGeCurve3d*> list;
    list.push_back(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    list.push_back(new OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 2, 0)));
    OdArray<int> owners;
    owners.push_back(1);
    owners.push_back(1);
    OdGeCompositeCurve3d c(list, owners);
    // Reversal turns round the order of the pieces as well as each piece. The interval stays [0,
    // 2], so 0 now gives the old end (1, 2) and 2 the old start.
    c.reverseParam();
    EXPECT_THAT(c.evalPoint(0), IsNearPoint(OdGePoint3d(1, 2, 0)));
    EXPECT_THAT(c.evalPoint(2), IsNearPoint(OdGePoint3d(0, 0, 0)));
}

// Segments of lengths 1, 2, 3, ... (each with the parameter interval [0, 1]): piece i
// starts at global parameter i. Composites of a few pieces
// and of many keep their starts in different places; copies, moves, reuse and reversal
// must carry them either way.
TEST(GeCompositeCurve3d, PieceStartsHoldForFewAndManyPieces) {
    auto chain = [](int n) {
        OdArray<OdGeCurve3d*> list;
        OdArray<int> owners;
        for (int i = 0; i < n; ++i) {
            // The sum of the lengths before piece i: 0, 1, 3, 6 and so on. Piece 2, for example,
            // runs from x = 3 to x = 6.
            const double s = i * (i + 1) / 2.0;
            list.push_back(new OdGeLineSeg3d(OdGePoint3d(s, 0, 0), OdGePoint3d(s + i + 1, 0, 0)));
            owners.push_back(1);
        }
        return OdGeCompositeCurve3d(list, owners);
    };
    auto expectStarts = [](const OdGeCompositeCurve3d& c, int n) {
        ASSERT_EQ(c.numCurves(), n);
        for (int i = 0; i < n; ++i) {
            int seg = -1;
            // Exact comparison works because i + 0.25 and i + 0.5 have exact binary values, so
            // subtracting a whole start loses nothing.
            EXPECT_EQ(c.globalToLocalParam(i + 0.25, seg), 0.25);
            EXPECT_EQ(seg, i);
            EXPECT_EQ(c.localToGlobalParam(0.5, i), i + 0.5);
            // Half way along piece i: for i = 2 the parameter 2.5 gives x = 3 + 1.5 = 4.5.
            EXPECT_THAT(c.evalPoint(i + 0.5),
                        IsNearPoint(OdGePoint3d(i * (i + 1) / 2.0 + (i + 1) / 2.0, 0, 0)));
        }
        OdGeInterval iv;
        c.getInterval(iv);
        EXPECT_EQ(iv.upperBound(), n);
    };
    for (const int n : {1, 7, 8, 9, 20}) {
        SCOPED_TRACE(n);
        OdGeCompositeCurve3d c = chain(n);
        expectStarts(c, n);
        const OdGeCompositeCurve3d copy(c);
        expectStarts(copy, n);
        // The source is not used after this, and the copy was taken before the move.
        OdGeCompositeCurve3d moved(std::move(c));
        expectStarts(moved, n);
        // Reused for a different number of pieces, across the few/many border both ways.
        for (const int m : {3, 12, 2}) {
            moved = chain(m);
            expectStarts(moved, m);
        }
        OdGeCompositeCurve3d assigned;
        assigned = copy;
        expectStarts(assigned, n);
        // Reversed: every piece runs backwards over its own interval.
        OdGeCompositeCurve3d reversed = chain(n);
        reversed.reverseParam();
        // The old far end is the sum of all lengths, for n = 8 at x = 36.
        EXPECT_THAT(reversed.evalPoint(0), IsNearPoint(OdGePoint3d(n * (n + 1) / 2.0, 0, 0)));
        int seg = -1;
        // Only the piece index matters here. The first piece is now the longest one, yet it still
        // covers one unit of parameter, so 0.5 falls into piece 0.
        reversed.globalToLocalParam(0.5, seg);
        EXPECT_EQ(seg, 0);
        reversed.globalToLocalParam(n - 0.5, seg);
        EXPECT_EQ(seg, n - 1);
    }
}

}  // namespace
