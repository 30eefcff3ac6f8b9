/*
 * Creates, registers and removes runtime class descriptors, which form a tree through their parent
 * pointers and carry extension objects keyed by protocol class. Registration puts a descriptor in
 * the class dictionary under its name and writes its address to the caller's slot; deletion undoes
 * both and also detaches extensions keyed by that descriptor from the other registered classes.
 * Casts and queries elsewhere rely on the parent walk and on the extension map kept here.
 */
#include <sdk/rx_class.h>

#include <sdk/rx_dictionary.h>

#include "dictionary_access.h"
#include "sdksim/call_log.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdRxClass, OdRxObject)

OdRxClass::OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
                     const OdString& dxfName, const OdString& appName)
    : m_name(name),
      m_dxfName(dxfName),
      m_appName(appName),
      m_parent(parent),
      m_constructor(constructor) {}

OdRxClass::~OdRxClass() = default;

// A class counts as derived from itself. With B's parent being A, B against A steps from B to A
// and gives true, while A against B runs off the root and gives false.
bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
    if (!other) {
        return false;
    }
    for (const OdRxClass* cls = this; cls; cls = cls->myParent()) {
        if (cls == other) {
            return true;
        }
    }
    return false;
}

// A class registered without a constructor gives a null pointer, which callers such as clone must
// expect.
OdRxObjectPtr OdRxClass::create() const {
    return m_constructor ? m_constructor() : OdRxObjectPtr();
}

// Returns the extension that was replaced, or null if there was none. A null object means removal.
OdRxObjectPtr OdRxClass::addX(const OdRxClass* protocolClass, OdRxObject* protocolObject) {
    if (!protocolClass) {
        return OdRxObjectPtr();
    }
    if (!protocolObject) {
        return delX(protocolClass);
    }
    OdRxObjectPtr& slot = m_extensions[protocolClass];
    OdRxObjectPtr previous = std::move(slot);
    slot = protocolObject;
    return previous;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const {
    auto it = m_extensions.find(protocolClass);
    return it == m_extensions.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocolClass) {
    auto it = m_extensions.find(protocolClass);
    if (it == m_extensions.end()) {
        return OdRxObjectPtr();
    }
    OdRxObjectPtr removed = std::move(it->second);
    m_extensions.erase(it);
    return removed;
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent,
                        OdPseudoConstructorType constructor, int /*dwgVersion*/,
                        int /*maintVersion*/, int /*proxyFlags*/, const OdString& dxfName,
                        const OdString& appName, OdRxClass** classSlot) {
    // Logged before the duplicate check, so a refused registration leaves a record too.
    sdksim::callLog().add("newOdRxClass",
                          (name + L" parent " + (parent ? parent->name() : OdString())).c_str());
    OdRxDictionaryPtr classes = odrxClassDictionary();
    if (classes->has(name)) {
        throw OdError(eDuplicateKey);
    }
    // The count of 1 that the object starts with is the registration's reference.
    auto* cls = new OdRxClass(name, parent, constructor, dxfName, appName);
    // The dictionary takes a reference of its own, on top of the registration's.
    classes->putAt(name, cls);
    cls->m_slot = classSlot;
    if (classSlot) {
        *classSlot = cls;
    }
    return cls;
}

void deleteOdRxClass(OdRxClass* cls) {
    if (!cls) {
        return;
    }
    sdksim::callLog().add("deleteOdRxClass", cls->name().c_str());
    OdRxDictionaryPtr classes = odrxClassDictionary();
    // Compared by identity: if the name now belongs to another descriptor, that entry stays and no
    // registration reference is dropped.
    const bool registered = classes->getAt(cls->name()).get() == cls;
    if (registered) {
        classes->remove(cls->name());
    }
    // The slot is cleared only while it still points to this class, so a newer pointer stored
    // there survives.
    if (cls->m_slot && *cls->m_slot == cls) {
        *cls->m_slot = nullptr;
    }
    cls->m_slot = nullptr;
    // An extension left attached for a class that is gone could be found again by a new
    // class that happens to get the same address.
    for (const auto& [name, entry] : sdk::detail::DictionaryAccess::entries(*classes)) {
        if (auto* other = dynamic_cast<OdRxClass*>(entry.get())) {
            other->delX(cls);
        }
    }
    // The registration's reference goes last, because removing the dictionary entry gave up the
    // other one and cls is used until here.
    if (registered) {
        cls->release();
    }
}

void deleteOdRxClassDefault(OdRxClass* cls) {
    deleteOdRxClass(cls);
}

// Parents are already linked by the constructor, so the call is only recorded.
void odrxBuildClassHierarchy() {
    sdksim::callLog().add("odrxBuildClassHierarchy");
}
