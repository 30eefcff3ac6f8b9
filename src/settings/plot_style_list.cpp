// The names of the host's plot-style files.
#include <host/path_text.h>
#include <host/service.h>
#include <plinthos/system_variables.h>

// Returns true on every path; without a file list, names is simply left as it was. Found names are
// appended to what the array already holds.
bool moSearchPlotStyleList(CStringArray& names, int withFlagged) {
    CWySystem* system = CWySystem::instance();
    CWyApplication* application = system != nullptr ? system->application() : nullptr;
    CWyPlotStyleFileList* files = application != nullptr ? application->plotStyleFiles() : nullptr;
    if (files == nullptr) {
        return true;
    }
    files->update();
    const int count = files->count();
    for (int i = 0; i < count; ++i) {
        OdString path;
        bool flagged = false;
        if (!files->entry(i, path, flagged)) {
            continue;
        }
        wchar_t name[MAX_PATH] = {};
        // A flagged entry is added only when withFlagged is not 0; an entry whose path gives no
        // valid name is passed over.
        if (moutSplitPath(path.c_str(), nullptr, name) == RTNORM && moutStrValid(name) &&
            (!flagged || withFlagged != 0)) {
            names.Add(CString(name));
        }
    }
    return true;
}
