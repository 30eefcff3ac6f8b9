/*
 * Checks the views that give lightweight, 2D and 3D polylines a common vertex and segment
 * interface. Lightweight and 2D views are filled by Set, which builds a composite curve and, for
 * the lightweight view, a map from each curve back to the vertex that starts it; 3D views take
 * their polyline in the constructor. Vertex operations go through the polyline's own vertices, so
 * the tests build a polyline, read or edit it through a view, then compare indices, status codes
 * and the objects left open. Simulated SDK failures must be armed after the set-up that needs the
 * SDK to work.
 */
#include <host_test.h>
#include <plinthos/polyline_views.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>
#include <sdksim/database.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using PolylineViewTest = HostTest;

// Bulges are matched to points in order and run out as 0, so {0, 1} on four points bends only the
// segment that starts at vertex 1.
OdDbPolyline lightweight(std::initializer_list<OdGePoint2d> points, bool closed = false,
                         std::initializer_list<double> bulges = {}) {
    OdDbPolyline p;
    unsigned i = 0;
    auto bulge = bulges.begin();
    for (const OdGePoint2d& point : points) {
        p.addVertexAt(i++, point, bulge != bulges.end() ? *bulge++ : 0.0);
    }
    p.setClosed(closed);
    return p;
}

// Asks for one curve more than the view has. A correct map therefore ends in -1, and a map that
// runs on past the last curve shows up as a vertex number there.
std::vector<int> vertexMap(const MoedPolyLine& view, unsigned count) {
    std::vector<int> map;
    for (unsigned curve = 0; curve < count + 1; ++curve) {
        unsigned vertex = 0;
        map.push_back(view.GetPolylineVert(curve, vertex) ? static_cast<int>(vertex) : -1);
    }
    return map;
}

// The polyline comes back as a bare pointer outside any database. The caller must give it an owner
// at once, either through append or through a smart pointer that attaches to it.
OdDb2dPolyline* twoD(std::initializer_list<OdGePoint3d> points,
                     OdDb::Poly2dType type = OdDb::k2dSimplePoly) {
    OdGePoint3dArray pts;
    for (const OdGePoint3d& p : points) {
        pts.append(p);
    }
    return new OdDb2dPolyline(type, pts);
}

// Zero-length segments make no curve, so curve and vertex numbers drift apart after one. With
// points at x = 0, 5, 5, 10, vertex 1 starts nothing: curve 0 belongs to vertex 0 and curve 1 to
// vertex 2.
TEST_F(PolylineViewTest, VertexMapsNameTheCurveOfEachDrawnSegment) {
    const struct {
        const char* name;
        OdDbPolyline polyline;
        // Counts the curves really made: one less than the vertices when open, as many as the
        // vertices when closed, less one for each zero-length segment.
        unsigned curves;
        // For each curve the vertex whose segment made it.
        std::vector<int> vertexOfCurve;
        // How many of the curves must be circular arcs. A bulge other than 0 makes one, so the
        // closed case has a single arc among its four curves.
        unsigned arcs;
    } cases[] = {
        {"open, three straight vertices",
         lightweight({{0, 0}, {10, 0}, {10, 10}}),
         2,
         {0, 1, -1},
         0},
        {"a zero-length segment between two lines",
         lightweight({{0, 0}, {5, 0}, {5, 0}, {10, 0}}),
         2,
         {0, 2, -1},
         0},
        {"closed with one bulge",
         lightweight({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 1}),
         4,
         {0, 1, 2, 3, -1},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoedLwPolyLine view;
        // Must succeed before the map is read, since the later checks depend on the curves it
        // builds.
        ASSERT_EQ(view.Set(&c.polyline, nullptr), eOk);
        ASSERT_EQ(view.OdGePolyline().numCurves(), static_cast<int>(c.curves));
        EXPECT_EQ(vertexMap(view, c.curves), c.vertexOfCurve);
        OdArray<OdGeCurve3d*> list;
        view.OdGePolyline().getCurveList(list);
        unsigned arcs = 0;
        for (OdGeCurve3d* curve : list) {
            arcs += curve->isKindOf(OdGe::kCircArc3d) ? 1 : 0;
        }
        EXPECT_EQ(arcs, c.arcs);
    }
    // The composite curve's parameters trace back to vertices.
    const OdDbPolyline gap = lightweight({{0, 0}, {5, 0}, {5, 0}, {10, 0}});
    MoedLwPolyLine view;
    ASSERT_EQ(view.Set(&gap, nullptr), eOk);
    // Starts at a value no segment has, so a call that leaves it alone fails the check below.
    int segment = -1;
    // The point x = 7 lies on the second curve, from 5 to 10. The parameter of the whole curve
    // leads to local segment 1, and the map then leads to vertex 2, not vertex 1.
    view.globalToLocalParam(view.paramOf(OdGePoint3d(7, 0, 0)), segment);
    EXPECT_EQ(segment, 1);
    unsigned vertex = 0;
    ASSERT_TRUE(view.GetPolylineVert(segment, vertex));
    EXPECT_EQ(vertex, 2u);
    // A view that was never set has no map, so even curve 0 is refused.
    EXPECT_FALSE(MoedPolyLine().GetPolylineVert(0, vertex));
}

// A view set again maps only the new polyline's vertices; a Set that fails leaves the view as
// it was.
TEST_F(PolylineViewTest, SettingAgainReplacesTheVertexMap) {
    // Both polylines give two curves, so the curve count cannot tell them apart. Only the map can:
    // {0, 2} for the first against {0, 1} for the second.
    const OdDbPolyline first = lightweight({{0, 0}, {5, 0}, {5, 0}, {10, 0}});  // curves of 0, 2
    const OdDbPolyline second = lightweight({{0, 0}, {10, 0}, {10, 10}});       // curves of 0, 1
    // Two vertices at the same place leave no segment with length, which makes Set fail.
    const OdDbPolyline nothingDrawn = lightweight({{3, 3}, {3, 3}});
    MoedLwPolyLine view;
    ASSERT_EQ(view.Set(&first, nullptr), eOk);
    ASSERT_EQ(view.Set(&second, nullptr), eOk);
    EXPECT_EQ(view.OdGePolyline().numCurves(), 2);
    EXPECT_EQ(vertexMap(view, 2), (std::vector<int>{0, 1, -1}));
    // The refusal must come before the view gives up its old curves and map; the two checks after
    // it compare both with those of the second polyline.
    EXPECT_EQ(view.Set(&nothingDrawn, nullptr), eInvalidInput);
    EXPECT_EQ(view.OdGePolyline().numCurves(), 2);
    EXPECT_EQ(vertexMap(view, 2), (std::vector<int>{0, 1, -1}));
}

// Long and short polylines keep their vertex maps in different places: around the border,
// with a zero-length segment on either side of it.
TEST_F(PolylineViewTest, VertexMapsOfEveryLength) {
    for (const unsigned count : {2u, 7u, 8u, 9u, 10u, 17u}) {
        // A repeated value of 0 means no doubled vertex. With 7 or 8 the doubling shows only if
        // the polyline reaches the vertex after it: 8 vertices with 7 have none, 9 vertices do.
        for (const unsigned repeated : {0u, 7u, 8u}) {
            SCOPED_TRACE(testing::Message() << count << " vertices, " << repeated);
            OdDbPolyline p;
            std::vector<int> expected;  // the vertex of each curve
            for (unsigned v = 0; v < count; ++v) {
                // Every vertex after the repeated one moves back a step, which puts the next
                // vertex on top of it. With repeated = 7, vertices 7 and 8 both get position 7 and
                // vertex 9 gets position 8.
                const unsigned at = v > repeated && repeated > 0 ? v - 1 : v;
                // Every third vertex starts an arc, so the map is tried over mixed arcs and lines.
                // Vertices 7 and 8 have bulge 0, which keeps the doubled segment straight and
                // without length.
                p.addVertexAt(v, OdGePoint2d(at, at % 2), v % 3 == 0 ? 0.5 : 0.0);
                // Two vertices start no curve: the last one, because the polyline is open, and the
                // repeated one, whose segment has no length.
                if (v + 1 < count && !(repeated > 0 && v == repeated)) {
                    expected.push_back(static_cast<int>(v));
                }
            }
            // Matches the extra query that vertexMap makes past the last curve, and is why the
            // size check adds 1 to the curve count.
            expected.push_back(-1);
            MoedLwPolyLine view;
            ASSERT_EQ(view.Set(&p, nullptr), eOk);
            const auto curves = static_cast<unsigned>(view.OdGePolyline().numCurves());
            EXPECT_EQ(curves + 1, expected.size());
            EXPECT_EQ(vertexMap(view, curves), expected);
            // Copies carry the map; a moved-from view has none.
            const MoedLwPolyLine copy(view);
            EXPECT_EQ(vertexMap(copy, curves), expected);
            const MoedLwPolyLine moved(std::move(view));
            EXPECT_EQ(vertexMap(moved, curves), expected);
            unsigned vertex = 0;
            EXPECT_FALSE(view.GetPolylineVert(0, vertex));  // NOLINT(bugprone-use-after-move)
            MoedLwPolyLine assigned;
            // Assigned from the copy because view has already been moved from and has no map to
            // give.
            assigned = copy;
            EXPECT_EQ(vertexMap(assigned, curves), expected);
        }
    }
}

// A null polyline and a lone vertex, which starts no segment, give the same code and leave a fresh
// view without curves.
TEST_F(PolylineViewTest, NothingDrawnIsRefused) {
    MoedLwPolyLine view;
    EXPECT_EQ(view.Set(nullptr, nullptr), eInvalidInput);
    const OdDbPolyline single = lightweight({{1, 1}});
    EXPECT_EQ(view.Set(&single, nullptr), eInvalidInput);
    EXPECT_EQ(view.OdGePolyline().numCurves(), 0);
}

// The free end moves to twice the distance between the kept end and the crossing. For the last
// segment the kept end is (1, 0) and a line at y = 4 crosses 4 away, so the end goes to (1, 8).
// Nothing moves when the crossing lies on the segment or behind the kept end, or when the line is
// parallel.
TEST_F(PolylineViewTest, StraightEndSegmentsStretchTowardsALineBeyondTheirFreeEnd) {
    const OdDbPolyline bend = lightweight({{0, 0}, {1, 0}, {1, 1}});
    const struct {
        const char* name;
        OdGeLine3d extendTo;
        // The ends expected of the whole composite curve. An end whose segment is not stretched
        // keeps its vertex position.
        OdGePoint3d first;
        OdGePoint3d last;
    } cases[] = {
        // Three segment lengths beyond the start: six lengths from the kept end.
        {"beyond the first segment's free end",
         OdGeLine3d(OdGePoint3d(-2, 0, 0), OdGeVector3d(0, 1, 0)),
         {-5, 0, 0},
         {1, 1, 0}},
        {"beyond the last segment's free end",
         OdGeLine3d(OdGePoint3d(0, 4, 0), OdGeVector3d(1, 0, 0)),
         {0, 0, 0},
         {1, 8, 0}},
        {"across the segment itself",
         OdGeLine3d(OdGePoint3d(0.5, 0, 0), OdGeVector3d(0, 1, 0)),
         {0, 0, 0},
         {1, 1, 0}},
        // Parallel to the first segment, across the last one's extension.
        {"parallel to the first",
         OdGeLine3d(OdGePoint3d(0, 3, 0), OdGeVector3d(1, 0, 0)),
         {0, 0, 0},
         {1, 6, 0}},
        {"behind the kept end",
         OdGeLine3d(OdGePoint3d(4, 0, 0), OdGeVector3d(0, 1, 0)),
         {0, 0, 0},
         {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoedLwPolyLine view;
        ASSERT_EQ(view.Set(&bend, &c.extendTo), eOk);
        OdGePoint3d start;
        OdGePoint3d end;
        view.OdGePolyline().hasStartPoint(start);
        view.OdGePolyline().hasEndPoint(end);
        EXPECT_THAT(start, IsNearPoint(c.first));
        EXPECT_THAT(end, IsNearPoint(c.last));
    }
    // A single straight segment is stretched at both ends.
    const OdDbPolyline stick = lightweight({{0, 0}, {1, 0}});
    const OdGeLine3d across(OdGePoint3d(3, -1, 0),
                            OdGeVector3d(-1, 1, 0));  // meets the X axis at (2, 0)
    MoedLwPolyLine view;
    ASSERT_EQ(view.Set(&stick, &across), eOk);
    OdGePoint3d end;
    view.OdGePolyline().hasEndPoint(end);
    // The crossing at x = 2 is 2 from the kept end at x = 0, so the end doubles to x = 4.
    EXPECT_THAT(end, IsNearPoint(OdGePoint3d(4, 0, 0)));
    // A parallel line meets neither end: nothing moves.
    const OdGeLine3d parallel(OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0));
    MoedLwPolyLine unmoved;
    ASSERT_EQ(unmoved.Set(&stick, &parallel), eOk);
    OdGePoint3d start;
    unmoved.OdGePolyline().hasStartPoint(start);
    unmoved.OdGePolyline().hasEndPoint(end);
    EXPECT_THAT(start, IsNearPoint(OdGePoint3d(0, 0, 0)));
    EXPECT_THAT(end, IsNearPoint(OdGePoint3d(1, 0, 0)));
}

// Set accepts a spline-fit polyline but builds no curves for it, so success alone does not mean
// that segments can be asked for. Segment queries then refuse index 0, while vertex queries still
// work.
TEST_F(PolylineViewTest, SplineFit2dPolylinesAreKeptUnconverted) {
    OdDbObjectPointer<OdDb2dPolyline> p(
        append(twoD({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, OdDb::k2dCubicSplinePoly)),
        OdDb::kForRead);
    Moed2dPolyLine view;
    ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
    EXPECT_EQ(view.OdGePolyline().numCurves(), 0);
    OdDbPolyline::SegType type = OdDbPolyline::kLine;
    EXPECT_EQ(view.segType(0, type), eInvalidInput);
    OdGeLineSeg3d line;
    EXPECT_EQ(view.getLineSegAt(0, line), eInvalidInput);
    // Its vertices are there all the same.
    EXPECT_EQ(view.numVerts(), 4u);
    OdGePoint3d point;
    ASSERT_EQ(view.getPointAt(3, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(3, 1, 0)));
}

TEST_F(PolylineViewTest, IndicesCountOnlyVerticesNotErased) {
    const OdDbObjectId id = append(twoD({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForRead);
    Moed2dPolyLine view;
    ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
    // Removing vertex 1 moves the later ones down, so index 1 now finds the point at x = 2. The
    // polyline is open only for read here.
    ASSERT_EQ(view.removeVertexAt(1), eOk);
    EXPECT_EQ(view.numVerts(), 3u);
    OdGePoint3d point;
    ASSERT_EQ(view.getPointAt(1, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(2, 0, 0)));

    // Index = count: 3 from every vertex operation.
    OdDb2dVertex* vertex = nullptr;
    // Filled by the getters and passed on to the setters; the values do not matter, as the index
    // alone must cause the refusal.
    double a = 0.0;
    double b = 0.0;
    EXPECT_EQ(view.getVertexAt(3, vertex), eInvalidInput);
    EXPECT_EQ(view.getPointAt(3, point), eInvalidInput);
    EXPECT_EQ(view.getBulgeAt(3, a), eInvalidInput);
    EXPECT_EQ(view.getWidthsAt(3, a, b), eInvalidInput);
    EXPECT_EQ(view.setBulgeAt(3, a), eInvalidInput);
    EXPECT_EQ(view.setWidthsAt(3, a, b), eInvalidInput);
    EXPECT_EQ(view.setPointAt(3, point, 0, 0, 0), eInvalidInput);
    EXPECT_EQ(view.removeVertexAt(3), eInvalidInput);

    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(1, 1, 1));
    OdDbObjectPointer<OdDb3dPolyline> three(append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts)),
                                            OdDb::kForRead);
    Moed3dPolyLine view3d(three.get());
    // Two vertices have indices 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(view3d.getPointAt(2, point), eInvalidInput);
    EXPECT_EQ(view3d.setPointAt(2, point), eInvalidInput);
    EXPECT_EQ(view3d.removeVertexAt(2), eInvalidInput);
}

// A vertex the SDK will not open gives the SDK's code and leaves nothing open.
TEST_F(PolylineViewTest, VerticesTheSdkRefusesGiveItsCode) {
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(1, 1, 1));
    const OdDbObjectId id = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts));
    OdDbObjectId second;
    {
        OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForRead);
        OdDbObjectIteratorPtr it = p->vertexIterator();
        // One step from the start reaches the second vertex. Its id is kept so that the failure
        // below hits this vertex alone, and the block closes the polyline before it is opened
        // again.
        it->step();
        second = it->objectId();
    }
    OdDbObjectPointer<OdDb3dPolyline> three(id, OdDb::kForRead);
    Moed3dPolyLine view(three.get());
    // A position no vertex has, which shows that the failed read leaves the caller's point alone.
    OdGePoint3d point(7, 7, 7);
    // The failure serves a single open: the first read gets the code and the same read succeeds
    // straight after.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, second);
    EXPECT_EQ(view.getPointAt(1, point), eWasOpenForWrite);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(7, 7, 7)));
    // The one object still open is the polyline held by the smart pointer; a vertex left open
    // would make it two.
    EXPECT_EQ(sdksim::openObjects().size(), 1u) << sdksim::describeOpenObjects();
    ASSERT_EQ(view.getPointAt(1, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(1, 1, 1)));
}

// A polyline that gives no vertex walk: no vertex is counted or found, and nothing is changed.
TEST_F(PolylineViewTest, APolylineWithoutAVertexWalkHasNoVertices) {
    const OdDbObjectId flat = append(twoD({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(1, 1, 1));
    const OdDbObjectId spatial = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts));
    OdDbObjectPointer<OdDb2dPolyline> two(flat, OdDb::kForWrite);
    OdDbObjectPointer<OdDb3dPolyline> three(spatial, OdDb::kForWrite);
    Moed2dPolyLine view2d;
    ASSERT_EQ(view2d.Set(two.get(), nullptr), eOk);
    Moed3dPolyLine view3d(three.get());
    // Armed only now because Set above has to succeed. Unlike a single-use failure, this one lasts
    // through every call below until it is cleared.
    for (const OdDbObjectId& id : {flat, spatial}) {
        sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, id, 0, -1);
    }

    EXPECT_EQ(view2d.numVerts(), 0u);
    // No real count here is 99, so finding it again shows that a failed count does not write its
    // result.
    unsigned count = 99;
    // The simulated code is not passed on: a missing walk is reported as eInvalidInput, whereas a
    // vertex that will not open gives the SDK's own code.
    EXPECT_EQ(view3d.getNumVerts(count), eInvalidInput);
    EXPECT_EQ(count, 99u);
    OdGePoint3d point(7, 7, 7);
    double bulge = 0.0;
    EXPECT_EQ(view2d.getPointAt(0, point), eInvalidInput);
    EXPECT_EQ(view2d.getBulgeAt(0, bulge), eInvalidInput);
    // Index 1 would be valid with the walk working, so the refusal comes from the missing walk and
    // not from the range.
    EXPECT_EQ(view2d.addVertexAt(1, point, 0.0, 0.0, 0.0), eInvalidInput);
    EXPECT_EQ(view2d.removeVertexAt(0), eInvalidInput);
    EXPECT_EQ(view3d.getPointAt(0, point), eInvalidInput);
    EXPECT_EQ(view3d.setPointAt(0, point), eInvalidInput);
    EXPECT_EQ(view3d.addVertexAt(1, point), eInvalidInput);
    EXPECT_EQ(view3d.removeVertexAt(0), eInvalidInput);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(7, 7, 7)));

    // With the walk back, the original counts of 3 and 2 show that the refused additions and
    // removals changed nothing.
    sdksim::clearFailures();
    EXPECT_EQ(view2d.numVerts(), 3u);
    ASSERT_EQ(view3d.getNumVerts(count), eOk);
    EXPECT_EQ(count, 2u);
}

TEST_F(PolylineViewTest, SettersWriteThroughAVertexOpenedForWrite) {
    const OdDbObjectId id = append(twoD({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
    {
        // The caller holds the polyline open for read only: the vertices open by themselves.
        OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForRead);
        Moed2dPolyLine view;
        ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
        ASSERT_EQ(view.setBulgeAt(0, 0.5), eOk);
        ASSERT_EQ(view.setWidthsAt(1, 1.0, 2.0), eOk);
        // Widths of 0 keep what the vertex has.
        ASSERT_EQ(view.setPointAt(1, OdGePoint3d(5, 0, 0), 0.25, 0.0, 3.0), eOk);
        // Each setter must close the vertex it opened, leaving only the polyline itself.
        EXPECT_TRUE(sdksim::openObjects().size() == 1u) << sdksim::describeOpenObjects();
    }
    // Read back through a newly opened polyline and a new view, so the values must come from the
    // vertices and not from anything the first view kept.
    OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForRead);
    Moed2dPolyLine view;
    ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
    double bulge = 0.0;
    double start = 0.0;
    double end = 0.0;
    ASSERT_EQ(view.getBulgeAt(0, bulge), eOk);
    EXPECT_EQ(bulge, 0.5);
    ASSERT_EQ(view.getWidthsAt(1, start, end), eOk);
    // setPointAt was given widths 0 and 3 over the earlier 1 and 2: the start stays 1 and the end
    // becomes 3.
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 3.0);
    ASSERT_EQ(view.getBulgeAt(1, bulge), eOk);
    EXPECT_EQ(bulge, 0.25);
    OdGePoint3d point;
    ASSERT_EQ(view.getPointAt(1, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(5, 0, 0)));
}

// An index from 0 up to the count is accepted, and the count itself appends. The x values go from
// 0, 2 to 0, 1, 2, then -1, 0, 1, 2, and index 4 puts 3 at the end.
TEST_F(PolylineViewTest, VerticesAreAddedWhereTheIndexSays) {
    const OdDbObjectId id = append(twoD({{0, 0, 0}, {2, 0, 0}}));
    OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForWrite);
    Moed2dPolyLine view;
    ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
    ASSERT_EQ(view.addVertexAt(1, OdGePoint3d(1, 1, 0), 0.0, 0.0, 0.0), eOk);
    ASSERT_EQ(view.addVertexAt(0, OdGePoint3d(-1, 0, 0), 0.0, 0.0, 0.0), eOk);
    ASSERT_EQ(view.addVertexAt(4, OdGePoint3d(3, 0, 0), 0.0, 0.0, 0.0), eOk);
    // There are five vertices by now, so 5 would still append and 6 is out of range.
    EXPECT_EQ(view.addVertexAt(6, OdGePoint3d(9, 0, 0), 0.0, 0.0, 0.0), eInvalidInput);
    const double xs[] = {-1, 0, 1, 2, 3};
    ASSERT_EQ(view.numVerts(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        OdGePoint3d point;
        ASSERT_EQ(view.getPointAt(i, point), eOk);
        EXPECT_EQ(point.x, xs[i]) << i;
    }

    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(0, 0, 0));
    pts.append(OdGePoint3d(0, 0, 2));
    OdDbObjectPointer<OdDb3dPolyline> three(append(new OdDb3dPolyline(OdDb::k3dSimplePoly, pts)),
                                            OdDb::kForWrite);
    Moed3dPolyLine view3d(three.get());
    ASSERT_EQ(view3d.addVertexAt(1, OdGePoint3d(0, 0, 1)), eOk);
    // Replaces the first point without shifting the others: z runs -1, 1, 2, so index 1 still
    // finds the vertex inserted above.
    ASSERT_EQ(view3d.setPointAt(0, OdGePoint3d(0, 0, -1)), eOk);
    unsigned count = 0;
    ASSERT_EQ(view3d.getNumVerts(count), eOk);
    EXPECT_EQ(count, 3u);
    OdGePoint3d point;
    ASSERT_EQ(view3d.getPointAt(1, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(0, 0, 1)));
    ASSERT_EQ(view3d.removeVertexAt(0), eOk);
    ASSERT_EQ(view3d.getNumVerts(count), eOk);
    EXPECT_EQ(count, 2u);
}

TEST_F(PolylineViewTest, APolylineOutsideTheDatabaseIsReadThroughItsVertices) {
    // The smart pointer takes over the new object's reference and frees it at the end, as no
    // database owns this polyline.
    OdDb2dPolylinePtr p(twoD({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}), kOdRxObjAttach);
    Moed2dPolyLine view;
    ASSERT_EQ(view.Set(p.get(), nullptr), eOk);
    EXPECT_EQ(view.numVerts(), 3u);
    EXPECT_EQ(view.OdGePolyline().numCurves(), 2);
    ASSERT_EQ(view.setBulgeAt(1, -1.0), eOk);
    OdDb2dVertex* vertex = nullptr;
    // The vertex is handed over open, and the caller has to close it when done.
    ASSERT_EQ(view.getVertexAt(1, vertex), eOk);
    EXPECT_EQ(vertex->bulge(), -1.0);
    vertex->close();
    EXPECT_EQ(view.normal(), OdGeVector3d::kZAxis);
    EXPECT_EQ(view.isClosed(), 0);
}

// Segment queries on a 2D view go to a lightweight polyline converted by Set. Copy construction
// and assignment must each duplicate it, or two views would depend on one object.
TEST_F(PolylineViewTest, ACopyOfA2dViewOwnsItsOwnConvertedPolyline) {
    OdDb2dPolylinePtr p(twoD({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}), kOdRxObjAttach);
    // Held by pointer so that the original can be destroyed while its copies live on.
    auto original = std::make_unique<Moed2dPolyLine>();
    ASSERT_EQ(original->Set(p.get(), nullptr), eOk);
    Moed2dPolyLine copy(*original);
    Moed2dPolyLine assigned;
    assigned = *original;
    original.reset();  // a shared converted polyline would be gone now
    for (Moed2dPolyLine* view : {&copy, &assigned}) {
        // Starts as something other than the expected kLine, so the check proves that the call
        // wrote it.
        OdDbPolyline::SegType type = OdDbPolyline::kEmpty;
        ASSERT_EQ(view->segType(1, type), eOk);
        EXPECT_EQ(type, OdDbPolyline::kLine);
        OdGeLineSeg3d line;
        ASSERT_EQ(view->getLineSegAt(1, line), eOk);
        EXPECT_THAT(line.endPoint(), IsNearPoint(OdGePoint3d(3, 3, 0)));
        EXPECT_EQ(view->OdGePolyline().numCurves(), 2);
    }
    // Moving must carry the curves along as well; the two segments are still there in the new
    // view.
    Moed2dPolyLine moved(std::move(copy));
    EXPECT_EQ(moved.OdGePolyline().numCurves(), 2);
}

}  // namespace
