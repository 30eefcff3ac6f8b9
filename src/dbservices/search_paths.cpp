// The folders in which the host looks for support files, and the report of a file that was
// not found in them.
#include <plinthos/file_paths.h>
#include <plinthos/system_variables.h>

#include <host/command_line.h>
#include <host/documents.h>
#include <host/environment.h>
#include <host/screen.h>
#include <sdk/db_host_app_services.h>
#include <win/current_directory.h>
#include <win/module.h>
#include <win/split_path.h>

#include "frame/res_string.h"

namespace {

// Gathers folders into a list without repeats and reports them when a file was not found.
// GetAllSearchFilePath calls the collectors one after another, and their order is the order of the
// report. Semicolon-separated lists are cut up by SplitPahtUseSemicolon, and the collectors add
// their folders through addOnce. MoShowSearchFilePath then puts the text in an alert box or on the
// command line.
constexpr unsigned kCurrentFolderMark = 20016;  // "(当前目录)"
constexpr unsigned kNotFoundBox = 20017;
constexpr unsigned kNotFoundLine = 20018;

// Sizes of the host's environment values, as the host documents them.
constexpr int kSearchPathLength = 1024;
constexpr int kDriverPathLength = 260;

// A repeated folder keeps its first position, so an earlier collector decides where it appears.
void addOnce(OdArray<OdString>& folders, const OdString& folder) {
    if (!folders.contains(folder)) {
        folders.append(folder);
    }
}

int splitEnvValue(const wchar_t* name, int length, OdArray<OdString>& folders) {
    OdArray<wchar_t> buffer;
    // Sized before the call, because moedGetEnv writes into this buffer and is told the same
    // length.
    buffer.resize(static_cast<unsigned>(length), 0);
    if (moedGetEnv(name, buffer.asArrayPtr(), length) != RTNORM) {
        return 0;
    }
    return SplitPahtUseSemicolon(buffer.asArrayPtr(), folders);
}

MoApDocument* currentDocument() {
    MoApDocManager* manager = moDocManagerPtr();
    return manager != nullptr ? manager->curDocument() : nullptr;
}

}  // namespace

// Returns the number of pieces, not of folders added: "C:\a;;D:\b\" gives 3 but lists only "C:\a\"
// and "D:\b\". Repeated folders are counted too.
int SplitPahtUseSemicolon(const wchar_t* text, OdArray<OdString>& folders) {
    if (text == nullptr || *text == 0) {
        return 0;
    }
    int count = 0;
    OdString piece;
    // An empty piece is counted but never listed: with a backslash it would name the root of
    // the current drive.
    const auto finish = [&] {
        ++count;
        if (!piece.isEmpty()) {
            addOnce(folders, piece.getAt(piece.getLength() - 1) == L'\\' ? piece : piece + L"\\");
        }
        piece.empty();
    };
    const wchar_t* at = text;
    for (; *at != 0; ++at) {
        if (*at == L';') {
            finish();
        } else {
            piece += *at;
        }
    }
    // The last piece has no semicolon after it and is finished here; "A;" was already finished in
    // the loop and counts 1. Reading at[-1] is valid because empty text returned at the top.
    if (at[-1] != L';') {
        finish();
    }
    return count;
}

int GetSearchFilePath(OdArray<OdString>& folders) {
    return splitEnvValue(L"MORL", kSearchPathLength, folders);
}

int GetDirPath(OdArray<OdString>& folders) {
    return splitEnvValue(L"MORLDRV", kDriverPathLength, folders);
}

int GetColorBookPath(OdArray<OdString>& folders) {
    const OdString list = oddbHostApplicationServices()->searchPathList();
    return SplitPahtUseSemicolon(list.c_str(), folders);
}

void GetCurrentDir(OdArray<OdString>& folders) {
    wchar_t current[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
    // Zero means failure, and a value of MAX_PATH or more means the buffer was too small. Past
    // this check length is at least 1, as current[length - 1] needs.
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    // A drive's root comes with its backslash already.
    const OdString folder(current);
    addOnce(folders, current[length - 1] == L'\\' ? folder : folder + L"\\");
}

bool GetCurrentDocPath(OdArray<OdString>& folders) {
    MoApDocument* document = currentDocument();
    if (document == nullptr) {
        return false;
    }
    const CString fileName = document->fileName();
    const CString title = document->docTitle();
    // A file name equal to the title carries no folder.
    if (fileName.CompareNoCase(title) == 0) {
        return false;
    }
    // The folder is what remains once the title is cut off the end: "D:\jobs\plan.dwg" has 16
    // characters and "plan.dwg" 8, so the first 8, "D:\jobs\", are kept. A negative result is
    // refused before Mid could use it.
    const int titleAt = fileName.GetLength() - title.GetLength();
    if (titleAt < 0 || fileName.Mid(titleAt) != title) {
        return false;
    }
    addOnce(folders, OdString(fileName.Left(titleAt).GetString()));
    return true;
}

void GetExePath(OdArray<OdString>& folders) {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    // A truncated path returns the full buffer size, so MAX_PATH itself is refused.
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    wchar_t drive[_MAX_DRIVE];
    wchar_t dir[_MAX_DIR];
    _wsplitpath(module, drive, dir, nullptr, nullptr);
    // _wsplitpath leaves the trailing backslash in dir, so the folder already has the form of the
    // other entries.
    addOnce(folders, OdString(drive) + dir);
}

void GetAllSearchFilePath(OdString& text) {
    OdArray<OdString> folders;
    GetCurrentDir(folders);
    const bool drawingHasFolder = GetCurrentDocPath(folders);
    GetSearchFilePath(folders);
    if (drawingHasFolder) {
        GetColorBookPath(folders);
    } else {
        GetDirPath(folders);
    }
    GetExePath(folders);
    if (folders.isEmpty()) {
        text.empty();
        return;
    }
    CResString mark(kCurrentFolderMark, L"(当前目录)");
    // Appended only once the list is complete: sooner, the marked entry would no longer match the
    // plain folder and addOnce would let a repeat in.
    folders[0] += mark.Load();
    text = folders[0];
    for (unsigned i = 1; i < folders.size(); ++i) {
        text += L"\n  ";
        text += folders[i];
    }
}

void MoShowSearchFilePath(const OdString& fileName) {
    short fileDialogs = 0;
    wyutads::getVar(L"FILEDIA", fileDialogs);
    // The second call hands back what the first returned, so the pair reads the dialog state and
    // then restores it.
    const int dialogState = moedInitDialog(1);
    moedInitDialog(dialogState);

    OdString folders;
    GetAllSearchFilePath(folders);
    CString text;
    // The alert needs all three conditions; a caller in Lisp or Mrx, for instance, gets the
    // command-line text even with FILEDIA on.
    if (fileDialogs != 0 && !wyutads::isCalledLispOrMrx() && dialogState == 0) {
        CResString format(kNotFoundBox, L"\"%s\"\n在搜索路径中未找到文件:\n  ");
        text.Format(format.Load(), fileName.c_str());
        text += folders.c_str();
        moedAlert(text);
        return;
    }
    CResString format(kNotFoundLine, L"\"%s\": 在搜索路径中未找到文件:\n  ");
    text.Format(format.Load(), fileName.c_str());
    text += folders.c_str();
    // Passed through %s, so a percent sign in a folder or file name is printed as it stands.
    moutPrintf(L"\n%s\n", text.GetString());
    moedTextScr();
}
