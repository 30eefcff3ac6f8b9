// The entity classes: class descriptors, curve geometry, extents, intersections, block
// references.
#include <cmath>
#include <numbers>

#include <sdk/db_arc.h>
#include <sdk/db_attribute_definition.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_viewport.h>

#include <geometry_matchers.h>
#include <sdk_test.h>

namespace {

using EntitiesTest = SdkTest;

TEST_F(EntitiesTest, ClassesKnowTheirParents) {
    EXPECT_EQ(OdDbLine::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbArc::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbCircle::desc()->myParent(), OdDbCurve::desc());
    EXPECT_EQ(OdDbCurve::desc()->myParent(), OdDbEntity::desc());
    for (OdRxClass* cls :
         {OdDbBlockReference::desc(), OdDbViewport::desc(), OdDbAttributeDefinition::desc()}) {
        EXPECT_EQ(cls->myParent(), OdDbEntity::desc()) << cls->name().c_str();
    }
    OdDbLine line;
    EXPECT_TRUE(line.isKindOf(OdDbCurve::desc()));
    EXPECT_FALSE(line.isKindOf(OdDbArc::desc()));
    EXPECT_TRUE(OdDbCurve::createObject().isNull());  // abstract
}

TEST_F(EntitiesTest, LineParametersRunByDistance) {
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
    EXPECT_EQ(line.getParamAtPoint(OdGePoint3d(1, 0, 0), param), eInvalidInput);
    double area = -1.0;
    EXPECT_EQ(line.getArea(area), eOk);
    EXPECT_EQ(area, 0.0);
}

TEST_F(EntitiesTest, IntersectionsAreBoundedUnlessExtended) {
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
    const OdDbLine chord(OdGePoint3d(-2, -0.5, 0), OdGePoint3d(2, -0.5, 0));
    OdGePoint3dArray points;
    EXPECT_EQ(chord.intersectWith(&circle, OdDb::kOnBothOperands, points), eOk);
    EXPECT_EQ(points.size(), 2u);
    points.clear();
    EXPECT_EQ(chord.intersectWith(&upper, OdDb::kOnBothOperands, points), eOk);
    EXPECT_EQ(points.size(), 0u);
    EXPECT_EQ(chord.intersectWith(&upper, OdDb::kExtendArg, points), eOk);  // the whole circle
    EXPECT_EQ(points.size(), 2u);
    const OdDbViewport notACurve;
    EXPECT_EQ(chord.intersectWith(&notACurve, OdDb::kOnBothOperands, points), eNotApplicable);
}

TEST_F(EntitiesTest, ArcsAndCirclesGiveTheirBoxesAndAreas) {
    const OdDbArc quarter(OdGePoint3d(1, 1, 0), 2.0, 0.0, std::numbers::pi / 2);
    OdGeExtents3d box;
    ASSERT_EQ(quarter.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(3, 3, 0)));
    const OdDbArc wrapping(OdGePoint3d(0, 0, 0), 1.0, 1.5 * std::numbers::pi,
                           0.5 * std::numbers::pi);  // through 0
    ASSERT_EQ(wrapping.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(0, -1, 0)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    EXPECT_NEAR(wrapping.totalAngle(), std::numbers::pi, 1e-12);
    double area = 0.0;
    ASSERT_EQ(wrapping.getArea(area), eOk);
    EXPECT_NEAR(area, std::numbers::pi / 2, 1e-12);  // a half disc

    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d(1, 0, 0));
    ASSERT_EQ(circle.getGeomExtents(box), eOk);
    EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(0, -2, -2)));
    EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(0, 2, 2)));
    ASSERT_EQ(circle.getArea(area), eOk);
    EXPECT_NEAR(area, 4 * std::numbers::pi, 1e-12);
}

TEST_F(EntitiesTest, ArcKeepsItsEndsUnderATransform) {
    OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2);
    ASSERT_EQ(arc.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis)),
              eOk);
    OdGePoint3d start;
    OdGePoint3d end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    EXPECT_THAT(start, IsNearPoint(OdGePoint3d(0, 1, 0)));
    EXPECT_THAT(end, IsNearPoint(OdGePoint3d(-1, 0, 0)));
    EXPECT_EQ(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eInvalidInput);
}

TEST_F(EntitiesTest, BlockReferenceExtentsFollowItsTransform) {
    OdDbObjectId blockId;
    {
        OdDbObjectPointer<OdDbBlockTable> blocks(db()->getBlockTableId(), OdDb::kForWrite);
        auto* block = new OdDbBlockTableRecord;
        block->setName(L"Box");
        ASSERT_EQ(blocks->add(blockId, block), eOk);
        block->close();
    }
    append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)), blockId);
    auto* reference = new OdDbBlockReference(OdGePoint3d(10, 0, 0), blockId);
    ASSERT_EQ(reference->setScaleFactors(OdGeScale3d(2, 3, 1)), eOk);
    EXPECT_EQ(reference->setScaleFactors(OdGeScale3d(0, 1, 1)), eInvalidInput);
    const OdDbObjectId id = append(reference);
    withOpen<OdDbBlockReference>(id, OdDb::kForWrite, [](OdDbBlockReference* r) {
        OdGeExtents3d box;
        ASSERT_EQ(r->getGeomExtents(box), eOk);
        EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(10, 0, 0)));
        EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(12, 3, 0)));
        // A mirror in the Y axis through the origin: the X factor changes sign.
        OdGeMatrix3d mirror;
        mirror.setToScaling(OdGeScale3d(-1, 1, 1));
        ASSERT_EQ(r->transformBy(mirror), eOk);
        EXPECT_THAT(r->position(), IsNearPoint(OdGePoint3d(-10, 0, 0)));
        EXPECT_DOUBLE_EQ(r->scaleFactors().sx, -2.0);
        ASSERT_EQ(r->getGeomExtents(box), eOk);
        EXPECT_THAT(box.minPoint(), IsNearPoint(OdGePoint3d(-12, 0, 0)));
        EXPECT_THAT(box.maxPoint(), IsNearPoint(OdGePoint3d(-10, 3, 0)));
    });
}

}  // namespace
