// MFC's CFileFind over FindFirstFileW (win/files.h).
//
//     CFileFind finder;
//     BOOL more = finder.FindFile(L"C:\\dir\\*.*");
//     while (more) {
//         more = finder.FindNextFile();  // FALSE once the entry now found is the last
//         ... finder.GetFilePath(), finder.IsDirectory(), finder.IsDots() ...
//     }
//
// The root is the folder part of the pattern's full form, without its last separator
// ("C:\\dir", or "C:" for "C:\\*.*"); GetFilePath joins it and the name with one '\\'. The
// accessors give empty texts and FALSE until FindNextFile has found an entry.
#pragma once

#include <win/cstring.h>
#include <win/files.h>

class CFileFind {
  public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    virtual ~CFileFind();

    // A null name searches "*.*" in the current directory. FALSE when nothing matches.
    virtual BOOL FindFile(LPCWSTR name = nullptr, DWORD unused = 0);
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    // The name without its extension.
    CString GetFileTitle() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL MatchesMask(DWORD mask) const;

  private:
    HANDLE m_find = nullptr;
    bool m_hasNext = false;
    bool m_hasFound = false;
    WIN32_FIND_DATAW m_next{};
    WIN32_FIND_DATAW m_found{};
    CString m_root;
};
