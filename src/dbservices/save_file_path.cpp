// Asking for the path of an exported file: the host's file dialog or the command line, with the
// folder of the last choice kept in "lastFileDir".
#include <plinthos/global_var_manager.h>
#include <plinthos/screen_images.h>
#include <plinthos/system_variables.h>

#include <algorithm>
#include <cwchar>

#include <host/command_line.h>
#include <host/documents.h>
#include <host/file_dialog.h>
#include <sdk/resbuf.h>
#include <win/format.h>
#include <win/shell_path.h>

#include "frame/res_string.h"

namespace CCommonFun {

namespace {

constexpr const wchar_t* kLastFileDir = L"lastFileDir";
// Serves as the size of the answer buffer and as the limit given to moedGetString; the two must
// not drift apart.
constexpr int kAnswerLength = 260;
// Characters that no file name may hold.
constexpr const wchar_t* kRefusedCharacters = L"<>\"?*|";

// The text is copied into a CString because the resource object it is loaded from ends with this
// function.
CString text(unsigned id, const wchar_t* fallback) {
    CResString resource(id, fallback);
    return CString(resource.Load());
}

// The folder is stored with its closing backslash, so callers append a file name directly. It is
// empty when no choice has been kept yet.
CString lastFileDir() {
    CString folder;
    MoGlobalVarManager::instance()->get(kLastFileDir, folder);
    return folder;
}

// 1 when FILEDIA cannot be read.
short fileDialogs() {
    // The value is set again after a failed read, so the result does not depend on what the call
    // left in it.
    short value = 1;
    if (wyutads::getVar(L"FILEDIA", value) != RTNORM) {
        value = 1;
    }
    return value;
}

// The drawing's title up to its first dot (or all of it), then the extension.
CString defaultFileName(const wchar_t* ext) {
    // A title of plan.v2.dwg with the extension bmp gives plan.bmp, as the cut is at the first
    // dot. With no document open the name is just .bmp.
    MoApDocument* document = moDocManagerPtr()->curDocument();
    CString title = document ? document->docTitle() : L"";
    const int dot = title.Find(L'.');
    return (dot >= 0 ? title.Left(dot) : title) + L"." + ext;
}

// path and the kept folder change only when the dialog reports RTNORM and returns a string. Other
// statuses, such as a cancel, go back to the caller as they came.
int fileDialog(const CString& title, const CString& defaultName, const wchar_t* ext,
               CString& path) {
    resbuf* result = nullptr;
    int status = moedGetFileNavDialog(title, defaultName, ext, L"OutDialog", 1, &result);
    if (status == RTNORM) {
        if (result != nullptr && result->restype == RTSTR && result->resval.rstring != nullptr) {
            path = result->resval.rstring;
            // The slash is kept with the folder: C:\out\a.bmp stores C:\out\, which lastFileDir
            // can then put straight before a file name.
            const int slash = path.ReverseFind(L'\\');
            MoGlobalVarManager::instance()->set(kLastFileDir,
                                                slash >= 0 ? path.Left(slash + 1) : CString());
        } else {
            status = RTERROR;  // chosen, yet no path came back
        }
    }
    // Comes after the path has been copied out of the result, and is passed by every outcome
    // above.
    odutRelRb(result);
    return status;
}

int refuse(unsigned id, const wchar_t* fallback) {
    moutPrintf(L"%s", text(id, fallback).GetString());
    return RTERROR;
}

// The last of '/', '\\' and ':'; -1 when there is none.
int lastSeparator(const CString& answer) {
    // Taking the largest position copes with mixed separators: in C:\a/b.bmp they stand at 1, 2
    // and 4, so the result is 4 and the file name starts at 5.
    int last = -1;
    for (const wchar_t c : {L'/', L'\\', L':'}) {
        last = std::max(last, answer.ReverseFind(c));
    }
    return last;
}

// Asks until an answer settles the matter: a usable path gives RTNORM, while a cancel, an input
// error or a refused name ends with its status. The extension is not added here; moGetSaveFilePath
// does that for both ways of asking.
int askOnCommandLine(const CString& title, const CString& defaultName, const wchar_t* ext,
                     CString& path) {
    for (;;) {
        CString folder = lastFileDir();
        // The folder is worked out afresh in each round, since the dialog may have stored another
        // one meanwhile. The drawing's own folder stands in when none is kept, and an empty folder
        // when that cannot be read.
        if (folder.IsEmpty() && wyutads::getVar(L"DWGPREFIX", folder) != RTNORM) {
            folder.Empty();
        }
        // The prompt shows the exact path that an empty answer accepts. A translated text must
        // keep two %s, folder first and name second.
        const CString prompt = win::format(text(20228, L"输入文件名 <%s%s>: "), folder.GetString(),
                                           defaultName.GetString())
                                   .c_str();
        wchar_t buffer[kAnswerLength] = {};
        const int status = moedGetString(1, prompt, buffer, kAnswerLength);
        if (status == RTCAN || status == RTERROR) {
            // An error that asking again would only repeat (a script out of input) ends here.
            return status;
        }
        if (status != RTNORM) {
            continue;
        }
        CString answer = buffer;
        // A leading tilde asks for the file dialog instead of naming a file. Anything but RTNORM
        // from the dialog ends the asking too.
        if (answer.GetLength() > 0 && answer[0] == L'~') {
            const int chosen = fileDialog(title, defaultName, ext, path);
            if (chosen != RTNORM) {
                return chosen;
            }
            continue;
        }
        // Tested before the trim on purpose of the distinction below: a bare Enter takes the
        // default, while an answer of blanks alone is refused.
        if (answer.IsEmpty()) {
            path = folder + defaultName;
            return RTNORM;
        }
        answer.Trim();
        if (answer.IsEmpty() || answer.FindOneOf(kRefusedCharacters) >= 0) {
            return refuse(20230, L"未知的光栅文件类型扩展");
        }
        const int separator = lastSeparator(answer);
        // A bare name goes into the offered folder. From here on the answer has a separator and is
        // used as typed.
        if (separator < 0) {
            path = folder + answer;
            return RTNORM;
        }
        if (!PathFileExistsW(answer.Left(separator + 1))) {
            wchar_t shown[MAX_PATH] = {};
            wcsncpy(shown, answer.GetString(), MAX_PATH - 1);
            PathAddExtensionW(shown, L".bmp");
            // With FILEDIA nonzero the user is asked again; with 0 the message is printed and the
            // call fails, so the loop does not repeat.
            if (fileDialogs() != 0) {
                continue;
            }
            moutPrintf(L"%s\n%s", shown, text(20229, L"无法打开文件。").GetString());
            return RTERROR;
        }
        // The folder exists but no file name follows the last separator.
        if (separator == answer.GetLength() - 1) {
            return refuse(20230, L"未知的光栅文件类型扩展");
        }
        path = answer;
        return RTNORM;
    }
}

// Whether path ends in "." + ext, without regard to case.
bool hasExtension(const CString& path, const wchar_t* ext) {
    // The dot is part of the comparison, so a path ending in xbmp does not count as having the
    // extension bmp. The length is checked first because a shorter path cannot match.
    const CString wanted = CString(L".") + ext;
    return path.GetLength() >= wanted.GetLength() &&
           path.Right(wanted.GetLength()).CompareNoCase(wanted) == 0;
}

}  // namespace

// A null ext is treated as an empty one. The returned status comes from whichever way of asking
// was used, and path is completed only on RTNORM.
int moGetSaveFilePath(const wchar_t* ext, CString& path, bool forceDialog) {
    // Registration has to come before both ways of asking, as they read or store the folder under
    // this name.
    if (MoGlobalVarManager::instance()->reg(MoGlobalVarManager::kApplication, kLastFileDir) == 0) {
        MoGlobalVarManager::instance()->set(kLastFileDir, CString());
    }
    const CString extension = ext ? ext : L"";
    const CString defaultName = defaultFileName(extension);
    const short dialogs = fileDialogs();
    const CString title = extension.CompareNoCase(L"wmf") == 0 ? text(20478, L"创建 WMF 文件")
                                                               : text(20479, L"创建光栅文件");
    // The dialog needs FILEDIA to be exactly 1 and a call that does not come from LISP or MRX, so
    // that scripted calls can answer on the command line. forceDialog overrides both conditions.
    const bool dialog = (dialogs == 1 && !wyutads::isCalledLispOrMrx()) || forceDialog;
    const int status = dialog ? fileDialog(title, defaultName, extension, path)
                              : askOnCommandLine(title, defaultName, extension, path);
    // A different extension is kept and the wanted one added after it: a.png becomes a.png.bmp,
    // while a.BMP stays as it is.
    if (status == RTNORM && !hasExtension(path, extension)) {
        path += CString(L".") + extension;
    }
    return status;
}

}  // namespace CCommonFun
