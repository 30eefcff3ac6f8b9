// Run-time class information and the registry of classes by name.
#include <win/runtime_class.h>
#include <cstring>
#include <vector>

namespace {

// Created on the first call, so an AfxClassInit that runs during static initialisation finds the
// list ready, whatever the order of the files.
std::vector<CRuntimeClass*>& registry() {
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr, nullptr};

CRuntimeClass* CObject::GetThisClass() {
    return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Starts at this class itself, so a class counts as derived from itself. A class without a base
// getter ends the chain, and a null base gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c;
         c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr) {
        if (c == base) {
            return TRUE;
        }
    }
    return FALSE;
}

// Names are compared with case. If two classes share a name, the one registered first is returned.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR name) {
    if (!name) {
        return nullptr;
    }
    for (auto* c : registry()) {
        if (std::strcmp(c->m_lpszClassName, name) == 0) {
            return c;
        }
    }
    return nullptr;
}

// Null means either an unknown name or a class that has no creation function.
CObject* CRuntimeClass::CreateObject(LPCSTR name) {
    CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

AfxClassInit::AfxClassInit(CRuntimeClass* cls) {
    registry().push_back(cls);
}
