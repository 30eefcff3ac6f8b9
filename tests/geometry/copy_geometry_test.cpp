/*
 * Checks an extension that copies geometry from one database entity onto another of the same
 * class. The fixture registers the extensions around each test, and its helper looks one up
 * through the target, then hands it both entities. Free functions build splines and polylines with
 * values the checks later read back. One table-driven test runs the common kinds against targets
 * resident in the database; the others take polylines and their vertices, refusals that must leave
 * the target as it was, and registration itself. Polyline vertices need the most care, since they
 * are objects of their own that have to be erased and made anew.
 */
#include <functional>
#include <memory>

#include <plinthos/copy_geometry.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk/db_vertex.h>
#include <sdksim/database.h>

#include <geometry_matchers.h>
#include <sdk_test.h>

namespace {

// Registration is the last step of set-up and its removal the first of tear-down, so the
// extensions live only while the base fixture is up. Keep the two mirrored when adding steps.
class CopyGeometryTest : public SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        RegCopyGDFromPE();
    }
    void TearDown() override {
        UnregCopyGDFromPE();
        SdkTest::TearDown();
    }

    // Copies through the extension the target's class offers.
    static bool copy(OdDbEntity* target, OdDbEntity* source) {
        // The lookup goes by the target's class, so the source's class plays no part in choosing
        // the extension. A false result can mean either that no extension was found or that the
        // copy was refused; a test that must tell the two apart has to call the extension
        // directly.
        OdSmartPtr<WyCopyGeometryDataPE> pe = WyCopyGeometryDataPE::cast(target);
        return !pe.isNull() && pe->copyGeometryData(target, source);
    }
};

// Lets a test write its points inline where an SDK constructor or setter wants an array; the order
// of the list is kept.
OdGePoint3dArray points(std::initializer_list<OdGePoint3d> list) {
    OdGePoint3dArray result;
    for (const OdGePoint3d& p : list) {
        result.append(p);
    }
    return result;
}

// A spline defined by four fit points, degree 3, tolerance 0 and a tangent at each end. The caller
// owns the result. The last point (15, 3, 0) and the start tangent (1, 1, 0) are read back by the
// fit data test.
OdDbSpline* fitSpline() {
    auto* spline = new OdDbSpline;
    spline->setFitData(points({{0, 0, 0}, {5, 4, 0}, {10, 0, 0}, {15, 3, 0}}), 3, 0.0,
                       OdGeVector3d(1, 1, 0), OdGeVector3d(1, 0, 0));
    return spline;
}

// A spline defined by control points alone, owned by the caller. Degree 3 with four control points
// needs 4 + 3 + 1 = 8 knots; four zeros and four ones make it one span that starts and ends on its
// outer control points.
OdDbSpline* controlSpline() {
    auto* spline = new OdDbSpline;
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) {
        knots.append(k);
    }
    // The three flags are rational, closed and periodic. As the spline is not rational, the weight
    // array is left empty.
    spline->setNurbsData(3, false, false, false,
                         points({{0, 0, 0}, {1, 5, 0}, {6, 5, 0}, {8, -2, 0}}), knots,
                         OdGeDoubleArray());
    return spline;
}

// A zigzag polyline that the caller owns. A count of 3 gives (0, 0), (10, 5) and (20, 0). Changing
// the count, flag and elevation is enough to make a source and a target that differ in each of
// them.
OdDbPolyline* lightweight(int count, bool closed, double elevation = 0.0) {
    auto* p = new OdDbPolyline;
    for (int i = 0; i < count; ++i) {
        // The second coordinate groups as (i % 2) * 5.0, so odd vertices sit at 5. Only vertex 1
        // has a bulge, while all vertices get the widths 0.25 and 0.75, which a geometry copy is
        // expected to drop.
        p->addVertexAt(i, OdGePoint2d(i * 10.0, i % 2 * 5.0), i == 1 ? 0.5 : 0.0, 0.25, 0.75);
    }
    p->setClosed(closed);
    p->setElevation(elevation);
    return p;
}

// Every kind: the target, resident on its own layer and colour, takes the source's geometry
// and keeps its layer, colour and id.
TEST_F(CopyGeometryTest, EachKindCopiesItsGeometryAndKeepsTheTargetsProperties) {
    using Check = std::function<void(const OdDbEntity&, const OdDbEntity&)>;
    // Source and target are factories, not objects, so each round gets fresh entities and can
    // settle their ownership separately. The checker takes the target first and the source second,
    // the same order as the copy itself.
    const struct {
        const char* name;
        std::function<OdDbEntity*()> source;
        std::function<OdDbEntity*()> target;
        Check same;
    } cases[] = {
        {"line",
         [] {
             return new OdDbLine({1, 2, 3}, {4, 5, 6});
         },
         [] { return new OdDbLine; },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbLine&>(t);
             auto& from = static_cast<const OdDbLine&>(s);
             EXPECT_THAT(to.startPoint(), IsNearPoint(from.startPoint()));
             EXPECT_THAT(to.endPoint(), IsNearPoint(from.endPoint()));
         }},
        {"construction line",
         [] {
             auto* x = new OdDbXline;
             x->setBasePoint({3, 3, 0});
             // The direction is not of unit length. The check compares with what the source
             // reports back, so it holds whatever length the setter stores.
             x->setUnitDir({0, 1, 1});
             return x;
         },
         [] { return new OdDbXline; },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbXline&>(t);
             auto& from = static_cast<const OdDbXline&>(s);
             EXPECT_THAT(to.basePoint(), IsNearPoint(from.basePoint()));
             EXPECT_THAT(to.unitDir(), IsNearVector(from.unitDir()));
         }},
        {"ray",
         [] {
             auto* r = new OdDbRay;
             r->setBasePoint({-2, 1, 0});
             r->setUnitDir({1, 1, 0});
             return r;
         },
         [] { return new OdDbRay; },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbRay&>(t);
             auto& from = static_cast<const OdDbRay&>(s);
             EXPECT_THAT(to.basePoint(), IsNearPoint(from.basePoint()));
             EXPECT_THAT(to.unitDir(), IsNearVector(from.unitDir()));
         }},
        {"arc",
         [] {
             return new OdDbArc({5, 5, 0}, 3.0, 0.5, 2.5);
         },
         [] { return new OdDbArc; },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbArc&>(t);
             auto& from = static_cast<const OdDbArc&>(s);
             EXPECT_THAT(to.center(), IsNearPoint(from.center()));
             EXPECT_DOUBLE_EQ(to.radius(), from.radius());
             EXPECT_DOUBLE_EQ(to.startAngle(), from.startAngle());
             EXPECT_DOUBLE_EQ(to.endAngle(), from.endAngle());
         }},
        {"circle",
         [] {
             return new OdDbCircle({-1, 7, 2}, 4.0);
         },
         [] { return new OdDbCircle; },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbCircle&>(t);
             auto& from = static_cast<const OdDbCircle&>(s);
             EXPECT_THAT(to.center(), IsNearPoint(from.center()));
             EXPECT_DOUBLE_EQ(to.radius(), from.radius());
         }},
        {"ellipse",
         [] {
             // Centre, normal, major axis and ratio all differ from those of the target below, so
             // a value left uncopied shows up. The major axis lies along Y to stay perpendicular
             // to the reversed normal.
             return new OdDbEllipse({1, 1, 1}, OdGeVector3d(0, 0, -1), OdGeVector3d(0, 6, 0), 0.5,
                                    0.25, 4.0);
         },
         [] {
             return new OdDbEllipse({0, 0, 0}, OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 1.0);
         },
         [](const OdDbEntity& t, const OdDbEntity& s) {
             auto& to = static_cast<const OdDbEllipse&>(t);
             auto& from = static_cast<const OdDbEllipse&>(s);
             EXPECT_THAT(to.center(), IsNearPoint(from.center()));
             EXPECT_THAT(to.normal(), IsNearVector(from.normal()));
             EXPECT_THAT(to.majorAxis(), IsNearVector(from.majorAxis()));
             EXPECT_DOUBLE_EQ(to.radiusRatio(), from.radiusRatio());
             EXPECT_DOUBLE_EQ(to.startAngle(), from.startAngle());
             EXPECT_DOUBLE_EQ(to.endAngle(), from.endAngle());
         }},
        {"spline by control points", [] { return controlSpline(); }, [] { return fitSpline(); },
         [](const OdDbEntity& t, const OdDbEntity&) {
             auto& to = static_cast<const OdDbSpline&>(t);
             // The target began as a fit point spline, so its old fit data has to be gone and not
             // merely sit beside the new control points.
             EXPECT_FALSE(to.hasFitData());
             int degree = 0;
             // The flags start as true so that a getter which wrote nothing would fail the check
             // on the rational flag.
             bool rational = true, closed = true, periodic = true;
             OdGePoint3dArray control;
             OdGeDoubleArray knots, weights;
             double pointTol = 0, knotTol = 0;
             // A failed ASSERT returns from this lambda only; the loop then goes on with the next
             // kind.
             ASSERT_EQ(to.getNurbsData(degree, rational, closed, periodic, control, knots, weights,
                                       pointTol, knotTol),
                       eOk);
             EXPECT_EQ(degree, 3);
             EXPECT_FALSE(rational);
             ASSERT_EQ(control.size(), 4u);
             EXPECT_THAT(control[2], IsNearPoint(OdGePoint3d(6, 5, 0)));
         }},
        {"3D polyline",
         [] {
             // Type, closed flag and vertex count all differ from the target's simple, open
             // polyline of two vertices, so each of the three checks needs a real change.
             auto* p = new OdDb3dPolyline(OdDb::k3dQuadSplinePoly,
                                          points({{0, 0, 0}, {1, 2, 3}, {4, 0, 1}}), true);
             return p;
         },
         [] {
             return new OdDb3dPolyline(OdDb::k3dSimplePoly, points({{9, 9, 9}, {8, 8, 8}}));
         },
         [](const OdDbEntity& t, const OdDbEntity&) {
             auto& to = static_cast<const OdDb3dPolyline&>(t);
             EXPECT_EQ(to.polyType(), OdDb::k3dQuadSplinePoly);
             EXPECT_TRUE(to.isClosed());
             std::vector<OdGePoint3d> got;
             OdDbObjectIteratorPtr it = to.vertexIterator();
             for (it->start(false, true); !it->done(); it->step(false, true)) {
                 // The target is in the database, so its vertices have ids and are opened through
                 // them. The smart pointer closes each one at the end of its pass.
                 OdDbObjectPointer<OdDb3dPolylineVertex> v(it->objectId(), OdDb::kForRead);
                 ASSERT_EQ(v.openStatus(), eOk);
                 got.push_back(v->position());
             }
             // Three means that the two old vertices were replaced: had the new ones been added to
             // them, the walk would find five.
             ASSERT_EQ(got.size(), 3u);
             EXPECT_THAT(got[1], IsNearPoint(OdGePoint3d(1, 2, 3)));
         }},
    };
    const OdDbObjectId layer = addLayer(L"Walls");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source stays outside the database and is freed here, while the target is handed over
        // by append and must not be deleted by the test.
        std::unique_ptr<OdDbEntity> source(c.source());
        OdDbEntity* fresh = c.target();
        fresh->setLayer(layer);
        fresh->setColorIndex(3);
        const OdDbObjectId id = append(fresh);
        withOpen<OdDbEntity>(id, OdDb::kForWrite, [&](OdDbEntity* target) {
            ASSERT_TRUE(copy(target, source.get()));
            // The same id shows that the geometry went into the existing object and that no new
            // object took its place.
            EXPECT_EQ(target->objectId(), id);
            EXPECT_EQ(target->layerId(), layer);
            EXPECT_EQ(target->colorIndex(), 3);
            c.same(*target, *source);
        });
    }
}

// The extension is called directly because the copy helper would pick the circle's own extension
// for a circle target, and the line's extension would then not be asked to refuse it.
TEST_F(CopyGeometryTest, AnEntityOfAnotherClassOrNullIsRefusedAndNothingChanges) {
    OdDbCircle circle({1, 1, 0}, 2.0);
    OdDbLine line({0, 0, 0}, {5, 0, 0});
    OdSmartPtr<WyCopyGeometryDataPE> linePe = WyCopyGeometryDataPE::cast(&line);
    ASSERT_FALSE(linePe.isNull());
    EXPECT_FALSE(linePe->copyGeometryData(&circle, &line));
    EXPECT_FALSE(linePe->copyGeometryData(&line, &circle));
    EXPECT_FALSE(linePe->copyGeometryData(nullptr, &line));
    EXPECT_FALSE(linePe->copyGeometryData(&line, nullptr));
    // Checked once after all four refusals, so a change made by any of them to these values would
    // show here.
    EXPECT_THAT(circle.center(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    EXPECT_DOUBLE_EQ(circle.radius(), 2.0);
    EXPECT_THAT(line.endPoint(), IsNearPoint(OdGePoint3d(5, 0, 0)));
}

// The reverse of the spline row in the table: here the target starts with control points and has
// to end up with fit data.
TEST_F(CopyGeometryTest, FitDataOntoAControlPointSplineMakesItFitPointDefined) {
    std::unique_ptr<OdDbSpline> source(fitSpline());
    std::unique_ptr<OdDbSpline> target(controlSpline());
    ASSERT_TRUE(copy(target.get(), source.get()));
    ASSERT_TRUE(target->hasFitData());
    OdGePoint3dArray fit;
    int degree = 0;
    double tolerance = 1;
    // Starts false, so the later check passes only if the getter really reports tangents.
    bool tangents = false;
    OdGeVector3d start, end;
    ASSERT_EQ(target->getFitData(fit, degree, tolerance, tangents, start, end), eOk);
    ASSERT_EQ(fit.size(), 4u);
    EXPECT_THAT(fit[3], IsNearPoint(OdGePoint3d(15, 3, 0)));
    EXPECT_EQ(degree, 3);
    EXPECT_TRUE(tangents);
    // Only the direction is compared, so the check does not depend on the length the spline keeps
    // for its tangent.
    EXPECT_TRUE(start.isCodirectionalTo(OdGeVector3d(1, 1, 0)));

    // A spline without geometry has nothing to read: refused.
    OdDbSpline empty;
    EXPECT_FALSE(copy(target.get(), &empty));
}

TEST_F(CopyGeometryTest, LightweightPolylineTakesTheSourcesVerticesFlagAndPlane) {
    std::unique_ptr<OdDbPolyline> source(lightweight(3, true, 4.0));
    // Given unnormalised; the expectation further down normalises the same vector before
    // comparing.
    source->setNormal(OdGeVector3d(0, 1, 1));
    // Five vertices against the source's three, so the copy has to get rid of surplus ones as well
    // as overwrite the rest. The flag and the elevation differ too.
    std::unique_ptr<OdDbPolyline> target(lightweight(5, false));
    ASSERT_TRUE(copy(target.get(), source.get()));
    ASSERT_EQ(target->numVerts(), 3u);
    EXPECT_TRUE(target->isClosed());
    EXPECT_THAT(target->normal(), IsNearVector(OdGeVector3d(0, 1, 1).normal()));
    EXPECT_DOUBLE_EQ(target->elevation(), 4.0);
    for (unsigned i = 0; i < 3; ++i) {
        OdGePoint3d from, to;
        double fromBulge = 0, toBulge = 0;
        source->getPointAt(i, from);
        target->getPointAt(i, to);
        // Vertex 1 of the source has the bulge 0.5, so the pass with i == 1 is the one that shows
        // bulges staying with their vertices.
        source->getBulgeAt(i, fromBulge);
        target->getBulgeAt(i, toBulge);
        EXPECT_THAT(to, IsNearPoint(from));
        EXPECT_DOUBLE_EQ(toBulge, fromBulge);
        // Widths are not part of the geometry: the target's new vertices have none.
        double startWidth = -1, endWidth = -1;
        // Source and target both began with a start width of 0.25, so 0.0 can come neither from
        // the source nor from an old vertex that was kept. The initial -1 makes a read that wrote
        // nothing fail.
        target->getWidthsAt(i, startWidth, endWidth);
        EXPECT_DOUBLE_EQ(startWidth, 0.0);
    }
}

// A 2D polyline outside any database, owned by the caller, with elevation 2.5, a tilted normal and
// a bulge of 0.4 on its first vertex only. The widths grow along the walk: 1.0 to 1.5 on the first
// vertex, 2.0 to 2.5 on the second, 3.0 to 3.5 on the third.
OdDb2dPolyline* widened2d(std::initializer_list<OdGePoint3d> list, bool closed) {
    OdGeDoubleArray bulges;
    for (size_t i = 0; i < list.size(); ++i) {
        bulges.append(i == 0 ? 0.4 : 0.0);
    }
    auto* p = new OdDb2dPolyline(OdDb::k2dSimplePoly, points(list), 2.5, closed, 0.0, 0.0, &bulges);
    OdDbObjectIteratorPtr it = p->vertexIterator();
    double width = 1.0;
    for (it->start(false, true); !it->done(); it->step(false, true)) {
        // Outside a database the vertices cannot be opened by id, so the iterator's own entity
        // pointer is used and nothing has to be closed.
        auto* v = static_cast<OdDb2dVertex*>(it->entity());
        v->setStartWidth(width);
        v->setEndWidth(width + 0.5);
        width += 1.0;
    }
    p->setNormal(OdGeVector3d(1, 0, 1));
    return p;
}

TEST_F(CopyGeometryTest, ResidentTwoDPolylineLosesItsOldVerticesAndTakesWidthsAndBulges) {
    std::unique_ptr<OdDb2dPolyline> source(widened2d({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true));
    const OdDbObjectId id = append(new OdDb2dPolyline(
        OdDb::k2dFitCurvePoly, points({{1, 1, 0}, {2, 2, 0}, {3, 1, 0}, {4, 4, 0}})));
    // Declared outside the open block because the ids are examined after the target has been
    // closed.
    std::vector<OdDbObjectId> oldVertices;
    withOpen<OdDb2dPolyline>(id, OdDb::kForWrite, [&](OdDb2dPolyline* target) {
        // The ids must be gathered before the copy, since afterwards a walk is expected to find
        // the new vertices in place of these.
        OdDbObjectIteratorPtr it = target->vertexIterator();
        for (it->start(false, true); !it->done(); it->step(false, true)) {
            oldVertices.push_back(it->objectId());
        }
        ASSERT_TRUE(copy(target, source.get()));
        EXPECT_EQ(target->polyType(), OdDb::k2dSimplePoly);
        EXPECT_TRUE(target->isClosed());
        EXPECT_DOUBLE_EQ(target->elevation(), 2.5);
        EXPECT_THAT(target->normal(), IsNearVector(OdGeVector3d(1, 0, 1).normal()));
    });
    // Erasing marks an object and leaves its id usable, which is why the old ids can still be
    // asked.
    for (const OdDbObjectId& old : oldVertices) {
        EXPECT_TRUE(old.isErased());
    }
    withOpen<OdDb2dPolyline>(id, OdDb::kForRead, [&](OdDb2dPolyline* target) {
        struct Got {
            double bulge, start, end;
        };
        std::vector<Got> got;
        OdDbObjectIteratorPtr it = target->vertexIterator();
        for (it->start(false, true); !it->done(); it->step(false, true)) {
            OdDb2dVertex* v = nullptr;
            // This call hands out a raw pointer, so each vertex opened here has to be closed by
            // hand at the end of the pass. If the opening fails, the ASSERT leaves with nothing to
            // close.
            ASSERT_EQ(target->openVertex(v, it->objectId(), OdDb::kForRead), eOk);
            got.push_back({v->bulge(), v->startWidth(), v->endWidth()});
            v->close();
        }
        ASSERT_EQ(got.size(), 3u);
        EXPECT_DOUBLE_EQ(got[0].bulge, 0.4);
        EXPECT_DOUBLE_EQ(got[0].start, 1.0);
        // The third vertex was given the start width 3.0 and the end width 3.0 + 0.5. Reading it
        // at index 2 also shows that the vertices kept their order.
        EXPECT_DOUBLE_EQ(got[2].end, 3.5);
    });
}

// The refusal has to come before the type or the closed flag is touched, or the target would be
// left half copied. Source and target differ in both, so a partial copy would show.
TEST_F(CopyGeometryTest, APolylineWhoseOldVerticesCannotBeErasedIsRefusedUnchanged) {
    std::unique_ptr<OdDb2dPolyline> source(widened2d({{0, 0, 0}, {10, 0, 0}}, true));
    // Outside a database a vertex cannot be erased.
    OdDb2dPolyline target(OdDb::k2dFitCurvePoly, points({{1, 1, 0}, {2, 2, 0}, {3, 1, 0}}));
    EXPECT_FALSE(copy(&target, source.get()));
    EXPECT_EQ(target.polyType(), OdDb::k2dFitCurvePoly);
    EXPECT_FALSE(target.isClosed());
    int count = 0;
    OdDbObjectIteratorPtr it = target.vertexIterator();
    for (it->start(false, true); !it->done(); it->step(false, true)) {
        ++count;
    }
    EXPECT_EQ(count, 3);

    // An empty target outside a database takes the copy.
    OdDb2dPolyline empty;
    // With no old vertices there is nothing to erase, so being outside a database is no obstacle
    // by itself.
    EXPECT_TRUE(copy(&empty, source.get()));
    EXPECT_TRUE(empty.isClosed());
}

TEST_F(CopyGeometryTest, APolylineWithoutAVertexWalkIsRefusedUnchanged) {
    std::unique_ptr<OdDb2dPolyline> source(widened2d({{0, 0, 0}, {10, 0, 0}}, true));
    const OdDbObjectId id = append(
        new OdDb2dPolyline(OdDb::k2dFitCurvePoly, points({{1, 1, 0}, {2, 2, 0}, {3, 1, 0}})));
    // The target's walk fails, then (the target's taken first) the source's.
    for (int skip : {0, 1}) {
        // The skip count lets that many iterators through before the failure. With 0 the target's
        // own walk fails; with 1 that walk succeeds and the source's fails. The null id leaves the
        // failure untied to one object, which is needed as the source has no id.
        sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, OdDbObjectId(), skip);
        withOpen<OdDb2dPolyline>(id, OdDb::kForWrite, [&](OdDb2dPolyline* target) {
            EXPECT_FALSE(copy(target, source.get())) << skip;
            EXPECT_EQ(target->polyType(), OdDb::k2dFitCurvePoly);
            EXPECT_FALSE(target->isClosed());
        });
    }
    // One failure per round was really used up, so the refusals above came from the failed walks
    // and not from some other cause.
    EXPECT_EQ(sdksim::injectedFailuresTaken(), 2);
    withOpen<OdDb2dPolyline>(id, OdDb::kForRead, [&](OdDb2dPolyline* target) {
        int count = 0;
        OdDbObjectIteratorPtr it = target->vertexIterator();
        for (it->start(false, true); !it->done(); it->step(false, true)) {
            // Matters most for the second round, where the target's vertices had already been
            // listed when the source's walk failed: they must not have been erased by then.
            EXPECT_FALSE(it->objectId().isErased());
            ++count;
        }
        EXPECT_EQ(count, 3);
    });
}

TEST_F(CopyGeometryTest, RegistrationComesAndGoesWithTheClass) {
    ASSERT_NE(WyCopyGeometryDataPE::desc(), nullptr);
    EXPECT_EQ(WyCopyGeometryDataPE::desc()->name(), OdString(L"WyCopyGeometryDataPE"));
    // While the class is registered, creating an object gives a null pointer. Once it is
    // unregistered the same call throws, as checked below.
    EXPECT_TRUE(WyCopyGeometryDataPE::createObject().isNull());
    {
        // The extension is reached through the arc's class descriptor, without an arc object. The
        // inner block drops this reference before the extensions are unregistered.
        OdSmartPtr<WyCopyGeometryDataPE> pe =
            WyCopyGeometryDataPE::cast(OdDbArc::desc()->getX(WyCopyGeometryDataPE::desc()).get());
        ASSERT_FALSE(pe.isNull());
        // The extension answers for its own class.
        EXPECT_EQ(WyCopyGeometryDataPE::cast(pe.get()).get(), pe.get());
    }

    UnregCopyGDFromPE();
    EXPECT_EQ(WyCopyGeometryDataPE::desc(), nullptr);
    OdDbArc arc;
    EXPECT_TRUE(WyCopyGeometryDataPE::cast(&arc).isNull());
    // Written out instead of using a throw macro because the error's code is checked as well. The
    // failure line is reached only if nothing is thrown.
    try {
        WyCopyGeometryDataPE::createObject();
        ADD_FAILURE() << "createObject of an unregistered class";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), 374);
    }

    // Besides what it tests, this puts the registration back for TearDown, which unregisters once
    // more.
    RegCopyGDFromPE();
    // A second registration replaces the extensions it made.
    RegCopyGDFromPE();
    OdDbArc other({0, 0, 0}, 9.0, 0.0, 1.0);
    // The arc was created while nothing was registered, yet the copy works on it now: the
    // extension is found through the class at the time of the call and is not fixed when the
    // object is made.
    EXPECT_TRUE(copy(&arc, &other));
    EXPECT_DOUBLE_EQ(arc.radius(), 9.0);
}

}  // namespace
