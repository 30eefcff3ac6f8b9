// Protocol extensions through which an object takes part in object contexts. A class
// supports them when they are attached to it (OdRxClass::addX); the implementations here keep
// the state on the object itself, so any class can be given them.
//
//   OdDbEntity::desc()->addX(OdDbAnnotativeObjectPE::desc(), annotativePE);
//   OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(entity);  // null: none
#pragma once

#include <sdk/db_object_context.h>
#include <sdk/od_result.h>
#include <sdk/rx_object.h>

class OdDbObject;

// Whether an object is annotative.
class OdDbAnnotativeObjectPE : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE);

  public:
    OdDbAnnotativeObjectPE();
    ~OdDbAnnotativeObjectPE() override;

    virtual bool annotative(const OdDbObject* object) const;
    // eOk; eNullObjectPointer; eNotOpenForWrite for a resident object not open for write.
    virtual OdResult setAnnotative(OdDbObject* object, bool annotative);
};
using OdDbAnnotativeObjectPEPtr = OdSmartPtr<OdDbAnnotativeObjectPE>;

// The contexts an object carries, by collection and name.
class OdDbObjectContextInterface : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectContextInterface);

  public:
    OdDbObjectContextInterface();
    ~OdDbObjectContextInterface() override;

    virtual bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const;
    // eOk (also when it has it already); eNullObjectPointer; eNotOpenForWrite.
    virtual OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const;
    // eOk; eKeyNotFound when the object does not have it; eNullObjectPointer; eNotOpenForWrite.
    virtual OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const;
};
using OdDbObjectContextInterfacePtr = OdSmartPtr<OdDbObjectContextInterface>;

// The contexts an object carries and, for each collection, its default one.
class OdDbObjectContextPE : public OdDbObjectContextInterface {
    RX_DECLARE_MEMBERS(OdDbObjectContextPE);

  public:
    OdDbObjectContextPE();
    ~OdDbObjectContextPE() override;

    // The collection's context named as the object's default; null when the object has
    // none or the collection no longer holds it.
    virtual OdDbObjectContextPtr getDefaultContext(
        const OdDbObject* object, const OdDbObjectContextCollection& collection) const;
    // Also adds the context to the object. eOk; eNullObjectPointer; eNotOpenForWrite.
    virtual OdResult setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const;
};
using OdDbObjectContextPEPtr = OdSmartPtr<OdDbObjectContextPE>;
