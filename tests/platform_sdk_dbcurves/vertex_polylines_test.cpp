// 2D and 3D polylines and their vertex sub-objects, outside and inside a database.
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>
#include <sdk/db_spline.h>
#include <sdk_test.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using VertexPolylineTest = SdkTest;

// Keeps the braced order, so list element i becomes vertex i of the polyline built from it.
OdGePoint3dArray points(std::initializer_list<OdGePoint3d> list) {
    OdGePoint3dArray result;
    for (const OdGePoint3d& p : list) {
        result.append(p);
    }
    return result;
}

// Positions of the vertices the iterator walks, opened as the iterator opens them.
OdGePoint3dArray walk(const OdDb3dPolyline& polyline, bool backwards = false) {
    OdGePoint3dArray result;
    OdDbObjectIteratorPtr it = polyline.vertexIterator();
    // The direction goes to both calls: start picks the end to begin from and step moves away from
    // it. Passing it to only one would make the two disagree.
    for (it->start(backwards); !it->done(); it->step(backwards)) {
        OdDbEntity* entity = it->entity();
        // The cast is unchecked and relies on the iterator of a 3D polyline yielding 3D polyline
        // vertices.
        auto* vertex = static_cast<OdDb3dPolylineVertex*>(entity);
        result.append(vertex->position());
        // The position is read before the close. The same close also runs for vertices outside a
        // database, as when the last test walks a clone.
        entity->close();
    }
    return result;
}

TEST_F(VertexPolylineTest, VerticesFollowTheirPolylineIntoTheDatabase) {
    // The raw pointer is used only until append; from then on the polyline is reached by id
    // through an object pointer.
    auto* polyline =
        new OdDb3dPolyline(OdDb::k3dSimplePoly, points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    // Outside a database the iterator hands out the vertices themselves, without ids.
    OdDbObjectIteratorPtr it = polyline->vertexIterator();
    it->start();
    ASSERT_FALSE(it->done());
    EXPECT_TRUE(it->objectId().isNull());
    EXPECT_FALSE(it->entity()->isDatabaseResident());
    OdDb3dPolylineVertex* opened = nullptr;
    EXPECT_EQ(polyline->openVertex(opened, OdDbObjectId(), OdDb::kForRead), eNotInDatabase);

    const OdDbObjectId id = append(polyline);
    OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForRead);
    // A fresh iterator replaces the one taken before the polyline entered the database, since ids
    // are now expected.
    it = p->vertexIterator();
    it->start();
    const OdDbObjectId first = it->objectId();
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(p->openVertex(opened, first, OdDb::kForRead), eOk);
    EXPECT_EQ(opened->ownerId(), id);
    EXPECT_THAT(opened->position(), IsNearPoint(OdGePoint3d(0, 0, 0)));
    opened->close();
    // Only its own vertices open through it.
    EXPECT_EQ(p->openVertex(opened, id, OdDb::kForRead), eInvalidInput);
    // A backwards walk begins at the last vertex, so element 0 is (1, 1, 0).
    EXPECT_EQ(walk(*p.get(), true)[0], OdGePoint3d(1, 1, 0));
}

TEST_F(VertexPolylineTest, InsertionsGoAfterTheIndexVertexOrAtTheStart) {
    auto* polyline = new OdDb3dPolyline(OdDb::k3dSimplePoly, points({{0, 0, 0}, {2, 0, 0}}));
    const OdDbObjectId id = append(polyline);
    OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForWrite);
    OdDbObjectIteratorPtr it = p->vertexIterator();
    it->start();
    const OdDbObjectId first = it->objectId();

    OdDbObjectId newId;
    auto* middle = new OdDb3dPolylineVertex(OdGePoint3d(1, 0, 0));
    // Starting from x = 0, 2, inserting after the first vertex gives 0, 1, 2. The null id below
    // then puts -1 in front, and the append ends the row with 3.
    ASSERT_EQ(p->insertVertexAt(newId, first, middle), eOk);
    EXPECT_EQ(newId, middle->objectId());
    // Each new vertex is closed before walk opens the vertices again through the iterator.
    middle->close();
    auto* front = new OdDb3dPolylineVertex(OdGePoint3d(-1, 0, 0));
    ASSERT_EQ(p->insertVertexAt(nullptr, front), eOk);
    front->close();
    auto* back = new OdDb3dPolylineVertex(OdGePoint3d(3, 0, 0));
    ASSERT_EQ(p->appendVertex(back), eOk);
    back->close();
    const OdGePoint3dArray order = walk(*p.get());
    ASSERT_EQ(order.size(), 5u);
    for (unsigned i = 0; i < order.size(); ++i) {
        // Subtracting 1.0 rather than 1 makes the arithmetic double, so i = 0 gives -1 instead of
        // wrapping around as unsigned.
        EXPECT_THAT(order[i], IsNearPoint(OdGePoint3d(i - 1.0, 0, 0)));
    }
    // Refusals.
    auto* stray = new OdDb3dPolylineVertex;
    EXPECT_EQ(p->insertVertexAt(newId, id, stray), eInvalidInput);  // not a vertex of it
    // The cast gives the null a vertex pointer type, which a bare nullptr lacks.
    EXPECT_EQ(p->appendVertex(static_cast<OdDb3dPolylineVertex*>(nullptr)), eNullEntityPointer);
    // The refused vertex was not taken over by the polyline, so the test still owns it.
    delete stray;
}

TEST_F(VertexPolylineTest, ErasedVerticesDropOutOfWalksAndGeometry) {
    auto* polyline =
        new OdDb3dPolyline(OdDb::k3dSimplePoly, points({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}));
    const OdDbObjectId id = append(polyline);
    {
        // Read access to the polyline is enough here: the erase needs only the vertex itself open
        // for write.
        OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForRead);
        OdDbObjectIteratorPtr it = p->vertexIterator();
        it->start();
        it->step();
        OdDb3dPolylineVertex* v = nullptr;
        ASSERT_EQ(p->openVertex(v, it->objectId(), OdDb::kForWrite), eOk);
        ASSERT_EQ(v->erase(), eOk);
        v->close();
        EXPECT_EQ(walk(*p.get()).size(), 2u);
        double end = 0.0;
        ASSERT_EQ(p->getEndParam(end), eOk);
        // Two remaining vertices make one segment, so the range is 0 to 1 and its middle is (5, 0,
        // 0). Were the erased vertex still counted, parameter 0.5 would give (2.5, 2.5, 0).
        EXPECT_EQ(end, 1.0);
        EXPECT_THAT(pointAt(*p.get(), 0.5), IsNearPoint(OdGePoint3d(5, 0, 0)));
    }
    // Erasing the polyline erases what is left of its vertices.
    OdDbObjectIteratorPtr it;
    {
        OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForWrite);
        // Taken before the erase and declared outside the block, so it can still be used once the
        // polyline is closed.
        it = p->vertexIterator();
        ASSERT_EQ(p->erase(), eOk);
    }
    // The second false keeps erased vertices in the walk; otherwise there would be nothing left to
    // stand on.
    it->start(false, false);
    EXPECT_TRUE(it->objectId().isErased());
}

TEST_F(VertexPolylineTest, TwoDPolylinesKeepVerticesInTheirPlane) {
    OdGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(0.0);
    auto* polyline = new OdDb2dPolyline(OdDb::k2dSimplePoly, points({{0, 0, 0}, {4, 0, 0}}), 2.0,
                                        false, 0, 0, &bulges);
    polyline->setNormal(OdGeVector3d(1, 0, 0));  // the YZ plane, two units along X
    const OdDbObjectId id = append(polyline);
    OdDbObjectPointer<OdDb2dPolyline> p(id, OdDb::kForWrite);
    OdDbObjectIteratorPtr it = p->vertexIterator();
    it->start();
    it->step();
    OdDb2dVertex* v = nullptr;
    ASSERT_EQ(p->openVertex(v, it->objectId(), OdDb::kForWrite), eOk);
    const OdGePoint3d world = p->vertexPosition(*v);
    EXPECT_NEAR(world.x, 2.0, 1e-12);
    // Dropping x measures the distance within the plane, which is 4 whichever way the plane's own
    // axes point.
    EXPECT_NEAR(OdGePoint3d(0, 0, 0).distanceTo(OdGePoint3d(0, world.y, world.z)), 4.0, 1e-12);
    // Writes need the vertex open for write.
    ASSERT_EQ(v->setBulge(0.5), eOk);
    EXPECT_EQ(v->setStartWidth(-1.0), eInvalidInput);
    v->downgradeOpen();
    // After the downgrade the setter throws, whereas a bad value on a writable vertex comes back
    // as a status.
    EXPECT_THROW(v->setBulge(0.25), OdError);
    v->close();
    double bulge = 0.0;
    OdDbPolyline flat;
    ASSERT_EQ(flat.convertFrom(p.get(), false), eOk);
    // Index 1 is the second vertex, the one whose bulge was set to 0.5 above.
    flat.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(flat.convertFrom(p.get(), true), eNotImplementedYet);
    // makeOpen and the spline-fit kinds.
    ASSERT_EQ(p->makeClosed(), eOk);
    EXPECT_TRUE(p->isClosed());
    ASSERT_EQ(p->makeOpen(), eOk);
    EXPECT_FALSE(p->isClosed());
    // This comes last because conversion refuses a spline-fit polyline, while the checks above
    // need a simple one.
    ASSERT_EQ(p->setPolyType(OdDb::k2dCubicSplinePoly), eOk);
    EXPECT_EQ(flat.convertFrom(p.get(), false), eIllegalEntityType);
}

TEST_F(VertexPolylineTest, SplineKindsAreBSplinesOnTheirVertices) {
    OdDb3dPolyline cubic(OdDb::k3dCubicSplinePoly,
                         points({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {6, 1, 0}}));
    double start = 0.0;
    double end = 0.0;
    ASSERT_EQ(cubic.getStartParam(start), eOk);
    ASSERT_EQ(cubic.getEndParam(end), eOk);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 2.0);  // five vertices less the degree
    // Clamped: through the first and last vertices, inside the frame elsewhere.
    EXPECT_THAT(pointAt(cubic, 0.0), IsNearPoint(OdGePoint3d(0, 0, 0)));
    EXPECT_THAT(pointAt(cubic, 2.0), IsNearPoint(OdGePoint3d(6, 1, 0)));
    // With evenly spaced knots the point at 1 is a quarter of the second vertex, half of the third
    // and a quarter of the fourth: y = 0.5 + 1 + 0 = 1.5.
    EXPECT_LT(pointAt(cubic, 1.0).y, 2.0);

    OdDb3dPolyline closed(OdDb::k3dQuadSplinePoly,
                          points({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}), true);
    ASSERT_EQ(closed.getEndParam(end), eOk);
    // A closed curve has one span per vertex, so the degree is not subtracted: four vertices give
    // 4, where the curve meets its start again.
    EXPECT_EQ(end, 4.0);
    EXPECT_THAT(pointAt(closed, 0.0), IsNearPoint(pointAt(closed, 4.0)));
    EXPECT_TRUE(closed.isClosed());
}

TEST_F(VertexPolylineTest, CopiesCarryCopiesOfTheVertices) {
    auto* polyline = new OdDb3dPolyline(OdDb::k3dSimplePoly, points({{0, 0, 0}, {1, 0, 0}}));
    const OdDbObjectId id = append(polyline);
    OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForRead);
    OdRxObjectPtr copy = p->clone();
    ASSERT_FALSE(copy.isNull());
    // Borrowed from copy, which owns the clone and must outlive this pointer.
    const auto* twin = static_cast<OdDb3dPolyline*>(copy.get());
    EXPECT_FALSE(twin->isDatabaseResident());
    // Walking the twin shows that it has vertices of its own although it is in no database.
    const OdGePoint3dArray order = walk(*twin);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_THAT(order[1], IsNearPoint(OdGePoint3d(1, 0, 0)));
}

}  // namespace
