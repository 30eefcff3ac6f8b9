// MFC's CObject and run-time class information: class names, the chain of base classes,
// IsKindOf and dynamic creation.
#pragma once

#include <win/types.h>

// Gives classes a run-time identity that can be queried, compared and used to create objects by
// name. Each class set up with the macros owns one static CRuntimeClass record, and a record leads
// to its base's record through a function pointer. An object hands out its record through the
// virtual GetRuntimeClass. Beside each record a static AfxClassInit registers it during static
// initialisation, so a lookup by name finds a class only once that initialiser has run.
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    // A function, not a pointer to the base's record: its address is a constant, so a record does
    // not depend on the order in which source files are initialised.
    CRuntimeClass* (*m_pfnGetBaseClass)();

    // A new object of the class, or null for a class without dynamic creation.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // A class declared with IMPLEMENT_DYNCREATE or IMPLEMENT_DYNAMIC, by name; null when none.
    static CRuntimeClass* FromName(LPCSTR name);
    static CObject* CreateObject(LPCSTR name);
};

// Registers a class for FromName; each IMPLEMENT_ macro makes one.
struct AfxClassInit {
    explicit AfxClassInit(CRuntimeClass* cls);
};

class CObject {
  public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

  protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// GetThisClass is inherited, so a class without a DECLARE_ macro of its own yields its nearest
// declared base's record.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access at public for the members that follow.
#define DECLARE_DYNAMIC(class_name)         \
  public:                                   \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* GetThisClass();   \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// Defines static members, so it belongs in one source file. For CFoo it makes CFoo::classCFoo,
// named "CFoo", and _init_CFoo; the token pasting rules out a qualified name.
#define WIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, create)                                \
    CRuntimeClass class_name::class##class_name = {#class_name,                                  \
                                                   static_cast<int>(sizeof(class_name)), 0xFFFF, \
                                                   create, &base_name::GetThisClass};            \
    CRuntimeClass* class_name::GetThisClass() {                                                  \
        return &class_name::class##class_name;                                                   \
    }                                                                                            \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                         \
        return &class_name::class##class_name;                                                   \
    }                                                                                            \
    static const AfxClassInit _init_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    WIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

// Needs a default constructor; the caller owns the new object.
#define IMPLEMENT_DYNCREATE(class_name, base_name) \
    CObject* class_name::CreateObject() {          \
        return new class_name;                     \
    }                                              \
    WIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)
