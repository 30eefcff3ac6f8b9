// MFC's extension-module support, as recording stand-ins (see winsim/extension_modules.h): the
// results of AfxInitExtensionModule are scripted, and the CDynLinkLibrary objects form the
// resource chain that later resource lookups can walk.
#pragma once

#include <win/types.h>

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// On success (the scripted result, TRUE unless a test says otherwise) the record is marked
// initialised and takes the module as its code and resource module; a record initialised
// already stays as it is and gives TRUE. On failure the record is left unchanged.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);

// Deletes the chain's CDynLinkLibrary objects of the record's module (all of them with bAll)
// when the record was initialised.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// An entry of the resource chain. Made with new, as MFC expects: AfxTermExtensionModule (or the
// control face's reset) deletes it; deleting it takes it off the chain.
class CDynLinkLibrary {
  public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
    virtual ~CDynLinkLibrary();

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};
