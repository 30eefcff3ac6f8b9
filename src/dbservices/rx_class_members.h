// The run-time class members of the library's reactor classes: their descriptors derive from
// OdRxObject whatever their C++ base is, so the SDK's macros (which tie the two) do not fit.
#pragma once

#include <sdk/od_error.h>
#include <sdk/rx_class.h>
#include <sdk/rx_object.h>

namespace wyutads::detail {

// Makes and registers T's descriptor once; it fills T::g_pDesc.
template <class T>
void registerClass(const OdString& name) {
    if (!T::g_pDesc) {
        newOdRxClass(name, OdRxObject::desc(), &T::pseudoConstructor, 0, 0, 0, OdString(),
                     OdString(), &T::g_pDesc);
    }
}

template <class T>
void unregisterClass() {
    deleteOdRxClass(T::g_pDesc);
    T::g_pDesc = nullptr;
}

// The object itself for T's class, else the extension T's class holds for protocolClass,
// else what Base answers. A non-null result carries a reference.
template <class T, class Base>
OdRxObject* queryClassX(const T* self, const OdRxClass* protocolClass) {
    if (const OdRxClass* own = T::desc(); own && protocolClass) {
        if (protocolClass == own) {
            auto* object = const_cast<T*>(self);
            object->addRef();
            return object;
        }
        if (OdRxObjectPtr extension = own->getX(protocolClass); !extension.isNull()) {
            return extension.detach();
        }
    }
    return self->Base::queryX(protocolClass);
}

// The object as a T, holding no reference; null when it is none or the SDK fails.
template <class T>
T* castWithoutReference(const OdRxObject* object) noexcept {
    if (!object) {
        return nullptr;
    }
    try {
        OdRxObjectPtr found(object->queryX(T::desc()), kOdRxObjAttach);
        return static_cast<T*>(found.get());
    } catch (const OdError&) {
        return nullptr;
    }
}

template <class T>
OdSmartPtr<T> createThroughClass() {
    if (!T::desc()) {
        throw OdError(eNotInitializedYet);
    }
    return OdSmartPtr<T>(T::desc()->create());
}

}  // namespace wyutads::detail

// Defines what PLINTHOS_REACTOR_RX_MEMBERS declares; Base answers queryX for other classes.
// A class name cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PLINTHOS_REACTOR_RX_DEFINE_MEMBERS(ClassName, Base)                        \
    OdRxClass* ClassName::g_pDesc = nullptr;                                       \
    OdRxClass* ClassName::desc() {                                                 \
        return g_pDesc;                                                            \
    }                                                                              \
    OdRxClass* ClassName::isA() const {                                            \
        return g_pDesc;                                                            \
    }                                                                              \
    OdRxObject* ClassName::queryX(const OdRxClass* protocolClass) const {          \
        return wyutads::detail::queryClassX<ClassName, Base>(this, protocolClass); \
    }                                                                              \
    ClassName* ClassName::cast(const OdRxObject* object) {                         \
        return wyutads::detail::castWithoutReference<ClassName>(object);           \
    }                                                                              \
    OdRxObjectPtr ClassName::pseudoConstructor() {                                 \
        return OdRxObjectPtr(new ClassName, kOdRxObjAttach);                       \
    }                                                                              \
    OdSmartPtr<ClassName> ClassName::createObject() {                              \
        return wyutads::detail::createThroughClass<ClassName>();                   \
    }                                                                              \
    void ClassName::rxInit() {                                                     \
        wyutads::detail::registerClass<ClassName>(RX_WIDE_NAME_(ClassName));       \
    }                                                                              \
    void ClassName::rxUninit() {                                                   \
        wyutads::detail::unregisterClass<ClassName>();                             \
    }
// NOLINTEND(bugprone-macro-parentheses)
