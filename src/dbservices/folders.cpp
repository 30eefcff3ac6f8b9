// Folder trees: creating every missing level, deleting a tree, listing its folders.
#include <plinthos/file_paths.h>

#include <win/current_directory.h>
#include <win/file_find.h>
#include <win/files.h>

namespace {

// True when the folder whose entries a walk from dir lists (dir joined with "*.*") is a
// drive's root ("C:\\", "\\", "C:", "C:\\a\\.."), or has no full form: such a walk must
// never start.
bool listsARoot(const CString& dir) {
    wchar_t full[MAX_PATH];
    wchar_t* name = nullptr;
    // The same "*.*" join as in the walk is resolved, so the folder tested is the one that would
    // be listed. For "C:\*.*" the name starts at offset 3 and counts as a root; for "C:\a\*.*" it
    // starts at 5 and passes.
    const DWORD length = GetFullPathNameW(MoGetFilePathName(dir, L"*.*"), MAX_PATH, full, &name);
    return length == 0 || length >= MAX_PATH || name == nullptr || name - full <= 3;
}

bool isLink(const CFileFind& finder) {
    return finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT) != FALSE;
}

// Both calls remove the link itself and leave its target alone; a link to a folder needs the
// folder call.
void removeLink(const CString& path, bool folder) {
    if (folder) {
        RemoveDirectoryW(path);
    } else {
        DeleteFileW(path);
    }
}

void deleteBelow(const CString& dir) {
    CFileFind finder;
    BOOL more = finder.FindFile(MoGetFilePathName(dir, L"*.*"));
    while (more) {
        // FindNextFile must run before the entry can be read, and its result tells whether another
        // one follows. The last entry is therefore still handled after more turns false.
        more = finder.FindNextFile();
        const CString path = finder.GetFilePath();
        if (finder.IsDots()) {
            continue;
        }
        // Links are tested before folders, because a folder link is also a directory and recursing
        // into it would delete the contents of its target.
        if (isLink(finder)) {
            removeLink(path, finder.IsDirectory() != FALSE);
        } else if (finder.IsDirectory()) {
            // The contents go first, as RemoveDirectoryW takes only empty folders, and the
            // attributes are reset because a read-only folder would refuse removal.
            deleteBelow(path);
            SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
            RemoveDirectoryW(path);
        } else {
            if (finder.IsReadOnly()) {
                SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
            }
            DeleteFileW(path);
        }
    }
}

}  // namespace

int MoCreateMultiDir(CString path) {
    if (path.IsEmpty()) {
        return 0;
    }
    if (MoIsPathExist(path) != 0) {
        return 1;
    }
    // Exactly one trailing backslash makes the loop reach the full path too: "C:\a\b" is cut at
    // "C:", "C:\a" and "C:\a\b", parents before children.
    path.TrimRight(L'\\');
    path += L'\\';
    BOOL lastCreated = FALSE;
    bool attempted = false;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] != L'\\') {
            continue;
        }
        const CString ancestor = path.Left(i);
        if (!ancestor.IsEmpty() && MoIsPathExist(ancestor) == 0) {
            lastCreated = CreateDirectoryW(ancestor, nullptr);
            attempted = true;
        }
    }
    // The result follows the last folder that had to be created, which is the deepest one missing.
    return attempted && lastCreated ? 1 : 0;
}

void MoDeleteDirectory(CString dir) {
    if (dir.IsEmpty() || listsARoot(dir)) {
        return;
    }
    // The start folder gets the link test as well, since deleteBelow checks only the entries it
    // finds and would list the target of a linked start folder.
    const DWORD attributes = GetFileAttributesW(dir);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        removeLink(dir, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        return;
    }
    deleteBelow(dir);
    SetFileAttributesW(dir, FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(dir);
}

// Each folder is added before those below it, and paths is appended to, so the recursive calls
// share one list.
void MoGetAllPathNameInDir(CString dir, CStringArray& paths) {
    CFileFind finder;
    BOOL more = finder.FindFile(MoGetFilePathName(dir, L"*.*"));
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() && !finder.IsDots()) {
            const CString path = finder.GetFilePath();
            paths.Add(path);
            MoGetAllPathNameInDir(path, paths);
        }
    }
}
