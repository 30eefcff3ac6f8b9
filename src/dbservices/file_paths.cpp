// Path texts: splitting, joining and testing Windows paths.
#include <plinthos/file_paths.h>

#include <win/file_find.h>

namespace {

// ReverseFind gives -1 when there is no backslash, so Mid starts at 0 and returns the whole text.
// A path ending in a backslash gives an empty name.
CString namePart(const CString& path) {
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

bool endsWithBackslash(const CString& text) {
    return !text.IsEmpty() && text[text.GetLength() - 1] == L'\\';
}

}  // namespace

CString MoGetDirNameByFilePathName(CString path) {
    const int cut = path.ReverseFind(L'\\');
    return cut < 0 ? CString() : path.Left(cut);
}

CString MoGetFileNameByFilePathName(CString path) {
    return namePart(path);
}

// Only the last component is searched, so the dot in "C:\a.b\c" does not count. A final dot, as in
// "a.", is no extension, but ".txt" has one.
int MoIsExistFileExt(CString path) {
    const CString name = namePart(path);
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 && dot < name.GetLength() - 1 ? 1 : 0;
}

CString MoGetFileExt(CString path) {
    if (MoIsExistFileExt(path) == 0) {
        return CString();
    }
    const CString ext = path.Mid(path.ReverseFind(L'.') + 1);
    return ext.Find(L'\\') >= 0 ? CString() : ext;
}

// The check ensures that the last dot lies in the file name, so cutting there cannot shorten a
// folder name.
CString MoTrimExtOfInputFileName(CString name) {
    return MoIsExistFileExt(name) != 0 ? name.Left(name.ReverseFind(L'.')) : name;
}

CString MoGetFilePathName(CString dir, CString name) {
    // Without a folder there is nothing to join: a separator in front would turn a relative
    // name into one at the root of the current drive.
    if (dir.IsEmpty()) {
        return name;
    }
    const bool nameHasOne = !name.IsEmpty() && name[0] == L'\\';
    // The result has one backslash at the joint: "C:\a\" with "\b" drops one, "C:\a" with "b"
    // gains one, and if just one side has it the texts are simply joined.
    if (endsWithBackslash(dir) && nameHasOne) {
        return dir.Left(dir.GetLength() - 1) + name;
    }
    if (!endsWithBackslash(dir) && !nameHasOne) {
        return dir + L'\\' + name;
    }
    return dir + name;
}

CString MoGetLastChildDirOrFileName(CString path) {
    int cut = path.ReverseFind(L'\\');
    if (cut < 0) {
        cut = path.ReverseFind(L'/');
    }
    if (cut < 0) {
        return path;
    }
    // A trailing separator is cut off and the search repeated, so "C:\a\b\" gives "b". "C:\"
    // shrinks to "C:", which has no backslash left, and gives an empty text.
    if (cut == path.GetLength() - 1) {
        path = path.Left(cut);
        cut = path.ReverseFind(L'\\');
        if (cut < 0) {
            return CString();
        }
    }
    return path.Mid(cut + 1);
}

int MoIsFileExist(CString path) {
    CFileFind finder;
    return finder.FindFile(path) ? 1 : 0;
}

// The wildcard asks for entries inside the folder; an ordinary empty folder still matches through
// its dot entries.
int MoIsPathExist(CString path) {
    return path.IsEmpty() ? 0 : MoIsFileExist(MoGetFilePathName(path, L"*.*"));
}
