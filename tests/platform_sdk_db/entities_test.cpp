// The entity classes: class descriptors, curve geometry, extents, intersections, block
// references.
#include <cmath>
#include <numbers>

#include <sdk/db_arc.h>
#include <sdk/db_attribute_definition.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_dgn_reference.h>
#include <sdk/db_line.h>
#include <sdk/db_planar_faces.h>
#include <sdk/db_subent_path.h>
#include <sdk/db_viewport.h>

#include <geometry_matchers.h>
#include <sdk_test.h>
#include <sdksim/subentities.h>

namespace {

using EntitiesTest = SdkTest;

TEST_F(EntitiesTest, ClassesKnowTheirParents) {
    EXPECT_EQ(OdDbLine::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbArc::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbCircle::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbCurve::desc()->myParent(), OdDbEntity::desc());
    // These classes derive straight from the entity class and are not curves. The class name is
    // added to the message because a failure inside the loop would not show which one it was.
    for (OdRxClass* cls :
         {OdDbBlockReference::desc(), OdDbViewport::desc(), OdDbAttributeDefinition::desc(),
          OdDbSolid::desc(), OdDbFace::desc(), OdDbDgnReference::desc()}) {
        EXPECT_EQ(cls->myParent(), OdDbEntity::desc()) << cls->name().c_str();
    }
    OdDbLine line;
    EXPECT_TRUE(line.isKindOf(OdDbCurve::desc()));
    EXPECT_FALSE(line.isKindOf(OdDbArc::desc()));
    EXPECT_TRUE(OdDbCurve::createObject().isNull());  // abstract
}

TEST_F(EntitiesTest, LineParametersRunByDistance) {
    // A 3-4-5 triangle gives a length of 5, which is also the end parameter. Parameter 2.5 is thus
    // the midpoint (1.5, 2), and the point (0.6, 0.8) lies at distance 1 from the start.
    OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
    double end = 0.0;
    ASSERT_EQ(line.getEndParam(end), eOk);
    EXPECT_DOUBLE_EQ(end, 5.0);
    OdGePoint3d point;
    ASSERT_EQ(line.getPointAtParam(2.5, point), eOk);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(1.5, 2.0, 0)));
    double param = 0.0;
    ASSERT_EQ(line.getParamAtPoint(OdGePoint3d(0.6, 0.8, 0), param), eOk);
    EXPECT_NEAR(param, 1.0, 1e-12);
    // This point is off the line. It is refused instead of being projected onto the nearest place.
    EXPECT_EQ(line.getParamAtPoint(OdGePoint3d(1, 0, 0), param), eInvalidInput);
    // Starts at a value no area can have, so that the zero below must have been written by the
    // call.
    double area = -1.0;
    EXPECT_EQ(line.getArea(area), eOk);
    EXPECT_EQ(area, 0.0);
}

TEST_F(EntitiesTest, IntersectionsAreBoundedUnlessExtended) {
    // Line a covers x from 0 to 1 on the X axis and b stands at x = 2. Extending a reaches b at
    // (2, 0), but extending b keeps it at x = 2, beyond the end of a. The third line meets a
    // exactly at its end (1, 0), and a shared end counts as an intersection.
    const OdDbLine a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbLine b(OdGePoint3d(2, -1, 0), OdGePoint3d(2, 1, 0));
    const OdDbLine touching(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
    const struct {
        const OdDbEntity* other;
        OdDb::Intersect mode;
        unsigned int count;
    } cases[] = {
        {&b, OdDb::kOnBothOperands, 0},
        {&b, OdDb::kExtendThis, 1},
        {&b, OdDb::kExtendArg, 0},
        {&touching, OdDb::kOnBothOperands, 1},
    };
    for (const auto& c : cases) {
        OdGePoint3dArray points;
        ASSERT_EQ(a.intersectWith(c.other, c.mode, points), eOk);
        EXPECT_EQ(points.size(), c.count) << "mode " << c.mode;
    }
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 1.0);
    const OdDbArc upper(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi);
    // At y = -0.5 the line cuts the unit circle at x = ±0.866, well within its own ends. Both
    // points are on the lower half, so the upper arc is missed until it is extended.
    const OdDbLine chord(OdGePoint3d(-2, -0.5, 0), OdGePoint3d(2, -0.5, 0));
    OdGePoint3dArray points;
    EXPECT_EQ(chord.intersectWith(&circle, OdDb::kOnBothOperands, points), eOk);
    EXPECT_EQ(points.size(), 2u);
    // Emptied so that the size below counts the result of that call alone.
    points.clear();
    EXPECT_EQ(chord.intersectWith(&upper, OdDb::kOnBothOperands, points), eOk);
    EXPECT_EQ(points.size(), 0u);
    EXPECT_EQ(chord.intersectWith(&upper, OdDb::kExtendArg, points), eOk);  // the whole circle
    EXPECT_EQ(points.size(), 2u);
    const OdDbViewport notACurve;
    EXPECT_EQ(chord.intersectWith(&notACurve, OdDb::kOnBothOperands, points), eNotApplicable);
}

TEST_F(EntitiesTest, ArcsAndCirclesGiveTheirBoxesAndAreas) {
    // Runs from (3, 1) to (1, 3) around the centre (1, 1), so its box spans just that quarter and
    // not the full circle, which would begin at (-1, -1).
    const OdDbArc quarter(OdGePoint3d(1, 1, 0), 2.0, 0.0, std::numbers::pi / 2);
    OdGeExtents3d box;
    ASSERT_EQ(quarter.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(3, 3, 0)));
    // Starts at 270 degrees and ends at 90, so the end angle is smaller than the start. Both ends
    // have x = 0; the maximum x of 1 comes from the crossing at angle 0, and a box made from the
    // ends alone would miss it. The total angle comes out as pi, not -pi.
    const OdDbArc wrapping(OdGePoint3d(0, 0, 0), 1.0, 1.5 * std::numbers::pi,
                           0.5 * std::numbers::pi);  // through 0
    ASSERT_EQ(wrapping.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(0, -1, 0)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    EXPECT_NEAR(wrapping.totalAngle(), std::numbers::pi, 1e-12);
    double area = 0.0;
    ASSERT_EQ(wrapping.getArea(area), eOk);
    EXPECT_NEAR(area, std::numbers::pi / 2, 1e-12);  // a half disc

    // With its normal along X the circle lies in the YZ plane, so the box has no extent in x and
    // reaches 2 each way in y and z.
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d(1, 0, 0));
    ASSERT_EQ(circle.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(0, -2, -2)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(0, 2, 2)));
    ASSERT_EQ(circle.getArea(area), eOk);
    EXPECT_NEAR(area, 4 * std::numbers::pi, 1e-12);
}

TEST_F(EntitiesTest, ArcKeepsItsEndsUnderATransform) {
    OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    // A quarter turn takes the start from (1, 0) to (0, 1) and the end from (0, 1) to (-1, 0), so
    // start and end are not swapped.
    ASSERT_EQ(arc.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis)),
              eOk);
    OdGePoint3d start;
    OdGePoint3d end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    EXPECT_THAT(start, IsNearPoint(OdGePoint3d(0, 1, 0)));
    EXPECT_THAT(end, IsNearPoint(OdGePoint3d(-1, 0, 0)));
    // Unequal scaling in the plane would turn the arc into part of an ellipse, which this class
    // cannot hold, so the transform is refused.
    EXPECT_EQ(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eInvalidInput);
}

TEST_F(EntitiesTest, BlockReferenceExtentsFollowItsTransform) {
    OdDbObjectId blockId;
    {
        // The inner block limits how long the table is open: the pointer closes it before the line
        // is appended to the new block.
        OdDbObjectPointer<OdDbBlockTable> blocks(db()->getBlockTableId(), OdDb::kForWrite);
        auto* block = new OdDbBlockTableRecord;
        block->setName(L"Box");
        ASSERT_EQ(blocks->add(blockId, block), eOk);
        block->close();
    }
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)), blockId);
    auto* reference = new OdDbBlockReference(OdGePoint3d(10, 0, 0), blockId);
    // The block's content spans (0, 0) to (1, 1). Scaled by 2 and 3 and moved to x = 10, its far
    // corner lands at (10 + 2, 3) = (12, 3).
    ASSERT_EQ(reference->setScaleFactors(OdGeScale3d(2, 3, 1)), eOk);
    // A zero factor is refused, and the extents below show that the earlier factors are still in
    // place.
    EXPECT_EQ(reference->setScaleFactors(OdGeScale3d(0, 1, 1)), eInvalidInput);
    const OdDbObjectId id = append(reference);
    withOpen<OdDbBlockReference>(id, OdDb::kForWrite, [](OdDbBlockReference* r) {
        OdGeExtents3d box;
        ASSERT_EQ(r->getGeomExtents(box), eOk);
        EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(10, 0, 0)));
        EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(12, 3, 0)));
        // A mirror in the Y axis through the origin: the X factor changes sign.
        OdGeMatrix3d mirror;
        // The position goes from x = 10 to -10 and the X factor from 2 to -2. The far corner is
        // then at -10 - 2 = -12, so it now supplies the minimum x and the insertion point the
        // maximum.
        mirror.setToScaling(OdGeScale3d(-1, 1, 1));
        ASSERT_EQ(r->transformBy(mirror), eOk);
        EXPECT_THAT(r->position(), IsNearPoint(OdGePoint3d(-10, 0, 0)));
        EXPECT_DOUBLE_EQ(r->scaleFactors().sx, -2.0);
        ASSERT_EQ(r->getGeomExtents(box), eOk);
        EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(-12, 0, 0)));
        EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(-10, 3, 0)));
    });
}

TEST_F(EntitiesTest, QuadrilateralsKeepFourCorners) {
    OdDbSolid solid({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0});
    OdGePoint3d corner;
    // Corners are numbered 0 to 3, so 4 is just past the end; the face below checks the other side
    // with -1.
    EXPECT_EQ(solid.getPointAt(4, corner), eInvalidIndex);
    solid.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0)));
    // Cloned after the move, so the copy's last corner is (2, 1) + (1, 1) = (3, 2).
    OdSmartPtr<OdDbSolid> copy = solid.clone();
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->getPointAt(3, corner), eOk);
    EXPECT_THAT(corner, IsNearPoint(OdGePoint3d(3, 2, 0)));
    OdDbFace face({0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0});
    EXPECT_EQ(face.setVertexAt(-1, corner), eInvalidIndex);
    OdGeExtents3d box;
    EXPECT_EQ(face.getGeomExtents(box), eOk);
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(1, 1, 1)));
}

TEST_F(EntitiesTest, SubentitiesAreTheScriptedOnes) {
    const OdDbObjectId id = append(new OdDbLine({0, 0, 0}, {1, 0, 0}));
    OdDbObjectIdArray own;
    own.push_back(id);
    const OdDbSubentId edge(OdDb::kEdgeSubentType, 1);
    OdDbFullSubentPathArray scripted;
    scripted.push_back(OdDbFullSubentPath(own, edge));
    // The answer is stored for this entity, subentity type and marker together, so asking for a
    // vertex with the same marker finds nothing.
    sdksim::setSubentPaths(id, OdDb::kEdgeSubentType, 1, scripted);
    // The function builds a new object for the caller. A circle is used on purpose for a line's
    // edge, so the type check below proves that the result came from here.
    sdksim::setSubentEntity(id, edge, [] { return new OdDbCircle(); });

    withOpen<OdDbLine>(id, OdDb::kForRead, [&](OdDbLine* line) {
        OdDbFullSubentPathArray paths;
        EXPECT_EQ(line->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, {}, {}, paths), eOk);
        // The same call twice on one array: 1 + 1 = 2 paths.
        EXPECT_EQ(line->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, {}, {}, paths), eOk);
        EXPECT_EQ(paths.size(), 2u);  // appended
        EXPECT_EQ(line->getSubentPathsAtGsMarker(OdDb::kVertexSubentType, 1, {}, {}, paths),
                  eInvalidInput);
        OdDbEntityPtr part = line->subentPtr(paths[0]);
        ASSERT_FALSE(part.isNull());
        EXPECT_TRUE(part->isKindOf(OdDbCircle::desc()));
        EXPECT_FALSE(part->isDatabaseResident());
        // A default subentity id has no entity set for it and gives null.
        EXPECT_TRUE(line->subentPtr(OdDbFullSubentPath(own, OdDbSubentId())).isNull());
    });
    // Not in a database, so it has no scripted paths to look up and reports eNotApplicable, unlike
    // a resident entity asked for an unknown subentity.
    OdDbLine loose;
    OdDbFullSubentPathArray none;
    EXPECT_EQ(loose.getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, {}, {}, none),
              eNotApplicable);
    // Overrides the paths set above: the request that succeeded before now returns this error.
    sdksim::failSubentPaths(id, eOutOfMemory);
    withOpen<OdDbLine>(id, OdDb::kForRead, [&](OdDbLine* line) {
        EXPECT_EQ(line->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, {}, {}, none),
                  eOutOfMemory);
    });
}

}  // namespace
