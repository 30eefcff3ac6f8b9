/*
 * Gives extension modules their base handling of host messages: classes, commands and script
 * functions are registered from the tables in the module's sections and taken back on unload.
 * Loading the module sets the instance handle that later name lookups use, so it must come before
 * the document messages. Script functions are defined by number when a document loads, and
 * onScriptFunction finds the function again by counting through the same table. The handlers also
 * write their slot and message to extensionKitLog.
 */
#include <host/extension_app.h>

#include <string>

#include <host/script_functions.h>
#include <sdk/command_stack.h>
#include <sdk/dynamic_linker.h>
#include <sdk/rx_class.h>
#include <win/resource.h>

#include "hostsim/extension_app.h"

namespace hostsim {

winsim::CallLog& extensionKitLog() {
    static winsim::CallLog log;
    return log;
}

}  // namespace hostsim

namespace {

// Every base handler notes its slot, so a test can tell which one a message reached.
int noteHandler(int slot, int message) {
    hostsim::extensionKitLog().add("handler",
                                   std::to_wstring(slot) + L" message " + std::to_wstring(message));
    return 0;
}

template <typename Entry, typename F>
void forEachEntry(const MoRxSection<Entry>& section, F&& f) {
    // A null begin means an empty table. Null slots are skipped, so they use up no number where
    // entries are counted.
    for (Entry* const* it = section.begin; it && it != section.end; ++it) {
        if (*it) {
            f(**it);
        }
    }
}

// Names in the tables may be null: then the string id is loaded from the module.
const wchar_t* nameOrResource(const wchar_t* name, std::uint32_t id, HINSTANCE instance,
                              wchar_t (&buffer)[132]) {
    if (name) {
        return name;
    }
    // Emptied first, so a failed load gives an empty name. The result then points into the
    // caller's buffer and is valid only as long as that buffer.
    buffer[0] = L'\0';
    LoadStringW(instance, id, buffer, 132);
    return buffer;
}

}  // namespace

MoRxMdbApp::MoRxMdbApp(const MoRxSections& sections, const HINSTANCE* moduleInstance)
    : m_sections(sections), m_moduleInstance(moduleInstance) {}

void MoRxMdbApp::loadCommon(void* packet) {
    // Read through the pointer at load time, so a handle stored after the app was constructed is
    // still seen.
    m_hInstance = m_moduleInstance ? *m_moduleInstance : nullptr;
    if (m_bUnlockAppOnLoad) {
        odrxDynamicLinker()->unlockApplication(packet);
    }
    if (m_bMDIAware) {
        odrxDynamicLinker()->registerAppMDIAware(packet);
    }
    registerServerComponents();
    bool any = false;
    forEachEntry(m_sections.classes, [&](MoRxClassEntry& entry) {
        if (entry.initialise) {
            entry.initialise();
        }
        // Marked even without an initialiser, because unregisterClass acts only on entries that
        // have 1 here.
        entry.registered = 1;
        any = true;
    });
    // Done once, after the initialisers of the whole table have run, and not at all for an empty
    // table.
    if (any) {
        odrxBuildClassHierarchy();
    }
}

void MoRxMdbApp::unregisterClass(MoRxClassEntry& entry) {
    if (entry.registered != 1) {
        return;
    }
    entry.registered = 0;  // cleared first, so a cycle cannot recurse forever
    OdRxClass* cls = entry.classDescriptor ? entry.classDescriptor() : nullptr;
    // Children go before their parent, while myParent() can still be compared with it. With B
    // derived from A, unregistering A deletes B and then A; when the outer loop reaches B its flag
    // is already 0 and it is passed over.
    forEachEntry(m_sections.classes, [&](MoRxClassEntry& other) {
        if (&other != &entry && other.registered == 1 && other.classDescriptor && cls &&
            other.classDescriptor()->myParent() == cls) {
            unregisterClass(other);
        }
    });
    if (cls) {
        deleteOdRxClass(cls);
    }
}

void MoRxMdbApp::unregisterClasses() {
    forEachEntry(m_sections.classes, [&](MoRxClassEntry& entry) { unregisterClass(entry); });
}

int MoRxMdbApp::onModuleLoaded(void* packet) {
    noteHandler(1, 1);
    loadCommon(packet);
    return 0;
}

int MoRxMdbApp::onModuleUnloaded(void*) {
    noteHandler(2, 2);
    unregisterClasses();
    return 0;
}

int MoRxMdbApp::onDocumentLoaded(void*) {
    return noteHandler(3, 3);
}
int MoRxMdbApp::onDocumentUnloaded(void*) {
    return noteHandler(4, 4);
}
int MoRxMdbApp::onScriptFunction(void*) {
    return noteHandler(5, 5);
}
int MoRxMdbApp::onMessage6(void*) {
    return noteHandler(6, 6);
}
int MoRxMdbApp::onMessage7(void*) {
    return noteHandler(7, 7);
}
int MoRxMdbApp::onMessage8(void*) {
    return noteHandler(8, 8);
}
int MoRxMdbApp::onMessage9(void*) {
    return noteHandler(9, 9);
}
int MoRxMdbApp::onMessage10(void*) {
    return noteHandler(10, 10);
}
int MoRxMdbApp::onMessage11(void*) {
    return noteHandler(11, 11);
}
int MoRxMdbApp::onMessage12(void*) {
    return noteHandler(12, 12);
}
int MoRxMdbApp::onMessage13(void*) {
    return noteHandler(13, 13);
}
int MoRxMdbApp::onMessage14(void*) {
    return noteHandler(14, 14);
}
int MoRxMdbApp::onMessage15(void*) {
    return noteHandler(15, 15);
}
int MoRxMdbApp::onMessage0(void*) {
    // Message 0 is the one case where slot and message number differ.
    return noteHandler(16, 0);
}

int MoRxMrxApp::onModuleLoaded(void* packet) {
    noteHandler(1, 1);
    loadCommon(packet);
    auto stack = odedRegCmds();
    forEachEntry(sections().commands, [&](MoRxCommandEntry& entry) {
        wchar_t buffer[132];
        const wchar_t* local =
            nameOrResource(entry.localName, entry.localNameId, m_hInstance, buffer);
        HINSTANCE resources = (entry.flags & kMoRxCmdNoResourceInstance) ? nullptr : m_hInstance;
        stack->addCommand(entry.groupName, entry.globalName, local, entry.flags, entry.function,
                          entry.uiContext, -1, resources, nullptr);
    });
    return 0;
}

int MoRxMrxApp::onModuleUnloaded(void*) {
    noteHandler(2, 2);
    unregisterClasses();
    auto stack = odedRegCmds();
    forEachEntry(sections().commands, [&](MoRxCommandEntry& entry) {
        stack->removeCmd(entry.groupName, entry.globalName);
    });
    return 0;
}

namespace {

// Script functions are numbered from 0 in table order; null names are loaded by id.
template <typename F>
void forEachScript(const MoRxSections& sections, HINSTANCE instance, F&& f) {
    short number = 0;
    forEachEntry(sections.scripts, [&](MoRxScriptEntry& entry) {
        wchar_t buffer[132];
        // The number goes up for each non-null entry, callable or not. A table of f, null, g gives
        // f number 0 and g number 1, and onScriptFunction must count the same way.
        f(entry, nameOrResource(entry.name, entry.nameId, instance, buffer), number++);
    });
}

}  // namespace

int MoRxMrxApp::onDocumentLoaded(void*) {
    noteHandler(3, 3);
    forEachScript(sections(), m_hInstance,
                  [](MoRxScriptEntry& entry, const wchar_t* name, short number) {
                      moedDefun(name, number);
                      // An entry with another value is defined by name and number only;
                      // onScriptFunction can still run it.
                      if (entry.callable == 1) {
                          moedRegFunc(entry.function, number);
                      }
                  });
    return 0;
}

int MoRxMrxApp::onDocumentUnloaded(void*) {
    noteHandler(4, 4);
    // Repeats the numbering of onDocumentLoaded, so each name is undefined with the number it was
    // defined with.
    forEachScript(sections(), m_hInstance, [](MoRxScriptEntry&, const wchar_t* name, short number) {
        moedUndef(name, number);
    });
    return 0;
}

int MoRxMrxApp::onScriptFunction(void*) {
    noteHandler(5, 5);
    const int code = moedGetFunCode();
    int number = 0;
    forEachEntry(sections().scripts, [&](MoRxScriptEntry& entry) {
        // The count comes first in the condition, so entries without a function still use up their
        // number. A code outside the table runs nothing.
        if (number++ == code && entry.function) {
            entry.function();
        }
    });
    return 0;
}
