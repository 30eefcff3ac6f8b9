// An entity's state: its layer's flags, the reference-edit working set, block-reference
// scaling, class tests and flat curves.
#include <cstdint>
#include <initializer_list>
#include <string>

#include <hostsim/service.h>
#include <hostsim/system_variables.h>
#include <plinthos/entity_services.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_reference.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>

#include <host_test.h>
#include <sdksim/database.h>

namespace {

using EntityStatesTest = HostTest;

// The class lists in the tables below are written inline, which this helper makes possible for
// OdArray.
OdArray<OdRxClass*> listOf(std::initializer_list<OdRxClass*> classes) {
    OdArray<OdRxClass*> list;
    for (OdRxClass* cls : classes) {
        list.append(cls);
    }
    return list;
}

// Puts the three overloads of one predicate behind plain function pointers, so the same checks can
// run over id, open object and entity name.
struct LayerPredicate {
    const char* name;
    // What the predicate returns when it cannot tell. isObjLocked takes this value from its
    // caller, and 7 is used because it cannot be mistaken for a real 0 or 1. The other two have no
    // such parameter and give 0.
    int failure;
    int (*byId)(const OdDbObjectId&);
    int (*byObject)(const OdDbObject*);
    int (*byName)(const std::int64_t[2]);
    int flagIndex;  // which of locked, frozen, off it reads
};

const LayerPredicate kPredicates[] = {
    {"isObjLocked", 7, [](const OdDbObjectId& id) { return wyutads::isObjLocked(id, 7); },
     [](const OdDbObject* o) { return wyutads::isObjLocked(o, 7); },
     [](const std::int64_t n[2]) { return wyutads::isObjLocked(n, 7); }, 0},
    {"isObjFrozened", 0, [](const OdDbObjectId& id) { return wyutads::isObjFrozened(id); },
     [](const OdDbObject* o) { return wyutads::isObjFrozened(o); },
     [](const std::int64_t n[2]) { return wyutads::isObjFrozened(n); }, 1},
    {"isObjOffed", 0, [](const OdDbObjectId& id) { return wyutads::isObjOffed(id); },
     [](const OdDbObject* o) { return wyutads::isObjOffed(o); },
     [](const std::int64_t n[2]) { return wyutads::isObjOffed(n); }, 2},
};

// An entity on a new layer with one state set (index 0 locked, 1 frozen, 2 off, 3 hidden).
OdDbObjectId entityOnLayer(HostTest& t, int state) {
    const std::wstring name = L"L" + std::to_wstring(state);
    const OdDbObjectId layer =
        t.addLayer(name.c_str(), state == 0, state == 1, state == 2, state == 3);
    auto* line = new OdDbLine;
    // Must come before setLayer: the defaults include the drawing's current layer and would
    // overwrite the one chosen here.
    line->setDatabaseDefaults(t.db());
    line->setLayer(layer);
    return t.append(line);
}

TEST_F(EntityStatesTest, LayerStatesByIdObjectAndName) {
    OdDbObjectId entities[4];
    for (int state = 0; state < 4; ++state) {
        entities[state] = entityOnLayer(*this, state);
    }
    for (const LayerPredicate& p : kPredicates) {
        for (int state = 0; state < 4; ++state) {
            SCOPED_TRACE(std::string(p.name) + " on layer state " + std::to_string(state));
            // One flag at a time: isObjFrozened has index 1 and must answer 1 on state 1 and 0 on
            // the other three. State 3, hidden, gives 0 for the three predicates and is tested
            // separately below.
            const int expected = state == p.flagIndex ? 1 : 0;
            EXPECT_EQ(p.byId(entities[state]), expected);
            EXPECT_EQ(p.byName(nameOf(entities[state]).name), expected);
            withOpen<OdDbEntity>(entities[state], OdDb::kForRead,
                                 [&](OdDbEntity* e) { EXPECT_EQ(p.byObject(e), expected); });
        }
    }
    for (int state = 0; state < 4; ++state) {
        EXPECT_EQ(moIsEntityInHiddenedLayer(nameOf(entities[state]).name), state == 3);
    }
}

// Every way of not reaching a layer must give the failure value. For isObjFrozened and isObjOffed
// that value is 0, so their callers cannot tell a failure from a plain no.
TEST_F(EntityStatesTest, LayerStatesGiveTheFailureValueForWhatDoesNotOpen) {
    const OdDbObjectId locked = entityOnLayer(*this, 0);
    OdDbObjectId lockedLayer;
    withOpen<OdDbEntity>(locked, OdDb::kForRead,
                         [&](OdDbEntity* e) { lockedLayer = e->layerId(); });
    const std::int64_t unresolved[2] = {0x1234, 0x5678};
    OdDbLine loose;  // in no database: no layer
    for (const LayerPredicate& p : kPredicates) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.byId(OdDbObjectId()), p.failure);
        // This id is good and opens, but it names a layer record, and the predicate accepts
        // entities alone.
        EXPECT_EQ(p.byId(lockedLayer), p.failure);  // no entity
        EXPECT_EQ(p.byName(unresolved), p.failure);
        EXPECT_EQ(p.byObject(nullptr), p.failure);
        EXPECT_EQ(p.byObject(&loose), p.failure);
        // The id is valid and its layer really is locked, so a result other than the failure value
        // would mean the refused open was ignored.
        sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, locked);
        EXPECT_EQ(p.byId(locked), p.failure);
        sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, lockedLayer);
        EXPECT_EQ(p.byId(locked), p.failure);  // the layer does not open
    }
    EXPECT_FALSE(moIsEntityInHiddenedLayer(unresolved));
}

TEST_F(EntityStatesTest, WorkingSetOfAReferenceEdit) {
    const OdDbObjectId member = append(new OdDbLine);
    const OdDbObjectId owned = append(new OdDbLine);
    const OdDbObjectId other = append(new OdDbLine);
    EXPECT_FALSE(wyutads::isRefEditting());
    // Outside a reference edit there is no working set, and the caller's own value comes back. The
    // Ext variant has no such parameter and answers 0.
    EXPECT_EQ(wyutads::isObjInWorkset(member, 9), 9);
    EXPECT_EQ(wyutads::isObjInWorksetExt(member), 0);

    auto& context = hostsim::commandContext(moDocManagerPtr()->curDocument());
    // From here on the simulated command context carries an active edit with two separate sets:
    // member is in the first, owned in the extended one, and other in neither.
    context.refEditActive = true;
    context.workSet = {member};
    context.workSetExt = {owned};
    EXPECT_TRUE(wyutads::isRefEditting());
    EXPECT_EQ(wyutads::isObjInWorkset(member, 9), 1);
    EXPECT_EQ(wyutads::isObjInWorkset(other, 9), 0);
    EXPECT_EQ(wyutads::isObjInWorkset(nameOf(member).name, 9), 1);
    const std::int64_t unresolved[2] = {1, 2};
    // A name that leads to no entity is not the same as an entity outside the set: the first gives
    // the caller's 9, the second 0.
    EXPECT_EQ(wyutads::isObjInWorkset(unresolved, 9), 9);
    withOpen<OdDbEntity>(member, OdDb::kForRead,
                         [](OdDbEntity* e) { EXPECT_EQ(wyutads::isObjInWorkset(e, 9), 1); });
    // The cast picks the object overload; a bare nullptr would not say which one is meant.
    EXPECT_EQ(wyutads::isObjInWorkset(static_cast<const OdDbObject*>(nullptr), 9), 9);
    EXPECT_EQ(wyutads::isObjInWorksetExt(owned), 1);
    EXPECT_EQ(wyutads::isObjInWorksetExt(other), 0);
}

// Compares the magnitudes of the three factors. (2, -2, 2) is uniform because the sign is ignored.
// A difference of 1e-13 still counts as equal while 1e-8 does not, so the tolerance lies between
// the two.
TEST_F(EntityStatesTest, NoSameScaleBlockRefIgnoresMirroring) {
    const OdDbObjectId block = addBlock(L"B");
    const struct {
        OdGeScale3d scale;
        bool notUniform;
    } cases[] = {
        {{2, -2, 2}, false},        {{2, 2, 2.00000001}, true}, {{-1, -1, -1}, false},
        {{1, 1 + 1e-13, 1}, false}, {{3, 1, 1}, true},
    };
    for (const auto& c : cases) {
        auto* reference = new OdDbBlockReference(OdGePoint3d(), block);
        reference->setScaleFactors(c.scale);
        const OdDbObjectId id = append(reference);
        // Starts as the opposite of the expected value, so the check fails if the function reports
        // success without writing the flag.
        bool notUniform = !c.notUniform;
        EXPECT_EQ(wyutads::isNoSameScaleBlockRef(id, notUniform), RTNORM);
        EXPECT_EQ(notUniform, c.notUniform) << c.scale.sx << " " << c.scale.sy << " " << c.scale.sz;
    }
    bool notUniform = true;
    // An entity that is not a block reference is no error: the call succeeds and clears the flag,
    // which was true before.
    EXPECT_EQ(wyutads::isNoSameScaleBlockRef(append(new OdDbLine), notUniform), RTNORM);
    EXPECT_FALSE(notUniform);
    EXPECT_EQ(wyutads::isNoSameScaleBlockRef(OdDbObjectId(), notUniform), RTERROR);
}

// Bit 1 stands for lines and bit 2 for arcs, and one listed class adds at most one of them, with
// lines first. OdDbEntity admits both but yields 1, OdDbArc adds 2, and together they make 3. A
// circle class admits neither and leaves 0.
TEST_F(EntityStatesTest, ObjKindofMasks) {
    const struct {
        OdArray<OdRxClass*> classes;
        int mask;
    } cases[] = {
        {listOf({}), 0},
        {listOf({OdDbArc::desc()}), 2},
        {listOf({OdDbCurve::desc()}), 1},  // both admit it: bit 1 only
        {listOf({OdDbLine::desc(), OdDbArc::desc()}), 3},
        {listOf({OdDbCircle::desc()}), 0},
        {listOf({OdDbEntity::desc(), OdDbArc::desc()}), 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wyutads::IsObjKindof(c.classes), c.mask) << c.classes.size();
    }
}

TEST_F(EntityStatesTest, KindOfEntitysByIdEntityAndClass) {
    const OdDbObjectId arc = append(new OdDbArc);
    const OdArray<OdRxClass*> curves = listOf({OdDbLine::desc(), OdDbCurve::desc()});
    const OdArray<OdRxClass*> lines = listOf({OdDbLine::desc()});
    const OdArray<OdRxClass*> none;
    // The arc matches through its base class OdDbCurve, not by an exact class.
    EXPECT_TRUE(wyutads::isKindOfEntitys(arc, curves));
    EXPECT_FALSE(wyutads::isKindOfEntitys(arc, lines));
    // An empty list places no restriction, but the id must still open as an entity: the null id,
    // the layer and the erased arc below are refused with the same empty list.
    EXPECT_TRUE(wyutads::isKindOfEntitys(arc, none));
    EXPECT_FALSE(wyutads::isKindOfEntitys(OdDbObjectId(), none));
    EXPECT_FALSE(wyutads::isKindOfEntitys(db()->getCLAYER(), none));  // no entity
    withOpen<OdDbEntity>(arc, OdDb::kForWrite, [](OdDbEntity* e) { e->erase(); });
    EXPECT_FALSE(wyutads::isKindOfEntitys(arc, none));

    OdDbLine line;
    EXPECT_TRUE(wyutads::isKindOfEntitys(&line, lines));
    EXPECT_FALSE(wyutads::isKindOfEntitys(static_cast<const OdDbEntity*>(nullptr), none));
    EXPECT_TRUE(wyutads::isKindOfEntitys(OdDbArc::desc(), curves));
    // The test goes one way: a line is a curve, but OdDbCurve does not count as a line.
    EXPECT_FALSE(wyutads::isKindOfEntitys(OdDbCurve::desc(), lines));
    EXPECT_FALSE(wyutads::isKindOfEntitys(static_cast<const OdRxClass*>(nullptr), none));
}

// 1 means that the box is flat in X or Y, as with 5 by 0 and 0 by 5. 2 means that the box has both
// sides, here 3 by 4, but the curve encloses no area. The open arc gives 0 because it bends and so
// has an area.
TEST_F(EntityStatesTest, GeomExtentsStatusOfFlatAndEmptyCurves) {
    OdDbLine alongX(OdGePoint3d(0, 1, 0), OdGePoint3d(5, 1, 0));
    OdDbLine alongY(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 5, 0));
    OdDbLine diagonal(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));  // spans X and Y, area 0
    OdDbCircle circle(OdGePoint3d(0, 0, 0), 1.0);
    OdDbArc arc(OdGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(&alongX), 1);
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(&alongY), 1);
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(&diagonal), 2);
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(&circle), 0);
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(&arc), 0);
    // Null gives the same 0 as an ordinary curve, so the caller has to tell the two apart.
    EXPECT_EQ(CCommonFun::getGeomExtentsStatus(nullptr), 0);
}

// TILEMODE 1 settles the answer whatever CVPORT is. Otherwise, also when TILEMODE cannot be read,
// CVPORT decides: 2 means model space through a viewport, while 1 or an unreadable value means it
// is not.
TEST_F(EntityStatesTest, ModelSpaceOverTilemodeAndCvport) {
    const struct {
        int tilemode;  // -1: unreadable
        int cvport;
        bool modelSpace;
    } cases[] = {
        {1, 1, true},  {1, 2, true},    {0, 2, true},   {0, 1, false},
        {-1, 2, true}, {-1, -1, false}, {0, -1, false},
    };
    for (const auto& c : cases) {
        // Also makes readable again what the previous case made unreadable; without it one case
        // would leak into the next.
        hostsim::resetSystemVariables();
        if (c.tilemode < 0) {
            hostsim::makeUnreadable(L"TILEMODE");
        } else {
            hostsim::setVariable(L"TILEMODE", static_cast<short>(c.tilemode));
        }
        if (c.cvport < 0) {
            hostsim::makeUnreadable(L"CVPORT");
        } else {
            hostsim::setVariable(L"CVPORT", static_cast<short>(c.cvport));
        }
        EXPECT_EQ(wyutads::isModelSpace(), c.modelSpace) << c.tilemode << " " << c.cvport;
    }
}

}  // namespace
