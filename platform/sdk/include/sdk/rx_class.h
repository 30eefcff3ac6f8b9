// A run-time class descriptor: name, parent, pseudo-constructor and the protocol extensions
// attached to the class. Descriptors are made and registered by name with newOdRxClass and
// unregistered with deleteOdRxClass.
#pragma once

#include <map>

#include <sdk/od_string.h>
#include <sdk/rx_object.h>

using OdPseudoConstructorType = OdRxObjectPtr (*)();

class OdRxClass : public OdRxObject {
    RX_DECLARE_MEMBERS(OdRxClass);

  public:
    // Use newOdRxClass, which also registers the class.
    OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
              const OdString& dxfName, const OdString& appName);
    ~OdRxClass() override;

    const OdString& name() const { return m_name; }
    const OdString& dxfName() const { return m_dxfName; }
    const OdString& appName() const { return m_appName; }
    OdRxClass* myParent() const { return m_parent.get(); }
    // This class is other or derives from it; false for null.
    bool isDerivedFrom(const OdRxClass* other) const;

    OdPseudoConstructorType constructor() const { return m_constructor; }
    // A new instance through the pseudo-constructor; null when the class has none.
    OdRxObjectPtr create() const;

    // Protocol extensions of this class alone (queryX looks through the base classes too).
    // addX returns the extension it replaced; a null object removes the entry.
    OdRxObjectPtr addX(const OdRxClass* protocolClass, OdRxObject* protocolObject);
    OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
    // Detaches and returns the extension; null when there was none.
    OdRxObjectPtr delX(const OdRxClass* protocolClass);

  private:
    friend OdRxClass* newOdRxClass(const OdString&, OdRxClass*, OdPseudoConstructorType, int, int,
                                   int, const OdString&, const OdString&, OdRxClass**);
    friend void deleteOdRxClass(OdRxClass*);

    OdString m_name;
    OdString m_dxfName;
    OdString m_appName;
    OdSmartPtr<OdRxClass> m_parent;  // keeps the parent's descriptor alive under its children
    OdPseudoConstructorType m_constructor;
    std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
    OdRxClass** m_slot = nullptr;  // the class's static descriptor pointer, cleared on delete
};
using OdRxClassPtr = OdSmartPtr<OdRxClass>;

// Makes a descriptor and registers it under its name in the class dictionary. When classSlot
// is given, *classSlot receives the descriptor and is cleared again by deleteOdRxClass. The
// version and proxy numbers are accepted for the SDK's signature and not used. Throws
// OdError(eDuplicateKey) when a class of that name is registered.
OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent,
                        OdPseudoConstructorType constructor = nullptr, int dwgVersion = 0,
                        int maintVersion = 0, int proxyFlags = 0,
                        const OdString& dxfName = OdString(), const OdString& appName = OdString(),
                        OdRxClass** classSlot = nullptr);

// Unregisters and releases a descriptor (null is ignored): it leaves the class dictionary,
// its static pointer is cleared, and every class drops the extensions attached for it as
// protocol class. The descriptor itself lives on while a child class or a smart pointer
// still holds it.
void deleteOdRxClass(OdRxClass* cls);
// The same as deleteOdRxClass.
void deleteOdRxClassDefault(OdRxClass* cls);

// Links registered classes to their parents. Parents are given as descriptors here, so there
// is nothing to resolve; the call is recorded for the control face.
void odrxBuildClassHierarchy();
