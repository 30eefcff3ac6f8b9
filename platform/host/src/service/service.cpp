/*
 * Serves command contexts, plot styles, named services, theme colours and text editors from one
 * shared state. The hostsim functions fill that state, and the CWy classes read it on each call,
 * so a change shows at once through objects already handed out. Contexts and plot style tables are
 * created on first request and owned by the state, so pointers to them end with resetService. Many
 * of the calls also leave an entry in serviceLog.
 */
#include <host/service.h>

#include <algorithm>
#include <memory>

#include "command_line/session.h"
#include "hostsim/service.h"
#include "service/preview_failure.h"

namespace hostsim {

namespace {

struct ServiceState {
    // Keyed by document, where the null key holds the state of the default context.
    std::map<MoApDocument*, CommandContextState> contextStates;
    std::map<MoApDocument*, std::unique_ptr<CWyCommandContext>> contexts;
    std::vector<PlotStyleFile> plotStyleFiles;
    std::map<std::wstring, std::vector<std::wstring>> plotStyleTables;
    // Owns the one object handed out for each table name.
    std::map<std::wstring, std::unique_ptr<CWyPlotStyleTable>> tableObjects;
    // Successful plotStyleTable calls minus releases, over all tables together.
    int tablesHeld = 0;
    bool selectionPreview = false;
    // The pointers are not owned: a registered service must outlive its entry here.
    std::map<std::wstring, CWyService*> services;
    ThemeState theme;
    bool specialStringInput = false;
    std::function<CWyInplaceTextEditor*()> textEditorFactory;
    const OdCmEntityColor* textEditBackground = nullptr;
    bool previewFailing = false;
};

// Kept outside ServiceState, so the same object serves before and after a reset.
CWyPreviewService& previewService() {
    static CWyPreviewService preview;
    return preview;
}

// The first state registers the preview service just as resetService does; the two must stay
// alike, or a first run would differ from one after a reset.
ServiceState& state() {
    static ServiceState s = [] {
        ServiceState fresh;
        fresh.services[L"key_PreviewService"] = &previewService();
        return fresh;
    }();
    return s;
}

std::wstring rectText(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

bool contains(const std::vector<OdDbObjectId>& ids, const OdDbObjectId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// A document seen for the first time gets a default state. The reference stays valid while other
// documents are added, but not across resetService.
CommandContextState& commandContext(MoApDocument* document) {
    return state().contextStates[document];
}

void setPlotStyleFiles(std::vector<PlotStyleFile> files) {
    state().plotStyleFiles = std::move(files);
}

void setPlotStyleTable(const std::wstring& name, std::vector<std::wstring> styles) {
    state().plotStyleTables[name] = std::move(styles);
}

int plotStyleTablesHeld() {
    return state().tablesHeld;
}

void setSelectionPreview(bool on) {
    state().selectionPreview = on;
}

// A null service removes the key. Setting an existing key replaces its service, and this includes
// the preview service's key until the next reset.
void setService(const std::wstring& key, CWyService* service) {
    if (service) {
        state().services[key] = service;
    } else {
        state().services.erase(key);
    }
}

ThemeState& themeState() {
    return state().theme;
}

void setTextEditorFactory(std::function<CWyInplaceTextEditor*()> factory) {
    state().textEditorFactory = std::move(factory);
}

void setTextEditBackground(const OdCmEntityColor* colour) {
    state().textEditBackground = colour;
}

void setPreviewFailing(bool failing) {
    state().previewFailing = failing;
}

bool detail::previewFailing() {
    return state().previewFailing;
}

namespace {
// Without a factory the result is null, and so the text editing service creates no editor.
CWyInplaceTextEditor* newTextEditor() {
    return state().textEditorFactory ? state().textEditorFactory() : nullptr;
}
}  // namespace

winsim::CallLog& serviceLog() {
    static winsim::CallLog calls;
    return calls;
}

// Destroys the contexts and table objects and sets the held count to 0, so plotStyleTablesHeld
// must be read before this.
void resetService() {
    ServiceState fresh;
    fresh.services[L"key_PreviewService"] = &previewService();
    state() = std::move(fresh);
    serviceLog().clear();
}

}  // namespace hostsim

using hostsim::serviceLog;
using hostsim::state;

CWyService::~CWyService() = default;

bool CWyNamedServices::hasService(const wchar_t* key) const {
    return key && state().services.count(key) != 0;
}

// Requests are logged even when the key is null or unknown, whereas hasService leaves no trace in
// the log.
CWyService* CWyNamedServices::service(const wchar_t* key) const {
    serviceLog().add("service", key ? key : L"(null)");
    if (!key) {
        return nullptr;
    }
    auto it = state().services.find(key);
    return it == state().services.end() ? nullptr : it->second;
}

void CWyPlotStyleFileList::update() {
    serviceLog().add("plotStyleFiles.update");
}

int CWyPlotStyleFileList::count() const {
    return static_cast<int>(state().plotStyleFiles.size());
}

// Outside 0 to count() - 1 it returns false and leaves path and flag untouched.
bool CWyPlotStyleFileList::entry(int index, OdString& path, bool& flag) const {
    const auto& files = state().plotStyleFiles;
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) {
        return false;
    }
    path = files[static_cast<std::size_t>(index)].path.c_str();
    flag = files[static_cast<std::size_t>(index)].flag;
    return true;
}

namespace {
// The table object remembers its name; styles are looked up on each call.
const std::vector<std::wstring>* stylesOf(const CWyPlotStyleTable* table) {
    // The name is the map key, so the table is found by comparing its address with each owned
    // object. Null means an unknown table or a name without styles set; styleCount then gives 0
    // and styleName an empty string.
    for (const auto& [name, object] : state().tableObjects) {
        if (object.get() == table) {
            auto it = state().plotStyleTables.find(name);
            return it == state().plotStyleTables.end() ? nullptr : &it->second;
        }
    }
    return nullptr;
}
}  // namespace

int CWyPlotStyleTable::styleCount() const {
    const auto* styles = stylesOf(this);
    return styles ? static_cast<int>(styles->size()) : 0;
}

OdString CWyPlotStyleTable::styleName(int index) const {
    const auto* styles = stylesOf(this);
    if (!styles || index < 0 || static_cast<std::size_t>(index) >= styles->size()) {
        return OdString();
    }
    return OdString((*styles)[static_cast<std::size_t>(index)].c_str());
}

CWyPlotStyleFileList* CWyApplication::plotStyleFiles() {
    static CWyPlotStyleFileList list;
    return &list;
}

// Calls with the same name share one object, yet each successful call adds to the held count: two
// requests and one release leave 1. Each needs its own releasePlotStyleTable.
CWyPlotStyleTable* CWyApplication::plotStyleTable(const wchar_t* name) {
    serviceLog().add("plotStyleTable", name ? name : L"(null)");
    // Looked up with count, because operator[] would add an empty table under an unknown name.
    if (!name || state().plotStyleTables.count(name) == 0) {
        return nullptr;
    }
    auto& object = state().tableObjects[name];
    if (!object) {
        object = std::make_unique<CWyPlotStyleTable>();
    }
    ++state().tablesHeld;
    return object.get();
}

// Only lowers the count. The object stays in the state and is handed out again on the next request
// for its name. A null table is logged but not counted.
void CWyApplication::releasePlotStyleTable(CWyPlotStyleTable* table) {
    serviceLog().add("releasePlotStyleTable");
    if (table != nullptr) {
        --state().tablesHeld;
    }
}

bool CWyApplication::isSelectionPreviewOn() const {
    return state().selectionPreview;
}

bool CWyCallContext::isCalledFromLispOrModule() const {
    return hostsim::commandContext(m_document).calledFromLispOrModule;
}

bool CWyRefEditWorkSet::isActive() const {
    return hostsim::commandContext(m_document).refEditActive;
}

bool CWyRefEditWorkSet::isInWorkSet(const OdDbObjectId& id) const {
    return hostsim::contains(hostsim::commandContext(m_document).workSet, id);
}

// Accepts an id from either list, so whatever isInWorkSet accepts is accepted here too.
bool CWyRefEditWorkSet::isInWorkSetExt(const OdDbObjectId& id) const {
    const auto& context = hostsim::commandContext(m_document);
    return hostsim::contains(context.workSet, id) || hostsim::contains(context.workSetExt, id);
}

// The call context is a member of this object, so the pointer lasts no longer than the command
// context.
CWyCallContext* CWyCommandContext::callContext() {
    return hostsim::commandContext(m_document).hasCallContext ? &m_call : nullptr;
}

// Null while no reference edit is active, so callers must test the result before using it.
CWyRefEditWorkSet* CWyCommandContext::refEditWorkSet() {
    return hostsim::commandContext(m_document).refEditActive ? &m_workSet : nullptr;
}

// Recorded twice, in the service log and as a modeSwitch entry in the transcript, even if the mode
// does not change.
void CWyCommandLine::setSpecialStringInput(bool on) {
    state().specialStringInput = on;
    serviceLog().add("setSpecialStringInput", on ? L"on" : L"off");
    hostsim::TranscriptEntry entry{hostsim::TranscriptEntry::Kind::modeSwitch,
                                   "CWyCommandLine::setSpecialStringInput",
                                   on ? L"on" : L"off",
                                   {}};
    hostsim::detail::addEntry(std::move(entry));
}

bool CWyCommandLine::isSpecialStringInput() const {
    return state().specialStringInput;
}

namespace {
// Creates the context on first use and returns the same one for that document until resetService.
CWyCommandContext* contextOf(MoApDocument* document) {
    auto& object = state().contexts[document];
    if (!object) {
        object = std::make_unique<CWyCommandContext>(document);
    }
    return object.get();
}
}  // namespace

// Null when no document is current; it does not fall back to the default context.
CWyCommandContext* CWyCommandManager::currentContext() {
    MoApDocument* document = moDocManagerPtr()->curDocument();
    return document ? contextOf(document) : nullptr;
}

// The default context is stored under the null document, so it exists even with no document open.
CWyCommandContext* CWyCommandManager::defaultContext() {
    return contextOf(nullptr);
}

CWyCommandLine* CWyCommandManager::commandLine() {
    static CWyCommandLine line;
    return &line;
}

void CWyThemePainter::drawBackground(HDC dc, const RECT& rect) {
    (void)dc;
    serviceLog().add("drawBackground", hostsim::rectText(rect));
}

bool CWyThemePainter::isThemeActive() const {
    return state().theme.active;
}

// An index without a set colour gives a gray made from its low byte: 300 is 0x12C, so the level is
// 0x2C and the result RGB(44, 44, 44). Indexes 256 apart therefore share a gray.
COLORREF CWyThemePainter::color(int index) const {
    auto it = state().theme.colors.find(index);
    if (it != state().theme.colors.end()) {
        return it->second;
    }
    auto level = static_cast<BYTE>(index & 0xff);
    return RGB(level, level, level);
}

// Nothing is painted; the rectangle is logged as left, top, right, bottom. The return value is the
// theme's text colour, not the fill colour.
COLORREF CWyThemePainter::fillRect(HDC dc, const RECT& rect) {
    (void)dc;
    serviceLog().add("fillRect", hostsim::rectText(rect));
    return state().theme.textColor;
}

CWyInplaceTextEditor::~CWyInplaceTextEditor() = default;

CWyInplaceTextEditor* CWyTextEditService::createMTextEditor(OdDbMText* text) {
    serviceLog().add("createMTextEditor");
    (void)text;
    return hostsim::newTextEditor();
}

// selectAll only reaches the log; the factory is called without arguments and so does not learn of
// it.
CWyInplaceTextEditor* CWyTextEditService::createMTextEditor(OdDbMText* text, bool selectAll) {
    serviceLog().add("createMTextEditor", selectAll ? L"selectAll" : L"");
    (void)text;
    return hostsim::newTextEditor();
}

CWyInplaceTextEditor* CWyTextEditService::createTextEditor(OdDbEntity* textOrAttribute) {
    serviceLog().add("createTextEditor");
    (void)textOrAttribute;
    return hostsim::newTextEditor();
}

const OdCmEntityColor* CWyTextEditService::backgroundColor() const {
    return nullptr;
}

// This object and those returned by the methods below are function statics: made on first call,
// the same on every call, and kept through resetService.
CWySystem* CWySystem::instance() {
    static CWySystem system;
    return &system;
}

CWyNamedServices* CWySystem::services() {
    static CWyNamedServices named;
    return &named;
}

CWyApplication* CWySystem::application() {
    static CWyApplication app;
    return &app;
}

CWyCommandManager* CWySystem::commandManager() {
    static CWyCommandManager manager;
    return &manager;
}

CWyThemePainter* CWySystem::theme() {
    static CWyThemePainter painter;
    return &painter;
}

CWyTextEditService* CWySystem::textEditing() {
    static CWyTextEditService editing;
    return &editing;
}
