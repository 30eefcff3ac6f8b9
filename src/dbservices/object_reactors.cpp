// Persistent and transient reactors of objects, and the annotative marking in extended data.
#include <cwchar>

#include <host/database_helpers.h>
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_dim_assoc.h>
#include <sdk/db_object_reactor.h>
#include <sdk/db_open.h>

namespace wyutads {

namespace {

// Both texts are used twice, by addAnnotative to write the marking and by moIsAnnotative to
// recognise it. Drawings marked with one spelling are not recognised after a change to another.
constexpr const wchar_t* kAnnotativeApp = L"MorlAnnotative";
constexpr const wchar_t* kAnnotativeData = L"AnnotativeData";

// The ids of the persistent reactors in an object's reactor list.
OdDbObjectIdArray persistentReactorIds(const OdArray<void*>& reactors) {
    OdDbObjectIdArray ids;
    for (void* entry : reactors) {
        // A reactor list mixes persistent entries, which stand for object ids, with pointers to
        // transient reactors. An id may be taken only from an entry that passes this test.
        if (modbIsPersistentReactor(entry)) {
            ids.append(modbPersistentReactorObjectId(entry));
        }
    }
    return ids;
}

// The annotative marking, item by item: a text, or a 16-bit value when text is null.
struct MarkingItem {
    short type;
    const wchar_t* text;
    short value;
};
// Order matters, since moIsAnnotative compares the chain with this table position by position. The
// list built in addAnnotative has to stay equal to it, item for item.
constexpr MarkingItem kAnnotativeMarking[] = {
    {1001, kAnnotativeApp, 0}, {1000, kAnnotativeData, 0}, {1002, L"{", 0},
    {1070, nullptr, 1},        {1070, nullptr, 1},         {1002, L"}", 0},
};

// The type is compared first because it tells which member of the resval union holds the value. A
// text item with a null string does not match, and wcscmp is not reached.
bool matches(const resbuf& node, const MarkingItem& item) {
    if (node.restype != item.type) {
        return false;
    }
    if (!item.text) {
        return node.resval.rint == item.value;
    }
    return node.resval.rstring && std::wcscmp(node.resval.rstring, item.text) == 0;
}

}  // namespace

// Objects that do not open for write or have no reactor list are skipped, and the result is RTNORM
// even so. Transient reactors stay attached.
int removeObjReactor(OdArray<OdDbObjectId> ids) {
    for (const OdDbObjectId& id : ids) {
        OdDbObjectPointer<OdDbObject> object(id, OdDb::kForWrite);
        if (!object || !object->reactors()) {
            continue;
        }
        // The ids are collected into an array of their own before the first removal, because
        // removing a reactor changes the list they were read from.
        for (const OdDbObjectId& reactorId : persistentReactorIds(*object->reactors())) {
            if (object->hasPersistentReactor(reactorId)) {
                object->removePersistentReactor(reactorId);
            }
        }
    }
    return RTNORM;
}

// A null object or list means there is nothing to add and gives RTNORM. On RTERROR, reactors added
// before the failure stay on the object.
int saveObjReactors(OdDbObject* obj, const OdArray<void*>* reactors) {
    if (!obj || !reactors) {
        return RTNORM;
    }
    try {
        for (void* entry : *reactors) {
            // This test comes first because a persistent entry is not a pointer to a live object,
            // and the cast in the other branch would dereference it.
            if (modbIsPersistentReactor(entry)) {
                obj->addPersistentReactor(modbPersistentReactorObjectId(entry));
            } else if (entry) {
                // Transient entries of a reactor list are run-time objects.
                const OdSmartPtr<OdDbObjectReactor> reactor =
                    OdDbObjectReactor::cast(static_cast<OdRxObject*>(entry));
                if (!reactor.isNull()) {
                    obj->addReactor(reactor.get());
                }
            }
        }
    } catch (const OdError&) {
        return RTERROR;  // the object is not open for write
    }
    return RTNORM;
}

// RTERROR means the object did not open, RTNONE that it has no reactor list. RTNORM does not tell
// whether a dimension was found among the reactors.
int updateObjReactors(const OdDbObjectId& id) {
    OdDbObjectIdArray reactorIds;
    {
        // The inner block closes the object before the reactors are opened and dimensions updated,
        // so this read open cannot get in the way of that work. The ids are copied out for the
        // same reason.
        OdDbObjectPointer<OdDbObject> object(id, OdDb::kForRead, true);
        if (!object) {
            return RTERROR;
        }
        if (!object->reactors()) {
            return RTNONE;
        }
        reactorIds = persistentReactorIds(*object->reactors());
    }
    for (const OdDbObjectId& reactorId : reactorIds) {
        OdDbObjectPointer<OdDbObject> reactor(reactorId, OdDb::kForWrite);
        // The null test has to precede the cast, as a reactor may fail to open. The raw pointer
        // stays usable in the body because reactor holds the object open.
        if (OdDbDimAssoc* association =
                reactor ? OdDbDimAssoc::cast(reactor.get()).get() : nullptr) {
            association->updateDimension(true, false);
        }
    }
    return RTNORM;
}

bool addAnnotative(OdDbObject* obj) {
    if (!obj) {
        return false;
    }
    // Extended data is accepted only under a registered application name, so this goes before
    // setXData.
    modbRegApp(kAnnotativeApp);
    // Both flags 1: the marking moIsAnnotative recognises.
    resbuf* chain = odutBuildList(1001, kAnnotativeApp, 1000, kAnnotativeData, 1002, L"{", 1070, 1,
                                  1070, 1, 1002, L"}", 0);
    if (!chain) {
        return false;
    }
    bool accepted = false;
    try {
        accepted = obj->setXData(chain) == eOk;
    } catch (const OdError&) {
        accepted = false;  // not open for write
    }
    // Reached after success, refusal and a caught OdError alike, so the chain built above is
    // released in each case.
    odutRelRb(chain);
    return accepted;
}

// The chain must begin with the six items of the marking. A null chain, or one that ends after
// five, gives false; nodes after the sixth are not looked at.
bool moIsAnnotative(resbuf* chain) {
    const resbuf* node = chain;
    for (const MarkingItem& item : kAnnotativeMarking) {
        if (!node || !matches(*node, item)) {
            return false;
        }
        node = node->rbnext;
    }
    return true;
}

}  // namespace wyutads
