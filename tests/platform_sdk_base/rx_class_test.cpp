/*
 * Exercises the run-time class system: descriptors and their parents, checked smart pointer casts,
 * reference counts, protocol extensions, and the dictionaries that hold classes by name. The
 * fixture resets the simulator, registers four small classes with parents ahead of children,
 * builds the hierarchy, and undoes this in reverse after each test. The tests share global state:
 * the class descriptors, the class dictionary, the system registry, the call log and a count of
 * live animals. A test that unregisters one of the four classes therefore registers it again
 * before it ends, so that the teardown finds all of them.
 */
#include <sdk/rx_class.h>
#include <sdk/rx_dictionary.h>
#include <sdk/rx_object.h>

#include <gtest/gtest.h>

#include "sdksim/call_log.h"
#include "sdksim/reset.h"
#include "sdksim/rx_registry.h"

// Named, so the class members the macros define are not taken as unused internal functions.
namespace rx_class_test {

// Counts live Animal objects, Dogs included, since the Animal constructor and destructor run for
// them too. Compare it with a value taken earlier in the same test instead of expecting a fixed
// number.
int g_animalsAlive = 0;

class Animal : public OdRxObject {
  public:
    RX_DECLARE_MEMBERS(Animal);
    Animal() { ++g_animalsAlive; }
    ~Animal() override { --g_animalsAlive; }
};

class Dog : public Animal {
  public:
    RX_DECLARE_MEMBERS(Dog);
};

class Stone : public OdRxObject {
  public:
    RX_DECLARE_MEMBERS(Stone);
};

// A protocol: what an animal says.
class Voice : public OdRxObject {
  public:
    RX_DECLARE_MEMBERS(Voice);
    virtual const wchar_t* say() const { return L"..."; }
};

// Declares no class members of its own, so it has no descriptor and is registered nowhere; as far
// as the class system can tell, a Bark is a Voice. The virtual say() is what tells the two apart.
class Bark : public Voice {
  public:
    const wchar_t* say() const override { return L"woof"; }
};

// The CONS form lets createObject() build an instance. With the NO_CONS form the class still gets
// a descriptor, but createObject() returns a null pointer, as the hierarchy test checks for Stone.
RX_CONS_DEFINE_MEMBERS(Animal, OdRxObject)
RX_CONS_DEFINE_MEMBERS(Dog, Animal)
RX_NO_CONS_DEFINE_MEMBERS(Stone, OdRxObject)
RX_NO_CONS_DEFINE_MEMBERS(Voice, OdRxObject)

namespace {

class RxClassTest : public testing::Test {
  protected:
    // The reset comes first so that the call log holds just the registrations made here;
    // RegistrationIsLogged compares them in exactly this order. Animal must precede Dog, which
    // names it as its parent.
    void SetUp() override {
        sdksim::reset();
        Animal::rxInit();
        Dog::rxInit();
        Stone::rxInit();
        Voice::rxInit();
        odrxBuildClassHierarchy();
    }
    void TearDown() override {
        Voice::rxUninit();
        Stone::rxUninit();
        Dog::rxUninit();
        Animal::rxUninit();
        sdksim::reset();
    }
};

TEST_F(RxClassTest, ClassesKnowTheirHierarchy) {
    ASSERT_NE(Dog::desc(), nullptr);
    EXPECT_EQ(Dog::desc()->name(), L"Dog");
    EXPECT_EQ(Dog::desc()->myParent(), Animal::desc());
    EXPECT_EQ(Animal::desc()->myParent(), OdRxObject::desc());
    EXPECT_TRUE(Dog::desc()->isDerivedFrom(OdRxObject::desc()));
    EXPECT_FALSE(Animal::desc()->isDerivedFrom(Dog::desc()));
    // A null class is accepted as the argument and gives false.
    EXPECT_FALSE(Dog::desc()->isDerivedFrom(nullptr));
    EXPECT_EQ(odrxClassDictionary()->getAt(L"Dog").get(), Dog::desc());

    OdSmartPtr<Dog> dog = Dog::createObject();
    EXPECT_EQ(dog->isA(), Dog::desc());
    EXPECT_TRUE(dog->isKindOf(Animal::desc()));
    EXPECT_TRUE(dog->isKindOf(OdRxObject::desc()));
    EXPECT_FALSE(dog->isKindOf(Stone::desc()));
    EXPECT_FALSE(OdSmartPtr<Animal>(Animal::createObject())->isKindOf(Dog::desc()));
    EXPECT_TRUE(Stone::createObject().isNull());  // no pseudo-constructor
}

TEST_F(RxClassTest, SmartPointerCastThrowsForAnotherClass) {
    // Held through the base pointer type, so the static type no longer says Animal and the
    // conversions below have to check the object at run time.
    const OdRxObjectPtr animal = Animal::createObject();
    EXPECT_TRUE(Dog::cast(animal).isNull());
    EXPECT_EQ(Animal::cast(animal).get(), animal.get());
    try {
        // Unlike cast(), which gives null on a mismatch, building the typed pointer throws, and
        // the error carries both the actual and the wanted class name.
        OdSmartPtr<Dog> dog = animal;
        FAIL() << "no error";
    } catch (const OdError_NotThatKindOfClass& e) {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
        EXPECT_EQ(e.objectClassName(), L"Animal");
        EXPECT_EQ(e.wantedClassName(), L"Dog");
    }
    const OdSmartPtr<Dog> dog = Dog::createObject();
    const OdSmartPtr<Animal> asAnimal = dog;  // up the hierarchy, no cast needed
    // The cast to a plain OdRxObject pointer selects the run-time checked conversion. It succeeds
    // because the object really is a Dog, although it was last held as an Animal.
    const OdSmartPtr<Dog> back = static_cast<const OdRxObject*>(asAnimal.get());
    EXPECT_EQ(back.get(), dog.get());
    // Null passes the class check and gives a null pointer; it is the later dereference of a null
    // pointer that throws.
    EXPECT_TRUE(OdSmartPtr<Dog>(static_cast<const OdRxObject*>(nullptr)).isNull());
    EXPECT_THROW(OdSmartPtr<Dog>()->isA(), OdError);
}

TEST_F(RxClassTest, ReferencesCountFromTheCreator) {
    auto* raw = new Animal;
    EXPECT_EQ(raw->numRefs(), 1);
    {
        // Building from a raw pointer adds a reference, 1 to 2, and the copy makes it 3. Both
        // pointers release theirs at the end of the block, which leaves the creator's one.
        OdSmartPtr<Animal> held(raw);
        EXPECT_EQ(raw->numRefs(), 2);
        OdSmartPtr<Animal> copy = held;
        EXPECT_EQ(raw->numRefs(), 3);
    }
    EXPECT_EQ(raw->numRefs(), 1);
    // With kOdRxObjAttach the pointer takes over the creator's reference instead of adding one, so
    // the count goes from 1 to 0 when the block ends. The raw pointer must not be used after that.
    const int before = g_animalsAlive;
    { OdSmartPtr<Animal> owner(raw, kOdRxObjAttach); }
    EXPECT_EQ(g_animalsAlive, before - 1);  // the last reference deleted it
}

TEST_F(RxClassTest, ProtocolExtensionsAreFoundThroughBaseClasses) {
    auto* bark = new Bark;
    OdSmartPtr<Voice> barkPtr(bark, kOdRxObjAttach);
    const OdSmartPtr<Dog> dog = Dog::createObject();
    const OdSmartPtr<Animal> animal = Animal::createObject();

    // With no extension registered, the two lookups differ: cast() returns null, while x() throws.
    EXPECT_TRUE(Voice::cast(dog).isNull());
    EXPECT_THROW(dog->x(Voice::desc()), OdError_NotThatKindOfClass);

    EXPECT_TRUE(Animal::desc()->addX(Voice::desc(), bark).isNull());
    EXPECT_EQ(Animal::desc()->getX(Voice::desc()).get(), bark);
    EXPECT_TRUE(Dog::desc()->getX(Voice::desc()).isNull());  // getX is the class's own
    EXPECT_EQ(Voice::cast(dog).get(), bark);                 // queryX asks the base too
    EXPECT_STREQ(Voice::cast(animal)->say(), L"woof");
    EXPECT_EQ(dog->x(Voice::desc()).get(), bark);

    // A class's own extension overrides its parent's.
    auto* quiet = new Voice;
    OdSmartPtr<Voice> quietPtr(quiet, kOdRxObjAttach);
    Dog::desc()->addX(Voice::desc(), quiet);
    EXPECT_EQ(Voice::cast(dog).get(), quiet);
    EXPECT_EQ(Voice::cast(animal).get(), bark);

    // delX hands back the extension it removed, or null when the class has none of its own. With
    // the Dog entry gone, the lookup falls back to the one on Animal.
    EXPECT_EQ(Dog::desc()->delX(Voice::desc()).get(), quiet);
    EXPECT_TRUE(Dog::desc()->delX(Voice::desc()).isNull());
    EXPECT_EQ(Voice::cast(dog).get(), bark);
    EXPECT_EQ(Animal::desc()->addX(Voice::desc(), quiet).get(), bark);  // gives the replaced one
    EXPECT_EQ(Animal::desc()->delX(Voice::desc()).get(), quiet);
    EXPECT_TRUE(Voice::cast(dog).isNull());
}

TEST_F(RxClassTest, UnregisteredClassHasNoDescriptorAndCannotCreate) {
    OdRxClass* before = Animal::desc();
    // The child goes first, so nothing keeps the Animal descriptor in use when it is unregistered.
    Dog::rxUninit();
    Animal::rxUninit();
    EXPECT_EQ(Animal::desc(), nullptr);
    EXPECT_FALSE(odrxClassDictionary()->has(L"Animal"));
    try {
        // A class without a descriptor throws here, whereas a registered class without a
        // pseudo-constructor, such as Stone, quietly gives null.
        Animal::createObject();
        FAIL() << "no error";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotInitializedYet);
        EXPECT_EQ(static_cast<int>(e.code()), 374);
    }
    Animal::rxInit();
    EXPECT_NE(Animal::desc(), nullptr);
    (void)before;
    Dog::rxInit();
}

TEST_F(RxClassTest, DeletingAClassClearsItsPointerAndItsExtensions) {
    auto* voice = new Voice;
    OdSmartPtr<Voice> voicePtr(voice, kOdRxObjAttach);
    Animal::desc()->addX(Voice::desc(), voice);
    sdksim::callLog().clear();

    deleteOdRxClass(Voice::desc());
    EXPECT_EQ(Voice::desc(), nullptr);
    EXPECT_EQ(voice->numRefs(), 1);  // the extension keyed by the deleted class is gone
    EXPECT_EQ(sdksim::callLog().argsOf("deleteOdRxClass"), std::vector<std::wstring>{L"Voice"});
    // Registering the class again does not bring the old extension back.
    Voice::rxInit();
    EXPECT_TRUE(Animal::desc()->getX(Voice::desc()).isNull());
}

TEST_F(RxClassTest, ParentOutlivesItsDeletionWhileAChildHoldsIt) {
    // Taken before the deletion, because Animal::desc() no longer leads to this descriptor
    // afterwards.
    OdRxClass* animal = Animal::desc();
    Animal::rxUninit();
    EXPECT_EQ(Dog::desc()->myParent(), animal);
    EXPECT_EQ(animal->name(), L"Animal");  // still alive under Dog
    OdSmartPtr<Dog> dog = Dog::createObject();
    EXPECT_TRUE(dog->isKindOf(animal));
    // Dog has to go as well, so that registering both again, parent first, ties Dog to the new
    // Animal descriptor.
    Dog::rxUninit();
    Animal::rxInit();
    Dog::rxInit();
}

TEST_F(RxClassTest, RegistrationIsLogged) {
    EXPECT_EQ(sdksim::callLog().argsOf("newOdRxClass"),
              (std::vector<std::wstring>{L"Animal parent OdRxObject", L"Dog parent Animal",
                                         L"Stone parent OdRxObject", L"Voice parent OdRxObject"}));
    EXPECT_EQ(sdksim::callLog().count("odrxBuildClassHierarchy"), 1u);
    EXPECT_THROW(newOdRxClass(L"Dog", Animal::desc()), OdError);  // the name is taken
}

TEST_F(RxClassTest, DictionaryStoresByKey) {
    OdRxDictionaryPtr dict = OdRxDictionary::createObject();
    const OdRxObjectPtr a = Animal::createObject();
    const OdRxObjectPtr b = Animal::createObject();
    // putAt returns the object it replaced: null for a new key, then the first object when the
    // same key is used again. The dictionary still has one entry.
    EXPECT_TRUE(dict->putAt(L"k", a).isNull());
    EXPECT_EQ(dict->putAt(L"k", b).get(), a.get());
    EXPECT_TRUE(dict->has(L"k"));
    EXPECT_FALSE(dict->has(L"K"));  // keys are case-sensitive
    EXPECT_EQ(dict->getAt(L"k").get(), b.get());
    EXPECT_EQ(dict->numEntries(), 1u);
    EXPECT_EQ(dict->remove(L"k").get(), b.get());
    EXPECT_TRUE(dict->remove(L"k").isNull());
    EXPECT_TRUE(dict->getAt(L"k").isNull());
}

TEST_F(RxClassTest, SystemRegistryCanBeAbsentAndIsClearedByReset) {
    ASSERT_FALSE(odrxSysRegistry().isNull());
    EXPECT_EQ(odrxSysRegistry()->getAt(ODRX_CLASS_DICTIONARY).get(), odrxClassDictionary().get());
    // A marker entry, used below to show that the reset empties the registry of what a test put
    // there.
    odrxSysRegistry()->putAt(L"MINE", OdRxDictionary::createObject());
    // An entry of the wrong class cannot be taken as a dictionary.
    odrxSysRegistry()->putAt(L"NOT_A_DICT", Animal::createObject());
    EXPECT_THROW(OdRxDictionaryPtr(odrxSysRegistry()->getAt(L"NOT_A_DICT")),
                 OdError_NotThatKindOfClass);

    // Hiding the registry leaves the class dictionary reachable through its own function. The
    // later reset also turns this setting off.
    sdksim::setSysRegistryAbsent(true);
    EXPECT_TRUE(odrxSysRegistry().isNull());
    EXPECT_FALSE(odrxClassDictionary().isNull());

    sdksim::reset();
    ASSERT_FALSE(odrxSysRegistry().isNull());
    EXPECT_FALSE(odrxSysRegistry()->has(L"MINE"));
    EXPECT_TRUE(odrxSysRegistry()->has(ODRX_CLASS_DICTIONARY));
}

TEST_F(RxClassTest, ResetBringsBackADeletedBuiltinClass) {
    // Built-in classes can be deleted like the test's own; creating a dictionary then throws until
    // the reset registers the class again.
    deleteOdRxClass(OdRxDictionary::desc());
    EXPECT_EQ(OdRxDictionary::desc(), nullptr);
    EXPECT_THROW(OdRxDictionary::createObject(), OdError);
    sdksim::reset();
    ASSERT_NE(OdRxDictionary::desc(), nullptr);
    EXPECT_FALSE(OdRxDictionary::createObject().isNull());
}

}  // namespace
}  // namespace rx_class_test
