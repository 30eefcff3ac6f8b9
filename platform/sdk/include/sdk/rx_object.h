// The root of the run-time class system: reference-counted objects that know their class,
// smart pointers that cast by class, and the macros that give a class its descriptor.
//
// Reference counts start at 1: the creator holds that reference. A smart pointer made from
// a raw pointer adds one; one made with kOdRxObjAttach takes over the creator's. An object
// created with new and never given to a smart pointer may be deleted directly.
#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include <sdk/od_error.h>

class OdRxClass;
class OdRxObject;
template <class T>
class OdSmartPtr;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

enum OdRxObjMod { kOdRxObjAttach };

class OdRxObject {
  public:
    OdRxObject() = default;
    // A copy is a new object with its own count.
    OdRxObject(const OdRxObject&) noexcept {}
    OdRxObject& operator=(const OdRxObject&) noexcept { return *this; }
    virtual ~OdRxObject();

    static OdRxClass* desc();
    static OdRxObjectPtr cast(const OdRxObject* object);
    static void rxInit();
    static void rxUninit();

    virtual OdRxClass* isA() const;
    // The object itself when it is of protocolClass, else a protocol extension for
    // protocolClass found on its class or a base class, else null. A non-null result carries
    // a reference for the caller.
    virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
    // queryX as a smart pointer; throws OdError_NotThatKindOfClass when there is none.
    OdRxObjectPtr x(const OdRxClass* protocolClass) const;
    // The object's class is cls or derives from it.
    bool isKindOf(const OdRxClass* cls) const;

    // A new object of the same class (made by its pseudo-constructor) holding a copy of this
    // one's data, with a reference for the caller; null for a class without a
    // pseudo-constructor or whose copyFrom refuses.
    virtual OdRxObjectPtr clone() const;
    // Takes over the data of source, an object of this class. The base refuses: throws
    // OdError(eNotApplicable).
    virtual void copyFrom(const OdRxObject* source);

    virtual void addRef();
    // Deletes the object when the last reference goes.
    virtual void release();
    virtual long numRefs() const;

  private:
    std::atomic<long> m_refs{1};
};

class OdBaseObjectPtr {
  public:
    OdRxObject* get() const { return m_pObject; }
    bool isNull() const { return m_pObject == nullptr; }

  protected:
    OdBaseObjectPtr() = default;
    OdRxObject* m_pObject = nullptr;
};

namespace sdk::detail {

// Raw pointers a smart pointer of T takes by cast (queryX) rather than by conversion.
template <class U, class T>
concept CastSource = std::is_base_of_v<OdRxObject, U> && !std::is_convertible_v<U*, T*>;

}  // namespace sdk::detail

template <class T>
class OdSmartPtr : public OdBaseObjectPtr {
  public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(const T* object) { hold(object); }
    OdSmartPtr(const T* object, OdRxObjMod) { m_pObject = const_cast<T*>(object); }
    // By class: throws OdError_NotThatKindOfClass when object is not a T (null stays null).
    template <sdk::detail::CastSource<T> U>
    OdSmartPtr(const U* object) {
        castFrom(object);
    }
    // The same, taking over the caller's reference to object (it is released either way).
    template <sdk::detail::CastSource<T> U>
    OdSmartPtr(const U* object, OdRxObjMod) {
        OdSmartPtr<U> owner(object, kOdRxObjAttach);
        castFrom(object);
    }
    OdSmartPtr(const OdSmartPtr& other) { hold(other.get()); }
    OdSmartPtr(OdSmartPtr&& other) noexcept { m_pObject = std::exchange(other.m_pObject, nullptr); }
    template <class U>
    OdSmartPtr(const OdSmartPtr<U>& other) {
        if constexpr (std::is_convertible_v<U*, T*>) {
            hold(static_cast<T*>(other.get()));
        } else {
            castFrom(other.get());
        }
    }
    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(const OdSmartPtr& other) { return reset(OdSmartPtr(other)); }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept { return reset(std::move(other)); }
    OdSmartPtr& operator=(std::nullptr_t) { return reset(OdSmartPtr()); }
    OdSmartPtr& operator=(const T* object) { return reset(OdSmartPtr(object)); }
    template <sdk::detail::CastSource<T> U>
    OdSmartPtr& operator=(const U* object) {
        return reset(OdSmartPtr(object));
    }
    template <class U>
    OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
        return reset(OdSmartPtr(other));
    }

    T* get() const { return static_cast<T*>(m_pObject); }
    // Dereferencing the null pointer throws OdError(eNullObjectPointer).
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    operator T*() const { return get(); }

    // Gives up the reference without releasing it.
    T* detach() { return static_cast<T*>(std::exchange(m_pObject, nullptr)); }
    // Takes over a reference the caller holds.
    void attach(const T* object) {
        release();
        m_pObject = const_cast<T*>(object);
    }
    void release() {
        if (OdRxObject* object = std::exchange(m_pObject, nullptr)) {
            object->release();
        }
    }

  private:
    void hold(const T* object) {
        m_pObject = const_cast<T*>(object);
        if (m_pObject) {
            m_pObject->addRef();
        }
    }
    void castFrom(const OdRxObject* object) {
        if (!object) {
            return;
        }
        OdRxObject* found = object->queryX(T::desc());
        if (!found) {
            throw OdError_NotThatKindOfClass(object->isA(), T::desc());
        }
        m_pObject = found;  // queryX added the reference
    }
    OdSmartPtr& reset(OdSmartPtr&& other) {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }
    T* checked() const {
        if (!m_pObject) {
            throw OdError(eNullObjectPointer);
        }
        return get();
    }
};

namespace sdk::detail {

// The part of queryX that a class answers itself: self for its own class, else the protocol
// extension its descriptor holds. Null means "ask the base class".
OdRxObject* queryOwnX(const OdRxObject* self, const OdRxClass* ownClass,
                      const OdRxClass* protocolClass);

// Remembers the initialiser of a class the SDK itself provides, so a reset can bring back one
// that a test deleted.
void rememberBuiltinClass(void (*rxInit)());

}  // namespace sdk::detail

// Declares the run-time class members of a class derived from OdRxObject.
#define RX_DECLARE_MEMBERS(ClassName)                                         \
  public:                                                                     \
    static OdRxClass* g_pDesc;                                                \
    static OdRxClass* desc();                                                 \
    OdRxClass* isA() const override;                                          \
    OdRxObject* queryX(const OdRxClass* protocolClass) const override;        \
    static OdSmartPtr<ClassName> cast(const OdRxObject* object);              \
    static OdRxObjectPtr pseudoConstructor();                                 \
    /* Throws OdError(eNotInitializedYet) while the class is unregistered. */ \
    static OdSmartPtr<ClassName> createObject();                              \
    /* Registers the class unless it is registered already. */                \
    static void rxInit();                                                     \
    static void rxUninit()

// The members shared by every definition; needs <sdk/rx_class.h>.
#define RX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass)                              \
    OdRxClass* ClassName::g_pDesc = nullptr;                                           \
    OdRxClass* ClassName::isA() const {                                                \
        return ClassName::desc();                                                      \
    }                                                                                  \
    OdRxObject* ClassName::queryX(const OdRxClass* protocolClass) const {              \
        OdRxClass* own = ClassName::desc();                                            \
        if (!own) {                                                                    \
            return nullptr;                                                            \
        }                                                                              \
        OdRxObject* found = ::sdk::detail::queryOwnX(this, own, protocolClass);        \
        return found ? found : ParentClass::queryX(protocolClass);                     \
    }                                                                                  \
    OdSmartPtr<ClassName> ClassName::cast(const OdRxObject* object) {                  \
        OdSmartPtr<ClassName> result;                                                  \
        if (object) {                                                                  \
            result.attach(static_cast<ClassName*>(object->queryX(ClassName::desc()))); \
        }                                                                              \
        return result;                                                                 \
    }                                                                                  \
    OdSmartPtr<ClassName> ClassName::createObject() {                                  \
        OdRxClass* own = ClassName::desc();                                            \
        if (!own) {                                                                    \
            throw OdError(eNotInitializedYet);                                         \
        }                                                                              \
        return own->create();                                                          \
    }                                                                                  \
    void ClassName::rxUninit() {                                                       \
        ::deleteOdRxClass(ClassName::g_pDesc);                                         \
        ClassName::g_pDesc = nullptr;                                                  \
    }

#define RX_WIDEN_(text) L##text
#define RX_WIDE_NAME_(name) RX_WIDEN_(#name)

#define RX_DEFINE_INIT_(ClassName, ParentClass, Constructor, Remember)                          \
    void ClassName::rxInit() {                                                                  \
        Remember;                                                                               \
        if (!ClassName::g_pDesc) {                                                              \
            ::newOdRxClass(RX_WIDE_NAME_(ClassName), ParentClass::desc(), Constructor, 0, 0, 0, \
                           OdString(), OdString(), &ClassName::g_pDesc);                        \
        }                                                                                       \
    }

#define RX_CONS_PSEUDO_CONSTRUCTOR_(ClassName)               \
    OdRxObjectPtr ClassName::pseudoConstructor() {           \
        return OdRxObjectPtr(new ClassName, kOdRxObjAttach); \
    }
#define RX_NO_CONS_PSEUDO_CONSTRUCTOR_(ClassName)  \
    OdRxObjectPtr ClassName::pseudoConstructor() { \
        return OdRxObjectPtr();                    \
    }

// A class registered by its own rxInit (a module's classes); desc() is null until then.
// The CONS form creates instances with the default constructor, the NO_CONS form none.
#define RX_CONS_DEFINE_MEMBERS(ClassName, ParentClass) \
    RX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass)  \
    RX_CONS_PSEUDO_CONSTRUCTOR_(ClassName)             \
    OdRxClass* ClassName::desc() {                     \
        return ClassName::g_pDesc;                     \
    }                                                  \
    RX_DEFINE_INIT_(ClassName, ParentClass, &ClassName::pseudoConstructor, (void)0)
#define RX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass) \
    RX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass)     \
    RX_NO_CONS_PSEUDO_CONSTRUCTOR_(ClassName)             \
    OdRxClass* ClassName::desc() {                        \
        return ClassName::g_pDesc;                        \
    }                                                     \
    RX_DEFINE_INIT_(ClassName, ParentClass, nullptr, (void)0)

// A class the SDK provides: registered when the library loads (or on first use of desc(),
// whichever comes first). deleteOdRxClass still unregisters it; rxInit or sdksim::reset()
// registers it again. rxInit must not use the class's own desc() while registering.
#define RX_BUILTIN_DESC_(ClassName)                                                       \
    OdRxClass* ClassName::desc() {                                                        \
        static const bool registered = (ClassName::rxInit(), true);                       \
        (void)registered;                                                                 \
        return ClassName::g_pDesc;                                                        \
    }                                                                                     \
    namespace {                                                                           \
    [[maybe_unused]] const bool ClassName##_registeredAtLoad = (ClassName::desc(), true); \
    }
#define RX_BUILTIN_CONS_DEFINE_MEMBERS(ClassName, ParentClass)               \
    RX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass)                        \
    RX_CONS_PSEUDO_CONSTRUCTOR_(ClassName)                                   \
    RX_DEFINE_INIT_(ClassName, ParentClass, &ClassName::pseudoConstructor,   \
                    ::sdk::detail::rememberBuiltinClass(&ClassName::rxInit)) \
    RX_BUILTIN_DESC_(ClassName)
#define RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)            \
    RX_DEFINE_COMMON_MEMBERS_(ClassName, ParentClass)                        \
    RX_NO_CONS_PSEUDO_CONSTRUCTOR_(ClassName)                                \
    RX_DEFINE_INIT_(ClassName, ParentClass, nullptr,                         \
                    ::sdk::detail::rememberBuiltinClass(&ClassName::rxInit)) \
    RX_BUILTIN_DESC_(ClassName)
