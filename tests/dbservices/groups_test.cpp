// Groups: an entity's groups, new groups, anonymous names and groups copied onto clones.
#include <string>
#include <vector>

#include <plinthos/groups_dictionaries.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_dim_assoc.h>
#include <sdk/db_group.h>
#include <sdk/db_line.h>

#include <host/documents.h>
#include <host_test.h>
#include <sdksim/database.h>

namespace {

// Exercises group creation, lookup, anonymous naming and cloning against a database the host
// fixture supplies. Tests append plain lines, group them through the wyutads functions, then read
// the outcome back from the group dictionary and the group's own member list, so a wrong result
// can't be hidden by the function that made it. Errors are armed with failNext for one operation
// on one object id just before the call that should meet them. The helpers close what they open
// before returning, because an object left open would make the next open for write fail.
class GroupsTest : public HostTest {
  protected:
    OdDbObjectId line() { return append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))); }

    // The lines all have the same coordinates, so tests tell them apart by id. Ids come back in
    // creation order, which the member comparisons rely on.
    OdArray<OdDbObjectId> lines(int count) {
        OdArray<OdDbObjectId> ids;
        for (int i = 0; i < count; ++i) {
            ids.append(line());
        }
        return ids;
    }

    // The dictionary is closed before the id is handed back, so the caller can go straight on to
    // create or change groups.
    OdDbObjectId groupNamed(const wchar_t* name) {
        OdDbDictionary* groups = nullptr;
        EXPECT_EQ(db()->getGroupDictionary(groups, OdDb::kForRead), eOk);
        const OdDbObjectId id = groups->getAt(name);
        groups->close();
        return id;
    }

    // Keeps the group's own member order. A group that does not open records a failure and gives
    // an empty list instead of stopping the test.
    std::vector<OdDbObjectId> membersOf(const OdDbObjectId& groupId) {
        OdDbObjectPointer<OdDbGroup> group(groupId, OdDb::kForRead);
        EXPECT_EQ(group.openStatus(), eOk);
        std::vector<OdDbObjectId> ids;
        if (group) {
            for (const OdDbObjectId& id : group->allEntityIds()) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    // Counts every dictionary entry, anonymous groups included, so an unwanted copy shows up
    // whatever its name.
    unsigned int groupCount() {
        OdDbDictionary* groups = nullptr;
        EXPECT_EQ(db()->getGroupDictionary(groups, OdDb::kForRead), eOk);
        const unsigned int count = groups->numEntries();
        groups->close();
        return count;
    }

    // The group closes when the pointer goes out of scope, so the new flag is in place before the
    // next call looks at it.
    void setSelectable(const OdDbObjectId& groupId, bool selectable) {
        OdDbObjectPointer<OdDbGroup> group(groupId, OdDb::kForWrite);
        group->setSelectable(selectable);
    }
};

TEST_F(GroupsTest, CreateGroupsStoresASelectableGroupThatItsMembersKnow) {
    EXPECT_FALSE(wyutads::existGroups(db()));
    const OdArray<OdDbObjectId> ids = lines(2);
    // A null database here means the current document's, as the next check on db() shows.
    EXPECT_EQ(wyutads::createGroups(L"Doors", ids, nullptr), RTNORM);
    EXPECT_TRUE(wyutads::existGroups(db()));
    // Null has no such fallback in existGroups: it gives false even while the current database
    // holds a group.
    EXPECT_FALSE(wyutads::existGroups(nullptr));

    const OdDbObjectId groupId = groupNamed(L"Doors");
    ASSERT_FALSE(groupId.isNull());
    EXPECT_EQ(membersOf(groupId), (std::vector<OdDbObjectId>{ids[0], ids[1]}));
    OdArray<OdDbObjectId> found;
    // Goes from a member back to its group, which works because creating the group also made it a
    // persistent reactor of the line.
    EXPECT_EQ(wyutads::getEntityGroup(ids[1], found, nullptr, false), eOk);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], groupId);
}

TEST_F(GroupsTest, CreateGroupsRefusedLeavesNoGroupBehind) {
    const OdArray<OdDbObjectId> ids = lines(1);
    // The group can't be entered in the dictionary, so createGroups has to undo what it began.
    sdksim::failNext(sdksim::DbOperation::setAt, eOutOfMemory, db()->getGroupDictionaryId());
    EXPECT_EQ(wyutads::createGroups(L"Doors", ids, db()), RTERROR);
    EXPECT_EQ(groupCount(), 0u);
    OdArray<OdDbObjectId> found;
    // Asking with true takes in unselectable groups too, so an empty result means the line kept no
    // link to any group that can be found.
    EXPECT_EQ(wyutads::getEntityGroup(ids[0], found, db(), true), eOk);
    EXPECT_TRUE(found.isEmpty());

    // This time the dictionary itself does not open. createGroups uses up the armed failure, so
    // the open inside groupCount succeeds again.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForRead, db()->getGroupDictionaryId());
    EXPECT_EQ(wyutads::createGroups(L"Doors", ids, db()), RTERROR);
    EXPECT_EQ(groupCount(), 0u);
}

TEST_F(GroupsTest, GetEntityGroupFiltersBySelectableAndKeepsWhatTheArrayHeld) {
    const OdArray<OdDbObjectId> ids = lines(1);
    ASSERT_EQ(wyutads::createGroups(L"Shown", ids, db()), RTNORM);
    ASSERT_EQ(wyutads::createGroups(L"Hidden", ids, db()), RTNORM);
    setSelectable(groupNamed(L"Hidden"), false);
    // A reactor that is no group is passed over.
    {
        // The association needs an object id to act as a persistent reactor, and storing it in the
        // named-objects dictionary gives it one.
        OdDbDictionary* named = nullptr;
        ASSERT_EQ(db()->getNamedObjectsDictionary(named, OdDb::kForWrite), eOk);
        auto* association = new OdDbDimAssoc;
        const OdDbObjectId associationId = named->setAt(L"ASSOC", association);
        association->close();
        named->close();
        OdDbObjectPointer<OdDbObject> entity(ids[0], OdDb::kForWrite);
        entity->addPersistentReactor(associationId);
    }

    OdArray<OdDbObjectId> found;
    found.append(ids[0]);  // not cleared first
    EXPECT_EQ(wyutads::getEntityGroup(ids[0], found, nullptr, false), eOk);
    ASSERT_EQ(found.size(), 2u);
    // With false, the unselectable group is left out: the array goes from one entry to two, and
    // the new one is appended behind the old.
    EXPECT_EQ(found[1], groupNamed(L"Shown"));
    found.clear();
    EXPECT_EQ(wyutads::getEntityGroup(ids[0], found, nullptr, true), eOk);
    // With true, both groups count. The line has three persistent reactors, and the association is
    // still not among the results.
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(GroupsTest, GetEntityGroupTurnsSdkErrorsIntoInvalidInput) {
    const OdArray<OdDbObjectId> ids = lines(1);
    ASSERT_EQ(wyutads::createGroups(L"G", ids, db()), RTNORM);
    OdArray<OdDbObjectId> found;
    // Fails the open of the entity itself. The SDK's own code is not passed on, and a null id
    // gives the same result.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, ids[0]);
    EXPECT_EQ(wyutads::getEntityGroup(ids[0], found, db(), true), eInvalidInput);
    EXPECT_EQ(wyutads::getEntityGroup(OdDbObjectId(), found, db(), true), eInvalidInput);
    // A group that does not open is skipped, not an error.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, groupNamed(L"G"));
    EXPECT_EQ(wyutads::getEntityGroup(ids[0], found, db(), true), eOk);
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(GroupsTest, AnonymousNamesSkipTakenOnesAndStopBelowTheLimit) {
    ASSERT_EQ(wyutads::createGroups(L"*G1", lines(1), db()), RTNORM);
    ASSERT_EQ(wyutads::createGroups(L"*g2", lines(1), db()), RTNORM);  // names ignore case
    wchar_t name[16] = {};
    int counter = 0;
    // Counting starts after the given counter: from 0 it tries 1 and 2, finds both taken and stops
    // at 3. The counter returns the number used, so a caller can go on from there.
    EXPECT_EQ(wyutads::getNextAnonymousGroupName(L"*G", name, counter, nullptr), RTNORM);
    EXPECT_STREQ(name, L"*G3");
    EXPECT_EQ(counter, 3);

    // One below the top: 99999 is still given out, and the call after it is rejected without
    // moving the counter.
    counter = 99998;
    EXPECT_EQ(wyutads::getNextAnonymousGroupName(L"*G", name, counter, db()), RTNORM);
    EXPECT_STREQ(name, L"*G99999");
    EXPECT_EQ(counter, 99999);
    EXPECT_EQ(wyutads::getNextAnonymousGroupName(L"*G", name, counter, db()), RTREJ);
    EXPECT_EQ(counter, 99999);

    counter = 0;
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getGroupDictionaryId());
    EXPECT_EQ(wyutads::getNextAnonymousGroupName(L"*G", name, counter, db()), RTERROR);
    // Without a database in the current document, the null argument has nothing to fall back on.
    // The counter keeps its 0 through both errors.
    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    EXPECT_EQ(wyutads::getNextAnonymousGroupName(L"*G", name, counter, nullptr), RTERROR);
    EXPECT_EQ(counter, 0);
}

TEST_F(GroupsTest, CloneObjGroupCopiesOnlyGroupsWhollyCloned) {
    const OdArray<OdDbObjectId> sources = lines(3);
    ASSERT_EQ(wyutads::createGroups(L"Three", sources, db()), RTNORM);
    const OdArray<OdDbObjectId> clones = lines(3);

    OdArray<OdDbObjectId> twoSources;
    twoSources.append(sources[0]);
    twoSources.append(sources[1]);
    OdArray<OdDbObjectId> twoClones;
    twoClones.append(clones[0]);
    twoClones.append(clones[1]);
    // Only two of the three members have clones, so the group is passed over. That still counts as
    // success, and the group count stays at 1.
    EXPECT_TRUE(wyutads::cloneObjGroup(db(), twoSources, twoClones));
    EXPECT_EQ(groupCount(), 1u);

    ASSERT_EQ(wyutads::createGroups(L"*A1", lines(1), db()), RTNORM);  // the first name is taken
    // The two arrays run in parallel: sources[i] became clones[i], and the copy lists the clones
    // in the order of the original members.
    EXPECT_TRUE(wyutads::cloneObjGroup(db(), sources, clones));
    const OdDbObjectId copy = groupNamed(L"*A2");
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(membersOf(copy), (std::vector<OdDbObjectId>{clones[0], clones[1], clones[2]}));
}

TEST_F(GroupsTest, CloneObjGroupRefusals) {
    const OdArray<OdDbObjectId> sources = lines(2);
    const OdArray<OdDbObjectId> clones = lines(2);
    // Has to come before the first createGroups, while the dictionary is still empty.
    EXPECT_FALSE(wyutads::cloneObjGroup(db(), sources, clones));  // no groups at all
    ASSERT_EQ(wyutads::createGroups(L"G", sources, db()), RTNORM);
    OdArray<OdDbObjectId> oneClone;
    oneClone.append(clones[0]);
    // Two sources against one clone: arrays of unequal length can't be paired, so nothing is
    // copied.
    EXPECT_FALSE(wyutads::cloneObjGroup(db(), sources, oneClone));
    EXPECT_FALSE(wyutads::cloneObjGroup(nullptr, sources, clones));
    // The database's sole group becomes unselectable, which leaves nothing to copy. The final
    // count shows that none of the refused calls added a group.
    setSelectable(groupNamed(L"G"), false);
    EXPECT_FALSE(wyutads::cloneObjGroup(db(), sources, clones));
    EXPECT_EQ(groupCount(), 1u);
}

}  // namespace
