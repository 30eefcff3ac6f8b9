/*
 * Provides the root object's reference counting, class tests, protocol queries and cloning, and
 * keeps the list of built-in class initialisers. A query first tries the object's own class chain,
 * then the extensions attached to those classes, and hands the caller a counted reference.
 * Initialisers enter the list when they first run, so the built-in classes can be registered again
 * after the registrations have been removed.
 */
#include <sdk/rx_object.h>

#include <algorithm>
#include <vector>

#include <sdk/rx_class.h>

#include "builtin_classes.h"

namespace {

OdRxClass* g_rxObjectClass = nullptr;

}  // namespace

namespace sdk::detail {

// Looks at one class only, without its parents. A non-null result carries a reference the caller
// must release.
OdRxObject* queryOwnX(const OdRxObject* self, const OdRxClass* ownClass,
                      const OdRxClass* protocolClass) {
    if (!protocolClass || !ownClass) {
        return nullptr;
    }
    if (protocolClass == ownClass) {
        auto* object = const_cast<OdRxObject*>(self);
        object->addRef();
        return object;
    }
    return ownClass->getX(protocolClass).detach();
}

namespace {

// Never destroyed: classes may be touched by other static destructors at exit.
std::vector<void (*)()>& builtinInitialisers() {
    static auto* list = new std::vector<void (*)()>;
    return *list;
}

}  // namespace

void rememberBuiltinClass(void (*rxInit)()) {
    auto& list = builtinInitialisers();
    // Initialisers run again on every restore, so a repeated one must not be added twice.
    if (std::find(list.begin(), list.end(), rxInit) == list.end()) {
        list.push_back(rxInit);
    }
}

void restoreBuiltinClasses() {
    // A copy: an initialiser may remember further classes while it runs.
    const std::vector<void (*)()> list = builtinInitialisers();
    for (void (*rxInit)() : list) {
        rxInit();
    }
}

}  // namespace sdk::detail

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc() {
    // The static runs rxInit once only. After rxUninit this returns null until rxInit is called
    // again, for example by restoreBuiltinClasses.
    static const bool registered = (rxInit(), true);
    (void)registered;
    return g_rxObjectClass;
}

void OdRxObject::rxInit() {
    sdk::detail::rememberBuiltinClass(&OdRxObject::rxInit);
    // Makes a repeated call harmless: with the class still registered, newOdRxClass would throw
    // for the duplicate name.
    if (!g_rxObjectClass) {
        newOdRxClass(L"OdRxObject", nullptr, nullptr, 0, 0, 0, OdString(), OdString(),
                     &g_rxObjectClass);
    }
}

void OdRxObject::rxUninit() {
    deleteOdRxClass(g_rxObjectClass);
    g_rxObjectClass = nullptr;
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* object) {
    return OdRxObjectPtr(object);
}

OdRxClass* OdRxObject::isA() const {
    return desc();
}

OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const {
    if (!protocolClass) {
        return nullptr;
    }
    OdRxClass* cls = isA();
    // Being of the class wins over any extension, and the object itself is returned with an added
    // reference.
    if (cls && cls->isDerivedFrom(protocolClass)) {
        auto* self = const_cast<OdRxObject*>(this);
        self->addRef();
        return self;
    }
    // Classes without their own queryX still find the extensions of their class chain.
    for (; cls; cls = cls->myParent()) {
        if (OdRxObjectPtr extension = cls->getX(protocolClass)) {
            return extension.detach();
        }
    }
    return nullptr;
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* protocolClass) const {
    OdRxObjectPtr result;
    // attach takes over the reference queryX added; a plain assignment would count it twice and
    // leak the object.
    result.attach(queryX(protocolClass));
    if (!result) {
        throw OdError_NotThatKindOfClass(isA(), protocolClass);
    }
    return result;
}

bool OdRxObject::isKindOf(const OdRxClass* cls) const {
    const OdRxClass* own = isA();
    return own && own->isDerivedFrom(cls);
}

void OdRxObject::addRef() {
    m_refs.fetch_add(1, std::memory_order_relaxed);
}

void OdRxObject::release() {
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes other threads' earlier writes visible before the delete.
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

long OdRxObject::numRefs() const {
    return m_refs.load(std::memory_order_relaxed);
}

// Gives null when the class has no constructor or when copyFrom throws an OdError; other
// exceptions pass through.
OdRxObjectPtr OdRxObject::clone() const {
    const OdRxClass* cls = isA();
    OdRxObjectPtr copy = cls ? cls->create() : OdRxObjectPtr();
    if (copy.isNull()) {
        return copy;
    }
    try {
        copy->copyFrom(this);
    } catch (const OdError&) {
        return OdRxObjectPtr();
    }
    return copy;
}

// A class that does not override this therefore clones to null.
void OdRxObject::copyFrom(const OdRxObject*) {
    throw OdError(eNotApplicable);
}

namespace {

// Registers the root class during static initialisation, without waiting for a first use.
[[maybe_unused]] const bool g_rxObjectRegisteredAtLoad = (OdRxObject::desc(), true);

}  // namespace
