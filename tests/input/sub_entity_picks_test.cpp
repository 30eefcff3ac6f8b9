// Sub-entity picks: the part of an entity at a graphics marker, the polyline segment under a
// pick, and the pick of a curve or segment through references and layout viewports.
#include <cmath>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include <plinthos/entity_picks.h>
#include <plinthos/select_set.h>

#include <geometry_matchers.h>
#include <host/graphics_views.h>
#include <hostsim/answer.h>
#include <hostsim/graphics_views.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/selection_sets.h>
#include <hostsim/transcript.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_line.h>
#include <sdk/db_planar_faces.h>
#include <sdk/db_ray.h>
#include <sdk/db_viewport.h>
#include <sdksim/subentities.h>
#include <winsim/input.h>

#include "prompt_fixture.h"

namespace {

using hostsim::Answer;
using hostsim::Name;

// An empty braced list gives an empty array, and the order of the classes is kept.
OdArray<OdRxClass*> classList(std::initializer_list<OdRxClass*> classes) {
    OdArray<OdRxClass*> list;
    for (OdRxClass* c : classes) {
        list.push_back(c);
    }
    return list;
}

OdGePoint3dArray pointList(std::initializer_list<OdGePoint3d> points) {
    OdGePoint3dArray list;
    for (const OdGePoint3d& p : points) {
        list.push_back(p);
    }
    return list;
}

// Start, end and middle of a line or an arc.
struct Shape {
    const OdRxClass* cls = nullptr;
    OdGePoint3d start, end, middle;
};

// Null and an entity that is no curve both fail the cast and come back as the default Shape, with
// a null cls. Callers can therefore pass a result without checking it first and compare the points
// afterwards.
Shape shapeOf(const OdDbEntity* entity) {
    Shape shape;
    const auto* curve = dynamic_cast<const OdDbCurve*>(entity);
    if (!curve) {
        return shape;
    }
    shape.cls = entity->isA();
    double from = 0.0;
    double to = 0.0;
    curve->getStartPoint(shape.start);
    curve->getEndPoint(shape.end);
    curve->getStartParam(from);
    curve->getEndParam(to);
    // The mean of the two parameters is the midpoint of a line or an arc. It also tells two arcs
    // with the same ends apart: a half circle about (2,0) from (0,0) to (4,0) has its middle at
    // (2,-2) when it runs below the chord, at (2,2) when above.
    curve->getPointAtParam((from + to) / 2, shape.middle);
    return shape;
}

class SubEntityPickTest : public PromptTest {
  protected:
    // Values PICKADD was given by the code under test, in order.
    static std::vector<std::wstring> pickAddWrites() {
        std::vector<std::wstring> out;
        for (const hostsim::TranscriptEntry& e : hostsim::transcript()) {
            // Searching backwards from position 0 can match at index 0 alone, so this is a prefix
            // test. The text that is kept includes the value and its type, as in "PICKADD=0
            // (RTSHORT)".
            if (e.kind == hostsim::TranscriptEntry::Kind::sysVarWrite &&
                e.text.rfind(L"PICKADD", 0) == 0) {
                out.push_back(e.text);
            }
        }
        return out;
    }
    // Opens for read and leaves closing to the caller. A failed open is reported without ending
    // the test, so the pointer still goes back to the caller.
    OdDbEntity* open(const OdDbObjectId& id) {
        OdDbEntity* entity = nullptr;
        EXPECT_EQ(oddbOpenOdDbEntity(entity, id, OdDb::kForRead), eOk);
        return entity;
    }

    // Class filters handed to the code under test. An arc passes curves but not lines, which is
    // how one segment serves both an accepted and a refused case.
    OdArray<OdRxClass*> lines = classList({OdDbLine::desc()});
    OdArray<OdRxClass*> curves = classList({OdDbLine::desc(), OdDbArc::desc()});
};

// "OdDbLine (0,0) (4,0) (2,0)": class, start, end and middle in XY; "none" for null.
std::wstring describe(const OdDbEntity* entity) {
    if (!entity) {
        return L"none";
    }
    const Shape shape = shapeOf(entity);
    auto xy = [](const OdGePoint3d& p) {
        // Rounding noise from arc geometry would print as "-1.2e-16" and a negative zero as "-0",
        // and either would break the text comparison. Anything below 1e-9 in size becomes plain 0
        // first.
        auto clean = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
        wchar_t text[64];
        std::swprintf(text, 64, L"(%g,%g)", clean(p.x), clean(p.y));
        return std::wstring(text);
    };
    return std::wstring(entity->isA()->name().c_str()) + L" " + xy(shape.start) + L" " +
           xy(shape.end) + L" " + xy(shape.middle);
}

// Each row builds a polyline in the drawing, asks ConstructObj for the segment at the pick and
// compares the description of the result with the expected text. The text covers class, ends and
// middle, so direction and side of an arc are checked too.
TEST_F(SubEntityPickTest, ConstructObjBuildsTheSegmentUnderThePick) {
    using Make = std::function<OdDbEntity*()>;
    auto plane = [](OdDb::Poly2dType type, OdGePoint3dArray points, OdGeDoubleArray bulges) {
        // Captured by value because the returned function runs in the loop, long after the
        // parameters of this lambda are gone. The bulge pointer refers to the copy held in the
        // closure.
        return [=] {
            return new OdDb2dPolyline(type, points, 0, false, 0, 0,
                                      bulges.isEmpty() ? nullptr : &bulges);
        };
    };
    auto spatial = [](OdDb::Poly3dType type, OdGePoint3dArray points) {
        return [=] { return new OdDb3dPolyline(type, points); };
    };
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle (tan 45°),
    // positive for counter-clockwise. From (0,0) to (4,0) that passes below, through (2,-2); -1
    // passes above, through (2,2). There is one bulge per vertex, and the last has no segment
    // after it in an open polyline.
    OdGeDoubleArray halfTurn, halfTurnBack;
    halfTurn.push_back(1.0);
    halfTurn.push_back(0.0);
    halfTurnBack.push_back(-1.0);
    halfTurnBack.push_back(0.0);
    const OdGePoint3dArray corner = pointList({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    const OdGePoint3dArray span = pointList({{0, 0, 0}, {4, 0, 0}});
    // With vertices 2 apart, the expected ends show which vertices were used. The pick at x = 1
    // lies between vertices 0 and 1, yet (2,0) to (4,0), vertices 1 and 2, is expected.
    const OdGePoint3dArray five =
        pointList({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}});
    const Make corner2d = plane(OdDb::k2dSimplePoly, corner, {});
    const Make arc2d = plane(OdDb::k2dSimplePoly, span, halfTurn);
    const Make arcBack2d = plane(OdDb::k2dSimplePoly, span, halfTurnBack);
    const Make spline2d = plane(OdDb::k2dCubicSplinePoly, five, {});
    // Vertices 0 and 1 coincide, so the first segment has no length. The pick at x = -1 lies
    // before the start, which makes that point the nearest one on the polyline.
    const Make doubled2d =
        plane(OdDb::k2dSimplePoly, pointList({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}}), {});
    const Make spline3d = spatial(OdDb::k3dCubicSplinePoly, five);
    const Make corner3d = spatial(OdDb::k3dSimplePoly, corner);
    const Make line = [] { return new OdDbLine({0, 0, 0}, {1, 0, 0}); };
    const OdArray<OdRxClass*> arcs = classList({OdDbArc::desc()});
    struct Case {
        const char* name;
        Make make;
        OdGePoint3d pick;
        OdArray<OdRxClass*> classes;
        std::wstring made;
    };
    // The two refused rows repeat the polyline and pick of an accepted row and change just the
    // class list, so the null result can come from nothing but the class test.
    const Case cases[] = {
        {"2D line segment", corner2d, {2, 0.1, 0}, lines, L"OdDbLine (0,0) (4,0) (2,0)"},
        {"2D arc, same normal", arc2d, {2, -2.1, 0}, curves, L"OdDbArc (0,0) (4,0) (2,-2)"},
        // Clockwise in the polyline: as an entity about the same normal it runs back.
        {"2D arc, flipped normal", arcBack2d, {2, 2.1, 0}, curves, L"OdDbArc (4,0) (0,0) (2,2)"},
        {"arc refused", arc2d, {2, -2.1, 0}, lines, L"none"},
        {"line refused", corner2d, {2, 0.1, 0}, arcs, L"none"},
        // Segment i of a spline-fit polyline runs between vertices i + 1 and i + 2.
        {"2D cubic spline-fit", spline2d, {1, 0.1, 0}, lines, L"OdDbLine (2,0) (4,0) (3,0)"},
        {"2D zero-length", doubled2d, {-1, 0, 0}, lines, L"OdDbLine (0,0) (0,0) (0,0)"},
        {"3D cubic spline", spline3d, {1, 0.1, 0}, lines, L"OdDbLine (2,0) (4,0) (3,0)"},
        // At the free end of an open polyline the last segment, not one back to the start.
        {"3D open end", corner3d, {4, 5, 0}, lines, L"OdDbLine (4,0) (4,4) (4,2)"},
        {"a line is no polyline", line, {0, 0, 0}, lines, L"none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The polyline has to be in the drawing before it can be opened by id.
        OdDbEntity* polyline = open(append(c.make()));
        OdDbEntity* made = wyutads::ConstructObj(polyline, c.pick, c.classes);
        polyline->close();
        EXPECT_EQ(describe(made), c.made);
        // The segment must not belong to the drawing, because the test deletes it. The null check
        // lets the "none" rows pass, and deleting null is harmless.
        EXPECT_TRUE(!made || !made->isDatabaseResident());
        delete made;
    }
}

TEST_F(SubEntityPickTest, ZeroLengthSegmentWithABulgeGivesAPointArc) {
    OdGeDoubleArray bulges;
    bulges.push_back(0.5);
    bulges.push_back(0.0);
    bulges.push_back(0.0);
    OdDbEntity* polyline = open(
        append(new OdDb2dPolyline(OdDb::k2dSimplePoly, pointList({{1, 1, 0}, {1, 1, 0}, {4, 1, 0}}),
                                  0, false, 0, 0, &bulges)));
    // No class test for this case: even a list without arcs gets the arc.
    OdDbEntity* made = wyutads::ConstructObj(polyline, {0, 1, 0}, lines);
    polyline->close();
    auto* arc = dynamic_cast<OdDbArc*>(made);
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->radius(), 0.0);
    EXPECT_THAT(arc->center(), IsNearPoint(OdGePoint3d(1, 1, 0)));
    delete made;
}

// Covers the ways to an answer: an entity of an allowed class is copied, a polyline gives the
// segment at the pick, and another entity is asked for the edge at its marker. Refusals give
// RTREJ, while an edge that is found but cannot be made gives RTERROR.
TEST_F(SubEntityPickTest, SubEntityByMarkerTakesTheEntityItsEdgeOrItsSegment) {
    const OdDbObjectId line = append(new OdDbLine({0, 0, 0}, {1, 0, 0}));
    const OdDbObjectId plain = append();
    const OdDbObjectId solid = append(new OdDbSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}));
    const OdDbObjectId pline = append(
        new OdDb2dPolyline(OdDb::k2dSimplePoly, pointList({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}})));
    OdDbObjectIdArray own;
    own.push_back(plain);
    const OdDbSubentId edge3(OdDb::kEdgeSubentType, 3);
    const OdDbSubentId edge4(OdDb::kEdgeSubentType, 4);
    // One path array is reused for the markers, with its sub-entity id changed before each
    // registration. Marker 3 leads to a line, 4 to a circle that the class list refuses, and 5 to
    // a path without an entity. Marker 9 is left unregistered.
    OdDbFullSubentPathArray paths;
    paths.push_back(OdDbFullSubentPath(own, edge3));
    sdksim::setSubentPaths(plain, OdDb::kEdgeSubentType, 3, paths);
    sdksim::setSubentEntity(plain, edge3, [] { return new OdDbLine({5, 5, 0}, {6, 5, 0}); });
    paths[0].subentId() = edge4;
    sdksim::setSubentPaths(plain, OdDb::kEdgeSubentType, 4, paths);
    sdksim::setSubentEntity(plain, edge4, [] { return new OdDbCircle(); });
    paths[0].subentId() = OdDbSubentId(OdDb::kEdgeSubentType, 5);
    sdksim::setSubentPaths(plain, OdDb::kEdgeSubentType, 5, paths);  // nothing made for it
    // The solid has a path for marker 3 as well, so its refusal cannot come from finding nothing
    // there.
    sdksim::setSubentPaths(solid, OdDb::kEdgeSubentType, 3, paths);

    struct Case {
        const char* name;
        OdDbObjectId entity;
        long long marker;
        int expected;
        const OdRxClass* cls;
        OdGePoint3d start;
    };
    // The rows share the pick point (4,1,0). It matters for the polyline, where it lies on the
    // segment from (4,0) to (4,4), hence the expected start (4,0).
    const Case cases[] = {
        {"allowed: a copy of itself", line, 0, RTNORM, OdDbLine::desc(), {0, 0, 0}},
        {"edge at the marker", plain, 3, RTNORM, OdDbLine::desc(), {5, 5, 0}},
        {"edge of a refused class", plain, 4, RTREJ, nullptr, {}},
        {"edge that cannot be made", plain, 5, RTERROR, nullptr, {}},
        {"no edge at the marker", plain, 9, RTREJ, nullptr, {}},
        {"solids are not asked", solid, 3, RTREJ, nullptr, {}},
        {"polyline segment", pline, 0, RTNORM, OdDbLine::desc(), {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so the count below covers this one call.
        sdksim::subentityLog().clear();
        OdDbEntity* entity = open(c.entity);
        OdDbEntity* sub = nullptr;
        EXPECT_EQ(wyutads::moGetSubEntityByGsMark(entity, sub, c.marker, {4, 1, 0}, lines),
                  c.expected);
        entity->close();
        if (c.entity == solid) {
            // A refusal alone would not show that the solid was left alone; the call log does.
            EXPECT_EQ(sdksim::subentityLog().count("getSubentPathsAtGsMarker"), 0u);
        }
        // A null class marks a row that expects no entity. The out pointer must then still be
        // null, or the caller would own something after a refusal.
        if (!c.cls) {
            EXPECT_EQ(sub, nullptr);
            continue;
        }
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->isA(), c.cls);
        EXPECT_FALSE(sub->isDatabaseResident());
        EXPECT_THAT(shapeOf(sub).start, IsNearPoint(c.start));
        delete sub;
    }
}

// The interactive pick: PICKADD, the refusals and their messages, and what is handed out.
class SubPathPickTest : public SubEntityPickTest {
  protected:
    void SetUp() override {
        SubEntityPickTest::SetUp();
        // The pick sets PICKADD to 0 while it runs. Starting from 2 makes both that change and the
        // restoring visible in the transcript.
        hostsim::setVariable(L"PICKADD", short{2});
        line = append(new OdDbLine({0, 2, 0}, {4, 2, 0}));
        block = addBlock(L"Part");
        // This line lives in the block, so in the drawing it is reached through the reference, as
        // a nested pick.
        inner = append(new OdDbLine({0, 0, 0}, {1, 0, 0}), block);
        reference = append(new OdDbBlockReference({0, 0, 0}, block));
    }
    int pick(OdDbFullSubentPath* path = nullptr, bool reportRays = true) {
        // The copy from the previous pick belongs to the test. It must be freed and the pointer
        // set to null before the next call, because moSelSubPathEntity answers RTERROR when it is
        // given a non-null entity.
        delete sub;
        sub = nullptr;
        return wyutads::moSelSubPathEntity(L"\nPick: ", classes, L"\nNot a curve.",
                                           L"Nothing there.", sub, pickPoint, id, marker,
                                           throughViewport, scale, path, reportRays);
    }
    // Frees the copy left by the last pick before the base fixture is taken down.
    void TearDown() override {
        delete sub;
        SubEntityPickTest::TearDown();
    }

    // Appended on first use and then kept, so a path and the expectation built for it hold the
    // same id. Tests that do not need it add no extra entity.
    OdDbObjectId head() {
        if (m_head.isNull()) {
            m_head = append();
        }
        return m_head;
    }

    OdDbObjectId line, block, inner, reference;
    OdDbObjectId m_head;
    // Copied from the base class member, which is already built at this point. A test can assign a
    // narrower list before it calls pick().
    OdArray<OdRxClass*> classes = curves;
    OdDbEntity* sub = nullptr;
    OdGePoint3d pickPoint;
    OdDbObjectId id;
    long long marker = 0;
    // These two start at values that a plain pick does not give. It is expected to yield false and
    // 1.0, so an output left unwritten fails the test.
    bool throughViewport = true;
    double scale = 0.0;
};

// The five answers are used up by one call: four are refused, each with its own message and a new
// question, and the fifth is accepted.
TEST_F(SubPathPickTest, RefusedPicksAskAgainWithTheirMessages) {
    const OdDbObjectId ray = append(new OdDbRay());
    const OdDbObjectId stretched = append(new OdDbBlockReference({9, 9, 0}, block));
    withOpen<OdDbBlockReference>(stretched, OdDb::kForWrite, [](OdDbBlockReference* r) {
        // Differing X and Y factors make the reference non-uniform, which is refused before its
        // contents matter.
        r->setScaleFactors(OdGeScale3d(1, 2, 1));
    });
    // The marker needs more than 16 bits; cut to that width it would come back as 0x2345.
    hostsim::SelectedObject onLine = hostsim::picked(named(line), {2, 2, 0}, 0x12345);
    onLine.pickDirection = {0, 0, -1};
    hostsim::script({
        Answer::selection({}),  // nothing: "\n%s" with the empty message, asked again
        Answer::selection({hostsim::picked(named(ray), {1, 0, 0})}),        // -5003
        Answer::selection({hostsim::picked(named(stretched), {9, 9, 0})}),  // not uniform
        Answer::selection({hostsim::picked(named(reference), {0, 0, 0})}),  // not nested: 5000
        Answer::selection({onLine}),
    });
    EXPECT_EQ(pick(nullptr, true), RTNORM);
    // One print per message ties each refusal to its answer: the empty selection, the ray, the
    // stretched reference, and the reference picked without a nested entity.
    EXPECT_EQ(prints(L"\nNothing there."), 1);
    EXPECT_EQ(prints(L"\nNot a curve."), 1);
    EXPECT_EQ(prints(L"\n不允许镜像或按非统一比例缩放的块参照。"), 1);
    EXPECT_EQ(prints(L"\n未选择对象。"), 1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->isA(), OdDbLine::desc());
    EXPECT_FALSE(sub->isDatabaseResident());
    EXPECT_EQ(id, line);
    EXPECT_EQ(marker, 0x12345);  // at full width
    EXPECT_THAT(pickPoint, IsNearPoint(OdGePoint3d(2, 2, 0)));
    EXPECT_FALSE(throughViewport);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    // PICKADD is 0 for the whole pick and back to 2 afterwards.
    EXPECT_EQ(pickAddWrites(),
              (std::vector<std::wstring>{L"PICKADD=0 (RTSHORT)", L"PICKADD=2 (RTSHORT)"}));

    // Without reporting rays a picked ray is asked again silently.
    hostsim::clearTranscript();
    hostsim::script(
        {Answer::selection({hostsim::picked(named(ray), {1, 0, 0})}), Answer::cancel()});
    // The scripted cancel is reached only if the ray was refused and the question asked again, so
    // RTCAN proves the silent retry.
    EXPECT_EQ(pick(nullptr, false), RTCAN);
    EXPECT_EQ(prints(L"\nNot a curve."), 0);
    EXPECT_EQ(pickAddWrites().back(), L"PICKADD=2 (RTSHORT)");
}

// Here the pick ends instead of asking again. An error answer of 52 gives RTNONE, unlike the empty
// selection of the test above, which leads to another question.
TEST_F(SubPathPickTest, EndsOnCancelAnEmptyAnswerOrACopyGivenIn) {
    hostsim::script(Answer::cancel());
    EXPECT_EQ(pick(), RTCAN);
    hostsim::script(Answer::error(52));
    EXPECT_EQ(pick(), RTNONE);
    hostsim::script(Answer::selection(
        {hostsim::picked(named(line), {1, 2, 0}), hostsim::picked(named(inner), {1, 2, 0})}));
    EXPECT_EQ(pick(), RTCAN);  // more than one object

    // A copy given in is refused before anything is asked or changed.
    hostsim::clearTranscript();
    OdDbEntity* given = new OdDbLine();
    // The pointer is passed by reference, so a second variable keeps the address. Comparing the
    // two afterwards shows that the refused call neither replaced nor cleared it, and the test
    // still owns the line.
    OdDbEntity* in = given;
    EXPECT_EQ(wyutads::moSelSubPathEntity(L"", classes, L"", L"", in, pickPoint, id, marker,
                                          throughViewport, scale, nullptr, true),
              RTERROR);
    EXPECT_EQ(in, given);
    EXPECT_TRUE(pickAddWrites().empty());
    delete given;
}

// This overload reads a selection set that already exists, so no answer is scripted.
TEST_F(SubPathPickTest, NestedPickIsCopiedIntoTheWorld) {
    hostsim::SelectedObject nested = hostsim::picked(named(reference), {10.5, 0, 0}, 7);
    nested.nestedPath = {named(inner)};
    // Row 0, column 3 is the X translation. The reference itself sits at the origin, so the
    // expected start (10,0,0) can come from this transform alone: the inner line's start (0,0,0)
    // moved by 10.
    nested.transform[0][3] = 10.0;
    RxSelectSet set;
    set.attach(hostsim::makeSelectionSet({nested}).data());
    OdGeVector3d direction;
    OdDbObjectIdArray path;
    EXPECT_EQ(
        wyutads::moSelSubPathEntity(set, classes, id, sub, pickPoint, direction, marker, &path),
        RTNORM);
    ASSERT_NE(sub, nullptr);
    EXPECT_THAT(shapeOf(sub).start, IsNearPoint(OdGePoint3d(10, 0, 0)));
    // The id is that of the reference in the drawing, not of the line inside the block.
    EXPECT_EQ(id, reference);
    EXPECT_EQ(marker, 7);
    EXPECT_THAT(direction, IsNearVector(OdGeVector3d(0, 0, 1)));
    // This list runs from the innermost entity outwards. The sub-entity path filled by the
    // interactive pick has the opposite order, reference first and then inner.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], inner);
    EXPECT_EQ(path[1], reference);

    // A set without members cannot open its first one.
    RxSelectSet none;
    // The set exists but has no members, so the call gets as far as opening the first one and
    // fails there, with a message.
    none.createEmptySet();
    OdDbEntity* other = nullptr;
    EXPECT_EQ(wyutads::moSelSubPathEntity(none, classes, id, other, pickPoint, direction, marker,
                                          nullptr),
              RTERROR);
    EXPECT_EQ(prints(L"\n打开实体失败。"), 1);
}

// The path can come from three places: the one stored with the selection, the one the entity gives
// for its marker, or one put together from the nesting. In each case the ids are added behind
// those the caller already had.
TEST_F(SubPathPickTest, PathComesFromTheSelectionTheEntityOrTheNesting) {
    OdDbObjectIdArray selected;
    selected.push_back(line);
    hostsim::SelectedObject withPath = hostsim::picked(named(line), {1, 2, 0}, 4);
    withPath.subentPaths = {
        OdDbFullSubentPath(selected, OdDbSubentId(OdDb::kClassSubentType, 11, OdDbLine::desc()))};

    OdDbObjectIdArray fromEntity;
    fromEntity.push_back(reference);
    fromEntity.push_back(line);
    OdDbFullSubentPathArray entityPaths;
    // The ids name the reference and the first line rather than the entity that is picked. Finding
    // them in the result shows that the path was taken from the entity's own answer.
    entityPaths.push_back(
        OdDbFullSubentPath(fromEntity, OdDbSubentId(OdDb::kEdgeSubentType, 9, OdDbArc::desc())));
    const OdDbObjectId second = append(new OdDbLine({0, 0, 0}, {1, 1, 0}));
    sdksim::setSubentPaths(second, OdDb::kEdgeSubentType, 5, entityPaths);

    // No stored path and no registered edge exist for marker -3, which leaves the nesting as the
    // source. The expected index is then 0, not the marker.
    hostsim::SelectedObject nested = hostsim::picked(named(reference), {0.5, 0, 0}, -3);
    nested.nestedPath = {named(inner)};

    struct Case {
        const char* name;
        hostsim::SelectedObject member;
        std::vector<OdDbObjectId> ids;  // after the caller's own first entry
        OdDb::SubentType type;
        long long index;
        // True where the class in the caller's path survives. The selection's path carries
        // OdDbLine, yet OdDbCircle is expected: type and index are taken over, the class is not.
        // In the other two cases the class ends up null.
        bool classKept;
    };
    const Case cases[] = {
        {"the selection's", withPath, {line}, OdDb::kClassSubentType, 11, true},
        {"the entity's",
         hostsim::picked(named(second), {0.5, 0.5, 0}, 5),
         {reference, line},
         OdDb::kEdgeSubentType,
         9,
         false},
        {"the nesting", nested, {reference, inner}, OdDb::kEdgeSubentType, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbObjectIdArray start;
        start.push_back(head());
        // Face, index 1 and the circle class match none of the expected types and indexes, so
        // values left over from the caller cannot pass for a result.
        OdDbFullSubentPath path(start, OdDbSubentId(OdDb::kFaceSubentType, 1, OdDbCircle::desc()));
        hostsim::script(Answer::selection({c.member}));
        ASSERT_EQ(pick(&path), RTNORM);
        std::vector<OdDbObjectId> expected{head()};
        expected.insert(expected.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(std::vector<OdDbObjectId>(path.objectIds().begin(), path.objectIds().end()),
                  expected);
        EXPECT_EQ(path.subentId().type(), c.type);
        EXPECT_EQ(path.subentId().index(), c.index);
        EXPECT_EQ(path.subentId().typeClass(), c.classKept ? OdDbCircle::desc() : nullptr);
    }
}

// The refused polyline must leave no trace in the path. It starts with one id, and after the
// accepted line it holds exactly two, the caller's own and the line's.
TEST_F(SubPathPickTest, RefusalForACallerCutsThePathBack) {
    runForLisp();
    const OdDbObjectId pline = append(
        new OdDb2dPolyline(OdDb::k2dSimplePoly, pointList({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}})));
    OdDbObjectIdArray start;
    start.push_back(head());
    OdDbFullSubentPath path(start, OdDbSubentId());
    // The polyline's segment is a line, but a caller asking for lines gets whole lines only.
    hostsim::script({Answer::selection({hostsim::picked(named(pline), {2, 0, 0})}),
                     Answer::selection({hostsim::picked(named(line), {2, 2, 0})})});
    // Has to be set before pick(), which hands this member to the code under test.
    classes = lines;
    EXPECT_EQ(pick(&path), RTNORM);
    EXPECT_EQ(prints(L"\nNot a curve."), 1);
    ASSERT_EQ(path.objectIds().size(), 2u);
    EXPECT_EQ(path.objectIds()[0], head());
    EXPECT_EQ(path.objectIds()[1], line);
    EXPECT_EQ(id, line);
}

TEST_F(SubPathPickTest, PickThroughALayoutViewportIsTurnedIntoPaperSpace) {
    // The layout is made current both in the database and in the host's system variable; the two
    // are set separately.
    db()->setTILEMODE(false);
    hostsim::setVariable(L"TILEMODE", short{0});
    // The viewport goes into paper space, and its number matches the one given to setGsView below.
    auto viewport = [&](int number) {
        auto* v = new OdDbViewport();
        v->setNumber(number);
        return append(v, db()->getPaperSpaceId());
    };
    viewport(1);
    const OdDbObjectId modelView = viewport(2);
    // Paper: 10 pixels a unit; the model in viewport 2: 20 pixels a unit from (100, 50).
    const OdGeMatrix3d paperToDevice = OdGeMatrix3d::scaling(10);
    // The right-hand factor acts first: model (2,2) is scaled to (40,40) and then moved to pixel
    // (140,90). Paper space maps the same pixel back to (14,9).
    const OdGeMatrix3d modelToDevice =
        OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0)) * OdGeMatrix3d::scaling(20);
    hostsim::setGsView(1, {{0, 0}, {800, 600}}, paperToDevice);
    hostsim::setGsView(2, {{100, 50}, {500, 350}}, modelToDevice);
    // The cursor at pixel (140, 90) of the drawing view: model (2, 2), paper (14, 9).
    winsim::input::moveTo(hostsim::drawingViewWindow(), {140, 90});

    OdDbObjectIdArray none;
    OdDbFullSubentPath path(none, OdDbSubentId());
    hostsim::script(Answer::selection({hostsim::picked(named(line), {2, 2, 0}, 1)}));
    ASSERT_EQ(pick(&path), RTNORM);
    EXPECT_TRUE(throughViewport);
    // The size is 10 / 20, pixels per paper unit over pixels per model unit. The sign is negative
    // when the copy was converted through a viewport; without conversion the value is 1.0.
    EXPECT_DOUBLE_EQ(scale, -0.5);
    EXPECT_THAT(pickPoint, IsNearPoint(OdGePoint3d(14, 9, 0)));
    const Shape shape = shapeOf(sub);
    // The line from (0,2) to (4,2) covers pixels (100,90) to (180,90), which is (10,9) to (18,9)
    // on paper. Its length doubles from 4 to 8.
    EXPECT_THAT(shape.start, IsNearPoint(OdGePoint3d(10, 9, 0)));
    EXPECT_THAT(shape.end, IsNearPoint(OdGePoint3d(18, 9, 0)));
    ASSERT_GE(path.objectIds().size(), 1u);
    // The viewport comes first in the path, ahead of what was picked through it.
    EXPECT_EQ(path.objectIds()[0], modelView);

    // With no viewport showing the pick there, the copy stays in model space.
    hostsim::removeGsView(2);
    // The path is used again, and without clearing it the viewport of the first pick would still
    // be its first entry.
    path.objectIds().clear();
    hostsim::script(Answer::selection({hostsim::picked(named(line), {2, 2, 0}, 1)}));
    ASSERT_EQ(pick(&path), RTNORM);
    // Still true although no viewport was found: the flag alone does not say that the copy was
    // converted. The scale of 1.0 and the null first id do.
    EXPECT_TRUE(throughViewport);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_THAT(pickPoint, IsNearPoint(OdGePoint3d(2, 2, 0)));
    ASSERT_GE(path.objectIds().size(), 1u);
    // A null id takes the viewport's place, so the first entry keeps its meaning and the picked
    // ids do not move up.
    EXPECT_TRUE(path.objectIds()[0].isNull());
}

}  // namespace
