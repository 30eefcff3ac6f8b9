// Files and search paths: Windows paths held in CString values (folders separated by '\\'),
// split into folder, name and extension, joined, tested, created and deleted; and the folders
// in which the host looks for support files, gathered into a folder list and reported when a
// file was not found in them.
//
// A folder list is an OdArray of folder paths, each ending in '\\', without duplicates (exact
// comparison); the functions add to its end and never remove.
#pragma once

#include <plinthos/export.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>
#include <win/collections.h>
#include <win/cstring.h>

// The part before the last '\\' (without it); empty when there is none.
PLINTHOS_API CString MoGetDirNameByFilePathName(CString path);
// The part after the last '\\'; the whole path when there is none.
PLINTHOS_API CString MoGetFileNameByFilePathName(CString path);
// 1 when the name part (after the last '\\') holds a '.' followed by at least one character.
PLINTHOS_API int MoIsExistFileExt(CString path);
// The text after the last '.' when the name part has an extension, else empty.
PLINTHOS_API CString MoGetFileExt(CString path);
// The name without the text from its last '.' when it has an extension, else unchanged.
PLINTHOS_API CString MoTrimExtOfInputFileName(CString name);
// dir and name joined by exactly one '\\'. An empty folder adds nothing: the name comes back
// alone, so a relative name stays relative. An empty name leaves dir ending in '\\'.
PLINTHOS_API CString MoGetFilePathName(CString dir, CString name);
// The last part of a path: "C:\\a\\b\\" gives "b", "a/b" gives "b", "a/b/" the empty text.
PLINTHOS_API CString MoGetLastChildDirOrFileName(CString path);
// 1 when a file or folder matches path (wildcards allowed).
PLINTHOS_API int MoIsFileExist(CString path);
// 1 when path names a folder that can be listed; 0 for the empty text.
PLINTHOS_API int MoIsPathExist(CString path);

// Creates the folder and every missing folder above it: 1 when it exists already or the
// last creation succeeded; 0 for the empty text or a failed creation.
PLINTHOS_API int MoCreateMultiDir(CString path);
// Deletes everything below dir and then dir, read-only files included. Links are removed,
// never followed. Refuses (does nothing for) the empty text and a drive's root. Failures are
// not reported.
PLINTHOS_API void MoDeleteDirectory(CString dir);
// Appends the full path of every folder below dir, each followed by its own subfolders (depth
// first, in the order the system lists them). Files are not listed; paths is not cleared.
PLINTHOS_API void MoGetAllPathNameInDir(CString dir, CStringArray& paths);

// Adds the folders of a ';'-separated list to folders, each given a trailing '\\'; empty
// pieces are skipped. Returns the number of pieces (empty and listed ones counted), not
// counting an empty piece after a final ';'; 0 for a null or empty text.
PLINTHOS_API int SplitPahtUseSemicolon(const wchar_t* text, OdArray<OdString>& folders);
// The folders of the host's environment value "MORL", split as above; its result.
PLINTHOS_API int GetSearchFilePath(OdArray<OdString>& folders);
// The same for "MORLDRV".
PLINTHOS_API int GetDirPath(OdArray<OdString>& folders);
// The same for the search-path list of the database's host services.
PLINTHOS_API int GetColorBookPath(OdArray<OdString>& folders);
// The process's current folder.
PLINTHOS_API void GetCurrentDir(OdArray<OdString>& folders);
// The current document's folder; false (nothing added) without a document, or when the
// drawing was never saved (its title is its file name).
PLINTHOS_API bool GetCurrentDocPath(OdArray<OdString>& folders);
// The drive and folder of the host executable.
PLINTHOS_API void GetExePath(OdArray<OdString>& folders);
// Every search folder, one per line (the lines after the first indented by two blanks), the
// first marked as the current folder: the current folder, the drawing's folder, "MORL", then
// the host services' list when the drawing has a folder or else "MORLDRV", and the
// executable's folder.
PLINTHOS_API void GetAllSearchFilePath(OdString& text);
// Reports that fileName was not found in the search folders: in an alert box when file
// dialogs are on (FILEDIA), no script runs the command and no dialog state is pending; else
// on the command line, with the text screen brought up.
PLINTHOS_API void MoShowSearchFilePath(const OdString& fileName);
