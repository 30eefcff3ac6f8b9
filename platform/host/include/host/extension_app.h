// The host's extension-module kit: the application object a module derives from, the
// sixteen message handlers the host's entry point dispatches to, and the four
// registration sections (custom classes, commands, script functions, calculator
// functions) that the load and unload messages walk.
#pragma once

#include <cstddef>
#include <cstdint>

#include <win/types.h>

class OdRxClass;

// A custom class to register on load and unregister on unload.
struct MoRxClassEntry {
    OdRxClass* (*classDescriptor)();
    void (*initialise)();
    std::uint8_t registered;
};

// A command added to the host's command stack on load.
struct MoRxCommandEntry {
    const wchar_t* groupName;
    const wchar_t* globalName;
    const wchar_t* localName;  // may be null: then localNameId is loaded
    std::int32_t flags;
    void (*function)();
    void* uiContext;
    std::uint32_t localNameId;
};

// A script function defined for each loaded document.
struct MoRxScriptEntry {
    const wchar_t* name;  // may be null: then nameId is loaded
    int (*function)();
    std::uint8_t callable;
    std::uint32_t nameId;
};

// A calculator function; read by the calculator, not by the kit.
struct MoRxCalcEntry {
    const wchar_t* name;
    void* function;
};

// One section: an array of entry pointers between begin and end markers; null slots are
// skipped.
template <typename Entry>
struct MoRxSection {
    Entry* const* begin = nullptr;
    Entry* const* end = nullptr;
};

struct MoRxSections {
    MoRxSection<MoRxClassEntry> classes;     // custom classes
    MoRxSection<MoRxCommandEntry> commands;  // commands
    MoRxSection<MoRxScriptEntry> scripts;    // script functions
    MoRxSection<MoRxCalcEntry> calculator;   // calculator functions
};

// Command flag: the command's local name is not looked up in the module's resources.
constexpr std::int32_t kMoRxCmdNoResourceInstance = 0x200000;

// Base of database-only modules: the sixteen message handlers (message codes 1 to 15,
// then 0) and the registration hook. Handlers return 0.
class MoRxMdbApp {
  public:
    // sections: the module's registration sections; moduleInstance: where the module
    // keeps its own instance handle, copied into the object on message 1.
    MoRxMdbApp(const MoRxSections& sections, const HINSTANCE* moduleInstance);

    virtual int onModuleLoaded(void* packet);      // message 1
    virtual int onModuleUnloaded(void* packet);    // message 2
    virtual int onDocumentLoaded(void* packet);    // message 3
    virtual int onDocumentUnloaded(void* packet);  // message 4
    virtual int onScriptFunction(void* packet);    // message 5
    virtual int onMessage6(void* packet);
    virtual int onMessage7(void* packet);
    virtual int onMessage8(void* packet);
    virtual int onMessage9(void* packet);
    virtual int onMessage10(void* packet);
    virtual int onMessage11(void* packet);
    virtual int onMessage12(void* packet);
    virtual int onMessage13(void* packet);
    virtual int onMessage14(void* packet);
    virtual int onMessage15(void* packet);
    virtual int onMessage0(void* packet);
    // Called by the load handler before the sections are walked.
    virtual void registerServerComponents() = 0;

    HINSTANCE instance() const { return m_hInstance; }

  protected:
    ~MoRxMdbApp() = default;

    // Load steps shared with MoRxMrxApp: instance, unlock, MDI-aware, hook, classes.
    void loadCommon(void* packet);
    // Unregisters the registered classes, derived classes before their parents.
    void unregisterClasses();

    HINSTANCE m_hInstance = nullptr;
    std::uint8_t m_bUnlockAppOnLoad = 1;
    std::uint8_t m_bMDIAware = 1;

  private:
    void unregisterClass(MoRxClassEntry& entry);

    const MoRxSections& m_sections;
    const HINSTANCE* m_moduleInstance;

  protected:
    const MoRxSections& sections() const { return m_sections; }
};

// Base of modules with commands and script functions.
class MoRxMrxApp : public MoRxMdbApp {
  public:
    using MoRxMdbApp::MoRxMdbApp;

    int onModuleLoaded(void* packet) override;
    int onModuleUnloaded(void* packet) override;
    int onDocumentLoaded(void* packet) override;
    int onDocumentUnloaded(void* packet) override;
    int onScriptFunction(void* packet) override;

  protected:
    ~MoRxMrxApp() = default;
};
