// Object contexts: the named settings (annotation scales above all) under which an object
// can be shown, gathered in collections that a database's object context manager holds.
//
// Contexts handed out by a collection are new objects with a reference for the caller; they
// describe the context and do not stay in step with the drawing. The annotation-scale
// collection ("MODB_ANNOTATIONSCALES") gives one context per OdDbScale of the drawing's
// scale list dictionary, in the dictionary's order.
#pragma once

#include <map>

#include <sdk/db_object_id.h>
#include <sdk/od_string.h>
#include <sdk/rx_object.h>

#define ODDB_ANNOTATIONSCALES_COLLECTION L"MODB_ANNOTATIONSCALES"

class OdDbObjectContext : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectContext);

  public:
    OdDbObjectContext();
    ~OdDbObjectContext() override;

    OdString getName() const { return m_name; }
    void setName(const OdString& name) { m_name = name; }
    OdString collectionName() const { return m_collection; }
    void setCollectionName(const OdString& name) { m_collection = name; }
    // The object the context stands for (the OdDbScale of an annotation scale).
    OdDbObjectId uniqueIdentifier() const { return m_id; }
    void setUniqueIdentifier(const OdDbObjectId& id) { m_id = id; }

    void copyFrom(const OdRxObject* source) override;

  private:
    OdString m_name;
    OdString m_collection;
    OdDbObjectId m_id;
};
using OdDbObjectContextPtr = OdSmartPtr<OdDbObjectContext>;

class OdDbAnnotationScale : public OdDbObjectContext {
    RX_DECLARE_MEMBERS(OdDbAnnotationScale);

  public:
    OdDbAnnotationScale();
    ~OdDbAnnotationScale() override;

    // Paper units per drawing unit. eOk.
    OdResult getScale(double& scale) const;
    void setScale(double scale) { m_scale = scale; }

    void copyFrom(const OdRxObject* source) override;

  private:
    double m_scale = 1.0;
};
using OdDbAnnotationScalePtr = OdSmartPtr<OdDbAnnotationScale>;

// Walks a collection's contexts in order.
class OdDbObjectContextCollectionIterator : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectContextCollectionIterator);

  public:
    OdDbObjectContextCollectionIterator();
    ~OdDbObjectContextCollectionIterator() override;

    virtual bool done() const = 0;
    // False when none is left.
    virtual bool next() = 0;
    // Null when done.
    virtual OdDbObjectContextPtr getContext() const = 0;
};
using OdDbObjectContextCollectionIteratorPtr = OdSmartPtr<OdDbObjectContextCollectionIterator>;

class OdDbObjectContextCollection : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectContextCollection);

  public:
    OdDbObjectContextCollection();
    ~OdDbObjectContextCollection() override;

    virtual OdString name() const = 0;
    // The context of that name (compared without regard to case); null when absent.
    virtual OdDbObjectContextPtr getContext(const OdString& name) const = 0;
    virtual bool hasContext(const OdString& name) const;
    // Null when the collection gives none (an injected failure).
    virtual OdDbObjectContextCollectionIteratorPtr newIterator() const = 0;
};
using OdDbObjectContextCollectionPtr = OdSmartPtr<OdDbObjectContextCollection>;

// A database's collections by name. The database makes its manager with the annotation-scale
// collection registered.
class OdDbObjectContextManager : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectContextManager);

  public:
    OdDbObjectContextManager();
    ~OdDbObjectContextManager() override;

    // Null when no collection of that name is registered. The manager keeps the collection.
    OdDbObjectContextCollection* contextCollection(const OdString& name) const;
    // eOk; eDuplicateKey when the name is taken; eNullObjectPointer for null.
    OdResult registerContextCollection(const OdString& name,
                                       OdDbObjectContextCollection* collection);
    // eOk; eKeyNotFound.
    OdResult unregisterContextCollection(const OdString& name);

  private:
    std::map<OdString, OdDbObjectContextCollectionPtr> m_collections;
};
using OdDbObjectContextManagerPtr = OdSmartPtr<OdDbObjectContextManager>;
