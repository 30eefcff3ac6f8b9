// Annotative objects and annotation scales: the drawing's scale list, the scales an object
// has, the one it is shown under and its ratio to the default.
#include <memory>
#include <string>
#include <vector>

#include <plinthos/annotation_scales.h>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_object_context.h>
#include <sdk/db_object_context_pe.h>
#include <sdk/db_scale.h>
#include <sdk/od_error.h>
#include <sdk/rx_class.h>
#include <winsim/debug_output.h>

namespace {

using ScalePtr = std::unique_ptr<OdDbAnnotationScale>;

// Counts the changes asked of it, so a test sees that nothing was asked.
class CountingAnnotativePE : public OdDbAnnotativeObjectPE {
  public:
    // The count rises before the base class is asked, so a call the base refuses is counted too;
    // the base still does the real work and its result is passed on.
    OdResult setAnnotative(OdDbObject* object, bool annotative) override {
        ++sets;
        return OdDbAnnotativeObjectPE::setAnnotative(object, annotative);
    }
    int sets = 0;
};

// Holds one reference of its own to each extension from SetUp to TearDown. Neither is on the
// entity class until a test calls attachExtensions, so a test can first look at entities that have
// no extension at all.
class AnnotationScalesTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        winsim::clearDebugOutput();
        m_annotative = new CountingAnnotativePE;
        m_contexts = new OdDbObjectContextPE;
        db()->getScaleListDictionaryId();  // holds "1:1", the current scale
    }
    void TearDown() override {
        // The extensions sit on the class descriptor, which all entities share, so they come off
        // before anything else. The class's references must be gone before the counts below can be
        // 1, the fixture's own.
        OdDbEntity::desc()->delX(OdDbAnnotativeObjectPE::desc());
        OdDbEntity::desc()->delX(OdDbObjectContextInterface::desc());
        // Every extension handed out was given back.
        EXPECT_EQ(m_annotative->numRefs(), 1);
        EXPECT_EQ(m_contexts->numRefs(), 1);
        m_annotative->release();
        m_contexts->release();
        // HIDEXREFSCALES is set by one of the tests and would otherwise carry over into the next.
        hostsim::resetSystemVariables();
        HostTest::TearDown();
    }

    // A test may pass another object to stand in for the context extension; null means m_contexts.
    // The annotative extension is the counting one in both cases.
    void attachExtensions(OdRxObject* contexts = nullptr) {
        OdDbEntity::desc()->addX(OdDbAnnotativeObjectPE::desc(), m_annotative);
        OdDbEntity::desc()->addX(OdDbObjectContextInterface::desc(),
                                 contexts ? contexts : m_contexts);
    }

    // The dictionary key and the scale's own name are the same text. The new scale is closed here
    // and the list when its pointer goes out of scope, so later calls can open both.
    OdDbObjectId addScale(const std::wstring& name, double value, bool temporary = false) {
        OdDbObjectPointer<OdDbDictionary> list(db()->getScaleListDictionaryId(), OdDb::kForWrite);
        auto* scale = new OdDbScale;
        scale->setScaleName(name.c_str());
        scale->setScale(value);
        scale->setIsTemporaryScale(temporary);
        const OdDbObjectId id = list->setAt(name.c_str(), scale);
        scale->close();
        return id;
    }

    void fillListTo(int entries) {
        OdDbObjectPointer<OdDbDictionary> list(db()->getScaleListDictionaryId(), OdDb::kForWrite);
        // Counting starts at the present size, so a second call adds just what is lacking and
        // names stay distinct. From the single "1:1", filling to 15000 adds "1001" to "15999";
        // filling on to 15001 adds "16000".
        for (int n = static_cast<int>(list->numEntries()); n < entries; ++n) {
            auto* scale = new OdDbScale;
            scale->setScaleName(OdString(std::to_wstring(1000 + n).c_str()));
            list->setAt(scale->scaleName(), scale);
            scale->close();
        }
    }

    // The name has to be in the scale list already. A failed assertion leaves only this helper,
    // not the test that called it.
    void makeCurrent(const wchar_t* name) {
        const ScalePtr scale(wyutads::getAnnotataiveScale(db(), name));
        ASSERT_TRUE(scale);
        db()->setCANNOSCALE(scale.get());
    }

    // A new entity with the given scales; the default one made so through the extension.
    OdDbObjectId annotativeEntity(const std::vector<const wchar_t*>& has,
                                  const wchar_t* byDefault = nullptr) {
        const OdDbObjectId id = append();
        OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForWrite);
        // Called on the extension directly, not through the entity's class, so it adds one to the
        // count for each entity made. Tests that check the count must take their starting value
        // afterwards.
        m_annotative->setAnnotative(entity.get(), true);
        for (const wchar_t* name : has) {
            const ScalePtr scale(wyutads::getAnnotataiveScale(db(), name));
            m_contexts->addContext(entity.get(), *scale);
        }
        // The default need not be one of the scales in has; the fallback and ratio tests depend on
        // that.
        if (byDefault) {
            const ScalePtr scale(wyutads::getAnnotataiveScale(db(), byDefault));
            m_contexts->setDefaultContext(entity.get(), *scale);
        }
        return id;
    }

    // Keeps the array's order, so comparing the result checks the order of the scales as well as
    // their names.
    static std::vector<std::wstring> names(const OdArray<wyutads::ScaleObj>& scales) {
        std::vector<std::wstring> result;
        for (const wyutads::ScaleObj& scale : scales) {
            result.emplace_back(scale.name.c_str());
        }
        return result;
    }

    // A null scale becomes a text of its own, so a table of cases can expect "no scale" like any
    // other name.
    static std::wstring nameOf(const ScalePtr& scale) {
        return scale ? scale->getName().c_str() : L"(none)";
    }

    // Reference-counted, hence raw pointers that TearDown gives up with release() and never
    // deletes.
    CountingAnnotativePE* m_annotative = nullptr;
    OdDbObjectContextPE* m_contexts = nullptr;
};

TEST_F(AnnotationScalesTest, ListsUpToFifteenThousandScales) {
    struct Case {
        int entries;
        bool listed;
    };
    // The second case builds on the list the first one left, so the order of the cases matters:
    // the list can only grow.
    for (const Case c : {Case{15000, true}, Case{15001, false}}) {
        SCOPED_TRACE(c.entries);
        fillListTo(c.entries);
        OdArray<wyutads::ScaleObj> scales;
        // A stale entry shows that the array is emptied first: the size must be exactly 15000 on
        // success, not 15001, and 0 on refusal.
        scales.append(wyutads::ScaleObj{});
        EXPECT_EQ(wyutads::getDatabaseScaleList(db(), scales), c.listed);
        EXPECT_EQ(static_cast<int>(scales.size()), c.listed ? c.entries : 0);
    }
    // The whole output is compared, so this also proves that the call with 15000 entries wrote
    // nothing.
    EXPECT_EQ(winsim::debugOutput(),
              std::vector<std::wstring>{L"\nAnnoScale num:15001>15000.\nDo not update!\n"});
}

TEST_F(AnnotationScalesTest, XrefScalesHiddenUnlessCurrentAndTemporaryOnesSkipped) {
    const OdDbObjectId half = addScale(L"1:2", 0.5);
    addScale(L"1:1_XREF", 1.0);
    // A temporary scale is missing from all three expected lists, even the one where nothing is
    // hidden.
    addScale(L"1:5", 0.2, true);
    struct Case {
        short hide;
        const wchar_t* current;
        std::vector<std::wstring> listed;
    };
    // The second case names the xref scale in lower case while its key is "1:1_XREF", so the
    // lookup by name has to ignore case. Being current is then enough to keep that scale listed
    // although hiding is on.
    const Case cases[] = {
        {1, L"1:1", {L"1:1", L"1:2"}},
        {1, L"1:1_xref", {L"1:1", L"1:2", L"1:1_XREF"}},
        {0, L"1:1", {L"1:1", L"1:2", L"1:1_XREF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hide << " " << c.current);
        hostsim::setVariable(L"HIDEXREFSCALES", c.hide);
        makeCurrent(c.current);
        OdArray<wyutads::ScaleObj> scales;
        ASSERT_TRUE(wyutads::getDatabaseScaleList(db(), scales));
        EXPECT_EQ(names(scales), c.listed);
        // Index 1 is "1:2" in each of the cases, so its value and id can be checked outside the
        // table.
        EXPECT_EQ(scales[1].scale, 0.5);
        EXPECT_EQ(scales[1].id, half);
    }
}

TEST_F(AnnotationScalesTest, ScaleListRefusals) {
    OdArray<wyutads::ScaleObj> scales;
    EXPECT_FALSE(wyutads::getDatabaseScaleList(nullptr, scales));

    // CANNOSCALE names a scale the list no longer holds.
    addScale(L"1:2", 0.5);
    // Has to come before the removal, since makeCurrent finds the scale through the list.
    makeCurrent(L"1:2");
    {
        OdDbObjectPointer<OdDbDictionary> list(db()->getScaleListDictionaryId(), OdDb::kForWrite);
        list->remove(L"1:2");
    }
    // As the array is not empty beforehand, a refusal is seen to clear it.
    scales.append(wyutads::ScaleObj{});
    EXPECT_FALSE(wyutads::getDatabaseScaleList(db(), scales));
    EXPECT_TRUE(scales.empty());

    // An entry of another class throws, with the list closed again (checked by the fixture).
    {
        OdDbObjectPointer<OdDbDictionary> list(db()->getScaleListDictionaryId(), OdDb::kForWrite);
        auto* stray = new OdDbDictionary;
        list->setAt(L"stray", stray);
        stray->close();
    }
    // With a current scale that the list holds, the refusal tested above no longer applies, and
    // the call gets as far as the stray entry.
    makeCurrent(L"1:1");
    EXPECT_THROW(wyutads::getDatabaseScaleList(db(), scales), OdError);
}

TEST_F(AnnotationScalesTest, AnnotationScaleCopiesByName) {
    addScale(L"1:2", 0.5);
    const ScalePtr half(wyutads::getAnnotataiveScale(db(), L"1:2"));
    ASSERT_TRUE(half);
    double value = 0.0;
    half->getScale(value);
    EXPECT_EQ(value, 0.5);
    // One reference means that the caller alone holds the copy and must free it, which ScalePtr
    // does.
    EXPECT_EQ(half->numRefs(), 1);
    EXPECT_EQ(wyutads::getAnnotataiveScale(db(), L"1:3"), nullptr);
    EXPECT_EQ(wyutads::getAnnotataiveScale(nullptr, L"1:2"), nullptr);
    // Comes last because it takes away the collection the lookups rely on: "1:2", found a moment
    // ago, now gives null.
    db()->objectContextManager()->unregisterContextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    EXPECT_EQ(wyutads::getAnnotataiveScale(db(), L"1:2"), nullptr);
}

TEST_F(AnnotationScalesTest, AnnotativeStateAndItsCopy) {
    const OdDbObjectId plain = append();
    // Asked before the extensions are attached: an entity whose class has none counts as not
    // annotative.
    EXPECT_FALSE(wyutads::getObjectIdAnnotative(plain));
    attachExtensions();
    const OdDbObjectId a = annotativeEntity({});
    const OdDbObjectId b = annotativeEntity({});
    EXPECT_TRUE(wyutads::getObjectIdAnnotative(a));
    EXPECT_FALSE(wyutads::getObjectIdAnnotative(plain));
    EXPECT_FALSE(wyutads::getObjectIdAnnotative(OdDbObjectId()));

    // Already 2 here, one for each entity made above.
    const int setsBefore = m_annotative->sets;
    {
        OdDbObjectPointer<OdDbEntity> source(a, OdDb::kForRead);
        OdDbObjectPointer<OdDbEntity> target(b, OdDb::kForWrite);
        wyutads::copyAnnotative(source.get(), target.get());
        EXPECT_EQ(m_annotative->sets, setsBefore);  // both annotative: nothing to do
        // A null on either side is let pass without a change; the final count would show a call
        // made for either.
        wyutads::copyAnnotative(source.get(), nullptr);
        wyutads::copyAnnotative(nullptr, target.get());
    }
    {
        OdDbObjectPointer<OdDbEntity> source(plain, OdDb::kForRead);
        OdDbObjectPointer<OdDbEntity> target(b, OdDb::kForWrite);
        // The state is copied in both directions: a source that is not annotative switches the
        // annotative target off.
        wyutads::copyAnnotative(source.get(), target.get());
        EXPECT_FALSE(wyutads::getObjectAnnotative(target.get()));
    }
    // The only change asked for is the one that switched b off, so the count goes from 2 to 3.
    EXPECT_EQ(m_annotative->sets, setsBefore + 1);
}

TEST_F(AnnotationScalesTest, ObjectScaleListAppendsTheScalesItHas) {
    addScale(L"1:2", 0.5);
    addScale(L"1:4", 0.25);
    attachExtensions();
    const OdDbObjectId id = annotativeEntity({L"1:4", L"1:1"});
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    OdArray<wyutads::ScaleObj> scales;
    // Unlike getDatabaseScaleList, this function adds to the array and leaves what is in it.
    scales.append(wyutads::ScaleObj{L"kept", 3.0, {}});
    wyutads::getObjectAnnotataiveScaleList(entity.get(), scales);
    // The entity was given "1:4" before "1:1", yet "1:1" comes first, so the order of adding does
    // not decide the result.
    EXPECT_EQ(names(scales), (std::vector<std::wstring>{L"kept", L"1:1", L"1:4"}));

    // An entity that was never appended to a database adds nothing, and neither does null.
    OdDbEntity outside;
    wyutads::getObjectAnnotataiveScaleList(&outside, scales);
    wyutads::getObjectAnnotataiveScaleList(nullptr, scales);
    EXPECT_EQ(scales.size(), 3u);
}

TEST_F(AnnotationScalesTest, CurrentScaleFallsBackToDefaultThenFirstHeld) {
    addScale(L"1:2", 0.5);
    addScale(L"1:4", 0.25);
    struct Case {
        const char* what;
        bool fullExtension;
        std::vector<const wchar_t*> has;
        const wchar_t* byDefault;
        std::wstring current;
    };
    // CANNOSCALE stays "1:1" throughout. Held by the object, it wins even over a default of "1:4";
    // not held, the default is taken; with no default either, the first held scale, which is "1:2"
    // although "1:4" was added before it.
    const Case cases[] = {
        {"has CANNOSCALE", true, {L"1:4", L"1:1"}, L"1:4", L"1:1"},
        {"default", true, {L"1:2"}, L"1:4", L"1:4"},
        {"first held", true, {L"1:4", L"1:2"}, nullptr, L"1:2"},
        {"interface only", false, {L"1:4"}, nullptr, L"1:4"},
        {"none held", true, {}, nullptr, L"(none)"},
    };
    OdRxObjectPtr interfaceOnly(new OdDbObjectContextInterface, kOdRxObjAttach);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's context extension so that the one chosen for this row takes
        // its place.
        OdDbEntity::desc()->delX(OdDbObjectContextInterface::desc());
        attachExtensions(c.fullExtension ? nullptr : interfaceOnly.get());
        // Contexts are set through the full extension either way.
        const OdDbObjectId id = annotativeEntity(c.has, c.byDefault);
        OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
        EXPECT_EQ(nameOf(ScalePtr(wyutads::getObjectCurrentAnnotataiveScale(entity.get()))),
                  c.current);
    }
    EXPECT_EQ(wyutads::getObjectCurrentAnnotataiveScale(nullptr), nullptr);
    EXPECT_EQ(wyutads::getObjectDefAnnotataiveScale(nullptr), nullptr);
}

TEST_F(AnnotationScalesTest, CurrentScaleIsDefaultOverCurrent) {
    addScale(L"1:2", 0.5);
    addScale(L"2:1", 2.0);
    const OdDbObjectId plain = append();
    attachExtensions();
    // Shown at "1:1", which it holds, with a default of "1:2": 0.5 / 1.0 gives 0.5.
    const OdDbObjectId halfAtOne = annotativeEntity({L"1:1"}, L"1:2");
    const OdDbObjectId noDefault = annotativeEntity({L"2:1"});
    // It does not hold the current "1:1", so it is shown at its default "1:2" and not at "2:1":
    // 0.5 / 0.5 gives 1.0.
    const OdDbObjectId shownDouble = annotativeEntity({L"2:1"}, L"1:2");
    struct Case {
        OdDbObjectId id;
        double ratio;
    };
    for (const Case& c :
         {Case{halfAtOne, 0.5}, Case{noDefault, 1.0}, Case{shownDouble, 1.0}, Case{plain, 1.0}}) {
        OdDbObjectPointer<OdDbEntity> entity(c.id, OdDb::kForRead);
        EXPECT_DOUBLE_EQ(wyutads::getObjectCurrentScale(entity.get()), c.ratio);
    }
    // The entity that gave 0.5 above gives 1.0 once its class has no context extension.
    OdDbEntity::desc()->delX(OdDbObjectContextInterface::desc());
    OdDbObjectPointer<OdDbEntity> entity(halfAtOne, OdDb::kForRead);
    EXPECT_EQ(wyutads::getObjectCurrentScale(entity.get()), 1.0);
}

}  // namespace
