// Control face of the host's service object: every answer it gives is set here.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <host/documents.h>
#include <host/service.h>
#include <winsim/call_log.h>

namespace hostsim {

// The command state of one document (or, for null, the manager's default context).
struct CommandContextState {
    bool hasCallContext = true;
    bool calledFromLispOrModule = false;
    bool refEditActive = false;  // a working set exists and is active
    std::vector<OdDbObjectId> workSet;
    std::vector<OdDbObjectId> workSetExt;  // members for the extended query besides workSet
};
CommandContextState& commandContext(MoApDocument* document);

struct PlotStyleFile {
    std::wstring path;
    bool flag = false;
};
void setPlotStyleFiles(std::vector<PlotStyleFile> files);
void setPlotStyleTable(const std::wstring& name, std::vector<std::wstring> styles);
// Tables handed out by plotStyleTable and not yet given back.
int plotStyleTablesHeld();
void setSelectionPreview(bool on);

// Keeps a service under a key (not owned; null removes the key). After a reset the
// preview service is kept under "key_PreviewService".
void setService(const std::wstring& key, CWyService* service);

struct ThemeState {
    bool active = true;
    std::map<int, COLORREF> colors;  // indexes not listed give RGB(index, index, index)
    COLORREF textColor = 0;          // fillRect's answer
};
ThemeState& themeState();

// What the text-editing service's factories hand out (null by default), and its background
// colour (null: none).
void setTextEditorFactory(std::function<CWyInplaceTextEditor*()> factory);
void setTextEditBackground(const OdCmEntityColor* colour);

// A failing preview service: renderView gives null and drawEntities false (until reset).
void setPreviewFailing(bool failing);

// "service", "plotStyleFiles.update", "setSpecialStringInput" ("on"/"off"),
// "drawBackground", "fillRect", "renderView" ("WxH"), "drawEntities" ("rect entities=N
// background,fit,margin,lineWidth"), ... with their arguments.
winsim::CallLog& serviceLog();

void resetService();

}  // namespace hostsim
