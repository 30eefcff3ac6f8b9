// Object reactors (removed, saved, dimension associations updated) and the annotative
// marking.
#include <host/database_helpers.h>
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_dim_assoc.h>
#include <sdk/db_line.h>
#include <sdk/db_object_reactor.h>
#include <sdk/db_symbol_tables.h>

#include <host_test.h>
#include <sdksim/database.h>

namespace {

// Checks the functions that strip, copy and trigger object reactors, and the extended data that
// marks an entity as annotative. Lines act as the watched objects, with groups and dimension
// associations as persistent reactors and an empty struct as the transient one. Objects are closed
// between steps, since the functions that take ids open them for themselves. Transient reactors
// live on the test's stack and must come off their objects before the test ends.
class ObjectReactorsTest : public HostTest {
  protected:
    OdDbObjectId line() { return append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))); }

    // A dimension association in the named-objects dictionary, closed.
    OdDbObjectId association(const wchar_t* key) {
        // Being stored in the dictionary is what gives the association the id that persistent
        // reactors are recorded by. Both are closed again so that the code under test can open
        // them.
        OdDbDictionary* named = nullptr;
        EXPECT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
        auto* made = new OdDbDimAssoc;
        const OdDbObjectId id = named->setAt(key, made);
        made->close();
        named->close();
        return id;
    }

    // Makes the second object a persistent reactor of the first. The write open ends with the
    // helper.
    void watch(const OdDbObjectId& id, const OdDbObjectId& reactorId) {
        OdDbObjectPointer<OdDbObject> object(id, OdDb::kForWrite);
        object->addPersistentReactor(reactorId);
    }

    // Gives -1 when the association does not open, which no real count can equal. It also checks
    // that the last update ran with updating on and reactors not skipped.
    int updatesOf(const OdDbObjectId& associationId) {
        OdDbObjectPointer<OdDbDimAssoc> a(associationId, OdDb::kForRead);
        EXPECT_TRUE(!a || (a->lastUpdate() && !a->lastSkipReactors()));
        return a ? a->updateCount() : -1;
    }

    // Has no behaviour of its own: the tests just compare its address.
    struct Reactor : OdDbObjectReactor {};
};

TEST_F(ObjectReactorsTest, RemoveObjReactorTakesOffPersistentReactorsOnly) {
    const OdDbObjectId a = line();
    const OdDbObjectId b = line();
    OdArray<OdDbObjectId> both;
    both.append(a);
    both.append(b);
    ASSERT_EQ(wyutads::createGroups(L"G", both, db()), RTNORM);
    // Line a now has two kinds of persistent reactor, the group and the association, while b has
    // the group alone. Both kinds must go.
    watch(a, association(L"ASSOC"));
    Reactor transient;
    {
        OdDbObjectPointer<OdDbObject> object(a, OdDb::kForWrite);
        object->addReactor(&transient);
    }
    OdArray<OdDbObjectId> ids = both;
    ids.append(OdDbObjectId());  // does not open: skipped
    // The null id at the end does not spoil the result: the call still reports RTNORM.
    EXPECT_EQ(wyutads::removeObjReactor(ids), RTNORM);
    OdDbObjectPointer<OdDbObject> object(a, OdDb::kForWrite);
    EXPECT_TRUE(object->getPersistentReactors().isEmpty());
    ASSERT_EQ(object->getTransientReactors().size(), 1u);
    object->removeReactor(&transient);
    object.close();
    OdDbObjectPointer<OdDbObject> other(b, OdDb::kForRead);
    EXPECT_TRUE(other->getPersistentReactors().isEmpty());
}

TEST_F(ObjectReactorsTest, SaveObjReactorsCopiesAReactorList) {
    const OdDbObjectId source = line();
    const OdDbObjectId target = line();
    const OdDbObjectId assoc = association(L"ASSOC");
    Reactor transient;
    OdArray<void*> list;
    {
        OdDbObjectPointer<OdDbObject> object(source, OdDb::kForWrite);
        object->addPersistentReactor(assoc);
        object->addReactor(&transient);
        // Copied by value while the source is open, so the list can be used after the source
        // closes. It holds persistent and transient entries side by side as untyped pointers.
        list = *object->reactors();
    }
    // A null entry must be passed over: the target ends up with one reactor of each kind and no
    // third.
    list.append(nullptr);
    OdDbObjectPointer<OdDbObject> object(target, OdDb::kForWrite);
    EXPECT_EQ(wyutads::saveObjReactors(object.get(), &list), RTNORM);
    ASSERT_EQ(object->getPersistentReactors().size(), 1u);
    EXPECT_EQ(object->getPersistentReactors()[0], assoc);
    ASSERT_EQ(object->getTransientReactors().size(), 1u);
    EXPECT_EQ(object->getTransientReactors()[0], &transient);
    // A missing list or a missing object means there is nothing to do, which counts as success.
    EXPECT_EQ(wyutads::saveObjReactors(object.get(), nullptr), RTNORM);
    EXPECT_EQ(wyutads::saveObjReactors(nullptr, &list), RTNORM);
    // Has to come before the downgrade, as changing reactors needs the object open for write.
    object->removeReactor(&transient);
    ASSERT_EQ(object->downgradeOpen(), eOk);
    EXPECT_EQ(wyutads::saveObjReactors(object.get(), &list), RTERROR);  // read only
    object.close();
    OdDbObjectPointer<OdDbObject> first(source, OdDb::kForWrite);
    first->removeReactor(&transient);
}

TEST_F(ObjectReactorsTest, UpdateObjReactorsUpdatesDimensionAssociations) {
    const OdDbObjectId entity = line();
    // A line without reactors gives RTNONE, kept apart from the RTERROR for an id that does not
    // open.
    EXPECT_EQ(wyutads::updateObjReactors(entity), RTNONE);
    EXPECT_EQ(wyutads::updateObjReactors(OdDbObjectId()), RTERROR);

    const OdDbObjectId first = association(L"A1");
    const OdDbObjectId second = association(L"A2");
    watch(entity, first);
    OdArray<OdDbObjectId> one;
    one.append(entity);
    // The group lands between the two associations, so the count for the second shows that the
    // walk goes on past a reactor it can't update.
    ASSERT_EQ(wyutads::createGroups(L"G", one, db()), RTNORM);  // a reactor of another kind
    watch(entity, second);
    EXPECT_EQ(wyutads::updateObjReactors(entity), RTNORM);
    EXPECT_EQ(updatesOf(first), 1);
    EXPECT_EQ(updatesOf(second), 1);

    // Erased objects still pass their changes on; a reactor that does not open is skipped.
    {
        OdDbObjectPointer<OdDbObject> object(entity, OdDb::kForWrite);
        ASSERT_EQ(object->erase(), eOk);
    }
    // Used up by the call below, so updatesOf can open the first association again. Its count
    // stays at 1 while the second goes to 2.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead, first);
    EXPECT_EQ(wyutads::updateObjReactors(entity), RTNORM);
    EXPECT_EQ(updatesOf(first), 1);
    EXPECT_EQ(updatesOf(second), 2);
}

TEST_F(ObjectReactorsTest, AddAnnotativeWritesWhatMoIsAnnotativeRecognises) {
    OdDbObjectPointer<OdDbEntity> entity(line(), OdDb::kForWrite);
    ASSERT_TRUE(wyutads::addAnnotative(entity.get()));
    // The chain is the caller's to free, hence the release after the check.
    resbuf* xdata = entity->xData(L"MorlAnnotative");
    EXPECT_TRUE(wyutads::moIsAnnotative(xdata));
    odutRelRb(xdata);
    {
        OdDbRegAppTable* apps = nullptr;
        ASSERT_EQ(db()->getRegAppTable(apps, OdDb::kForRead), eOk);
        // Extended data needs its application name registered in the database, so addAnnotative
        // has to see to that too.
        EXPECT_TRUE(apps->has(L"MorlAnnotative"));
        apps->close();
    }
    EXPECT_FALSE(wyutads::addAnnotative(nullptr));
    ASSERT_EQ(entity->downgradeOpen(), eOk);
    // The marking from the first call is still there, but the result tells whether this call could
    // write.
    EXPECT_FALSE(wyutads::addAnnotative(entity.get()));  // not open for write
}

// The annotative marking with one of its parts changed.
resbuf* marking(const wchar_t* app, int firstFlagCode, int secondFlag) {
    // Pairs of group code and value, ended by 0. The text after the closing brace lets a test show
    // that later data is ignored. The caller frees the chain.
    return odutBuildList(1001, app, 1000, L"AnnotativeData", 1002, L"{", firstFlagCode, 1, 1070,
                         secondFlag, 1002, L"}", 1000, L"what follows", 0);
}

TEST_F(ObjectReactorsTest, MoIsAnnotativeWantsTheExactMarking) {
    struct Case {
        const char* what;
        resbuf* chain;
        bool annotative;
    };
    // Each row but the first departs from the marking in one way. The 1071 row has the right
    // value, 1, under the wrong group code, so codes are compared as well as values. The short row
    // breaks off after the first flag, and a null text or null chain must give false without being
    // read.
    const Case cases[] = {
        {"the marking, then more", marking(L"MorlAnnotative", 1070, 1), true},
        {"second flag 0", marking(L"MorlAnnotative", 1070, 0), false},
        {"other case", marking(L"MORLANNOTATIVE", 1070, 1), false},
        {"32-bit flag", marking(L"MorlAnnotative", 1071, 1), false},
        {"cut short",
         odutBuildList(1001, L"MorlAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, 1, 0),
         false},
        {"null text", odutBuildList(1001, nullptr, 0), false},
        {"no chain", nullptr, false},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT matters here: a failing row must not end the loop before the
        // remaining chains are freed.
        EXPECT_EQ(wyutads::moIsAnnotative(c.chain), c.annotative) << c.what;
        odutRelRb(c.chain);
    }
}

}  // namespace
